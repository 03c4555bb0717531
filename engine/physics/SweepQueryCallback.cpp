#include "engine/physics/SweepQueryCallback.h"

namespace engine {

SweepQueryCallback::SweepQueryCallback(const btVector3& from, const btVector3& to,
                                       const QueryFilter& filter)
    : ClosestConvexResultCallback(from, to), filter_(filter) {
    m_collisionFilterGroup = static_cast<int>(QueryFilter::kEveryGroup);
    m_collisionFilterMask = static_cast<int>(filter.layerMask);
}

bool SweepQueryCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.accepts(proxy);
}

btScalar SweepQueryCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                             bool normalInWorldSpace) {
    // Only contacts nearer than the best so far count.
    if (result.m_hitFraction > m_closestHitFraction)
        return m_closestHitFraction;
    triangleIndex_ = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace engine
