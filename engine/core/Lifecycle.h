#pragma once

#include <vector>

#include "engine/core/ComponentsByType.h"
#include "engine/routine/RoutineClock.h"

namespace engine {

class Component;
class SceneObject;

// Runs the lifecycle steps of every component in order: lower execution order first, ties in
// creation (scene) order. Keeps the ordered list of all components; components added while a
// step loop runs join the list before the next loop, so no loop sees its list change.
// Components are only freed after the runtime has removed them here (untrack). Also keeps the
// per-type lists of components (ComponentsByType), which join and leave with track/untrack.
class Lifecycle {
  public:
    // The components of type T on active objects of running scenes, in creation order (see
    // ComponentsByType::of).
    template <class T>
    const std::vector<T*>& componentsOfType() {
        return byType_.of<T>([this] { return tracked(); });
    }

    void track(Component& component);
    // Removes components about to be freed.
    void untrack(const std::vector<Component*>& dying);

    // onCreate (once) and onEnable for components whose objects just became active, in order.
    void activate(std::vector<Component*> components);
    void enableChanged(Component& component);
    // onDisable for the live components of objects that just became inactive; their
    // routines end.
    void deactivate(const std::vector<SceneObject*>& objects);
    // onDisable if live, then onDestroy if created; for the end-of-frame destruction.
    void retire(const std::vector<Component*>& components);

    void runFixedStep();
    void runStarts();
    void runUpdate();
    void runLateUpdate();
    void runGui();
    void resumeRoutines(ResumePhase phase, const RoutineClock& clock);
    void broadcastFocus(bool focused);
    void broadcastPause(bool paused);
    void broadcastQuit();

  private:
    static bool runsBefore(const Component* a, const Component* b);
    // Every tracked component, in no particular order.
    std::vector<Component*> tracked() const;
    void mergePending();
    void enable(Component& c);
    void disable(Component& c);
    template <class Step>
    void forEachLive(Step step, bool needStarted);

    std::vector<Component*> ordered_;
    std::vector<Component*> pending_;
    std::vector<Component*> startQueue_;
    ComponentsByType byType_;
};

}  // namespace engine
