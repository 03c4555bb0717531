#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineId.h"
#include "game/core/SessionInstance.h"
#include "game/resume/ResumableLevel.h"
#include "game/washer/SprayInPlay.h"
#include "game/washing/LevelInPlay.h"

namespace game {

class LevelBase;
class Paint3D_PreviewRemainingAlpha;
class WM_Spray;

// The controller of the gameplay scene. All levels live in that one scene; the handler starts
// the level the saved record selects: places the player, starts the music, reports the start,
// lets the level prepare its objects, plays the level's intro or hands control to the player
// at once. It also measures the play time of this attempt, and it is where other components
// reach the current level, the spray and the remaining-dirt preview. The scene is reloaded
// for every attempt, so a handler lives exactly as long as one attempt at one level.
//
// Its LevelResume (added with it) keeps the attempt resumable: once the level has prepared
// its objects the handler lets it resume a saved state when one was asked for; a resumed
// level skips its intro, and its play time goes on from the saved one.
class GamePlayHandler : public engine::Component,
                        public LevelInPlay,
                        public SprayInPlay,
                        public ResumableLevel {
    KORVANE_COMPONENT(GamePlayHandler)

    // The live handler of the loaded gameplay scene; empty once that scene is gone.
    static inline game::SessionInstance<GamePlayHandler> Instance;

    engine::Ref<Paint3D_PreviewRemainingAlpha> Preview_RemainingAlpha;
    engine::Ref<WM_Spray> MachineSpray;
    // The object carrying the first-person controller.
    engine::Ref<engine::SceneObject> Player;
    // Films the level intro.
    engine::Ref<engine::Camera> CutCam;
    // Entry i is the level with zero-based index i.
    std::vector<engine::Ref<LevelBase>> AllLevels;
    // Play time of this attempt in game seconds (stands still while paused).
    float TimeSinceLevelStarted = 0.0f;

    // The level script of the selected level (read from the saved record at every call);
    // nullptr when the scene has no level at that index.
    LevelBase* CurrentLevel() const;
    // The current level's objective, owned by its level script.
    Paint3D_OurMainObjective* PlayedObjective(engine::Component*& owner) const override;
    WM_Spray* PlayedSpray() const override;
    // What a saved state of the level is taken from and put back into.
    int PlayedLevel() const override;
    float PlayedSeconds() const override { return TimeSinceLevelStarted; }
    void SetPlayedSeconds(float seconds) override { TimeSinceLevelStarted = seconds; }
    engine::SceneObject* PlayerBody() const override { return Player.get(); }
    // The play time as "mm:ss", in whole 10-second steps, at least 00:10; the minutes do not
    // wrap at an hour ("62:00", "100:00").
    std::string PlayTime() const;
    // Formats a play time the way PlayTime() does.
    static std::string FormatPlayTime(float seconds);

    // Opens the level-complete screen at once.
    void OpenLevelComplete();
    // Ends a running intro at once and hands control to the player.
    void SkipTimeLine();
    void ActivatePlayer();
    void StartGamePlay();
    void SetPlayerPosition();

    // Whether the level intro is playing.
    bool IsIntroPlaying() const { return isRoutineRunning(introRoutine_); }

    static void describe(engine::ComponentTypeBuilder<GamePlayHandler>& t);

  protected:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

  private:
    engine::Routine PlayIntro();
    // The steps that end an intro, whether it ran out or was skipped.
    void EndIntro(LevelBase& level);

    engine::RoutineId introRoutine_{};
};

}  // namespace game
