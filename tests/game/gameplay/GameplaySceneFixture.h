#pragma once
// A small gameplay scene built in code: the player on a floor, an intro camera, ten level
// objects with their scripts and start points, the shared vehicle references, the gameplay UI
// with its panels and buttons, the progress display, the preview and the audio manager. It is
// the "GamePlay" entry of the build list, so restart and next really reload it; each build
// refreshes the handles in `scene`.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SequencePlayer.h"
#include "engine/character/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioClipSources.h"
#include "game/audio/AudioManager.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/Level10Handler.h"
#include "game/gameplay/Level1Handler.h"
#include "game/gameplay/Level2Handler.h"
#include "game/gameplay/Level3Handler.h"
#include "game/gameplay/Level4Handler.h"
#include "game/gameplay/Level5Handler.h"
#include "game/gameplay/Level6Handler.h"
#include "game/gameplay/Level7Handler.h"
#include "game/gameplay/Level8Handler.h"
#include "game/gameplay/Level9Handler.h"
#include "game/gameplay/LevelReferences.h"
#include "game/gameplay/UIManager.h"
#include "game/persistence/GameData.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"
#include "game/washing/Paint3D_PreviewRemainingAlpha.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsLog.h"
#include "tests/engine/core/TestRuntime.h"

namespace gameplay_test {

// The game classes under test.
using namespace game;

using engine::Ref;
using engine::SceneObject;

// Records when the handler calls it, and what the level looked like at that moment.
class ProbeLevel : public LevelBase {
    KORVANE_COMPONENT(ProbeLevel)

    static void describe(engine::ComponentTypeBuilder<ProbeLevel>& t) { describeBase(t); }

    std::vector<std::string> calls;
    std::function<void()> onSceneLoad;
    std::function<void()> onPlayerActivate;

    void OnSceneLoad() override {
        calls.push_back("OnSceneLoad");
        if (onSceneLoad)
            onSceneLoad();
        LevelBase::OnSceneLoad();
    }
    void OnPlayerActivate() override {
        calls.push_back("OnPlayerActivate");
        if (onPlayerActivate)
            onPlayerActivate();
        LevelBase::OnPlayerActivate();
    }
};

struct SceneOptions {
    // Levels (zero-based) that get an intro, and its length in seconds.
    std::map<int, float> intros;
    // A level (zero-based) whose script is a ProbeLevel instead of its own.
    int probeLevel = -1;
    bool withPlayer = true;
    bool withStartPoints = true;
    // How many entries AllLevels gets.
    int levelCount = 10;
};

// The objects of the scene last built.
struct SceneHandles {
    Ref<GamePlayHandler> handler;
    Ref<UIManager> ui;
    Ref<SceneObject> player;
    Ref<engine::Camera> playerCamera;
    Ref<engine::Camera> cutCam;
    std::vector<Ref<LevelBase>> levels;
    std::vector<Ref<SceneObject>> startPoints;
    std::map<int, Ref<engine::SequencePlayer>> intros;
    Ref<SceneObject> van;
    Ref<SceneObject> vanPlace;
    Ref<engine::Canvas> fastCanvas;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> completePanel;
    Ref<SceneObject> pauseBtn;
    // Shown by every intro for its whole length, as in the game's scene.
    Ref<SceneObject> skipButton;
    Ref<engine::Button> nextBtn;
    Ref<Paint3D_AlphaChannelOutput> progress;
    Ref<SceneObject> progressBar;
    Ref<Paint3D_PreviewRemainingAlpha> preview;

    ProbeLevel* probe(int index) const { return dynamic_cast<ProbeLevel*>(levels.at(index).get()); }
};

class GameplaySceneFixture : public ::testing::Test {
  protected:
    GameplaySceneFixture() : rt(config(true)) { prepare(); }
    explicit GameplaySceneFixture(bool withMainMenu) : rt(config(withMainMenu)) { prepare(); }

    // Loads the gameplay scene with `selectedLevel` in the record and runs its first frame.
    void startLevel(int selectedLevel) {
        GameData::Instance().SelectedLevel = selectedLevel;
        ASSERT_TRUE(rt->loadScene("GamePlay"));
        rt.frames(1);
        ASSERT_EQ(rt->activeScene().name(), "GamePlay");
    }

    // Runs frames for about that many seconds of real time (frames of 1/60 s).
    void runSeconds(double seconds) { rt.frames(static_cast<std::int64_t>(seconds * 60.0 + 0.5)); }

    // The design-event ids written so far, oldest first.
    std::vector<std::string> designIds() {
        std::vector<std::string> ids;
        const auto log =
            platform::AnalyticsLog::read(platform::Analytics::of(rt.rt()).designLogFile());
        for (const auto& event : log.events()) {
            if (event.value("kind", "") == "design")
                ids.push_back(event.at("id").get<std::string>());
        }
        return ids;
    }

    // The record as stored in the preferences (not the one held in memory).
    std::shared_ptr<GameData> storedRecord() {
        return DataManagementX::RecordText<GameData>::read(
            rt->prefs().getString("GameData_PrefsKey"));
    }

    AudioManager& audio() { return *AudioManager::Instance.get(); }

    SceneOptions options;
    // Runs at the end of every build, before the scene's first frame.
    std::function<void(SceneHandles&)> onBuilt;
    SceneHandles scene;
    engine::test::TestRuntime rt;

  private:
    engine::RuntimeConfig config(bool withMainMenu) {
        engine::RuntimeConfig c;
        c.buildList.push_back(
            engine::SceneEntry{"GamePlay", {}, [this](engine::Scene& s) { build(s); }});
        if (withMainMenu)
            c.buildList.push_back(engine::SceneEntry{
                "MainMenu", {}, [](engine::Scene& s) { s.createObject("Menu"); }});
        return c;
    }

    void prepare() {
        // Start the design service, so events are written as they come.
        platform::Analytics::of(rt.rt()).design().initialize("test-game-key", "test-secret-key");
    }

    template <class Script>
    static LevelBase* addScript(SceneObject& o) {
        return o.addComponent<Script>();
    }

    void build(engine::Scene& s) {
        scene = SceneHandles{};
        auto& audioObject = s.createObject("Audio");
        audioObject.addComponent<AudioClipSources>();
        audioObject.addComponent<AudioManager>();

        auto& floor = s.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<engine::BoxCollider>()->size = {400, 1, 400};

        auto& player = s.createObject("Player");
        player.setLayer(rt->layers().nameToLayer("Player"));
        auto& playerCam = s.createObject("PlayerCamera", &player.transform());
        playerCam.transform().setLocalPosition({0, 1.6f, 0});
        scene.playerCamera = engine::refTo(playerCam.addComponent<engine::Camera>());
        player.addComponent<engine::FirstPersonController>();
        scene.player = player.ref();

        auto& cutCam = s.createObject("CutCam");
        scene.cutCam = engine::refTo(cutCam.addComponent<engine::Camera>());
        cutCam.setActive(false);

        auto& references = s.createObject("LevelReferences");
        auto& van = s.createObject("Van");
        van.transform().setPosition({-20, 1, 0});
        van.addComponent<engine::BoxCollider>()->size = {2, 2, 4};
        auto& vanPlace = s.createObject("VanAfterWash");
        vanPlace.transform().setPosition({30, 1, 30});
        vanPlace.transform().setEulerAngles({0, 90, 0});
        auto* refs = references.addComponent<LevelReferences>();
        refs->WashableVan = van.ref();
        refs->NewPosAfterClean = vanPlace.ref();
        scene.van = van.ref();
        scene.vanPlace = vanPlace.ref();

        // The intros' Skip button waits switched off; each intro's activation track shows it.
        auto& introCanvas = s.createObject("IntroCanvas");
        introCanvas.addComponent<engine::Canvas>();
        auto& skipButton = s.createObject("SkipIntroButton", &introCanvas.transform());
        skipButton.addComponent<engine::RectTransform>();
        skipButton.addComponent<engine::Button>();
        skipButton.setActive(false);
        scene.skipButton = skipButton.ref();

        static const std::array<LevelBase* (*)(SceneObject&), 10> scripts{
            addScript<Level1Handler>, addScript<Level2Handler>, addScript<Level3Handler>,
            addScript<Level4Handler>, addScript<Level5Handler>, addScript<Level6Handler>,
            addScript<Level7Handler>, addScript<Level8Handler>, addScript<Level9Handler>,
            addScript<Level10Handler>};
        for (int i = 0; i < 10; ++i) {
            const std::string number = std::to_string(i + 1);
            auto& level = s.createObject("Level" + number);
            LevelBase* script = i == options.probeLevel
                                    ? addScript<ProbeLevel>(level)
                                    : scripts[static_cast<std::size_t>(i)](level);
            auto& start = s.createObject("Start" + number, &level.transform());
            start.transform().setPosition(
                {2.0f * static_cast<float>(i), 0, 5.0f + static_cast<float>(i)});
            start.transform().setEulerAngles({0, 20.0f + 10.0f * static_cast<float>(i), 0});
            auto& pitch = s.createObject("Pitch", &start.transform());
            pitch.transform().setLocalEulerAngles({15, 0, 0});
            if (options.withStartPoints)
                script->PlayerPos = start.ref();
            if (auto intro = options.intros.find(i); intro != options.intros.end()) {
                auto& sequence = s.createObject("Intro" + number);
                auto* player = sequence.addComponent<engine::SequencePlayer>();
                player->duration = intro->second;
                engine::SequenceTrack showSkip;
                showSkip.target = skipButton.ref();
                showSkip.activeFrom = 0.0f;
                showSkip.activeTo = intro->second;
                player->tracks.push_back(showSkip);
                script->TimeLine = engine::refTo(player);
                scene.intros[i] = engine::refTo(player);
            }
            // Level objects wait, switched off, until their level hands control to the player.
            level.setActive(false);
            scene.levels.push_back(engine::refTo(script));
            scene.startPoints.push_back(start.ref());
        }

        auto& canvas = s.createObject("FastCanvas");
        scene.fastCanvas = engine::refTo(canvas.addComponent<engine::Canvas>());
        auto& pauseBtn = s.createObject("PauseBtn", &canvas.transform());
        pauseBtn.addComponent<engine::RectTransform>();
        pauseBtn.addComponent<engine::Button>();
        scene.pauseBtn = pauseBtn.ref();
        auto& progress = s.createObject("Progress", &canvas.transform());
        progress.addComponent<engine::RectTransform>();
        auto& bar = s.createObject("TotalBar", &progress.transform());
        bar.addComponent<engine::RectTransform>();
        auto& statsPanel = s.createObject("ObjectsStatsPanel", &progress.transform());
        auto* output = progress.addComponent<Paint3D_AlphaChannelOutput>();
        output->ObjectsStatsPanel = statsPanel.ref();
        scene.progress = engine::refTo(output);
        scene.progressBar = bar.ref();

        auto& panels = s.createObject("PanelCanvas");
        panels.addComponent<engine::Canvas>();
        auto& pausePanel = s.createObject("PausePanel", &panels.transform());
        pausePanel.setActive(false);
        auto& completePanel = s.createObject("LevelCompletePanel", &panels.transform());
        auto& next = s.createObject("NextBtn", &completePanel.transform());
        auto* nextBtn = next.addComponent<engine::Button>();
        completePanel.setActive(false);
        scene.pausePanel = pausePanel.ref();
        scene.completePanel = completePanel.ref();
        scene.nextBtn = engine::refTo(nextBtn);

        auto& uiObject = s.createObject("UI");
        auto* ui = uiObject.addComponent<UIManager>();
        ui->FastCanvas = scene.fastCanvas;
        ui->PausePanel = pausePanel.ref();
        ui->LevelCompletePanel = completePanel.ref();
        ui->PauseBtn = pauseBtn.ref();
        ui->NextLevelBtn = scene.nextBtn;
        ui->paint3D_Output = scene.progress;
        // As the scene binds it: the next-level button runs NextBtn.
        nextBtn->onClick.addBinding({engine::refTo<engine::Component>(ui), {}, "NextBtn", {}});
        scene.ui = engine::refTo(ui);

        auto& previewObject = s.createObject("Preview");
        scene.preview = engine::refTo(previewObject.addComponent<Paint3D_PreviewRemainingAlpha>());

        auto& handlerObject = s.createObject("GamePlayHandler");
        auto* handler = handlerObject.addComponent<GamePlayHandler>();
        handler->Preview_RemainingAlpha = scene.preview;
        if (options.withPlayer)
            handler->Player = player.ref();
        handler->CutCam = scene.cutCam;
        for (int i = 0; i < options.levelCount && i < 10; ++i)
            handler->AllLevels.push_back(scene.levels[static_cast<std::size_t>(i)]);
        scene.handler = engine::refTo(handler);
        if (onBuilt)
            onBuilt(scene);
    }
};

}  // namespace gameplay_test
