/*
 * Covers the confirmation step between a requester and the rewarded-video service. The popup hides
 * itself in its first frame, the requester activates it again, and its confirm finds the service
 * in the scene and starts the connectivity check and the choice of network. A popup therefore
 * needs one frame before a requester shows it, or its own start would hide it again. The last test
 * checks the same first-frame hiding on the loading screen's placeholder.
 */
#include "game/ads/RewardedVideoConfirmationPopup_RZ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "game/ads/FailureGuard.h"
#include "game/ads/LoadScreenWithNativeAd_RZ.h"
#include "game/ads/RewardVideoAdCaller_RZ.h"
#include "tests/game/ads/AdsKitFixture.h"

using namespace game;
using game::test::AdsKitFixture;

namespace {

using Timeline = std::vector<std::string>;

class RewardedVideoConfirmationPopup_RZTest : public AdsKitFixture {
  protected:
    void SetUp() override {
        startRun();
        recordTimeline();
    }

    RewardedVideoConfirmationPopup_RZ* makePopup() {
        popupObject = &rt().activeScene().createObject("Popup");
        return popupObject->addComponent<RewardedVideoConfirmationPopup_RZ>();
    }

    // Points at an object owned by the scene and is null until makePopup runs. It is kept beside
    // the component because the tests follow the object's active state.
    engine::SceneObject* popupObject = nullptr;
};

TEST_F(RewardedVideoConfirmationPopup_RZTest, ThePopupHidesItselfAtItsFirstFrame) {
    engine::LogCapture log;
    makePopup();
    EXPECT_TRUE(popupObject->activeSelf()) << "not at creation";
    frames(1);
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Going to Deactive Object"));
}

TEST_F(RewardedVideoConfirmationPopup_RZTest,
       TheRequesterShowsThePopupAndItsConfirmCallsTheService) {
    makeStartedKit();
    RewardedVideoConfirmationPopup_RZ* popup = makePopup();
    // Lets the popup's first-frame hiding happen now, so that it cannot undo the activation below.
    frames(1);
    RewardVideoAdCaller_RZ* requester = makeRequester();
    requester->showPopup = true;
    requester->confirmationPopup = popupObject->ref();
    // Starting the kit can leave entries of its own, and the comparison below is exact.
    timeline.clear();

    requester->CallRewardedVideo();
    EXPECT_TRUE(popupObject->activeSelf());
    // The requester registers itself before the confirm, so the later outcome already has an
    // address.
    EXPECT_EQ(WatchRewardedVideoAd_RZ::callBackObject.get(), &requester->object());
    frames(2);
    EXPECT_TRUE(popupObject->activeSelf()) << "its first frame is behind it";
    EXPECT_TRUE(pings.empty()) << "nothing is asked for before the player confirms";

    ASSERT_EQ(popup->watchVideoScript.get(), nullptr);
    popup->ShowRewardedAd();
    EXPECT_EQ(popup->watchVideoScript.get(), service) << "found in the scene";
    ASSERT_EQ(pings.size(), 1u);
    answerPings(20);
    // Long enough for the check to see its answer and for the video to play to its end.
    runSeconds(16.0);
    EXPECT_EQ(timeline,
              (Timeline{"choice:MaxRequested", "choice:MaxShow", "ad:Request", "ad:Show",
                        "ad:Loaded", "message:VideoWatches", "success", "ad:RewardReceived"}));
    EXPECT_FALSE(popupObject->activeSelf()) << "the success hides the popup";
}

TEST_F(RewardedVideoConfirmationPopup_RZTest,
       WithoutAServiceTheConfirmIsReportedWithItsOwnContext) {
    RewardedVideoConfirmationPopup_RZ* popup = makePopup();
    // The service is looked up at the moment of the confirm, so its absence shows here, without
    // any frame having passed.
    popup->ShowRewardedAd();
    ASSERT_EQ(FailureGuard::Reports(rt()).size(), 1u);
    EXPECT_EQ(FailureGuard::Reports(rt())[0],
              "RewardedVideoConfirmationPopup_RZ : ShowRewardedAd(): WatchRewardedVideoAd_RZ is "
              "missing");
}

TEST_F(RewardedVideoConfirmationPopup_RZTest, TheLoadingScreenPlaceholderHidesItsObject) {
    engine::SceneObject& placeholder = rt().activeScene().createObject("NativeAd");
    placeholder.addComponent<LoadScreenWithNativeAd_RZ>();
    EXPECT_TRUE(placeholder.activeSelf());
    frames(1);
    EXPECT_FALSE(placeholder.activeSelf());
}

}  // namespace
