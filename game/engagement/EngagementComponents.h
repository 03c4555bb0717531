#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name EventReporting, StartGameAnalytics, GAEvents and SendAnalyticsDetails.
void registerEngagementComponents(engine::ComponentRegistry& registry);

}  // namespace game
