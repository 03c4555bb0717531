#include "game/engagement/EngagementComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/engagement/EventReporting.h"
#include "game/engagement/GAEvents.h"
#include "game/engagement/SendAnalyticsDetails.h"
#include "game/engagement/StartGameAnalytics.h"

namespace game {

void registerEngagementComponents(engine::ComponentRegistry& registry) {
    registry.add<EventReporting>();
    registry.add<StartGameAnalytics>();
    registry.add<GAEvents>();
    registry.add<SendAnalyticsDetails>();
}

}  // namespace game
