/*
 * Runs a level from scene start to play. onCreate publishes this handler to the game session under
 * three interfaces; onStart then places the player and calls StartGamePlay, which either plays the
 * intro or activates the player at once. A finished and a skipped intro both end in EndIntro,
 * which activates the player too. The level in play is not stored: CurrentLevel looks it up from
 * SelectedLevel at each use, so callers have to handle null.
 */
#include "game/gameplay/GamePlayHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/SequencePlayer.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/Waits.h"
#include "engine/services/Log.h"
#include "game/audio/AudioClipSources.h"
#include "game/audio/AudioManager.h"
#include "game/engagement/SendAnalytics.h"
#include "game/gameplay/LevelBase.h"
#include "game/gameplay/UIManager.h"
#include "game/persistence/GameData.h"
#include "game/resume/LevelResume.h"
#include "game/washer/WM_Spray.h"
#include "game/washing/Paint3D_PreviewRemainingAlpha.h"

namespace game {

void GamePlayHandler::describe(engine::ComponentTypeBuilder<GamePlayHandler>& t) {
    t.executionOrder(-2000)
        .require<LevelResume>()
        .field("Preview_RemainingAlpha", &GamePlayHandler::Preview_RemainingAlpha)
        .field("MachineSpray", &GamePlayHandler::MachineSpray)
        .field("Player", &GamePlayHandler::Player)
        .field("CutCam", &GamePlayHandler::CutCam)
        .field("AllLevels", &GamePlayHandler::AllLevels)
        .operation("SkipTimeLine", &GamePlayHandler::SkipTimeLine)
        .operation("OpenLevelComplete", &GamePlayHandler::OpenLevelComplete);
}

void GamePlayHandler::onCreate() {
    // The first handler keeps Instance; a later one does not replace it while it is set.
    if (!Instance)
        Instance = engine::refTo(this);
    game::GameSession& session = game::GameSession::of(runtime());
    session.provide<LevelInPlay>(*this);
    session.provide<SprayInPlay>(*this);
    session.provide<ResumableLevel>(*this);
}

// The owner argument receives the level component that holds the objective, and becomes null along
// with the result when there is no current level. The result points to a member of that level, so
// it must not be used after the level is gone.
Paint3D_OurMainObjective* GamePlayHandler::PlayedObjective(engine::Component*& owner) const {
    LevelBase* level = CurrentLevel();
    owner = level;
    return level ? &level->m_GameObjective : nullptr;
}

WM_Spray* GamePlayHandler::PlayedSpray() const {
    return MachineSpray.get();
}

int GamePlayHandler::PlayedLevel() const {
    return GameData::Instance().SelectedLevel;
}

void GamePlayHandler::onStart() {
    SetPlayerPosition();
    StartGamePlay();
}

void GamePlayHandler::onLateUpdate() {
    // Scaled time: nothing is added while the game is paused.
    TimeSinceLevelStarted += static_cast<float>(runtime().time().deltaTime());
}

// The selection is checked against both ends of AllLevels before it serves as an index; an empty
// slot in the list gives null as well.
LevelBase* GamePlayHandler::CurrentLevel() const {
    const int selected = GameData::Instance().SelectedLevel;
    if (selected < 0 || selected >= static_cast<int>(AllLevels.size()))
        return nullptr;
    return AllLevels[static_cast<std::size_t>(selected)].get();
}

std::string GamePlayHandler::PlayTime() const {
    return FormatPlayTime(TimeSinceLevelStarted);
}

// For example, 47.3 is stepped down to 40 and shows as "00:40", while 4 is stepped down to 0,
// raised to 10 and shows as "00:10".
std::string GamePlayHandler::FormatPlayTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f)
        seconds = 0.0f;  // not a time: shown as the shortest one
    // Whole 10-second steps, in single precision; capped so the conversion stays defined.
    const float stepped = std::min(seconds - std::fmod(seconds, 10.0f), 2.0e9f);
    int whole = static_cast<int>(stepped);
    if (whole <= 10)
        whole = 10;
    // Hours are not shown: the minutes go on counting past 59 (62:00 after 1 h 2 min), with
    // at least two digits.
    const int minutes = whole / 60;
    const int secs = whole % 60;
    // The cap of 2.0e9 seconds leaves at most eight digits of minutes, so the longest text has 11
    // characters and fits.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
    return text;
}

void GamePlayHandler::OpenLevelComplete() {
    if (UIManager* ui = UIManager::Instance.get())
        ui->OpenLevelComplete(0.0f);
}

// Runs before StartGamePlay, so the player is in place before the intro or the activation. Without
// a player, level or start point nothing is moved.
void GamePlayHandler::SetPlayerPosition() {
    engine::SceneObject* player = Player.get();
    LevelBase* level = CurrentLevel();
    engine::SceneObject* start = level ? level->PlayerPos.get() : nullptr;
    if (!player || !start)
        return;
    const engine::Transform& point = start->transform();
    player->transform().setPositionAndRotation(point.position(), point.rotation());
    // The body takes the start point's heading, the camera the pitch of its first child.
    if (auto* controller = player->getComponent<engine::FirstPersonController>()) {
        // A start point without children has no pitch to give, so the camera then keeps its
        // rotation.
        engine::Transform* camera = controller->cameraTransform();
        if (camera && point.childCount() > 0)
            camera->setLocalRotation(point.child(0)->localRotation());
    }
    // The character starts from the new place in this same frame.
    engine::PhysicsWorld::of(runtime()).syncTransforms();
}

void GamePlayHandler::StartGamePlay() {
    AudioManager* audio = AudioManager::Instance.get();
    AudioClipSources* clips = AudioClipSources::Instance.get();
    if (audio && clips)
        audio->PlayMusic(clips->GPMusic, AudioClipSources::kGPMusicVolume, true);

    SendAnalytics::ReportLevelEvent(std::to_string(GameData::CURRENT_LEVEL()), "Start");

    LevelBase* level = CurrentLevel();
    if (!level) {
        engine::Log::get().error("GamePlayHandler on '" + object().name() +
                                 "': no level script for level " +
                                 std::to_string(GameData::CURRENT_LEVEL()) + " (AllLevels holds " +
                                 std::to_string(AllLevels.size()) + ")");
        return;
    }
    level->OnSceneLoad();
    // A resumed level has shown its intro already.
    LevelResume* resume = getComponent<LevelResume>();
    // BeginLevel is called ahead of the condition below, so it also runs for a level without a
    // timeline, where the && would have skipped it.
    const bool resumed = resume && resume->BeginLevel();
    if (level->TimeLine && !resumed)
        introRoutine_ = startRoutine(PlayIntro());
    else
        ActivatePlayer();
}

engine::Routine GamePlayHandler::PlayIntro() {
    if (engine::SceneObject* player = Player.get())
        player->setActive(false);
    if (engine::Camera* camera = CutCam.get())
        camera->object().setActive(true);
    // Stays 0 when the level has no timeline to play, so the wait below then asks for no time.
    double duration = 0.0;
    if (LevelBase* level = CurrentLevel()) {
        if (engine::SequencePlayer* timeline = level->TimeLine.get()) {
            timeline->play();
            duration = timeline->length();
        }
    }
    // Real time, so the intro lasts as long at any time scale.
    co_await engine::WaitRealSeconds{duration};
    // The level is looked up again after the wait and not kept across it, since the selection may
    // have changed in the meantime.
    if (LevelBase* level = CurrentLevel())
        EndIntro(*level);
}

void GamePlayHandler::SkipTimeLine() {
    // Only a running intro can be skipped; its end steps run once.
    if (!IsIntroPlaying())
        return;
    // The waiting PlayIntro has to stop before EndIntro is called here, or it would wake later and
    // end the intro a second time. The call covers this component's other routines too, should it
    // get more.
    stopAllRoutines();
    if (LevelBase* level = CurrentLevel())
        EndIntro(*level);
}

void GamePlayHandler::EndIntro(LevelBase& level) {
    if (engine::SequencePlayer* timeline = level.TimeLine.get())
        timeline->stop();
    // The level object goes off here and comes back on in ActivatePlayer, once the cut camera is
    // off and the player is on.
    level.object().setActive(false);
    if (engine::Camera* camera = CutCam.get())
        camera->object().setActive(false);
    ActivatePlayer();
}

void GamePlayHandler::ActivatePlayer() {
    if (engine::SceneObject* player = Player.get())
        player->setActive(true);
    // The player is already on at this point, so a missing level skips only the level's part. The
    // level object is switched on before OnPlayerActivate, which therefore runs after both
    // activations.
    LevelBase* level = CurrentLevel();
    if (!level)
        return;
    level->object().setActive(true);
    level->OnPlayerActivate();
}

}  // namespace game
