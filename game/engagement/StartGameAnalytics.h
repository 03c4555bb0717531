#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// Starts the design-event service at the first frame of its object. The service's keys are
// never part of the game: they come from the environment (KORVANE_ANALYTICS_GAME_KEY and
// KORVANE_ANALYTICS_SECRET_KEY); a build without them starts the service as an unregistered
// local build.
class StartGameAnalytics : public engine::Component {
    KORVANE_COMPONENT(StartGameAnalytics)

    static constexpr const char* kGameKeyVariable = "KORVANE_ANALYTICS_GAME_KEY";
    static constexpr const char* kSecretKeyVariable = "KORVANE_ANALYTICS_SECRET_KEY";
    // What an unregistered build identifies itself with in place of the keys.
    static constexpr const char* kLocalBuildKey = "local-build";

  protected:
    void onStart() override;
};

}  // namespace game
