/*
 * Sends ad reports through the analytics services of the current runtime. Both operations first
 * ask the same helper for those services and give up when it returns nullptr, so a report made
 * without a running engine is dropped with a warning and not queued.
 */
#include "game/engagement/EventReporting.h"

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "platform/analytics/Analytics.h"

namespace game {

namespace {

// The caller passes its own name in `what`, so the warning reads, for instance,
// "EventReporting.MaxOrAdmob: no running engine, the report is not sent".
platform::Analytics* analytics(const char* what) {
    engine::Runtime* runtime = engine::Runtime::current();
    if (!runtime) {
        engine::Log::get().warning(std::string("EventReporting.") + what +
                                   ": no running engine, the report is not sent");
        return nullptr;
    }
    return &platform::Analytics::of(*runtime);
}

}  // namespace

void EventReporting::ReportAdEvent(platform::AdAction adAction, platform::AdType adType,
                                   const std::string& sdkName, const std::string& placement) {
    platform::Analytics* channels = analytics("ReportAdEvent");
    if (!channels)
        return;
    // Both names are made into strings first because each is used twice, in the parameter map and
    // in the log line.
    const std::string type(platform::adTypeName(adType));
    const std::string action(platform::adActionName(adAction));
    channels->parameters().logEvent("Ads", platform::ParameterMap{{type, action}});
    channels->design().addAdEvent(adAction, adType, sdkName, placement);
    engine::Log::get().info("Ads : " + action + " " + type + " sdk " + sdkName + " placement " +
                            placement);
}

void EventReporting::MaxOrAdmob(platform::AdType adType, const std::string& failOrSHow) {
    platform::Analytics* channels = analytics("MaxOrAdmob");
    if (!channels)
        return;
    channels->parameters().logEvent(
        "Ads",
        platform::ParameterMap{
            {"MaxAdsThroughRemote",
             platform::ParameterMap{{std::string(platform::adTypeName(adType)), failOrSHow}}}});
}

}  // namespace game
