/*
 * Runs a reachability check as a ping plus a polling routine. CheckInternetConnection takes the
 * busy flag and hands over to CheckPing, which sends the ping and starts WaitForPing; the two
 * sides meet only in a shared answer slot. WaitForPing ends on an answer or the time-out, frees
 * the flag and calls back.
 */
#include "game/ads/CheckInternetConnectivity_RZ.h"

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "platform/net/Connectivity.h"

namespace game {

void CheckInternetConnectivity_RZ::describe(
    engine::ComponentTypeBuilder<CheckInternetConnectivity_RZ>& t) {
    t.field("timeOut", &CheckInternetConnectivity_RZ::timeOut);
}

void CheckInternetConnectivity_RZ::onCreate() {
    if (!_instance)
        _instance = engine::refTo(this);
}

void CheckInternetConnectivity_RZ::onDisable() {
    busy = false;
    tempTime = 0.0f;
}

void CheckInternetConnectivity_RZ::CheckInternetConnection(Callback callback) {
    if (busy)
        return;
    busy = true;
    CheckPing(platform::Connectivity::of(runtime()).settings().pingAddress, std::move(callback));
}

void CheckInternetConnectivity_RZ::CheckPing(const std::string& address, Callback callback) {
    // The slot is shared by the completion and the routine, so an answer that arrives after the
    // time-out still has valid memory to write to.
    Answer answer = std::make_shared<std::optional<platform::PingResult>>();
    PingCompletion done = [answer](const platform::PingResult& ping) { *answer = ping; };
    if (pingSender)
        pingSender(address, std::move(done));
    else
        platform::Connectivity::of(runtime()).ping(address, std::move(done));
    startRoutine(WaitForPing(address, answer, std::move(callback)));
}

engine::Routine CheckInternetConnectivity_RZ::WaitForPing(std::string address, Answer answer,
                                                          Callback callback) {
    while (!answer->has_value() && tempTime < timeOut) {
        tempTime += static_cast<float>(runtime().time().unscaledDeltaTime());
        co_await engine::WaitRealSeconds{kPollSeconds};
    }
    // Read before tempTime is cleared below. An answer found only once the time is up still counts
    // as timed out: the callback gets false with that ping.
    const bool timedOut = tempTime >= timeOut;
    // Released before the callback, which may therefore start the next check itself.
    busy = false;
    tempTime = 0.0f;
    platform::PingResult ping;
    if (answer->has_value()) {
        ping = **answer;
    } else {
        ping.address = address;
        ping.timedOut = true;
    }
    if (!callback)
        co_return;
    if (timedOut)
        callback(false, ping);
    else
        // A ping that could not be sent has no round trip: that is no answer either.
        callback(ping.answered && ping.milliseconds <= kReachableMilliseconds, ping);
}

}  // namespace game
