#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/play/Autoplayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class Runtime;
class ScriptedInput;
}  // namespace engine
namespace game {
class UIManager;
}

namespace app {

// A scripted player that meets the game as a person does: from the first scene it waits for
// the main menu, clicks Play, clicks the level 1 button in the level selection, waits through
// the loading screen, plays the level with the Autoplayer, clicks Next on the level-complete
// screen and plays the following level, up to `levels` levels. It is finished when the last
// level's level-complete screen opens.
//
// Buttons are clicked with the mouse through the input snapshot: the pointer moves to the
// button's centre, the left button goes down for a frame and up the next, and the UI's
// pointer handling (UiEvents following the mouse for those frames) makes the click. It waits
// until the button can be clicked and nothing covers its centre (a fade, another panel), and
// clicks again when a click changed nothing.
//
// Panels that cover the game come first, as a person answers them before anything else: it
// accepts the privacy panel (first start), closes the consent panel with "Got it" and puts
// off the rate-us prompt with "Later". With `levels` 0 it does only that, for a run that
// starts straight in a level (covered() tells the level's player to wait).
//
// Call beforeFrame() before and afterFrame() after each frame. It prints a line for each
// button it clicks.
class FlowPlayer {
  public:
    FlowPlayer(engine::Runtime& runtime, engine::ScriptedInput& input, std::ostream& out,
               int levels = 2);
    ~FlowPlayer();

    void beforeFrame();
    void afterFrame();
    // The last level's level-complete screen is open.
    bool finished() const { return stage_ == Stage::Finished; }
    // What it is doing or waiting for, for a message when a run ends early.
    std::string doing() const;

    // A covering panel is showing, or one of its buttons is being clicked.
    bool covered() const;

    // The buttons it clicks, by their paths in their scenes (the main menu's, the level
    // selection's).
    static constexpr const char* kPlayButton = "Main Menu Canvas/Play Button";
    // The buttons that answer covering panels, by their paths from a root object of the
    // loaded scenes (the kit's are kept across loads).
    static constexpr const char* kCoverButtons[] = {
        "Korvane Kit/Kit Canvas/Privacy Panel/Privacy Card/Accept Button",
        "Korvane Kit/Kit Canvas/Rate Us Prompt/Rate Card/Later Button",
        "Menu Panels Canvas/Consent Panel/Consent Card/Got It Button"};
    static constexpr const char* kLevelOneButton =
        "Level Selection Canvas/Selection Panel/Level Grid/Level 1 Button";

  private:
    enum class Stage { MainMenu, LevelSelection, Level, Next, Finished, CoversOnly };

    // The button this stage clicks, if it is in the loaded scene.
    engine::Button* stageButton() const;
    // The first button of a covering panel that can be clicked now, or nullptr.
    engine::Button* coverButton() const;
    // Whether a pointer at the button's centre would click it now.
    bool clickable(engine::Button& button, engine::Vec2& centre) const;
    // Presses and releases the mouse on the stage's button; true once the click is done.
    bool clickStageButton();
    void finishClick();

    engine::Runtime& rt_;
    engine::ScriptedInput& input_;
    std::ostream& out_;
    const int levels_;
    Stage stage_ = Stage::MainMenu;
    int levelsDone_ = 0;

    // The click in progress: 0 none, 1 the mouse went down this frame, 2 it went up.
    int clickPhase_ = 0;
    engine::Ref<engine::Button> clicked_;
    // Frames since the last click while its button still waits to be clicked.
    int sinceClick_ = 0;
    bool clickedOnce_ = false;
    bool followedMouse_ = false;
    // The click in progress answers a covering panel, not the stage.
    bool clickingCover_ = false;

    // The level being played, and the screen of the level played before (a new level starts
    // once that one is gone).
    std::optional<Autoplayer> level_;
    engine::Ref<game::UIManager> levelScreen_;
    engine::Ref<game::UIManager> previousScreen_;
};

}  // namespace app
