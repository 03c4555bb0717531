#pragma once

namespace engine {
class ComponentRegistry;
}

// Lets scene files name EventReporting, StartGameAnalytics, GAEvents and SendAnalyticsDetails.
void registerEngagementComponents(engine::ComponentRegistry& registry);
