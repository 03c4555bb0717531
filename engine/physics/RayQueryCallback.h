#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/FilteredQueryCallback.h"
#include "engine/physics/QueryFilter.h"

namespace engine {

// The nearest hit of a ray among the colliders the filter accepts, with the triangle that was
// hit on a mesh.
class RayQueryCallback : public FilteredQueryCallback<btCollisionWorld::ClosestRayResultCallback> {
  public:
    RayQueryCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter);

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    int triangleIndex() const { return triangleIndex_; }

  private:
    int triangleIndex_ = -1;
};

}  // namespace engine
