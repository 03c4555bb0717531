// The rewarded-video kit authored in a scene file: the classes and fields by their names, a
// watch button wired to its requester, the requester's events and the popup's confirm wired
// to scene objects, and what a press does once loaded.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "game/GameComponents.h"
#include "game/ads/CheckInternetConnectivity_RZ.h"
#include "game/ads/IntiizeLovin_RZ.h"
#include "game/ads/IntitializeAdmobAds_RZ.h"
#include "game/ads/LoadScreenWithNativeAd_RZ.h"
#include "game/ads/RewardVideoAdCaller_RZ.h"
#include "game/ads/RewardedVideoConfirmationPopup_RZ.h"
#include "game/ads/TestAdCalls.h"
#include "game/ads/WatchRewardedVideoAd_RZ.h"
#include "platform/net/Connectivity.h"
#include "tests/engine/core/TestRuntime.h"

namespace ads_scene_test {

using namespace game;
namespace {

// The ids carry the wiring. The watch button's onClick targets the requester on its own object,
// the requester names the popup, and the popup's Yes button calls ShowRewardedAd on "confirm",
// which points back at the kit's "service". An id may be used before the object that declares it,
// as "popup" and "badge" are. Badge and Sorry begin inactive, so that a wired success or failure
// shows as an activation. Changing an id here means changing each reference to it and leaving the
// object names alone, since the tests find objects by name path.
constexpr const char* kScene = R"({
  "objects": [
    {"id": "kit", "name": "AdsKit", "components": [
      {"class": "AssignAdIds_RZ", "TestingInEditor": false},
      {"class": "AdsInitilizer"},
      {"class": "IntiizeLovin_RZ"},
      {"class": "IntitializeAdmobAds_RZ"},
      {"class": "CheckInternetConnectivity_RZ", "timeOut": 2},
      {"class": "WatchRewardedVideoAd_RZ", "id": "service"}]},
    {"id": "canvas", "name": "Canvas", "components": [{"class": "Canvas"}], "children": [
      {"id": "watch", "name": "WatchButton", "components": [
        {"class": "RectTransform", "sizeDelta": [200, 60]},
        {"class": "Image"},
        {"class": "Button", "onClick": [{"target": "requester", "call": "CallRewardedVideo"}]},
        {"class": "RewardVideoAdCaller_RZ", "id": "requester", "showPopup": true,
         "confirmationPopup": "popup", "RewardInteger": 2,
         "OnWatchVideoSuccess": [{"target": "badge", "call": "SetActive", "arg": true}],
         "OnWatchVideoFailed": [{"target": "sorry", "call": "SetActive", "arg": true}]}]},
      {"id": "popup", "name": "Popup", "components": [
        {"class": "RewardedVideoConfirmationPopup_RZ", "id": "confirm",
         "watchVideoScript": "service"}], "children": [
        {"id": "yes", "name": "Yes", "components": [
          {"class": "RectTransform", "sizeDelta": [100, 40]},
          {"class": "Image"},
          {"class": "Button", "onClick": [{"target": "confirm", "call": "ShowRewardedAd"}]}]}]},
      {"id": "badge", "name": "Badge", "active": false, "components": [{"class": "RectTransform"}]},
      {"id": "sorry", "name": "Sorry", "active": false, "components": [{"class": "RectTransform"}]},
      {"id": "native", "name": "NativeAd", "components": [{"class": "LoadScreenWithNativeAd_RZ"}]},
      {"id": "test", "name": "TestPanel", "components": [
        {"class": "RectTransform"},
        {"class": "Text", "id": "score"},
        {"class": "TestAdCalls", "RewardedText": "score"}]}]}
  ]
})";

// Writes kScene to a temporary content folder and loads it as a real scene file, so class names,
// field names and event wiring go through the loader instead of being set in code. A test body
// begins with the Ads scene two frames old, the device online and no ping counted.
class AdsSceneFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before the load, which looks up the file's classes by name. The registry is
        // global and this runs for each test, so registering the same classes repeatedly has to
        // remain possible.
        game::registerGameComponents(engine::ComponentRegistry::global());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the scene is loaded from it.
        std::ofstream(folder / "Ads.json") << kScene;
        engine::RuntimeConfig config;
        config.contentFolder = folder.path();
        // Ads is the second entry and is loaded by name below, after the screen size and the
        // network state have been set.
        config.buildList = {engine::SceneEntry{"Empty", {}, [](engine::Scene&) {}},
                            engine::SceneEntry{"Ads", "Ads.json", {}}};
        rt = std::make_unique<engine::test::TestRuntime>(std::move(config));
        rt->rt().app().setScreenSize(800, 600);
        platform::Connectivity::of(rt->rt()).setSystemOnline([this] { return online; });
        ASSERT_TRUE(rt->rt().loadScene("Ads"));
        rt->frames(2);
        // A true result from loadScene() is not taken as a finished load: two frames run first,
        // then the current scene's name is compared, with the loader's error as the failure
        // message. Those frames also give the popup the first frame in which it hides itself.
        ASSERT_EQ(rt->scene().name(), "Ads") << rt->rt().lastSceneError();
        // Pings stay here: the test never sends one across the network.
        // The kit's object is kept across loads (the ad configuration keeps it).
        CheckInternetConnectivity_RZ* check = CheckInternetConnectivity_RZ::_instance.get();
        ASSERT_NE(check, nullptr);
        // Counts the request and drops its completion, so a check that has begun stays unanswered
        // and the tests see only that it was started.
        check->pingSender = [this](const std::string&,
                                   CheckInternetConnectivity_RZ::PingCompletion) { ++pings; };
    }

    // Null stands for a missing object as well as for a missing component, so a null result alone
    // does not tell which name is wrong.
    template <class T>
    T* find(const char* object) {
        engine::SceneObject* o = rt->scene().find(object);
        return o ? o->getComponent<T>() : nullptr;
    }
    // The path must exist, because the result is dereferenced unchecked. Paths run from the root,
    // as in Canvas/Popup/Yes, and inactive objects such as Canvas/Sorry are reached the same way.
    engine::SceneObject& object(const char* path) { return *rt->scene().find(path); }

    engine::test::TempFolder folder{"ads-scene"};
    bool online = true;
    int pings = 0;
    // Declared last and so destroyed first: the callbacks given to the runtime refer to online and
    // pings, and its content lies in folder.
    std::unique_ptr<engine::test::TestRuntime> rt;
};

TEST_F(AdsSceneFileTest, TheKitsClassesAndFieldsLoadByTheirNames) {
    EXPECT_NE(IntiizeLovin_RZ::instance.get(), nullptr);
    EXPECT_NE(IntitializeAdmobAds_RZ::_instance.get(), nullptr);
    EXPECT_EQ(WatchRewardedVideoAd_RZ::instance.get(),
              rt->rt().findObjectOfType<WatchRewardedVideoAd_RZ>());

    auto* requester = find<RewardVideoAdCaller_RZ>("Canvas/WatchButton");
    ASSERT_NE(requester, nullptr);
    EXPECT_TRUE(requester->showPopup);
    // "popup" is the id of an object, so this field resolves to the object itself; "service", used
    // by watchVideoScript below, is the id of a component and resolves to that component.
    EXPECT_EQ(requester->confirmationPopup.get(), &object("Canvas/Popup"));
    EXPECT_EQ(requester->RewardInteger, 2);
    EXPECT_EQ(requester->OnWatchVideoSuccess.bindings().size(), 1u);
    EXPECT_EQ(requester->OnWatchVideoFailed.bindings().size(), 1u);

    auto* popup = find<RewardedVideoConfirmationPopup_RZ>("Canvas/Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->watchVideoScript.get(), rt->rt().findObjectOfType<WatchRewardedVideoAd_RZ>());
    EXPECT_FALSE(object("Canvas/Popup").activeSelf()) << "hidden at its first frame";
    EXPECT_FALSE(object("Canvas/NativeAd").activeSelf());
    // The file gives this Text no content, so the "0" has to come from code after loading.
    EXPECT_EQ(find<engine::Text>("Canvas/TestPanel")->text, "0");
}

TEST_F(AdsSceneFileTest, TheButtonOpensThePopupAndItsConfirmStartsTheCheck) {
    engine::UiEvents& ui = engine::UiEvents::of(rt->rt());
    ASSERT_TRUE(ui.press(object("Canvas/WatchButton")));
    rt->frames(1);
    EXPECT_TRUE(object("Canvas/Popup").activeSelf());
    // The button's object is recorded as the callback object as soon as the popup opens, before
    // the player confirms.
    EXPECT_EQ(WatchRewardedVideoAd_RZ::callBackObject.get(), &object("Canvas/WatchButton"));
    // Opening the popup must not start the connectivity check by itself; the count rises to 1 only
    // after Yes is pressed.
    EXPECT_EQ(pings, 0);
    ASSERT_TRUE(ui.press(object("Canvas/Popup/Yes")));
    rt->frames(1);
    EXPECT_EQ(pings, 1);
}

TEST_F(AdsSceneFileTest, OfflineTheButtonRaisesTheWiredFailure) {
    online = false;
    platform::Connectivity::of(rt->rt()).setSystemOnline([this] { return online; });
    ASSERT_TRUE(engine::UiEvents::of(rt->rt()).press(object("Canvas/WatchButton")));
    rt->frames(1);
    // Offline, the press goes straight to OnWatchVideoFailed, wired to Sorry, and the popup stays
    // closed although showPopup is true.
    EXPECT_TRUE(object("Canvas/Sorry").activeSelf());
    EXPECT_FALSE(object("Canvas/Popup").activeSelf());
    EXPECT_FALSE(object("Canvas/Badge").activeSelf());
}

TEST_F(AdsSceneFileTest, TheVideoWatchesMessageRaisesTheWiredSuccessAndHidesThePopup) {
    // The popup hid itself during SetUp(), so it is opened here; otherwise the last check would
    // hold without the message doing anything.
    object("Canvas/Popup").setActive(true);
    // The result counts the receivers: one component on the button's object, the requester,
    // handles the message. The effects are checked without running a frame, so the handler has to
    // raise the success event and close the popup before sendMessage() returns.
    EXPECT_EQ(object("Canvas/WatchButton").sendMessage("VideoWatches"), 1);
    EXPECT_TRUE(object("Canvas/Badge").activeSelf());
    EXPECT_FALSE(object("Canvas/Popup").activeSelf());
}

}  // namespace
}  // namespace ads_scene_test
