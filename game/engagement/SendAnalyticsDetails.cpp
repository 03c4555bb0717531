/*
 * Ties a button's click to an engine-analytics custom event for the life of the component. The
 * start step finds the button and subscribes, the click handler picks the event from eventType,
 * and the destroy step withdraws the subscription with the id kept in listener_.
 */
#include "game/engagement/SendAnalyticsDetails.h"

#include "engine/core/Runtime.h"
#include "platform/analytics/Analytics.h"

namespace game {

namespace {

// The engine-analytics custom event with one text parameter.
void sendEngineEvent(engine::Runtime& runtime, const std::string& eventName,
                     const std::string& callingFrom, const std::string& anyValue) {
    // SceneName becomes the parameter's name and the reason its value, by default { "MainMenu":
    // "Get Coins" }.
    platform::Analytics::of(runtime).engineAnalytics().customEvent(
        eventName, platform::CustomEventParameters{{callingFrom, anyValue}});
}

}  // namespace

void SendAnalyticsDetails::describe(engine::ComponentTypeBuilder<SendAnalyticsDetails>& t) {
    t.field("eventType", &SendAnalyticsDetails::eventType)
        .field("SceneName", &SendAnalyticsDetails::SceneName)
        .field("ReasonForCallingAd", &SendAnalyticsDetails::ReasonForCallingAd)
        .operation("ReportClickedEvent", &SendAnalyticsDetails::ReportClickedEvent);
}

void SendAnalyticsDetails::onStart() {
    auto* button = getComponent<engine::Button>();
    CurrentButton = engine::refTo(button);
    // Without a button listener_ stays empty, which the destroy step tests for.
    if (!button)
        return;
    // The listener captures a Ref instead of `this` and checks it at each click, so it does not
    // rely on the component still being there.
    engine::Ref<SendAnalyticsDetails> self = engine::refTo(this);
    listener_ = button->onClick.addListener([self] {
        if (SendAnalyticsDetails* details = self.get())
            details->ReportClickedEvent();
    });
}

void SendAnalyticsDetails::onDestroy() {
    // The button may be gone before this component, so it is looked up again through the Ref.
    if (engine::Button* button = CurrentButton.get(); button && listener_)
        button->onClick.removeListener(*listener_);
    listener_.reset();
}

void SendAnalyticsDetails::ReportClickedEvent() {
    switch (eventType) {
        case EventType::RewardedAd:
            sendEngineEvent(runtime(), "RewardedAd", SceneName, ReasonForCallingAd);
            break;
    }
}

}  // namespace game
