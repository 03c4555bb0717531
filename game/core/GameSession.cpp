/*
 * Finds the session through its runtime: require() builds on current() and current() on of(), so
 * they differ only in what happens when no runtime is alive.
 */
#include "game/core/GameSession.h"

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"

namespace game {

GameSession& GameSession::of(engine::Runtime& runtime) {
    return runtime.system<GameSession>();
}

GameSession* GameSession::current() {
    engine::Runtime* runtime = engine::Runtime::current();
    return runtime ? &of(*runtime) : nullptr;
}

GameSession& GameSession::require(const char* who) {
    if (GameSession* session = current())
        return *session;
    throw std::logic_error(std::string(who) + " needs a running engine");
}

}  // namespace game
