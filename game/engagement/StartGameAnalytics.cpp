/*
 * Initialises the design-event service, unless it already is, with two keys from the environment
 * or with the local-build name.
 */
#include "game/engagement/StartGameAnalytics.h"

#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "platform/analytics/Analytics.h"

namespace game {

namespace {

// getenv returns null for an unset variable, from which no std::string may be built; unset and
// empty look alike to the caller.
std::string fromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::string(value) : std::string();
}

}  // namespace

void StartGameAnalytics::onStart() {
    platform::DesignEventService& design = platform::Analytics::of(runtime()).design();
    if (design.isInitialized())
        return;
    std::string gameKey = fromEnvironment(kGameKeyVariable);
    std::string secretKey = fromEnvironment(kSecretKeyVariable);
    if (gameKey.empty() || secretKey.empty()) {
        engine::Log::get().info(
            "StartGameAnalytics: no analytics keys in the environment, starting as a local "
            "build");
        // Both are replaced even if just one was missing, so the two never mix.
        gameKey = kLocalBuildKey;
        secretKey = kLocalBuildKey;
    }
    design.initialize(gameKey, secretKey);
}

}  // namespace game
