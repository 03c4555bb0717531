/*
 * Keeps the nearest contact of a sweep together with the mesh triangle it belongs to.
 */
#include "engine/physics/SweepQueryCallback.h"

namespace engine {

SweepQueryCallback::SweepQueryCallback(const btVector3& from, const btVector3& to,
                                       const QueryFilter& filter)
    : FilteredQueryCallback(filter, from, to) {}

btScalar SweepQueryCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                             bool normalInWorldSpace) {
    // Only contacts nearer than the best so far count.
    if (result.m_hitFraction > m_closestHitFraction)
        return m_closestHitFraction;
    // Overwritten on each accepted contact, so a nearer hit without shape info resets an earlier
    // mesh triangle to -1.
    triangleIndex_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace engine
