#include "game/engagement/EventReporting.h"

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "platform/analytics/Analytics.h"

namespace {

engine::Analytics* analytics(const char* what) {
    engine::Runtime* runtime = engine::Runtime::current();
    if (!runtime) {
        engine::Log::get().warning(std::string("EventReporting.") + what +
                                   ": no running engine, the report is not sent");
        return nullptr;
    }
    return &engine::Analytics::of(*runtime);
}

}  // namespace

void EventReporting::ReportAdEvent(engine::AdAction adAction, engine::AdType adType,
                                   const std::string& sdkName, const std::string& placement) {
    engine::Analytics* channels = analytics("ReportAdEvent");
    if (!channels)
        return;
    const std::string type(engine::adTypeName(adType));
    const std::string action(engine::adActionName(adAction));
    channels->parameters().logEvent("Ads", engine::ParameterMap{{type, action}});
    channels->design().addAdEvent(adAction, adType, sdkName, placement);
    engine::Log::get().info("Ads : " + action + " " + type + " sdk " + sdkName + " placement " +
                            placement);
}

void EventReporting::MaxOrAdmob(engine::AdType adType, const std::string& failOrSHow) {
    engine::Analytics* channels = analytics("MaxOrAdmob");
    if (!channels)
        return;
    channels->parameters().logEvent(
        "Ads", engine::ParameterMap{
                   {"MaxAdsThroughRemote",
                    engine::ParameterMap{{std::string(engine::adTypeName(adType)), failOrSHow}}}});
}
