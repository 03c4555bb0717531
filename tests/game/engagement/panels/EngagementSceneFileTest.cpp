// The engagement kit authored in a scene file: the services and panels by their class and
// field names, the privacy panel's acceptance bound to the ad bootstrap, and what they do
// once loaded.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/engagement/DisableLogs.h"
#include "game/engagement/GeneralScript.h"
#include "game/engagement/SendNotificationScript.h"
#include "game/engagement/ShareScreenScript_RZ.h"
#include "game/engagement/panels/MainMenuButtons_RZ.h"
#include "game/engagement/panels/MoreGamesForCrossPromo_RZ.h"
#include "game/engagement/panels/PopupHandler_RZ.h"
#include "game/engagement/panels/PrivacyPanel_RZ.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedFallbackNetwork.h"
#include "platform/ads/SimulatedMediationNetwork.h"
#include "platform/net/Connectivity.h"
#include "tests/engine/core/TestRuntime.h"

using namespace game;

namespace {

// Fields refer to other objects and components by id, and the target may be listed later: the
// share button's binding names "shareScript", which follows it. The panels are authored inactive,
// so one found active after loading was opened by a script. PPPanel is the one the acceptance test
// watches.
constexpr const char* kScene = R"({
  "objects": [
    {"id": "kit", "name": "AdsKit", "components": [
      {"class": "AssignAdIds_RZ", "id": "ids", "textToShare": "Shiny!"},
      {"class": "AdsInitilizer", "id": "bootstrap"},
      {"class": "IntitializeAdmobAds_RZ"},
      {"class": "IntiizeLovin_RZ"},
      {"class": "GeneralScript"},
      {"class": "DisableLogs", "ShowLogs": true},
      {"class": "SendNotificationScript", "Data": [
        {"Title": "Dirty again?", "Discription": "Come back",
         "NotificationTime": {"Hours": 1, "Minutes": 2, "Seconds": 3}}]}]},
    {"id": "canvas", "name": "Canvas", "components": [{"class": "Canvas"}], "children": [
      {"id": "pp", "name": "PPPanel", "active": false},
      {"id": "switch", "name": "AdsButton", "components": [
        {"class": "RectTransform"}, {"class": "Image", "id": "switchImage"}]},
      {"id": "privacy", "name": "Privacy", "components": [
        {"class": "PrivacyPanel_RZ", "yes": {"generator": "solid", "color": [0, 1, 0, 1]},
         "no": {"generator": "solid", "color": [1, 0, 0, 1]}, "AdsButton": "switchImage",
         "PPPanel": "pp", "yesFlag": true,
         "OnAcceptPolicy": [{"target": "bootstrap", "call": "CallAdsNow"}]}]},
      {"id": "rate", "name": "RateUsPopUp", "active": false},
      {"id": "popup", "name": "Popup", "components": [
        {"class": "PopupHandler_RZ", "rateUsPopUp": "rate"}]},
      {"id": "exit", "name": "ExistPanel", "active": false},
      {"id": "rateUs", "name": "RateUs", "active": false},
      {"id": "gdpr", "name": "GDPRPanel", "active": false},
      {"id": "menu", "name": "Menu", "components": [
        {"class": "MainMenuButtons_RZ", "ExistPanel": "exit", "RateUs": "rateUs",
         "GDPRPanel": "gdpr"}]},
      {"id": "share", "name": "Share", "components": [
        {"class": "RectTransform"}, {"class": "Image"},
        {"class": "Button", "onClick": [{"target": "shareScript", "call": "ShareScreenShot"}]},
        {"class": "ShareScreenScript_RZ", "id": "shareScript"}]},
      {"id": "promoPanel", "name": "PromoPanel", "children": [
        {"id": "picture", "name": "Picture", "components": [
          {"class": "RectTransform"}, {"class": "Image", "id": "promoImage"}]},
        {"id": "promo", "name": "Promo", "components": [
          {"class": "MoreGamesForCrossPromo_RZ", "rawImage": "promoImage", "moreImages": [
            {"generator": "solid"}, {"generator": "solid", "color": [0, 0, 1, 1]}]}]}]}]}
  ]
})";

// Every start() is a fresh run on the same temporary folder, so whatever one run stores there is
// found by the next. The acceptance test relies on this to play a second launch.
class EngagementSceneFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene file names its components by class, so the classes must be registered before
        // start() loads it.
        registerGameComponents(engine::ComponentRegistry::global());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before any run reads it.
        std::ofstream(folder.path() / "Start.json") << kScene;
    }

    void start() {
        // The earlier run must be gone before the new one opens the folder. Pointers a test got
        // from find() die with it.
        runtime.reset();
        engine::RuntimeConfig config;
        config.contentFolder = folder.path();
        // The empty scene gives the run somewhere to be while the connection and the ad networks
        // are replaced; "Start" is loaded by hand only after that.
        config.buildList = {engine::SceneEntry{"Empty", {}, [](engine::Scene&) {}},
                            engine::SceneEntry{"Start", "Start.json", {}}};
        runtime = std::make_unique<engine::test::TestRuntime>(folder.path(), std::move(config));
        // A fixed answer keeps the result independent of the machine's real connection.
        platform::Connectivity::of(runtime->rt()).setSystemOnline([] { return true; });
        platform::AdNetworkSettings instant;
        // Takes the simulated networks' own start-up time out of the frame counts, so the waits in
        // the tests come from the game's components.
        instant.initSeconds = 0.0;
        platform::AdNetworks& networks = platform::AdNetworks::of(runtime->rt());
        networks.setMediation(std::make_unique<platform::SimulatedMediationNetwork>(instant));
        networks.setFallback(std::make_unique<platform::SimulatedFallbackNetwork>(instant));
        // A fatal assertion returns from the function it stands in, which is why start() returns
        // void. It ends this helper, not the test that called it.
        ASSERT_TRUE(runtime->rt().loadScene("Start"));
        runtime->frames(1);
        // Checked after a frame has run, with the loader's last error as the message, so a mistake
        // in the JSON above can be found from the test output.
        ASSERT_EQ(runtime->scene().name(), "Start") << runtime->rt().lastSceneError();
    }

    // Takes a slash-separated path from a root object, such as "Canvas/Privacy". Null means that
    // either the object or the component on it is missing.
    template <class T>
    T* find(const char* object) {
        engine::SceneObject* o = runtime->rt().findObject(object);
        return o ? o->getComponent<T>() : nullptr;
    }

    engine::LogCapture quiet;
    // Declared before the runtime and so destroyed after it, which keeps the folder in place until
    // the run has ended.
    engine::test::TempFolder folder{"engagement-scene"};
    std::unique_ptr<engine::test::TestRuntime> runtime;
};

TEST_F(EngagementSceneFileTest, FieldsLoadByTheirNames) {
    start();
    auto* privacy = find<PrivacyPanel_RZ>("Canvas/Privacy");
    ASSERT_NE(privacy, nullptr);
    ASSERT_NE(privacy->yes, nullptr);
    ASSERT_NE(privacy->no, nullptr);
    // Compares addresses: the id "switchImage" must lead to the very component on the AdsButton
    // object, not to an equal one.
    EXPECT_EQ(privacy->AdsButton.get(), find<engine::Image>("Canvas/AdsButton"));
    EXPECT_EQ(privacy->OnAcceptPolicy.bindings().size(), 1u);

    auto* reminders = find<SendNotificationScript>("AdsKit");
    ASSERT_NE(reminders, nullptr);
    ASSERT_EQ(reminders->Data.size(), 1u);
    EXPECT_EQ(reminders->Data[0].Discription, "Come back");
    // One hour, two minutes and three seconds: 3600 + 120 + 3 = 3723.
    EXPECT_EQ(reminders->Data[0].NotificationTime.Delay(), std::chrono::seconds(3723));
    // The scene file doesn't set this field, so it must keep its default after loading.
    EXPECT_EQ(reminders->NotificationStatus, "UserClickedOnNotification");

    auto* promo = find<MoreGamesForCrossPromo_RZ>("Canvas/PromoPanel/Promo");
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(promo->moreImages.size(), 2u);
    // One frame after loading, the picture already shows the first of the two authored images,
    // though its object had none of its own.
    EXPECT_EQ(find<engine::Image>("Canvas/PromoPanel/Picture")->sprite, promo->moreImages[0]);

    EXPECT_NE(find<MainMenuButtons_RZ>("Canvas/Menu"), nullptr);
    EXPECT_NE(find<PopupHandler_RZ>("Canvas/Popup"), nullptr);
    EXPECT_NE(find<ShareScreenScript_RZ>("Canvas/Share"), nullptr);
    EXPECT_NE(find<DisableLogs>("AdsKit"), nullptr);
    // The static reference must point to the component from the file, since the share script finds
    // its GeneralScript through it.
    EXPECT_EQ(GeneralScript::_instance.get(), find<GeneralScript>("AdsKit"));
}

TEST_F(EngagementSceneFileTest, AcceptingThePolicyStartsTheAdsNowAndAtEveryLaterStart) {
    start();
    auto* privacy = find<PrivacyPanel_RZ>("Canvas/Privacy");
    // The file has this panel inactive, so the privacy script must have opened it for a player who
    // hasn't accepted yet.
    EXPECT_TRUE(runtime->scene().find("Canvas/PPPanel")->activeSelf());
    // Two seconds at sixty frames each, longer than the 70 frames that suffice after the
    // acceptance. The ads are thus waiting for consent, not just for time.
    runtime->frames(120);
    EXPECT_FALSE(platform::AdNetworks::of(runtime->rt()).fallback().isInitialized());
    // The acceptance reaches the ad bootstrap through the OnAcceptPolicy binding to CallAdsNow in
    // the scene file; the test makes no direct call to the bootstrap.
    privacy->AcceptOurPrivacyPolicy();
    runtime->frames(70);
    EXPECT_TRUE(platform::AdNetworks::of(runtime->rt()).fallback().isInitialized());

    // A second launch on the same folder: the acceptance was kept, so the panel stays closed and
    // the fallback network starts with no further call. The privacy pointer belongs to the first
    // run and must not be used from here on.
    start();
    EXPECT_FALSE(runtime->scene().find("Canvas/PPPanel")->activeSelf());
    runtime->frames(70);
    EXPECT_TRUE(platform::AdNetworks::of(runtime->rt()).fallback().isInitialized());
}

}  // namespace
