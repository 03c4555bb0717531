// The game's own scenes played through the window's input source, events going the way the
// window's do (pushed onto SDL's queue, taken off it and handed to the source between two
// frames): a click on Play quicker than a frame, the pause key in a level and on the pause
// screen, the nozzle markers following C, and the in-play buttons during an intro.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/window/SdlInputSource.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Input.h"
#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiNavigation.h"
#include "game/engagement/StartGameAnalytics.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/persistence/GameData.h"
#include "game/washer/ChangeSprayNozzleUI.h"
#include "game/washer/WM_Spray.h"
#include "tests/app/window/SdlTestEvents.h"
#include "tests/support/TempFolder.h"

namespace app::window {

// The game classes under test.
using namespace game;
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

constexpr auto key = tests::sdlKey;

constexpr auto padButton = tests::sdlPadButton;

// The left button at a screen point (origin bottom-left), in window coordinates.
SDL_Event leftButton(engine::Vec2 at, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(static_cast<float>(kHeight) - at.y);
    return e;
}

class WindowControlsTest : public ::testing::Test {
  protected:
    WindowControlsTest() { registerComponents(); }
    ~WindowControlsTest() override {
        driver.reset();
        runtime.reset();
        if (SDL_WasInit(SDL_INIT_EVENTS))
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            GTEST_SKIP() << "no SDL events: " << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        const auto data = folder.path() / "data";
        std::filesystem::create_directories(data);
        // An earlier start answered the privacy and consent panels.
        engine::Preferences prefs(data / "prefs.json");
        prefs.setInt("PrivacyPolicy", 1);
        prefs.setInt("privacy", 1);
        prefs.save();
        CommandLine line;
        line.dataFolder = data;
        runtime = makeRuntime(line, true);
        runtime->app().setScreenSize(kWidth, kHeight);
        auto source = std::make_unique<SdlInputSource>();
        devices = source.get();
        devices->setScreen(kWidth, kHeight, 1.0f);
        runtime->setInputSource(std::move(source));
        GameData::Load();
        runtime->activeScene().createObject("Analytics Start").addComponent<StartGameAnalytics>();
        driver.emplace(*runtime);
        driver->runFrame();
    }

    void startLevel(int selectedLevel) {
        GameData::Instance().SelectedLevel = selectedLevel;
        ASSERT_TRUE(runtime->loadScene("GamePlay"));
        frames(2);
        ASSERT_EQ(runtime->activeScene().name(), "GamePlay");
    }

    // A frame as the window runs it with a free pointer: the events between the last frame and
    // this one through the devices, which drive the menus wherever a level is not being
    // played, and the left button driving the UI.
    void frameWith(std::vector<SDL_Event> events) {
        for (SDL_Event& e : events)
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            devices->handleEvent(e);
        engine::UiNavigation& navigation = engine::UiNavigation::of(*runtime);
        navigation.setPlayScene("GamePlay");
        devices->setNavigating(navigation.isActive());
        engine::UiEvents::of(*runtime).setFollowsMouse(true);
        driver->runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frameWith({});
    }
    void quickPress(SDL_Event down, SDL_Event up) { frameWith({down, up}); }
    void escape() { quickPress(key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false)); }

    // Where the named button takes the pointer, found by asking the UI across the screen.
    std::optional<engine::Vec2> pointOn(const std::string& name) {
        engine::UiEvents& ui = engine::UiEvents::of(*runtime);
        for (float y = 5.0f; y < kHeight; y += 10.0f) {
            for (float x = 5.0f; x < kWidth; x += 10.0f) {
                if (engine::Button* b = ui.buttonAt({x, y}); b && b->object().name() == name)
                    return engine::Vec2{x, y};
            }
        }
        return std::nullopt;
    }

    bool paused() {
        UIManager* ui = UIManager::Instance.get();
        return ui && ui->PausePanel->activeSelf() && runtime->time().timeScale() == 0.0;
    }
    bool playing() {
        UIManager* ui = UIManager::Instance.get();
        return ui && !ui->PausePanel->activeSelf() && runtime->time().timeScale() == 1.0;
    }
    engine::SceneObject& named(const std::string& name) {
        engine::SceneObject* o = runtime->activeScene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    engine::LogCapture log;
    engine::test::TempFolder folder{"window-controls"};
    std::unique_ptr<engine::Runtime> runtime;
    SdlInputSource* devices = nullptr;  // owned by the runtime
    std::optional<engine::HeadlessDriver> driver;
};

TEST_F(WindowControlsTest, AClickOnPlayQuickerThanAFrameOpensTheLevelSelection) {
    ASSERT_TRUE(runtime->loadScene("MainMenu"));
    frames(30);
    ASSERT_EQ(runtime->activeScene().name(), "MainMenu");
    const auto play = pointOn("Play Button");
    ASSERT_TRUE(play.has_value());
    quickPress(leftButton(*play, true), leftButton(*play, false));
    frames(120);
    EXPECT_EQ(runtime->activeScene().name(), "LevelSelection");
}

TEST_F(WindowControlsTest, EscapePausesALevelInPlayAndResumesOnThePauseScreen) {
    startLevel(1);  // level 2: no intro
    ASSERT_TRUE(playing());
    escape();
    EXPECT_TRUE(paused());
    EXPECT_FALSE(UIManager::Instance->FastCanvas->enabled());
    frames(5);
    EXPECT_TRUE(paused());  // one press, one step
    escape();
    EXPECT_TRUE(playing());
    EXPECT_TRUE(UIManager::Instance->FastCanvas->enabled());
    escape();
    EXPECT_TRUE(paused());
}

TEST_F(WindowControlsTest, TheControllersStartPausesAndResumesAndBResumesToo) {
    startLevel(1);
    const auto start = [this] {
        quickPress(padButton(SDL_CONTROLLER_BUTTON_START, true),
                   padButton(SDL_CONTROLLER_BUTTON_START, false));
    };
    start();
    EXPECT_TRUE(paused());
    start();
    EXPECT_TRUE(playing());
    start();
    ASSERT_TRUE(paused());
    quickPress(padButton(SDL_CONTROLLER_BUTTON_B, true), padButton(SDL_CONTROLLER_BUTTON_B, false));
    EXPECT_TRUE(playing());
}

TEST_F(WindowControlsTest, EscapeOnTheLevelCompleteScreenDoesNothing) {
    startLevel(1);
    UIManager::Instance->OpenLevelComplete(0.0f);
    frames(1);
    escape();
    EXPECT_TRUE(UIManager::Instance->LevelCompletePanel->activeSelf());
    EXPECT_FALSE(UIManager::Instance->PausePanel->activeSelf());
    EXPECT_EQ(runtime->time().timeScale(), 0.0);
}

TEST_F(WindowControlsTest, TheNozzleMarkerFollowsTheNozzleCycledWithC) {
    startLevel(1);
    auto* nozzles = runtime->findObjectOfType<ChangeSprayNozzleUI>();
    auto* spray = runtime->findObjectOfType<WM_Spray>();
    ASSERT_NE(nozzles, nullptr);
    ASSERT_NE(spray, nullptr);
    ASSERT_EQ(nozzles->nozzleBtns.size(), 3u);
    const auto marked = [nozzles] {
        std::vector<bool> shown;
        for (const NozzleBtns& entry : nozzles->nozzleBtns)
            shown.push_back(entry.selectedBtn->activeSelf());
        return shown;
    };
    ASSERT_EQ(marked(), (std::vector<bool>{true, false, false}));
    for (const int expected : {1, 2, 0}) {
        quickPress(key(SDLK_c, true), key(SDLK_c, false));
        EXPECT_EQ(spray->index, expected);
        std::vector<bool> want(3, false);
        want[static_cast<std::size_t>(expected)] = true;
        EXPECT_EQ(marked(), want) << "after cycling to nozzle " << expected;
    }
    // The buttons still move it too, and C goes on from there.
    ASSERT_TRUE(engine::UiEvents::of(*runtime).press(nozzles->nozzleBtns[2].nozzleBtn->object()));
    frames(1);
    EXPECT_EQ(spray->index, 2);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
    quickPress(key(SDLK_c, true), key(SDLK_c, false));
    EXPECT_EQ(marked(), (std::vector<bool>{true, false, false}));
}

TEST_F(WindowControlsTest, TheInPlayButtonsHideDuringAnIntroAndComeBackWhenItIsSkipped) {
    startLevel(0);  // level 1 has an intro
    ASSERT_TRUE(GamePlayHandler::Instance->IsIntroPlaying());
    engine::SceneObject& pauseBtn = named("Pause Button");
    engine::SceneObject& nozzleButtons = named("Nozzle Buttons");
    EXPECT_FALSE(pauseBtn.activeInHierarchy());
    EXPECT_FALSE(nozzleButtons.activeInHierarchy());
    // Nothing to pause while the camera flies.
    escape();
    EXPECT_TRUE(playing());

    ASSERT_TRUE(engine::UiEvents::of(*runtime).press(named("Skip Intro Button")));
    frames(1);
    EXPECT_FALSE(GamePlayHandler::Instance->IsIntroPlaying());
    EXPECT_TRUE(pauseBtn.activeInHierarchy());
    EXPECT_TRUE(nozzleButtons.activeInHierarchy());
    escape();
    EXPECT_TRUE(paused());
}

TEST_F(WindowControlsTest, TheInPlayButtonsComeBackWhenTheIntroEnds) {
    startLevel(0);
    ASSERT_TRUE(GamePlayHandler::Instance->IsIntroPlaying());
    EXPECT_FALSE(named("Pause Button").activeInHierarchy());
    frames(5 * 60);  // the 4 s flight, counted in real time
    EXPECT_FALSE(GamePlayHandler::Instance->IsIntroPlaying());
    EXPECT_TRUE(named("Pause Button").activeInHierarchy());
    EXPECT_TRUE(named("Nozzle Buttons").activeInHierarchy());
}

}  // namespace
}  // namespace app::window
