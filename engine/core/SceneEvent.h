#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/OperationArg.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class SceneObject;

// An event with parameterless listeners. Scene-bound listeners come from the scene file: each
// names a target (a component, or an object for object operations like "SetActive") and one
// of its named operations, with an optional fixed argument. Code-attached listeners are
// functions added at run time. Raising runs the scene-bound ones first, in order, then the
// code-attached ones; a listener whose target is gone is skipped.
class SceneEvent {
  public:
    struct Binding {
        Ref<Component> component;  // set for a component operation
        Ref<SceneObject> object;   // set for an object operation
        std::string operation;
        OperationArg argument;
    };
    using ListenerId = std::uint64_t;

    void invoke();

    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    // Removes every code-attached listener; the scene-bound ones stay.
    void removeAllListeners();

    void addBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    bool empty() const { return bindings_.empty() && listeners_.empty(); }

  private:
    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };
    std::vector<Binding> bindings_;
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace engine
