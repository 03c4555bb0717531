/*
 * Raises an event by calling the named operations of its scene-bound targets and then the
 * functions attached from code. A binding's object reference is tried when its component reference
 * yields nothing. The ids given out for functions serve to remove them again.
 */
#include "engine/core/SceneEvent.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void SceneEvent::invoke() {
    // Copies: a listener may change this event (or destroy its owner's other listeners).
    const auto bindings = bindings_;
    for (const Binding& b : bindings) {
        if (Component* c = b.component.get()) {
            c->call(b.operation, b.argument);
        } else if (SceneObject* o = b.object.get()) {
            o->callObjectOperation(b.operation, b.argument);
        }
    }
    // Copied after the bindings have run, so a function that one of them adds is still called in
    // this raise.
    const auto listeners = listeners_;
    for (const Listener& l : listeners)
        l.call();
}

SceneEvent::ListenerId SceneEvent::addListener(std::function<void()> listener) {
    const ListenerId id = ++nextId_;
    listeners_.push_back(Listener{id, std::move(listener)});
    return id;
}

void SceneEvent::removeListener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void SceneEvent::removeAllListeners() {
    listeners_.clear();
}

}  // namespace engine
