// Physical materials by name, and colliders as scene files author them.

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldError.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine::test {
namespace {

// Colliders refer to materials by name, so equal names must give the same object and not equal
// copies.
TEST(PhysicalMaterialTest, SameNameIsTheSameMaterial) {
    auto concrete = PhysicalMaterial::named("Concrete");
    ASSERT_NE(concrete, nullptr);
    EXPECT_EQ(concrete->name(), "Concrete");
    EXPECT_EQ(PhysicalMaterial::named("Concrete"), concrete);
    EXPECT_NE(PhysicalMaterial::named("concrete"), concrete);  // names are exact
    EXPECT_NE(PhysicalMaterial::named("Metal"), concrete);
    // An empty name means no material rather than a material called "".
    EXPECT_EQ(PhysicalMaterial::named(""), nullptr);

    // Shared, so a change shows through every holder.
    concrete->bounciness = 0.25f;
    // Looked up again by name instead of read through the same pointer, which is what shows that
    // the change is shared.
    EXPECT_EQ(PhysicalMaterial::named("Concrete")->bounciness, 0.25f);
}

TEST(PhysicsComponentsTest, EveryColliderClassIsRegistered) {
    // A fresh registry, so the classes found in it can only come from the call below.
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
        SCOPED_TRACE(name);
        const ComponentType* type = registry.find(name);
        ASSERT_NE(type, nullptr);
        // Finding the name is not enough: the type must also be able to make a component.
        EXPECT_TRUE(type->canCreate());
    }
}

using AuthoredColliderTest = PhysicsScene;

TEST_F(AuthoredColliderTest, FieldsReadFromAScene) {
    SceneObject& o = object("o", {0, 0, 0});
    auto* capsule = o.addComponent<CapsuleCollider>();
    DecodeContext ctx;
    // The material is given as a name and the axis as a number; decoding has to turn the first
    // into the shared material object and the 2 into the Z axis.
    ComponentType::of<CapsuleCollider>().decodeFields(
        Json::parse(R"({"isTrigger": true, "center": [0, 1, 0], "physicMaterial": "Ice",
                        "radius": 0.25, "height": 1.5, "direction": 2})"),
        *capsule, ctx);
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_EQ(capsule->center, Vec3(0, 1, 0));
    EXPECT_EQ(capsule->physicMaterial, PhysicalMaterial::named("Ice"));
    EXPECT_EQ(capsule->radius, 0.25f);
    EXPECT_EQ(capsule->height, 1.5f);
    EXPECT_EQ(capsule->direction, CapsuleCollider::kAxisZ);

    const Json written = ComponentType::of<CapsuleCollider>().encodeFields(*capsule);
    // Writing gives back the name, so a saved scene does not carry a copy of the material's
    // values.
    EXPECT_EQ(written.at("physicMaterial"), "Ice");

    ComponentType::of<CapsuleCollider>().decodeFields(Json::parse(R"({"physicMaterial": null})"),
                                                      *capsule, ctx);
    // An explicit null clears the material set earlier, and the next check shows that having none
    // is written as null again.
    EXPECT_EQ(capsule->physicMaterial, nullptr);
    EXPECT_TRUE(
        ComponentType::of<CapsuleCollider>().encodeFields(*capsule).at("physicMaterial").is_null());

    auto* box = o.addComponent<BoxCollider>();
    ComponentType::of<BoxCollider>().decodeFields(Json::parse(R"({"size": [1, 2, 3]})"), *box, ctx);
    EXPECT_EQ(box->size, Vec3(1, 2, 3));
    auto* sphere = o.addComponent<SphereCollider>();
    ComponentType::of<SphereCollider>().decodeFields(Json::parse(R"({"radius": 2})"), *sphere, ctx);
    EXPECT_EQ(sphere->radius, 2.0f);
    // A field common to the colliders, not one particular to meshes, must be known to this type as
    // well.
    EXPECT_TRUE(ComponentType::of<MeshCollider>().hasField("isTrigger"));
}

TEST_F(AuthoredColliderTest, MeshColliderReadsItsMeshFromAScene) {
    SceneObject& o = object("o", {0, 0, 0});
    auto* collider = o.addComponent<MeshCollider>();
    // Kept out of the world while its fields are read, so that it joins with its mesh already in
    // place and no sync is needed.
    collider->setEnabled(false);
    DecodeContext ctx;
    ComponentType::of<MeshCollider>().decodeFields(
        Json::parse(R"({"sharedMesh": {"primitive": "plane", "size": [4, 4]}})"), *collider, ctx);
    ASSERT_NE(collider->sharedMesh, nullptr);
    collider->setEnabled(true);
    // A 4 m plane centred on the object reaches 2 m each way, so a ray at 1.5, 1.5 checks that the
    // size was read too.
    auto hit = world().raycastDown({1.5f, 5, 1.5f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, collider);
    EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);
}

TEST_F(AuthoredColliderTest, BadMaterialValueIsAFieldError) {
    SceneObject& o = object("o", {0, 0, 0});
    auto* box = o.addComponent<BoxCollider>();
    // A number, an empty string and a list. In a scene the way to ask for no material is null; the
    // empty string is refused, although looking up an empty name in code just gives none.
    for (const char* text : {R"({"physicMaterial": 5})", R"({"physicMaterial": ""})",
                             R"({"physicMaterial": ["Ice"]})"}) {
        SCOPED_TRACE(text);
        DecodeContext ctx;
        try {
            ComponentType::of<BoxCollider>().decodeFields(Json::parse(text), *box, ctx);
            // Reached only if decoding did not throw, so silently taking the value counts as a
            // failure.
            ADD_FAILURE() << "accepted";
        } catch (const FieldError& e) {
            // The message has to name the field and say what was expected there, so that the
            // author of a scene can find and mend the entry.
            EXPECT_NE(std::string(e.what()).find("physicMaterial"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("physical material name"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(AuthoredColliderTest, OutOfRangeCapsuleDirectionWarnsAndStandsUp) {
    LogCapture log;
    // 7 is none of the three axes. The log capture is already in place because the warning comes
    // while the capsule is being added.
    CapsuleCollider& c = capsule("c", {0, 0, 10}, 0.5f, 3.0f, 7);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "direction 7"));
    (void)c;
    auto hit = world().raycast({0, 5, 10}, {0, -1, 0}, 10.0f, CollisionQuery::kAllLayers);
    ASSERT_TRUE(hit);
    // Standing up, the 3 m capsule has its top at y = 1.5, which is 3.5 m below the start of the
    // ray. Lying down it would reach just 0.5 high and the distance would be 4.5.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
