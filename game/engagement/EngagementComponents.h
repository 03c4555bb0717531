#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name the analytics senders (EventReporting, StartGameAnalytics, GAEvents,
// SendAnalyticsDetails) and the kit's services (GeneralScript, ShareScreenScript_RZ,
// SendNotificationScript, DisableLogs).
void registerEngagementComponents(engine::ComponentRegistry& registry);

}  // namespace game
