#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GameSession.h"

namespace game {

// A class-wide registered instance (`AudioManager::Instance` and friends) that belongs to one
// run: the handle is stateless and reads and writes a slot of the current runtime's game
// session, so an instance registered by one runtime is never seen by another. Reads as empty
// once the instance is destroyed, and when no runtime is alive.
template <class T>
class SessionInstance {
  public:
    T* get() const {
        GameSession* session = GameSession::current();
        return session ? session->state<Slot>().ref.get() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    engine::Ref<T> ref() const {
        GameSession* session = GameSession::current();
        return session ? session->state<Slot>().ref : engine::Ref<T>{};
    }

    // Registers `instance` in the session of the runtime it lives in.
    SessionInstance& operator=(const engine::Ref<T>& instance) {
        if (T* target = instance.get()) {
            GameSession::of(target->runtime()).template state<Slot>().ref = instance;
        } else {
            reset();
        }
        return *this;
    }
    void reset() {
        if (GameSession* session = GameSession::current())
            session->state<Slot>().ref.reset();
    }

  private:
    struct Slot {
        engine::Ref<T> ref;
    };
};

}  // namespace game
