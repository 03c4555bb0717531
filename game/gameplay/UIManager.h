#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/SessionInstance.h"
#include "game/washer/NozzleControls.h"
#include "game/washing/ProgressDisplayHost.h"

namespace game {

class LevelStatsDisplay;
class Paint3D_AlphaChannelOutput;

// The screen-level controller of the gameplay scene: the pause and level-complete panels and
// their buttons, the level-complete sequence with its reports, and the rule that unlocks the
// next level. Washable objects reach the progress display, and the washer the rotate-nozzle
// button, through the interfaces it answers for in the game session.
//
// States: playing (time scale 1, overlay on, gameplay music), paused (0, overlay off, pause
// panel, music stopped) and level complete (0, overlay off, level-complete panel, music
// stopped). Restart, next and main menu leave the last two by loading a scene, with time
// scale 1 restored first. The pause panel shows the level and the time so far; the
// level-complete panel the finish time, the objects washed and the level's best time, which
// a faster finish replaces (LevelBestTime, beside the saved record).
class UIManager : public engine::Component, public ProgressDisplayHost, public NozzleControls {
    KORVANE_COMPONENT(UIManager)

    // The live UI controller of the loaded gameplay scene; empty once that scene is gone.
    static inline game::SessionInstance<UIManager> Instance;

    // The in-play overlay; switched off while a panel is open.
    engine::Ref<engine::Canvas> FastCanvas;
    engine::Ref<engine::SceneObject> PausePanel;
    engine::Ref<engine::SceneObject> LevelCompletePanel;
    engine::Ref<engine::SceneObject> PauseBtn;
    // Shown and hidden by the washer's nozzle rotation.
    engine::Ref<engine::SceneObject> RotateNozzleBtn;
    engine::Ref<engine::Button> NextLevelBtn;
    // The progress display; washable objects reach it through ProgressDisplayHost.
    engine::Ref<Paint3D_AlphaChannelOutput> paint3D_Output;
    // The panels' texts about the attempt (level, time, objects washed, best time).
    engine::Ref<LevelStatsDisplay> StatsDisplay;

    Paint3D_AlphaChannelOutput* ProgressDisplay() const override;
    engine::SceneObject* RotateNozzleButton() const override;

    void OpenPausePanel();
    void ResumeBtn();
    void RestartBtn();
    void NextBtn();
    void MainMenuBtn();
    // Opens the level-complete screen after `timer` seconds of game time, or now for 0.
    void OpenLevelComplete(float timer);
    void OnLevelComplete();
    // Raises the highest unlocked level and saves, when the highest one was just completed.
    void UnlockNewLevel();
    void GenericClick();

    static void describe(engine::ComponentTypeBuilder<UIManager>& t);

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    // Restores time scale 1 and loads a scene by name (reloads the active one for an empty
    // name). A scene the runtime refuses leaves the screen as it was, time scale included.
    bool LeaveScreen(std::string_view sceneName);
    // Offers the finish time as the level's best and fills the level-complete texts.
    void ShowLevelResult();
};

}  // namespace game
