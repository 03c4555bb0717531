// Mesh colliders: triangles, texture coordinates at the hit, shared triangle trees and meshes
// that cannot collide.

#include <cmath>
#include <functional>

#include "engine/render/MeshFilter.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-4f;
constexpr std::uint32_t kAll = CollisionQuery::kAllLayers;

using MeshColliderTest = PhysicsScene;

TEST_F(MeshColliderTest, HitGivesTriangleAndTextureCoordinateFromEitherSide) {
    meshCollider("quad", {0, 0, 0}, makeQuad(2.0f));
    // The quad's UV is ((x + 1) / 2, (z + 1) / 2); triangle 0 holds the side where x > z.
    struct Case {
        Vec2 xz;
        Vec2 uv;
        int triangle;
    };
    // The first row gives u = (0.5 + 1) / 2 = 0.75 and v = (-0.5 + 1) / 2 = 0.25, with x > z for
    // triangle 0. No point lies on the diagonal x = z, where either triangle would be a fair
    // answer.
    const Case cases[] = {
        {{0.5f, -0.5f}, {0.75f, 0.25f}, 0},
        {{0.8f, 0.2f}, {0.9f, 0.6f}, 0},
        {{-0.5f, 0.5f}, {0.25f, 0.75f}, 1},
        {{-0.9f, -0.3f}, {0.05f, 0.35f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.xz.x << ", " << c.xz.y);
        // The ray comes once from 5 m above and once from 5 m below. Triangle and texture
        // coordinate must agree; the normal alone changes sign with the side.
        for (float side : {1.0f, -1.0f}) {
            auto hit = world().raycast({c.xz.x, 5.0f * side, c.xz.y}, {0, -side, 0}, 10.0f, kAll);
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->distance, 5.0f, kTolerance);
            EXPECT_EQ(hit->triangleIndex, c.triangle);
            EXPECT_NEAR(hit->textureCoord.x, c.uv.x, kTolerance);
            EXPECT_NEAR(hit->textureCoord.y, c.uv.y, kTolerance);
            EXPECT_NEAR(hit->normal.y, side, kTolerance);  // faces the ray
        }
    }
}

TEST_F(MeshColliderTest, TextureCoordinateFollowsAMovedTurnedScaledObject) {
    MeshCollider& quad = meshCollider("quad", {0, 0, 0}, makeQuad(2.0f));
    Transform& t = quad.transform();
    t.setPosition({10, 2, 0});
    t.setEulerAngles({0, 90, 0});
    // X and Z are stretched by different amounts on top of the turn, so a lookup that undid the
    // steps wrongly or in the wrong order would give another coordinate.
    t.setLocalScale({2, 1, 4});
    world().syncTransforms();

    // A point of the mesh in its own space, and where the object puts it.
    const Vec3 local{0.5f, 0.0f, -0.25f};
    // The ray is aimed through the transform itself, so the expected values can be worked out in
    // mesh space: u = (0.5 + 1) / 2 = 0.75, v = (-0.25 + 1) / 2 = 0.375, and x > z is triangle 0.
    const Vec3 onQuad = t.transformPoint(local);
    auto hit = world().raycast(onQuad + Vec3{0, 8, 0}, {0, -1, 0}, 20.0f, kAll);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, kTolerance);
    EXPECT_NEAR(hit->textureCoord.x, 0.75f, kTolerance);
    EXPECT_NEAR(hit->textureCoord.y, 0.375f, kTolerance);
    EXPECT_EQ(hit->triangleIndex, 0);
}

TEST_F(MeshColliderTest, NormalIsTheScaledFacesNotTheUnscaledOne) {
    // A ramp rising one metre per metre along +X; stretched to two per metre by the object.
    auto ramp = std::make_shared<Mesh>();
    ramp->positions = {{-1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, -1, 1}};
    // These are the normals of the unscaled slope. They no longer fit once the object is
    // stretched, so a hit that simply passed them on would fail below.
    ramp->normals.assign(4, glm::normalize(Vec3{-1, 1, 0}));
    ramp->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles are wound so that their faces look up the same way as the stored normals.
    ramp->indices = {0, 2, 1, 0, 3, 2};
    MeshCollider& c = meshCollider("ramp", {0, 0, 0}, ramp);
    c.transform().setLocalScale({1, 2, 1});
    world().syncTransforms();

    auto hit = world().raycast({0.5f, 10, 0}, {0, -1, 0}, 20.0f, kAll);
    ASSERT_TRUE(hit);
    // On the unscaled ramp y equals x, so x = 0.5 has height 0.5, doubled to 1 by the scale.
    EXPECT_NEAR(hit->point.y, 1.0f, kTolerance);
    // The stretched slope runs along (1, 2, 0), and (-2, 1, 0) is at right angles to it: -2 + 2 =
    // 0. Scaling the old normal like a point would give (-1, 2, 0), which is not.
    const Vec3 expected = glm::normalize(Vec3{-2, 1, 0});
    EXPECT_NEAR(hit->normal.x, expected.x, kTolerance);
    EXPECT_NEAR(hit->normal.y, expected.y, kTolerance);
    EXPECT_NEAR(hit->normal.z, 0.0f, kTolerance);
}

TEST_F(MeshColliderTest, CentreOffsetMovesTheMeshAndItsTextureCoordinates) {
    MeshCollider& c = meshCollider("quad", {0, 0, 0}, makeQuad(2.0f));
    c.center = {5, 0, 0};
    world().syncTransforms();
    // Nothing may be left at the object's own position, since the offset moves the mesh away from
    // it.
    EXPECT_FALSE(world().raycastDown({0, 5, 0}));
    // Taking the offset off again, the ray meets the mesh at x = 0.5, z = -0.5, so the coordinate
    // is the same (0.75, 0.25) as on a quad without an offset.
    auto hit = world().raycastDown({5.5f, 5, -0.5f});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->textureCoord.x, 0.75f, kTolerance);
    EXPECT_NEAR(hit->textureCoord.y, 0.25f, kTolerance);
}

TEST_F(MeshColliderTest, TakesTheMeshFilterMeshWhenItHasNone) {
    auto quad = makeQuad(2.0f);
    auto other = makeQuad(4.0f);

    SceneObject& a = object("a", {0, 0, 0});
    // The filter has its mesh before the collider is added, because the collider picks it up as it
    // joins.
    a.addComponent<MeshFilter>()->mesh = quad;
    auto* fromFilter = a.addComponent<MeshCollider>();
    EXPECT_EQ(fromFilter->sharedMesh, quad);

    SceneObject& b = object("b", {10, 0, 0});
    b.addComponent<MeshFilter>()->mesh = quad;
    auto* own = b.addComponent<MeshCollider>();
    // Off and on again makes the collider join a second time, now with a mesh of its own that
    // differs from the filter's.
    own->setEnabled(false);
    own->sharedMesh = other;
    own->setEnabled(true);
    EXPECT_EQ(own->sharedMesh, other);  // a mesh already set is kept

    // The object is at x = 10, so the 2 m quad ends at 11 and the 4 m one at 12.
    auto hit = world().raycastDown({11.5f, 5, 0});  // only the larger quad reaches x = 11.5
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, own);
    EXPECT_TRUE(world().raycastDown({0.5f, 5, 0}));
}

TEST_F(MeshColliderTest, CollidersOfOneMeshShareOneTriangleTree) {
    auto quad = makeQuad(2.0f);
    MeshCollider& first = meshCollider("first", {0, 0, 0}, quad);
    meshCollider("second", {5, 0, 0}, quad).transform().setLocalScale({3, 1, 3});
    world().syncTransforms();
    // Sharing goes by the mesh: two colliders holding the same one count as one shape, even at
    // different scales.
    EXPECT_EQ(world().meshShapeCount(), 1u);
    // A separately made quad is another mesh and gets its own tree.
    MeshCollider& third = meshCollider("third", {10, 0, 0}, makeQuad(1.0f));
    EXPECT_EQ(world().meshShapeCount(), 2u);

    // Sharing the tree does not share the scale.
    auto hit = world().raycastDown({7.5f, 5, 0});
    ASSERT_TRUE(hit);
    // Scaled by 3, the second quad spans x = 2 to 8 and so is hit at 7.5. The first still ends at
    // x = 1, and the ray at 1.5 falls between them.
    EXPECT_EQ(hit->collider->object().name(), "second");
    EXPECT_FALSE(world().raycastDown({1.5f, 5, 0}));

    rt->destroy(third.object());
    rt->destroy(first.object());
    rt.frames(1);
    // The third's tree goes with its last user. The first is gone too, but its tree stays because
    // the second still needs it.
    EXPECT_EQ(world().meshShapeCount(), 1u);
}

TEST_F(MeshColliderTest, MeshWithoutTextureCoordinatesStillReportsItsTriangle) {
    auto bare = makeQuad(2.0f);
    bare->uvs.clear();
    bare->normals.clear();
    meshCollider("bare", {0, 0, 0}, bare);
    auto hit = world().raycastDown({-0.5f, 5, 0.5f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->triangleIndex, 1);
    // With no coordinates to blend the hit reports zero, while the triangle index still comes from
    // the geometry.
    EXPECT_EQ(hit->textureCoord, Vec2(0.0f));
}

TEST_F(MeshColliderTest, UnusableMeshIsLeftOutWithAWarning) {
    struct Case {
        const char* what;
        // Damages a sound quad in one way, so the warning can be traced to that single fault.
        std::function<void(Mesh&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"no triangles", [](Mesh& m) { m.indices.clear(); }, "no triangles"},
        {"index out of range", [](Mesh& m) { m.indices[4] = 99; }, "past the last vertex"},
        {"stray index", [](Mesh& m) { m.indices.push_back(0); }, "multiple of 3"},
        {"NaN vertex", [](Mesh& m) { m.positions[1].y = std::nanf(""); }, "not a finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = makeQuad(2.0f);
        mesh->name = "Spoilt";
        c.spoil(*mesh);
        // Capturing has to start before the collider is added, since the warning comes as it joins
        // the world.
        LogCapture log;
        MeshCollider& collider = meshCollider("spoilt", {0, 0, 0}, mesh);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "'spoilt'"));
        // The warning names both the object and the mesh, so that the culprit can be found in a
        // scene where many objects share meshes.
        EXPECT_TRUE(log.contains(LogLevel::Warning, "'Spoilt' cannot collide"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.reason));
        EXPECT_FALSE(world().raycastDown({0.5f, 5, 0}));
        // A sound mesh put in its place collides after the next sync.
        collider.sharedMesh = makeQuad(2.0f);
        world().syncTransforms();
        EXPECT_TRUE(world().raycastDown({0.5f, 5, 0}));
        // Each case leaves its object in the scene at the same spot. Left enabled, this repaired
        // quad would catch the next case's ray, which is meant to miss.
        collider.setEnabled(false);
    }
}

TEST_F(MeshColliderTest, WithoutAnyMeshItCollidesWithNothing) {
    SceneObject& o = object("empty", {0, 0, 0});
    auto* c = o.addComponent<MeshCollider>();
    // A collider without a mesh still counts as being in the world; it just has no shape to hit.
    EXPECT_TRUE(world().contains(*c));
    EXPECT_FALSE(world().raycastDown({0, 5, 0}));
}

}  // namespace
}  // namespace engine::test
