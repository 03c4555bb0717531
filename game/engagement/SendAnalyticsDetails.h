#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/Button.h"

namespace game {

// Reports a click of the button on its object to the engine's analytics: for a rewarded-ad
// button the custom event "RewardedAd" with { SceneName: ReasonForCallingAd }.
class SendAnalyticsDetails : public engine::Component {
    KORVANE_COMPONENT(SendAnalyticsDetails)

    enum class EventType { RewardedAd = 0 };

    EventType eventType = EventType::RewardedAd;
    std::string SceneName = "MainMenu";
    std::string ReasonForCallingAd = "Get Coins";
    engine::Ref<engine::Button> CurrentButton;

    void ReportClickedEvent();

    static void describe(engine::ComponentTypeBuilder<SendAnalyticsDetails>& t);

  protected:
    void onStart() override;
    void onDestroy() override;

  private:
    std::optional<engine::SceneEvent::ListenerId> listener_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::SendAnalyticsDetails::EventType> {
    static constexpr std::array<std::pair<game::SendAnalyticsDetails::EventType, std::string_view>,
                                1>
        values{{{game::SendAnalyticsDetails::EventType::RewardedAd, "RewardedAd"}}};
};
