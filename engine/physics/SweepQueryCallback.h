#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/FilteredQueryCallback.h"
#include "engine/physics/QueryFilter.h"

namespace engine {

// The first contact of a swept shape among the colliders the filter accepts, with the
// triangle that was touched on a mesh.
class SweepQueryCallback
    : public FilteredQueryCallback<btCollisionWorld::ClosestConvexResultCallback> {
  public:
    SweepQueryCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter);

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override;

    int triangleIndex() const { return triangleIndex_; }

  private:
    int triangleIndex_ = -1;
};

}  // namespace engine
