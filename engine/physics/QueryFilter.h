#pragma once

#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/LayerTable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBody.h"

namespace engine {

// Which colliders one query may report: layers in the mask (read from each object now, so a
// layer change counts at once) and triggers only when asked for.
struct QueryFilter {
    // What a query calls its own group: every bit, so only the layer mask decides.
    static constexpr std::uint32_t kEveryGroup = 0xFFFFFFFFu;

    std::uint32_t layerMask = 0;
    bool hitTriggers = true;

    static const ColliderBody* bodyOf(const btCollisionObject* object) {
        return object ? static_cast<const ColliderBody*>(object->getUserPointer()) : nullptr;
    }

    bool accepts(const btBroadphaseProxy* proxy) const {
        if (!proxy)
            return false;
        const ColliderBody* body =
            bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!body)
            return false;  // the query's own shape, or something that is not a collider
        const Collider& collider = body->collider();
        if (collider.isTrigger && !hitTriggers)
            return false;
        return (LayerTable::maskOf(collider.object().layer()) & layerMask) != 0;
    }
};

}  // namespace engine
