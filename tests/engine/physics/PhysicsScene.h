#pragma once
// A headless runtime with helpers to put colliders into it, for the physics tests.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "tests/engine/core/TestRuntime.h"

namespace engine::test {

// A square in the XZ plane, facing up, `side` metres across and centred on the origin. Its
// texture coordinates run from (0,0) at (-x,-z) to (1,1) at (+x,+z); two triangles, the first
// holding the -x,-z corner.
inline std::shared_ptr<Mesh> makeQuad(float side = 2.0f) {
    const float h = side * 0.5f;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    mesh->positions = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    mesh->normals.assign(4, Vec3{0, 1, 0});
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

class PhysicsScene : public ::testing::Test {
  public:
    PhysicsWorld& world() { return PhysicsWorld::of(rt.rt()); }

    SceneObject& object(const std::string& name, const Vec3& position, int layer = 0) {
        SceneObject& o = rt.scene().createObject(name);
        o.transform().setPosition(position);
        o.setLayer(layer);
        return o;
    }

    BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size = Vec3{1.0f},
                     int layer = 0) {
        auto* c = object(name, position, layer).addComponent<BoxCollider>();
        c->size = size;
        world().syncTransforms();
        return *c;
    }

    SphereCollider& sphere(const std::string& name, const Vec3& position, float radius = 0.5f,
                           int layer = 0) {
        auto* c = object(name, position, layer).addComponent<SphereCollider>();
        c->radius = radius;
        world().syncTransforms();
        return *c;
    }

    CapsuleCollider& capsule(const std::string& name, const Vec3& position, float radius,
                             float height, int direction = CapsuleCollider::kAxisY) {
        auto* c = object(name, position).addComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        c->direction = direction;
        world().syncTransforms();
        return *c;
    }

    MeshCollider& meshCollider(const std::string& name, const Vec3& position,
                               std::shared_ptr<const Mesh> mesh) {
        SceneObject& o = object(name, position);
        auto* c = o.addComponent<MeshCollider>();
        c->sharedMesh = std::move(mesh);
        world().syncTransforms();
        return *c;
    }

    // Name of the object the ray along +Z from `origin` hits first, or "" for none.
    std::string firstHit(const Vec3& origin, std::uint32_t mask = CollisionQuery::kAllLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal) {
        auto hit = world().raycast(origin, Vec3{0, 0, 1}, 1000.0f, mask, triggers);
        return hit ? hit->collider->object().name() : std::string();
    }

    // Runs frames until at least one fixed step has run.
    void fixedStep() {
        const double before = rt->time().fixedTime();
        while (rt->time().fixedTime() == before)
            rt.frames(1);
    }

    TestRuntime rt;
};

}  // namespace engine::test
