/*
 * Adds the engagement component types to the registry passed in, one call for each type. A new
 * component type of this kind needs both its include and its own add line here before scene files
 * can name it.
 */
#include "game/engagement/EngagementComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/engagement/DisableLogs.h"
#include "game/engagement/EventReporting.h"
#include "game/engagement/GAEvents.h"
#include "game/engagement/GeneralScript.h"
#include "game/engagement/SendAnalyticsDetails.h"
#include "game/engagement/SendNotificationScript.h"
#include "game/engagement/ShareScreenScript_RZ.h"
#include "game/engagement/StartGameAnalytics.h"

namespace game {

void registerEngagementComponents(engine::ComponentRegistry& registry) {
    registry.add<EventReporting>();
    registry.add<StartGameAnalytics>();
    registry.add<GAEvents>();
    registry.add<SendAnalyticsDetails>();
    registry.add<GeneralScript>();
    registry.add<ShareScreenScript_RZ>();
    registry.add<SendNotificationScript>();
    registry.add<DisableLogs>();
}

}  // namespace game
