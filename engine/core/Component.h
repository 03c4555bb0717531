#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineSet.h"

// Put first in the body of every concrete component class: it names the class for scene
// files and ties it to its ComponentType. Leaves the access at public.
#define KORVANE_COMPONENT(ClassName)                          \
  public:                                                     \
    static constexpr std::string_view kTypeName = #ClassName; \
    const ::engine::ComponentType& type() const override {    \
        return ::engine::ComponentType::of<ClassName>();      \
    }

namespace engine {

class Runtime;
class SceneObject;
class Transform;

// Base of everything attached to a scene object. The runtime calls the lifecycle steps below;
// a component is "live" while it is enabled and its object is active in the hierarchy.
//
//   onCreate       once, when the object is first active in the hierarchy
//   onEnable       right after onCreate, and at every later change to live
//   onStart        once, before the first onUpdate
//   onFixedUpdate  at the physics rate, while live
//   onUpdate       every frame, while live
//   onLateUpdate   every frame after all onUpdate work, while live
//   onGui          while a front end draws the frame, while live
//   onDisable      at every change from live (also before destruction)
//   onDestroy      when the object or component is destroyed at the end of the frame
//   onApplicationQuit  once, when the game closes (Runtime::shutdown), while live, before the
//                  preferences are written and before anything is unloaded
class Component : public std::enable_shared_from_this<Component> {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual const ComponentType& type() const = 0;

    // The owning object: valid for the whole life of the component.
    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Runtime& runtime() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isLive() const;
    bool isDestroyPending() const { return destroyPending_; }
    bool hasStarted() const { return started_; }
    // Creation order across the run; scene order for ties in execution order.
    std::uint64_t sequence() const { return sequence_; }

    // Look-ups on the owning object and its hierarchy.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

    // Frame-driven routines. They end when the object becomes inactive or is destroyed (not
    // when only this component is disabled). Starting one on an inactive object is refused
    // with a warning and returns an empty id.
    RoutineId startRoutine(Routine routine);
    bool stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const { return routines_.isRunning(id); }
    std::size_t routineCount() const { return routines_.count(); }

    // Delayed calls of a named operation after some seconds of game time. They keep running
    // while the component is disabled or its object inactive, and end with the component.
    void invoke(const std::string& operation, double delaySeconds);
    void cancelInvoke(const std::string& operation);
    void cancelInvoke();
    bool isInvoking(const std::string& operation) const;

    // Runs the named operation of this component's class; false when it has none by that name
    // or the argument does not fit.
    bool call(std::string_view operation, const OperationArg& arg = {});

    Ref<Component> ref() { return Ref<Component>(weak_from_this()); }

  protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedUpdate() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onGui() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

  private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class Runtime;

    SceneObject* object_ = nullptr;  // the owner; set when attached
    std::uint64_t sequence_ = 0;     // creation order, for ties in execution order
    int order_ = 0;                  // the class's execution order, cached when tracked
    bool enabled_ = true;
    bool created_ = false;  // onCreate ran
    bool live_ = false;     // onEnable ran and onDisable has not since
    bool started_ = false;  // onStart ran
    bool startQueued_ = false;
    bool destroyPending_ = false;
    RoutineSet routines_;
};

// A weak handle to a component, typed.
template <class T>
Ref<T> refTo(T* component) {
    if (!component)
        return {};
    return Ref<T>(std::weak_ptr<T>(std::static_pointer_cast<T>(component->shared_from_this())));
}

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
    return object_->getComponentInParent<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/ComponentTypeBuilder.h"
