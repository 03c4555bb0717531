/*
 * Drives the component through real button clicks and reads back the custom events that the
 * engine's own analytics recorded.
 */
#include "game/engagement/SendAnalyticsDetails.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "tests/game/engagement/AnalyticsFiles.h"

namespace game::test {
namespace {

using engine::Json;

using SendAnalyticsDetailsTest = AnalyticsFiles;

TEST_F(SendAnalyticsDetailsTest, ARewardedAdClickIsACustomEventOfTheEngineAnalytics) {
    auto& object = runtime->scene().createObject("WatchAd");
    auto* button = object.addComponent<engine::Button>();
    auto* details = object.addComponent<SendAnalyticsDetails>();
    // The button isn't looked up when the component is added; it is there after the first frame,
    // taken from the same object.
    EXPECT_FALSE(details->CurrentButton);
    runtime->frames(1);
    EXPECT_EQ(details->CurrentButton.get(), button);

    ASSERT_TRUE(button->click());
    // The fields change between the two clicks, so the first event shows the defaults and the
    // second shows that they are read at click time.
    details->SceneName = "GamePlay";
    details->ReasonForCallingAd = "Skip Level";
    ASSERT_TRUE(button->click());

    const std::vector<Json> events = engineEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("name"), "RewardedAd");
    EXPECT_EQ(events[0].at("parameters"), (Json{{"MainMenu", "Get Coins"}}));
    EXPECT_EQ(events[1].at("parameters"), (Json{{"GamePlay", "Skip Level"}}));
    // Neither of the other two services may receive a copy of the click.
    EXPECT_TRUE(design().empty());
    EXPECT_TRUE(parameters().empty());
}

TEST_F(SendAnalyticsDetailsTest, WithoutAButtonThereIsNothingToListenTo) {
    auto* details = runtime->scene().createObject("NoButton").addComponent<SendAnalyticsDetails>();
    runtime->frames(1);
    EXPECT_FALSE(details->CurrentButton);
    EXPECT_TRUE(engineEvents().empty());
}

}  // namespace
}  // namespace game::test
