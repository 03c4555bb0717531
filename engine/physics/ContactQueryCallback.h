#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/math/Math.h"
#include "engine/physics/FilteredQueryCallback.h"
#include "engine/physics/QueryFilter.h"

namespace engine {

// Collects where a query shape overlaps colliders: for each contact point, the collider, the
// direction that moves the query shape out, and how deep it is in.
class ContactQueryCallback : public FilteredQueryCallback<btCollisionWorld::ContactResultCallback> {
  public:
    struct Contact {
        const ColliderBody* body = nullptr;
        Vec3 outward{0.0f, 1.0f, 0.0f};  // unit; moving the query shape along it separates them
        float depth = 0.0f;              // > 0
    };

    ContactQueryCallback(const btCollisionObject& query, const QueryFilter& filter);

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first,
                             int partId0, int index0, const btCollisionObjectWrapper* second,
                             int partId1, int index1) override;

    const std::vector<Contact>& contacts() const { return contacts_; }

  private:
    const btCollisionObject& query_;
    std::vector<Contact> contacts_;
};

}  // namespace engine
