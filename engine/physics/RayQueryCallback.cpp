#include "engine/physics/RayQueryCallback.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

RayQueryCallback::RayQueryCallback(const btVector3& from, const btVector3& to,
                                   const QueryFilter& filter)
    : FilteredQueryCallback(filter, from, to) {
    // Ray against convex shapes by GJK: exact surface distances rather than an estimate.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

btScalar RayQueryCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                           bool normalInWorldSpace) {
    // Bullet only reports results nearer than the best so far, so the latest one is the one
    // the final answer comes from.
    triangleIndex_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace engine
