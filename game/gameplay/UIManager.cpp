/*
 * Moves the gameplay scene between playing, paused and level complete, and out to another scene.
 * Opening a panel switches the overlay off and sets the time scale to 0; resuming or leaving sets
 * it back to 1. The buttons that leave go through LeaveScreen, which tells whether the load began.
 * Completion ends in OnLevelComplete, which reports, unlocks, shows the result and then informs
 * the saved state. Panels, managers and the handler are checked before use, so a missing one skips
 * its own step and the rest goes on.
 */
#include "game/gameplay/UIManager.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioClipSources.h"
#include "game/audio/AudioManager.h"
#include "game/core/AllScenes.h"
#include "game/engagement/SendAnalytics.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/LevelBase.h"
#include "game/gameplay/LevelBestTime.h"
#include "game/gameplay/LevelStatsDisplay.h"
#include "game/persistence/GameData.h"
#include "game/resume/LevelResume.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"

namespace game {

namespace {

// The level's keeper of its saved state, beside the gameplay handler.
LevelResume* levelResume() {
    GamePlayHandler* handler = GamePlayHandler::Instance.get();
    return handler ? handler->getComponent<LevelResume>() : nullptr;
}

void setAnchoredPosition(engine::SceneObject& element, const engine::Vec2& position) {
    if (auto* rect = element.getComponent<engine::RectTransform>())
        rect->anchoredPosition = position;
}

}  // namespace

void UIManager::describe(engine::ComponentTypeBuilder<UIManager>& t) {
    // OpenLevelComplete schedules "OnLevelComplete" by its name as a string, so a renamed
    // operation has to change in both places.
    t.field("FastCanvas", &UIManager::FastCanvas)
        .field("PausePanel", &UIManager::PausePanel)
        .field("LevelCompletePanel", &UIManager::LevelCompletePanel)
        .field("PauseBtn", &UIManager::PauseBtn)
        .field("RotateNozzleBtn", &UIManager::RotateNozzleBtn)
        .field("NextLevelBtn", &UIManager::NextLevelBtn)
        .field("paint3D_Output", &UIManager::paint3D_Output)
        .field("StatsDisplay", &UIManager::StatsDisplay)
        .operation("OpenPausePanel", &UIManager::OpenPausePanel)
        .operation("ResumeBtn", &UIManager::ResumeBtn)
        .operation("RestartBtn", &UIManager::RestartBtn)
        .operation("NextBtn", &UIManager::NextBtn)
        .operation("MainMenuBtn", &UIManager::MainMenuBtn)
        .operation("OpenLevelComplete", &UIManager::OpenLevelComplete)
        .operation("OnLevelComplete", &UIManager::OnLevelComplete)
        .operation("GenericClick", &UIManager::GenericClick);
}

void UIManager::onCreate() {
    // The first controller keeps the slot while it lives; another one created beside it does not
    // replace it.
    if (!Instance)
        Instance = engine::refTo(this);
    game::GameSession& session = game::GameSession::of(runtime());
    session.provide<ProgressDisplayHost>(*this);
    session.provide<NozzleControls>(*this);
}

Paint3D_AlphaChannelOutput* UIManager::ProgressDisplay() const {
    return paint3D_Output.get();
}

engine::SceneObject* UIManager::RotateNozzleButton() const {
    return RotateNozzleBtn.get();
}

void UIManager::onStart() {
    if (Paint3D_AlphaChannelOutput* output = paint3D_Output.get()) {
        output->SetObjectToBeWashed(false, nullptr);
        const engine::Transform& display = output->transform();
        // child(0) needs at least one child, so a display without children keeps its layout.
        if (display.childCount() > 0)
            setAnchoredPosition(display.child(0)->object(), {15.0f, 0.0f});
    }
    if (engine::SceneObject* pause = PauseBtn.get())
        setAnchoredPosition(*pause, {-25.0f, -25.0f});
}

void UIManager::GenericClick() {
    AudioManager* audio = AudioManager::Instance.get();
    AudioClipSources* clips = AudioClipSources::Instance.get();
    if (audio && clips)
        audio->PlaySFXOneShot(clips->UIClick, AudioClipSources::kUIClickVolume);
}

void UIManager::OpenPausePanel() {
    if (engine::Canvas* canvas = FastCanvas.get())
        canvas->setEnabled(false);
    GenericClick();
    // Scale 0 halts game time, so a completion that OpenLevelComplete has scheduled waits as well
    // until the game resumes.
    runtime().time().setTimeScale(0.0);
    if (engine::SceneObject* panel = PausePanel.get())
        panel->setActive(true);
    if (LevelStatsDisplay* stats = StatsDisplay.get()) {
        const GamePlayHandler* handler = GamePlayHandler::Instance.get();
        stats->ShowPause(GameData::CURRENT_LEVEL(),
                         handler ? handler->TimeSinceLevelStarted : 0.0f);
    }
    if (AudioManager* audio = AudioManager::Instance.get())
        audio->StopMusic();
    if (LevelResume* resume = levelResume())
        resume->SaveNow();
}

void UIManager::ResumeBtn() {
    if (engine::Canvas* canvas = FastCanvas.get())
        canvas->setEnabled(true);
    runtime().time().setTimeScale(1.0);
    GenericClick();
    if (engine::SceneObject* panel = PausePanel.get())
        panel->setActive(false);
    // Pausing stopped and cleared the music, so it starts again from its beginning.
    AudioManager* audio = AudioManager::Instance.get();
    AudioClipSources* clips = AudioClipSources::Instance.get();
    if (audio && clips)
        audio->PlayMusic(clips->GPMusic, AudioClipSources::kGPMusicVolume, true);
}

// The empty name makes LeaveScreen reload the active scene; SelectedLevel is untouched, so the
// same level is played again.
void UIManager::RestartBtn() {
    GenericClick();
    LeaveScreen({});
}

void UIManager::NextBtn() {
    GenericClick();
    // In memory only: the level selection saves nothing either.
    GameData& data = GameData::Instance();
    // Raised before the load so that the new scene finds the next level selected. If the load is
    // refused, 3 goes to 4 and back to 3.
    data.SelectedLevel += 1;
    if (!LeaveScreen({}))
        data.SelectedLevel -= 1;  // still playing this level
}

void UIManager::MainMenuBtn() {
    GenericClick();
    LeaveScreen(SceneNameOf(AllScenes::MainMenu));
}

bool UIManager::LeaveScreen(std::string_view sceneName) {
    engine::Time& time = runtime().time();
    // Kept for a refused load: from the pause panel this is 0, so the game stays frozen behind the
    // panel.
    const double scaleBefore = time.timeScale();
    // The time scale belongs to the runtime and not to the scene, so a scene entered at 0 would
    // start frozen.
    time.setTimeScale(1.0);
    const bool loading =
        sceneName.empty() ? runtime().reloadActiveScene() : runtime().loadScene(sceneName);
    if (!loading) {
        // The runtime has said why; the game stays as it was behind the open panel.
        time.setTimeScale(scaleBefore);
        engine::Log::get().warning("UIManager: staying on the current screen");
    }
    return loading;
}

void UIManager::OpenLevelComplete(float timer) {
    // A delay of 1.5 completes the level after 1.5 seconds of game time; zero and negative delays
    // complete it within this call.
    if (timer > 0.0f)
        invoke("OnLevelComplete", timer);
    else
        OnLevelComplete();
}

void UIManager::OnLevelComplete() {
    if (engine::Canvas* canvas = FastCanvas.get())
        canvas->setEnabled(false);
    runtime().time().setTimeScale(0.0);
    if (engine::SceneObject* panel = LevelCompletePanel.get())
        panel->setActive(true);

    const std::string level = std::to_string(GameData::CURRENT_LEVEL());
    GamePlayHandler* handler = GamePlayHandler::Instance.get();
    const std::string playTime =
        handler ? handler->PlayTime() : GamePlayHandler::FormatPlayTime(0.0f);
    SendAnalytics::ReportLevelEvent(level, "Complete");
    SendAnalytics::ReportLevelFinishEvent(level, "Complete", playTime);
    engine::Log::get().info("FINISH TIME : " + playTime);

    // Unlocking leaves SelectedLevel alone on every path, so ShowLevelResult still describes the
    // level just finished.
    UnlockNewLevel();
    ShowLevelResult();
    if (LevelResume* resume = levelResume())
        resume->LevelCompleted();

    // Sound comes last because a missing audio manager ends the method here; whatever must run on
    // completion belongs above.
    AudioManager* audio = AudioManager::Instance.get();
    if (!audio)
        return;
    audio->StopMusic();
    if (AudioClipSources* clips = AudioClipSources::Instance.get())
        audio->PlaySFXOneShot(clips->LevelComplete, AudioClipSources::kLevelCompleteVolume);
}

void UIManager::ShowLevelResult() {
    LevelResult result;
    result.level = GameData::CURRENT_LEVEL();
    const GamePlayHandler* handler = GamePlayHandler::Instance.get();
    result.seconds = handler ? handler->TimeSinceLevelStarted : 0.0f;
    if (const LevelBase* level = handler ? handler->CurrentLevel() : nullptr) {
        // Takes only washables that still exist and are cleaned, in list order: of three with the
        // second not cleaned, the first and third are named.
        for (const auto& washable : level->m_GameObjective.m_WashingObjects) {
            if (const Paint3D_ObjectToBeWashed* object = washable.get();
                object && object->isCleaned)
                result.washedNames.push_back(object->ObjectName);
        }
    }
    engine::Preferences& prefs = runtime().prefs();
    // The old best has to be read before Offer, which may replace it; the other way round a record
    // run would show its own time as the previous best.
    result.previousBest = LevelBestTime::Read(prefs, result.level);
    result.newBest = LevelBestTime::Offer(prefs, result.level, result.seconds);
    if (LevelStatsDisplay* stats = StatsDisplay.get())
        stats->ShowLevelComplete(result);
}

void UIManager::UnlockNewLevel() {
    GameData& data = GameData::Instance();
    const int selected = data.SelectedLevel;
    // SelectedLevel counts from 0, so with 10 levels the last one is 9 and the test reads 9 >= 9.
    if (selected >= data.MAX_LEVELS() - 1) {
        // The last level: nothing to unlock. Next starts over at level 1, after the handlers
        // bound in the scene (NextBtn) have run.
        if (engine::Button* next = NextLevelBtn.get()) {
            next->onClick.removeAllListeners();
            // Captures a reference that can turn empty, not a raw pointer, because the click may
            // come after this controller is gone.
            next->onClick.addListener([self = engine::refTo(this)] {
                UIManager* ui = self.get();
                if (!ui)
                    return;
                // Overrides the raise NextBtn has just made: with 10 levels it went from 9 to 10
                // and becomes 0 here.
                GameData::Instance().SelectedLevel = 0;
                ui->LeaveScreen(SceneNameOf(AllScenes::GamePlay));
            });
        }
        return;
    }
    // Replaying an earlier level changes and saves nothing: with UnlockedLevels at 4, finishing 2
    // leaves it, and finishing 4 makes it 5.
    if (selected >= data.UnlockedLevels) {
        data.UnlockedLevels = selected + 1;
        GameData::Save();
    }
}

}  // namespace game
