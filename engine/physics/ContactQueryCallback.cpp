/*
 * Turns Bullet's contact points into a list of overlaps as seen from the query shape. Bullet may
 * hand over the two objects in either order, so addSingleResult first works out which one is the
 * query, then turns the normal to match and appends the other body, the direction and the depth.
 */
#include "engine/physics/ContactQueryCallback.h"

#include "engine/physics/BulletMath.h"

namespace engine {

ContactQueryCallback::ContactQueryCallback(const btCollisionObject& query,
                                           const QueryFilter& filter)
    : FilteredQueryCallback(filter), query_(query) {}

btScalar ContactQueryCallback::addSingleResult(btManifoldPoint& point,
                                               const btCollisionObjectWrapper* first, int, int,
                                               const btCollisionObjectWrapper* second, int, int) {
    // Bullet's distance is negative inside: -0.2 becomes a depth of 0.2. The negated test below
    // also drops NaN.
    const float depth = -float(point.getDistance());
    if (!(depth > 0.0f))
        return 0;  // touching or apart: no overlap to report
    // The normal lies on the second object and points towards the first.
    const bool queryIsFirst = first->getCollisionObject() == &query_;
    const btCollisionObject* other =
        queryIsFirst ? second->getCollisionObject() : first->getCollisionObject();
    const ColliderBody* body = QueryFilter::bodyOf(other);
    if (!body)
        return 0;
    Vec3 outward = fromBullet(point.m_normalWorldOnB);
    if (!queryIsFirst)
        outward = -outward;
    const float length = glm::length(outward);
    if (!(length > 0.0f))
        return 0;
    contacts_.push_back(Contact{body, outward / length, depth});
    return 0;
}

}  // namespace engine
