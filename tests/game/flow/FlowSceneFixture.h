#pragma once
// The four scenes of the game's flow built in code: a splash scene (with the audio manager and
// the splash bar started at its first frame, as the scene binds it), "MainMenu",
// "LevelSelection" (ten level buttons, the loading screen) and a "GamePlay" stand-in. Each
// build refreshes the handles and counts how often the scene was built.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/Application.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/audio/AudioClipSources.h"
#include "game/audio/AudioManager.h"
#include "game/flow/LevelSelectionHandler.h"
#include "game/flow/LoadingHandler.h"
#include "game/flow/MainMenuHandler.h"
#include "game/flow/SceneHandler.h"
#include "game/flow/SceneStartEvent.h"
#include "game/flow/SplashLoading.h"
#include "game/performance/PerformanceSettings.h"
#include "game/persistence/GameData.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace flow_test {

// The game classes under test.
using namespace game;

using engine::Ref;
using engine::SceneObject;

// What the record looked like when a scene was built.
struct RecordAtBuild {
    bool held = false;
    int unlockedLevels = -1;
};

struct FlowHandles {
    Ref<SplashLoading> splash;
    Ref<SceneObject> splashPanel;
    Ref<engine::Image> splashBar;
    Ref<MainMenuHandler> menu;
    Ref<LevelSelectionHandler> selection;
    Ref<LoadingHandler> loading;
    Ref<SceneObject> selectionPanel;
    Ref<SceneObject> loadingPanel;
    Ref<engine::Image> loadingBar;
    std::array<Ref<engine::Button>, 10> levelBtns;
};

class FlowSceneFixture : public ::testing::Test {
  protected:
    FlowSceneFixture() { prepare(folder.path()); }
    ~FlowSceneFixture() override {}

    // Loads a scene and runs its first frame.
    void open(const std::string& scene) {
        ASSERT_TRUE(runtime().loadScene(scene));
        rt->frames(1);
        ASSERT_EQ(rt->scene().name(), scene);
    }

    // Runs frames of 1/60 s until the named scene is active; the frames it took, or -1 after
    // `limit` frames.
    int framesUntil(const std::string& scene, int limit = 2000) {
        for (int frame = 1; frame <= limit; ++frame) {
            rt->frames(1);
            if (rt->scene().name() == scene)
                return frame;
        }
        return -1;
    }

    void runSeconds(double seconds) { rt->frames(static_cast<std::int64_t>(seconds * 60.0 + 0.5)); }

    // The record as stored in the preferences, not the one held in memory.
    std::shared_ptr<GameData> storedRecord() {
        return DataManagementX::RecordText<GameData>::read(
            runtime().prefs().getString("GameData_PrefsKey"));
    }

    // Stores a record, as an earlier run of the game would have, without holding it.
    void storeRecord(int unlockedLevels, int selectedLevel = 0) {
        GameData record;
        record.UnlockedLevels = unlockedLevels;
        record.SelectedLevel = selectedLevel;
        runtime().prefs().setString("GameData_PrefsKey",
                                    DataManagementX::RecordText<GameData>::write(record));
    }

    engine::Runtime& runtime() { return rt->rt(); }

    AudioManager& audio() { return *AudioManager::Instance.get(); }

    // Closes the game and starts it again on the same folder, as a player would.
    void restartGame() {
        runtime().shutdown();
        rt.reset();
        prepare(folder.path());
    }

    engine::test::TempFolder folder{"flow"};
    FlowHandles scene;
    std::map<std::string, int> builds;
    std::map<std::string, RecordAtBuild> recordAtBuild;
    // A failing gameplay scene, for the loading screen's error path.
    bool gamePlayFails = false;
    float loadDuration = 5.0f;
    engine::RecordingUrlOpener* urls = nullptr;
    std::optional<engine::test::TestRuntime> rt;

  private:
    void prepare(const std::filesystem::path& path) {
        engine::RuntimeConfig c;
        c.app.storeAddress = "https://store.test/";
        c.app.bundleIdentifier = "com.test.wash";
        auto opener = std::make_unique<engine::RecordingUrlOpener>();
        urls = opener.get();
        c.urlOpener = std::move(opener);
        c.buildList = {entry("Splash", &FlowSceneFixture::buildSplash),
                       entry("MainMenu", &FlowSceneFixture::buildMenu),
                       entry("LevelSelection", &FlowSceneFixture::buildSelection),
                       entry("GamePlay", &FlowSceneFixture::buildGamePlay)};
        rt.emplace(path, std::move(c));
    }

    engine::SceneEntry entry(const std::string& name,
                             void (FlowSceneFixture::*build)(engine::Scene&)) {
        return engine::SceneEntry{
            name, {}, [this, name, build](engine::Scene& s) {
                ++builds[name];
                recordAtBuild[name] = {GameData::IsHeld(), GameData::IsHeld()
                                                               ? GameData::Instance().UnlockedLevels
                                                               : -1};
                (this->*build)(s);
            }};
    }

    static void addAudio(engine::Scene& s) {
        auto& audioObject = s.createObject("Audio");
        audioObject.addComponent<AudioClipSources>();
        audioObject.addComponent<AudioManager>();
    }

    void buildSplash(engine::Scene& s) {
        addAudio(s);
        auto& canvas = s.createObject("Canvas");
        auto& panel = s.createObject("LoadPanel", &canvas.transform());
        panel.setActive(false);
        auto& bar = s.createObject("Bar", &panel.transform());
        auto* image = bar.addComponent<engine::Image>();
        image->imageType = engine::ImageType::Filled;
        image->setFillAmount(0.0f);
        auto& splashObject = s.createObject("Splash");
        auto* splash = splashObject.addComponent<SplashLoading>();
        splash->LoadPanel = panel.ref();
        splash->loadingImg = engine::refTo(image);
        // As the scene binds it: the splash starts on the scene's first frame.
        auto* start = splashObject.addComponent<SceneStartEvent>();
        start->OnSceneStart.addBinding(
            {engine::refTo<engine::Component>(splash), {}, "LoadLevel", {}});
        scene.splash = engine::refTo(splash);
        scene.splashPanel = panel.ref();
        scene.splashBar = engine::refTo(image);
    }

    void buildMenu(engine::Scene& s) {
        // A copy of the manager, as every menu scene brings one; the first stays in charge.
        addAudio(s);
        auto& menuObject = s.createObject("MainMenu");
        auto* menu = menuObject.addComponent<MainMenuHandler>();
        scene.menu = engine::refTo(menu);
        // The links come from the run's ad configuration, which the first scene brings.
        if (!AssignAdIds_RZ::instance) {
            auto& kit = s.createObject("AdsKit");
            kit.setActive(false);
            auto* ids = kit.addComponent<AssignAdIds_RZ>();
            ids->privacypolicy = "https://privacy.test/policy";
            ids->moreGames = "https://games.test/more";
            kit.setActive(true);
        }
    }

    void buildSelection(engine::Scene& s) {
        auto& canvas = s.createObject("Canvas");
        auto& selectionPanel = s.createObject("SelectionPanel", &canvas.transform());
        auto& loadingPanel = s.createObject("LoadingPanel", &canvas.transform());
        auto& bar = s.createObject("Bar", &loadingPanel.transform());
        auto* image = bar.addComponent<engine::Image>();
        image->imageType = engine::ImageType::Filled;
        auto& handlerObject = s.createObject("LevelSelection");
        auto* loading = handlerObject.addComponent<LoadingHandler>();
        loading->SelectionPanel = selectionPanel.ref();
        loading->LoadingPanel = loadingPanel.ref();
        loading->loadingImg = engine::refTo(image);
        loading->loadDuration = loadDuration;
        auto* selection = handlerObject.addComponent<LevelSelectionHandler>();
        selection->loadingHandler = engine::refTo(loading);
        for (std::size_t i = 0; i < scene.levelBtns.size(); ++i) {
            auto& button =
                s.createObject("Level" + std::to_string(i + 1), &selectionPanel.transform());
            scene.levelBtns[i] = engine::refTo(button.addComponent<engine::Button>());
            selection->levelBtns.push_back(scene.levelBtns[i]);
        }
        scene.selection = engine::refTo(selection);
        scene.loading = engine::refTo(loading);
        scene.selectionPanel = selectionPanel.ref();
        scene.loadingPanel = loadingPanel.ref();
        scene.loadingBar = engine::refTo(image);
    }

    void buildGamePlay(engine::Scene& s) {
        if (gamePlayFails)
            throw std::runtime_error("the yard is missing");
        s.createObject("Yard");
    }
};

}  // namespace flow_test
