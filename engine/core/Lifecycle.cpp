/*
 * Drives components from creation to destruction in a fixed order. New components wait in a
 * pending list that is merged before each step loop, so callbacks can add more without disturbing
 * the loop. Activation runs onCreate and onEnable and queues the start; runStarts drains that
 * queue, and the update steps skip components that have not started. Flags on the component record
 * how far it has come and change before the matching callback, so a re-entrant call sees the new
 * state. Lifecycle callbacks go through guardedCall, so one failure does not stop the rest.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Scene.h"

namespace engine {

bool Lifecycle::runsBefore(const Component* a, const Component* b) {
    if (a->order_ != b->order_)
        return a->order_ < b->order_;
    return a->sequence_ < b->sequence_;
}

void Lifecycle::track(Component& component) {
    // Part of the sort key: it must not change while the component is listed, or the merge would
    // work on an unsorted list.
    component.order_ = component.type().executionOrder();
    pending_.push_back(&component);
    byType_.added(component);
}

std::vector<Component*> Lifecycle::tracked() const {
    std::vector<Component*> all = ordered_;
    all.insert(all.end(), pending_.begin(), pending_.end());
    return all;
}

void Lifecycle::mergePending() {
    if (pending_.empty())
        return;
    std::sort(pending_.begin(), pending_.end(), runsBefore);
    // Kept as an index because the insert below may reallocate and invalidate iterators.
    const auto middle = static_cast<std::ptrdiff_t>(ordered_.size());
    ordered_.insert(ordered_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Both halves are already sorted, as the merge requires: orders {1, 4} and {2, 3} become {1,
    // 2, 3, 4}.
    std::inplace_merge(ordered_.begin(), ordered_.begin() + middle, ordered_.end(), runsBefore);
}

// Must not be called from inside a step loop, which walks ordered_ up to a count taken at its
// start.
void Lifecycle::untrack(const std::vector<Component*>& dying) {
    if (dying.empty())
        return;
    const std::unordered_set<Component*> gone(dying.begin(), dying.end());
    auto erase = [&](std::vector<Component*>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](Component* c) { return gone.count(c) > 0; }),
                v.end());
    };
    erase(ordered_);
    erase(pending_);
    // The queue holds raw pointers, so an entry left here would dangle at the next runStarts.
    erase(startQueue_);
    byType_.removed(gone);
}

void Lifecycle::enable(Component& c) {
    c.live_ = true;
    guardedCall(c, "onEnable", [&] { c.onEnable(); });
    // onEnable may have disabled the component again, hence the test of live_; startQueued_
    // prevents a second entry when it is toggled before its start.
    if (!c.started_ && !c.startQueued_ && c.live_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void Lifecycle::disable(Component& c) {
    c.live_ = false;
    guardedCall(c, "onDisable", [&] { c.onDisable(); });
}

void Lifecycle::activate(std::vector<Component*> components) {
    std::sort(components.begin(), components.end(), runsBefore);
    for (Component* c : components) {
        // Earlier steps in this loop may have deactivated, disabled or destroyed it.
        const SceneObject& o = c->object();
        if (c->destroyPending_ || !o.activeInHierarchy() || !o.scene().isRunning())
            continue;
        if (!c->created_) {
            c->created_ = true;
            guardedCall(*c, "onCreate", [&] { c->onCreate(); });
        }
        // onCreate may have changed any of these, or already enabled the component through
        // enableChanged, so the state is read afresh.
        if (c->enabled_ && !c->live_ && !c->destroyPending_ && o.activeInHierarchy())
            enable(*c);
    }
}

void Lifecycle::enableChanged(Component& c) {
    const SceneObject& o = c.object();
    // A component not created yet is left alone; activate reads enabled_ when its turn comes.
    if (!c.created_ || !o.activeInHierarchy() || !o.scene().isRunning())
        return;
    // Marked for destruction counts as disabled, whatever enabled_ says.
    const bool shouldBeLive = c.enabled_ && !c.destroyPending_;
    if (shouldBeLive && !c.live_)
        enable(c);
    else if (!shouldBeLive && c.live_)
        disable(c);
}

void Lifecycle::deactivate(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->componentAt(i);
            if (c->live_)
                disable(*c);
            // Done for components that are not live too, since disable leaves their routines
            // running.
            c->routines_.stopAll();
        }
    }
}

void Lifecycle::retire(const std::vector<Component*>& components) {
    for (Component* c : components) {
        if (c->live_)
            disable(*c);
    }
    // A second pass, so the whole batch has had onDisable before the first onDestroy runs.
    for (Component* c : components) {
        c->routines_.stopAll();
        if (c->created_)
            guardedCall(*c, "onDestroy", [&] { c->onDestroy(); });
        c->routines_.stopAll();  // onDestroy may have started one
    }
}

template <class Step>
void Lifecycle::forEachLive(Step step, bool needStarted) {
    mergePending();
    // Indexing stays valid: nothing is inserted into or erased from ordered_ during the loop.
    const std::size_t count = ordered_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = ordered_[i];
        // Tested at each turn because an earlier component's step may have disabled this one.
        if (c->live_ && (!needStarted || c->started_))
            step(*c);
    }
}

void Lifecycle::runFixedStep() {
    forEachLive([](Component& c) { guardedCall(c, "onFixedUpdate", [&] { c.onFixedUpdate(); }); },
                true);
}

void Lifecycle::runStarts() {
    // Starts can enable further components, whose starts are due this frame as well.
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        // Emptying the queue first lets starts queued by callbacks form the next batch instead of
        // changing the vector being walked.
        batch.swap(startQueue_);
        std::sort(batch.begin(), batch.end(), runsBefore);
        for (Component* c : batch) {
            c->startQueued_ = false;
            // A component disabled while waiting is dropped here; with startQueued_ cleared,
            // enable can queue it again.
            if (!c->live_ || c->started_)
                continue;
            c->started_ = true;
            guardedCall(*c, "onStart", [&] { c->onStart(); });
        }
    }
}

void Lifecycle::runUpdate() {
    forEachLive([](Component& c) { guardedCall(c, "onUpdate", [&] { c.onUpdate(); }); }, true);
}

void Lifecycle::runLateUpdate() {
    forEachLive([](Component& c) { guardedCall(c, "onLateUpdate", [&] { c.onLateUpdate(); }); },
                true);
}

void Lifecycle::runGui() {
    forEachLive([](Component& c) { guardedCall(c, "onGui", [&] { c.onGui(); }); }, true);
}

void Lifecycle::resumeRoutines(ResumePhase phase, const RoutineClock& clock) {
    mergePending();
    const std::size_t count = ordered_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = ordered_[i];
        // live_ is not consulted, so routines of a disabled component on an active object
        // continue.
        if (c->routines_.anyRunning())
            c->routines_.resume(phase, clock);
    }
}

// The broadcasts pass false for needStarted, so they also reach live components whose onStart has
// not run.
void Lifecycle::broadcastFocus(bool focused) {
    forEachLive(
        [focused](Component& c) {
            guardedCall(c, "onApplicationFocus", [&] { c.onApplicationFocus(focused); });
        },
        false);
}

void Lifecycle::broadcastPause(bool paused) {
    forEachLive(
        [paused](Component& c) {
            guardedCall(c, "onApplicationPause", [&] { c.onApplicationPause(paused); });
        },
        false);
}

void Lifecycle::broadcastQuit() {
    forEachLive(
        [](Component& c) { guardedCall(c, "onApplicationQuit", [&] { c.onApplicationQuit(); }); },
        false);
}

}  // namespace engine
