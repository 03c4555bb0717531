#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

#include <utility>

#include "engine/physics/QueryFilter.h"

namespace engine {

// A Bullet query callback that reports only the colliders its filter accepts. The ray, sweep
// and contact queries derive from it with their own Bullet callback as `BulletCallback`, so
// the layer and trigger rules are set up one way for all of them.
template <class BulletCallback>
class FilteredQueryCallback : public BulletCallback {
  public:
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.accepts(proxy); }

  protected:
    // `args` go to the Bullet callback's constructor.
    template <class... Args>
    explicit FilteredQueryCallback(const QueryFilter& filter, Args&&... args)
        : BulletCallback(std::forward<Args>(args)...), filter_(filter) {
        // Bullet's own group test is replaced by needsCollision; the mask is kept for its
        // record.
        this->m_collisionFilterGroup = static_cast<int>(QueryFilter::kEveryGroup);
        this->m_collisionFilterMask = static_cast<int>(filter.layerMask);
    }

  private:
    QueryFilter filter_;
};

}  // namespace engine
