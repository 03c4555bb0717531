#pragma once
// Tells whether the internet is reachable: pings the configured address (the connectivity
// service's setting) and answers through a callback with (reachable, the ping). Reachable
// means the ping answered within 119 ms before the check's time-out. The time-out counts the
// frames' real seconds, so a check times out while the game is paused too.
//
// One check at a time: a CheckInternetConnection asked for while one runs is dropped and its
// callback never called. The first instance registers as `_instance` and keeps it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/core/SessionInstance.h"
#include "platform/net/PingResult.h"

namespace game {

class CheckInternetConnectivity_RZ : public engine::Component {
    KORVANE_COMPONENT(CheckInternetConnectivity_RZ)

  public:
    using Callback = std::function<void(bool reachable, const platform::PingResult& ping)>;
    using PingCompletion = std::function<void(const platform::PingResult&)>;
    // How a ping is sent; by default through the runtime's connectivity service.
    using PingSender = std::function<void(const std::string& address, PingCompletion done)>;

    // The slowest answer that still counts as reachable.
    static constexpr int kReachableMilliseconds = 119;
    static constexpr double kPollSeconds = 0.05;

    static inline SessionInstance<CheckInternetConnectivity_RZ> _instance;

    float timeOut = 1.0f;
    float tempTime = 0.0f;
    bool busy = false;

    // A test's stand-in for the ping; empty: the connectivity service's.
    PingSender pingSender;

    static void describe(engine::ComponentTypeBuilder<CheckInternetConnectivity_RZ>& t);

    void CheckInternetConnection(Callback callback);
    void CheckPing(const std::string& address, Callback callback);

  protected:
    void onCreate() override;
    // The check's routine ends with its object; a later check must not be dropped for it.
    void onDisable() override;

  private:
    using Answer = std::shared_ptr<std::optional<platform::PingResult>>;
    engine::Routine WaitForPing(std::string address, Answer answer, Callback callback);
};

}  // namespace game
