#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/SystemSlot.h"

namespace engine {
class Runtime;
}

namespace game {

// The game's state for one run of one runtime: the held saved record, the chosen performance
// profile, the resolved layer indices, the player's aim, the footstep dice, and which
// component answers for each of the narrow interfaces that lower subsystems call upwards
// through. Each subsystem keeps its own state type here (a default-constructible struct,
// private to it), so two runtimes in one process never share game state and a new runtime
// starts from scratch.
//
// The game's class-wide names (GameData::Instance(), PerformanceSettings::CurrentProfile(),
// PlayerRaycasting::hitDistance(), ...) forward to the session of the current runtime.
class GameSession : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::GameState;

    explicit GameSession(engine::Runtime& runtime) : runtime_(runtime) {}

    // The session of `runtime`, made on first use.
    static GameSession& of(engine::Runtime& runtime);
    // The session of the current runtime (engine::Runtime::current()); nullptr when no runtime
    // is alive.
    static GameSession* current();
    // As current(), for callers that cannot work without one: throws std::logic_error naming
    // `who` when no runtime is alive.
    static GameSession& require(const char* who);

    engine::Runtime& runtime() const { return runtime_; }

    // This session's instance of the state type T, value-initialised on first use.
    template <class T>
    T& state() {
        std::shared_ptr<void>& slot = states_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Makes `provider` the component that answers for Interface, unless a live one already
    // does (the first live provider keeps the post, as class-wide instances do).
    template <class Interface>
    void provide(engine::Component& provider) {
        engine::Ref<engine::Component>& slot = providers_[std::type_index(typeid(Interface))];
        if (!slot)
            slot = provider.ref();
    }
    // The live component that answers for Interface, or nullptr.
    template <class Interface>
    Interface* provider() const {
        const auto found = providers_.find(std::type_index(typeid(Interface)));
        if (found == providers_.end())
            return nullptr;
        return dynamic_cast<Interface*>(found->second.get());
    }

  private:
    engine::Runtime& runtime_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
    std::unordered_map<std::type_index, engine::Ref<engine::Component>> providers_;
};

}  // namespace game
