#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiNavigation.h"
#include "game/GameComponents.h"
#include "game/audio/AudioClipSources.h"
#include "game/audio/AudioManager.h"
#include "game/flow/CameraFadeX.h"
#include "game/flow/LevelSelectionBtn.h"
#include "game/flow/LevelSelectionHandler.h"
#include "game/flow/LoadingHandler.h"
#include "game/flow/MainMenuHandler.h"
#include "game/flow/SceneHandler.h"
#include "game/flow/SplashLoading.h"
#include "game/persistence/GameData.h"
#include "game/resume/LevelResume.h"
#include "game/resume/LevelStateFile.h"
#include "tests/engine/core/TestRuntime.h"

namespace flow_test {

// The game classes under test.
using namespace game;
namespace {

using ::testing::ElementsAre;

// The splash, main-menu and level-selection scene files of the game, through the real
// registry, with a stand-in for the gameplay scene.
class FlowSceneFilesTest : public ::testing::Test {
  protected:
    FlowSceneFilesTest() {
        game::registerGameComponents(engine::ComponentRegistry::global());
        engine::RuntimeConfig c;
        c.contentFolder = KORVANE_TEST_CONTENT;
        c.app.storeAddress = "https://store.test";
        c.app.bundleIdentifier = "com.test.wash";
        auto opener = std::make_unique<engine::RecordingUrlOpener>();
        urls = opener.get();
        c.urlOpener = std::move(opener);
        c.buildList = {
            engine::SceneEntry{"Splash", "scenes/Splash.json", {}},
            engine::SceneEntry{"MainMenu", "scenes/MainMenu.json", {}},
            engine::SceneEntry{"LevelSelection", "scenes/LevelSelection.json", {}},
            engine::SceneEntry{"GamePlay", {}, [](engine::Scene& s) { s.createObject("Yard"); }}};
        rt.emplace(std::move(c));
        // As after an earlier start: the policy accepted and the consent panel closed.
        runtime().prefs().setInt("PrivacyPolicy", 1);
        runtime().prefs().setInt("privacy", 1);
    }

    // A fresh install: nothing answered yet.
    void forgetAnswers() {
        runtime().prefs().deleteKey("PrivacyPolicy");
        runtime().prefs().deleteKey("privacy");
    }

    // The splash (which brings the engagement kit with the links) and then the menu, settled.
    void openMenuFromSplash() {
        open("Splash");
        ASSERT_GT(framesUntil("MainMenu"), 0);
        rt->frames(30);  // the fade from black is over
    }

    engine::Runtime& runtime() { return rt->rt(); }

    void open(const std::string& scene) {
        ASSERT_TRUE(runtime().loadScene(scene)) << runtime().lastSceneError();
        rt->frames(1);
        ASSERT_EQ(runtime().activeScene().name(), scene) << runtime().lastSceneError();
    }

    // The level selection, settled, with levels up to `unlocked` + 1 open.
    void openLevelSelection(int unlocked) {
        GameData::Instance().UnlockedLevels = unlocked;
        GameData::Save();
        open("LevelSelection");
        rt->frames(30);
    }
    // The path of level n's button in the level selection.
    static std::string levelButton(int n) {
        return "Level Selection Canvas/Selection Panel/Level Grid/Level " + std::to_string(n) +
               " Button";
    }

    int framesUntil(const std::string& scene, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            rt->frames(1);
            if (runtime().activeScene().name() == scene)
                return frame;
        }
        return -1;
    }

    // By its path in the active scene or among the kept objects (the engagement kit's).
    engine::SceneObject& object(const std::string& path) {
        engine::SceneObject* found = runtime().activeScene().find(path);
        if (!found)
            found = runtime().persistentScene().find(path);
        if (!found)
            throw std::runtime_error("no object '" + path + "' in " +
                                     runtime().activeScene().name());
        return *found;
    }

    // Clicks at the centre of the object, as a mouse or a finger would.
    void clickOn(const std::string& path) {
        auto* rect = object(path).getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Vec2 centre = rect->screenRect().center();
        engine::Button* hit = engine::UiEvents::of(runtime()).buttonAt(centre);
        ASSERT_EQ(hit, object(path).getComponent<engine::Button>()) << path << " is covered";
        ASSERT_TRUE(hit->click()) << path;
    }

    static constexpr const char* kPrivacyPanel = "Korvane Kit/Kit Canvas/Privacy Panel";
    static constexpr const char* kConsentPanel = "Menu Panels Canvas/Consent Panel";

    engine::RecordingUrlOpener* urls = nullptr;
    std::optional<engine::test::TestRuntime> rt;
};

TEST_F(FlowSceneFilesTest, TheSplashLoadsTheRecordAndOpensTheMenuWithItsMusic) {
    engine::LogCapture log;
    open("Splash");
    // Accepted earlier: the acceptance at the first frame starts the splash at once.
    EXPECT_TRUE(object("Splash Canvas/Load Panel").activeSelf());
    EXPECT_FALSE(object(kPrivacyPanel).activeSelf());
    const int frames = framesUntil("MainMenu");
    EXPECT_NEAR(frames, 180, 3);
    EXPECT_TRUE(GameData::IsHeld());
    rt->frames(1);
    // The menu's own copy of the manager has gone; the splash's plays the menu music.
    EXPECT_EQ(runtime().findObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(AudioManager::Instance->MusicSource->clip(), AudioClipSources::Instance->MMMusic);
    EXPECT_TRUE(AudioManager::Instance->MusicSource->isPlaying());
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, ""));
}

TEST_F(FlowSceneFilesTest, OnAFirstStartTheSplashWaitsForThePrivacyPanelsAcceptance) {
    forgetAnswers();
    open("Splash");
    ASSERT_TRUE(object(kPrivacyPanel).activeInHierarchy());
    EXPECT_FALSE(object("Splash Canvas/Load Panel").activeSelf());
    rt->frames(600);
    EXPECT_EQ(runtime().activeScene().name(), "Splash");

    clickOn(std::string(kPrivacyPanel) + "/Privacy Card/Accept Button");
    EXPECT_FALSE(object(kPrivacyPanel).activeSelf());
    EXPECT_EQ(runtime().prefs().getInt("PrivacyPolicy"), 1);
    EXPECT_NEAR(framesUntil("MainMenu"), 180, 3);

    // The consent panel covers the menu until it is closed once.
    rt->frames(30);
    ASSERT_TRUE(object(kConsentPanel).activeInHierarchy());
    EXPECT_EQ(engine::UiEvents::of(runtime()).buttonAt(object("Main Menu Canvas/Play Button")
                                                           .getComponent<engine::RectTransform>()
                                                           ->screenRect()
                                                           .center()),
              nullptr);
    clickOn(std::string(kConsentPanel) + "/Consent Card/Got It Button");
    EXPECT_FALSE(object(kConsentPanel).activeSelf());
    EXPECT_EQ(runtime().prefs().getInt("privacy"), 1);
}

TEST_F(FlowSceneFilesTest, TheBackKeyOpensTheRateUsPanelWhichLeadsToTheExitPanel) {
    openMenuFromSplash();
    rt->input().tap(engine::KeyCode::Escape);
    rt->frames(2);
    ASSERT_TRUE(object("Menu Panels Canvas/Rate Us Panel").activeInHierarchy());
    clickOn("Menu Panels Canvas/Rate Us Panel/Rate Us Card/Rate Button");
    EXPECT_THAT(urls->urls(),
                ElementsAre("https://store.test/store/apps/details?id=com.test.wash"));
    clickOn("Menu Panels Canvas/Rate Us Panel/Rate Us Card/Quit Button");
    ASSERT_TRUE(object("Menu Panels Canvas/Exit Panel").activeInHierarchy());
    clickOn("Menu Panels Canvas/Exit Panel/Exit Card/Stay Button");
    EXPECT_FALSE(object("Menu Panels Canvas/Exit Panel").activeSelf());
    EXPECT_FALSE(runtime().app().quitRequested());
    // Closed: the next back key opens the rate-us panel again.
    rt->input().tap(engine::KeyCode::Escape);
    rt->frames(2);
    EXPECT_TRUE(object("Menu Panels Canvas/Rate Us Panel").activeInHierarchy());
}

TEST_F(FlowSceneFilesTest, TheMenuButtonsWorkByPointer) {
    openMenuFromSplash();
    EXPECT_FALSE(object("Screen Fade/Fade Overlay").activeSelf());

    clickOn("Main Menu Canvas/Settings Button");
    EXPECT_TRUE(object("Main Menu Canvas/Settings Panel").activeSelf());
    clickOn("Main Menu Canvas/Settings Panel/Settings Box/Close Settings Button");
    EXPECT_FALSE(object("Main Menu Canvas/Settings Panel").activeSelf());

    clickOn("Main Menu Canvas/Rate Us Button");
    clickOn("Main Menu Canvas/Privacy Policy Button");
    clickOn("Main Menu Canvas/More Games Button");
    // The privacy policy and more games are the links the engagement kit holds.
    EXPECT_THAT(urls->urls(),
                ElementsAre("https://store.test/store/apps/details?id=com.test.wash",
                            "https://github.com/korvane/korvane-wash/blob/main/PRIVACY.md",
                            "https://play.google.com/store/apps/developer?id=Korvane+Games"));

    clickOn("Main Menu Canvas/Play Button");
    EXPECT_EQ(framesUntil("LevelSelection"), 1);
}

TEST_F(FlowSceneFilesTest, TheExitButtonQuits) {
    open("MainMenu");
    rt->frames(30);
    clickOn("Main Menu Canvas/Exit Button");
    EXPECT_TRUE(runtime().app().quitRequested());
}

TEST_F(FlowSceneFilesTest, TheLevelButtonsShowTheirNumbersAndTheUnlockedOnesStartTheirLevel) {
    openLevelSelection(2);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const std::string button = levelButton(n);
        EXPECT_EQ(object(button + "/Number").getComponent<engine::Text>()->text, std::to_string(n));
        EXPECT_EQ(object(button).getComponent<engine::Button>()->interactable, n <= 3);
        EXPECT_NE(object(button).getComponent<LevelSelectionBtn>(), nullptr);
    }
    EXPECT_FALSE(object("Level Selection Canvas/Loading Panel").activeSelf());
    EXPECT_FALSE(engine::UiEvents::of(runtime()).press(object(levelButton(4))));

    clickOn(levelButton(3));
    EXPECT_EQ(GameData::Instance().SelectedLevel, 2);
    EXPECT_TRUE(object("Level Selection Canvas/Loading Panel").activeSelf());
    EXPECT_FALSE(object("Level Selection Canvas/Selection Panel").activeSelf());
    const int frames = framesUntil("GamePlay");
    EXPECT_NEAR(frames / 60.0, 5.0, 0.1);
}

// A level left part-way offers "Resume" and "Restart" in the place of its caption; the others
// (and a locked level, whatever its folder holds) do not.
TEST_F(FlowSceneFilesTest, ALevelLeftPartWayOffersResumeAndRestart) {
    const auto leaveState = [&](int level) {
        LevelSnapshot snapshot;
        snapshot.level = level;
        ASSERT_TRUE(LevelStateFile(runtime().app().persistentDataPath(), level).write(snapshot));
    };
    leaveState(1);
    leaveState(4);  // level 5, locked below
    openLevelSelection(2);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(object(levelButton(n) + "/Saved Play").activeSelf(), n == 2);
        EXPECT_EQ(object(levelButton(n) + "/Caption").activeSelf(), n <= 3 && n != 2);
    }
    const std::string row = levelButton(2) + "/Saved Play/";
    EXPECT_EQ(object(row + "Resume Button/Label").getComponent<engine::Text>()->text, "Resume");
    EXPECT_EQ(object(row + "Restart Button/Label").getComponent<engine::Text>()->text, "Restart");

    clickOn(row + "Resume Button");
    EXPECT_EQ(GameData::Instance().SelectedLevel, 1);
    EXPECT_EQ(LevelResume::RequestedResume(runtime()), 1);
    EXPECT_TRUE(LevelResume::HasSavedState(runtime(), 1));
    EXPECT_TRUE(object("Level Selection Canvas/Loading Panel").activeSelf());
}

TEST_F(FlowSceneFilesTest, RestartDiscardsTheSavedStateAndStartsAfresh) {
    LevelSnapshot snapshot;
    snapshot.level = 1;
    ASSERT_TRUE(LevelStateFile(runtime().app().persistentDataPath(), 1).write(snapshot));
    openLevelSelection(2);
    clickOn(levelButton(2) + "/Saved Play/Restart Button");
    EXPECT_EQ(GameData::Instance().SelectedLevel, 1);
    EXPECT_FALSE(LevelResume::HasSavedState(runtime(), 1));
    EXPECT_FALSE(LevelResume::RequestedResume(runtime()).has_value());
    EXPECT_TRUE(object("Level Selection Canvas/Loading Panel").activeSelf());
}

TEST_F(FlowSceneFilesTest, TheLevelButtonOfALevelLeftPartWayResumesIt) {
    LevelSnapshot snapshot;
    snapshot.level = 0;
    ASSERT_TRUE(LevelStateFile(runtime().app().persistentDataPath(), 0).write(snapshot));
    openLevelSelection(2);
    clickOn(levelButton(1));
    EXPECT_EQ(LevelResume::RequestedResume(runtime()), 0);
}

// The loading screen names the chosen level and gives its tip; the tips speak of the game's
// real controls: the remaining-dirt preview, the nozzles, running, the pause and its video.
TEST_F(FlowSceneFilesTest, TheLoadingScreenNamesTheLevelAndGivesATipOnTheControls) {
    openLevelSelection(2);
    const auto* loading = object("Level Selection").getComponent<LoadingHandler>();
    ASSERT_NE(loading, nullptr);
    const std::vector<std::string>& tips = loading->tips;
    ASSERT_GE(tips.size(), 5u);
    const auto named = [&](const std::string& words) {
        return std::any_of(tips.begin(), tips.end(), [&](const std::string& tip) {
            return tip.find(words) != std::string::npos;
        });
    };
    for (const char* words : {"Tab", "press C", "Left Shift", "Escape", "video"})
        EXPECT_TRUE(named(words)) << "no tip names " << words;
    for (const std::string& tip : tips)
        EXPECT_LE(tip.size(), 64u) << "longer than one line: " << tip;

    clickOn(levelButton(3));
    const std::string panel = "Level Selection Canvas/Loading Panel/";
    EXPECT_EQ(object(panel + "Loading Title").getComponent<engine::Text>()->text, "Level 3");
    EXPECT_EQ(object(panel + "Loading Tip").getComponent<engine::Text>()->text, tips[2]);
}

TEST_F(FlowSceneFilesTest, BackReturnsToTheMenu) {
    open("LevelSelection");
    rt->frames(30);
    clickOn("Level Selection Canvas/Selection Panel/Back Button");
    EXPECT_EQ(framesUntil("MainMenu"), 1);
}

TEST_F(FlowSceneFilesTest, TheFadeFromBlackTakesTheTouchesUntilItHasCleared) {
    open("MainMenu");
    auto* rect = object("Main Menu Canvas/Play Button").getComponent<engine::RectTransform>();
    const engine::Vec2 centre = rect->screenRect().center();
    engine::UiEvents& events = engine::UiEvents::of(runtime());
    EXPECT_EQ(events.objectAt(centre), &object("Screen Fade/Fade Overlay"));
    EXPECT_EQ(events.buttonAt(centre), nullptr);
    rt->frames(30);
    EXPECT_EQ(events.buttonAt(centre),
              object("Main Menu Canvas/Play Button").getComponent<engine::Button>());
}

// A key down for one frame, and up again for the next.
void tap(engine::test::TestRuntime& rt, engine::KeyCode key) {
    rt.input().tap(key);
    rt.frames(2);
}

TEST_F(FlowSceneFilesTest, TheMenuWorksWithTheKeyboard) {
    open("MainMenu");
    rt->frames(30);
    engine::UiNavigation& nav = engine::UiNavigation::of(runtime());
    const auto selected = [&] { return nav.selected() ? &nav.selected()->object() : nullptr; };
    tap(*rt, engine::KeyCode::DownArrow);  // the first key: the top button
    EXPECT_EQ(selected(), &object("Main Menu Canvas/Play Button"));
    tap(*rt, engine::KeyCode::DownArrow);
    EXPECT_EQ(selected(), &object("Main Menu Canvas/Settings Button"));

    // The settings panel covers the menu: its top switch takes over, and Return flips it.
    tap(*rt, engine::KeyCode::Return);
    EXPECT_TRUE(object("Main Menu Canvas/Settings Panel").activeSelf());
    const std::string box = "Main Menu Canvas/Settings Panel/Settings Box/";
    EXPECT_EQ(selected(), &object(box + "Music Switch"));
    tap(*rt, engine::KeyCode::Return);
    EXPECT_FALSE(GameData::Instance().MusicOn);
    tap(*rt, engine::KeyCode::Return);
    EXPECT_TRUE(GameData::Instance().MusicOn);
    // Down through the settings to the close button at the bottom.
    for (int i = 0; i < 6 && selected() != &object(box + "Close Settings Button"); ++i)
        tap(*rt, engine::KeyCode::DownArrow);
    EXPECT_EQ(selected(), &object(box + "Close Settings Button"));
    tap(*rt, engine::KeyCode::Return);
    EXPECT_FALSE(object("Main Menu Canvas/Settings Panel").activeSelf());

    tap(*rt, engine::KeyCode::DownArrow);
    tap(*rt, engine::KeyCode::DownArrow);
    tap(*rt, engine::KeyCode::DownArrow);
    EXPECT_EQ(selected(), &object("Main Menu Canvas/Privacy Policy Button"));
    tap(*rt, engine::KeyCode::LeftArrow);
    EXPECT_EQ(selected(), &object("Main Menu Canvas/Rate Us Button"));
    // The cross-promotion strip sits above on the left; from it the menu's column is to the right.
    tap(*rt, engine::KeyCode::UpArrow);
    EXPECT_EQ(selected(), &object("Main Menu Canvas/More Games Strip/Promo Picture"));
    tap(*rt, engine::KeyCode::RightArrow);
    EXPECT_EQ(selected(), &object("Main Menu Canvas/Settings Button"));
    tap(*rt, engine::KeyCode::UpArrow);
    EXPECT_EQ(selected(), &object("Main Menu Canvas/Play Button"));
    rt->input().tap(engine::KeyCode::Space);
    rt->frames(1);
    EXPECT_EQ(framesUntil("LevelSelection"), 1);
    EXPECT_EQ(nav.selected(), nullptr);  // the new scene starts with none
}

TEST_F(FlowSceneFilesTest, LockedLevelsShowTheirLockAndTheKeyboardPassesThemBy) {
    openLevelSelection(2);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const std::string button = levelButton(n);
        EXPECT_EQ(object(button + "/Caption").activeSelf(), n <= 3);
        EXPECT_EQ(object(button + "/Lock").activeSelf(), n > 3);
    }

    engine::UiNavigation& nav = engine::UiNavigation::of(runtime());
    const auto selected = [&] { return nav.selected() ? &nav.selected()->object() : nullptr; };
    tap(*rt, engine::KeyCode::RightArrow);
    EXPECT_EQ(selected(), &object(levelButton(1)));
    tap(*rt, engine::KeyCode::RightArrow);
    tap(*rt, engine::KeyCode::RightArrow);
    EXPECT_EQ(selected(), &object(levelButton(3)));
    // 4 and beyond are locked: the next to the right is the video offer that unlocks one.
    tap(*rt, engine::KeyCode::RightArrow);
    EXPECT_EQ(selected(), &object("Level Selection Canvas/Selection Panel/Unlock Offer/"
                                  "Unlock Level Video Button"));
    tap(*rt, engine::KeyCode::LeftArrow);  // the locked second row is passed by too
    EXPECT_EQ(selected(), &object("Level Selection Canvas/Selection Panel/Back Button"));
    tap(*rt, engine::KeyCode::UpArrow);
    tap(*rt, engine::KeyCode::Return);
    EXPECT_TRUE(object("Level Selection Canvas/Loading Panel").activeSelf());
    EXPECT_EQ(GameData::Instance().SelectedLevel, 0);
    EXPECT_EQ(nav.selected(), nullptr);  // nothing to choose on the loading screen
}

}  // namespace
}  // namespace flow_test
