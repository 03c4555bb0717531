/*
 * Turns each level or notification report into two calls: one with nested parameters and one with
 * a colon-separated id built from the same values. The reports are static and take no engine
 * handle, so one helper finds the current runtime's analytics, and a report ends early when that
 * helper returns null.
 */
#include "game/engagement/SendAnalytics.h"

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "platform/analytics/Analytics.h"

namespace game {

namespace {

// Null means that no runtime is current, so callers must test the result; `what` only names the
// report in the warning.
platform::Analytics* analytics(const char* what) {
    engine::Runtime* runtime = engine::Runtime::current();
    if (!runtime) {
        engine::Log::get().warning(std::string("SendAnalytics.") + what +
                                   ": no running engine, the report is not sent");
        return nullptr;
    }
    return &platform::Analytics::of(*runtime);
}

}  // namespace

void SendAnalytics::ReportLevelEvent(const std::string& Level, const std::string& state) {
    platform::Analytics* channels = analytics("ReportLevelEvent");
    if (!channels)
        return;
    channels->parameters().logEvent("Game Data", platform::ParameterMap{{"Lvl_" + Level, state}});
    // Level "3" with state "Win" gives "Game Data:Lvl_3:Win"; a colon inside either value would
    // add another segment.
    channels->design().addDesignEvent("Game Data:Lvl_" + Level + ":" + state);
}

void SendAnalytics::ReportLevelFinishEvent(const std::string& Level, const std::string& state,
                                           const std::string& time) {
    platform::Analytics* channels = analytics("ReportLevelFinishEvent");
    if (!channels)
        return;
    // The time sits one level below the state: { "Lvl_3": { "Win": "42" } }.
    channels->parameters().logEvent(
        "Game Data",
        platform::ParameterMap{{"Lvl_" + Level, platform::ParameterMap{{state, time}}}});
    channels->design().addDesignEvent("Game Data:Lvl_" + Level + ":" + state + ":" + time);
}

void SendAnalytics::ReportNotificationEvent() {
    platform::Analytics* channels = analytics("ReportNotificationEvent");
    if (!channels)
        return;
    channels->parameters().logEvent("Notification Data",
                                    platform::ParameterMap{{"Response", "Clicked"}});
    channels->design().addDesignEvent("Notification Data:Response:Clicked");
}

}  // namespace game
