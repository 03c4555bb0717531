#pragma once

#include <string>

#include "engine/core/Component.h"
#include "platform/analytics/AdAction.h"
#include "platform/analytics/AdType.h"

namespace game {

// Ad reports. The operations are class-wide and keep no state; the component only lets scenes
// carry it.
class EventReporting : public engine::Component {
    KORVANE_COMPONENT(EventReporting)

    // "Ads": { <adType name>: <adAction name> } to the parameter-event service, then the ad
    // event to the design-event service, then a debug line "Ads : ...".
    static void ReportAdEvent(platform::AdAction adAction, platform::AdType adType,
                              const std::string& sdkName, const std::string& placement);
    // "Ads": { "MaxAdsThroughRemote": { <adType name>: failOrSHow } } to the parameter-event
    // service only.
    static void MaxOrAdmob(platform::AdType adType, const std::string& failOrSHow);
};

}  // namespace game
