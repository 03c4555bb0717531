#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class Runtime;

// Keyboard and controller navigation of the shown buttons: one selected button at a time,
// moved by direction to the nearest reachable button that way on screen, and clicked on
// submit exactly as a touch would (UiEvents::press).
//
// Input, read through the runtime's Input each frame after the per-frame steps:
//   - direction: the "Horizontal" and "Vertical" axes past kAxisThreshold (arrow keys and
//     A/D/W/S; a controller's left stick, whose source drives those axes). The front end
//     maps the controller's D-pad to the arrow keys. A held direction moves once at once,
//     again after kRepeatDelay and then every kRepeatInterval (real time, so it works on
//     paused screens).
//   - submit: Return or Space going down (the front end maps the controller's A to Return
//     while navigation is active, see SdlInputSource).
//   - the mouse pointer moving drops the selection, so the highlight never fights the pointer.
//
// Nothing is selected until the player first uses a direction or submit; that first use
// selects the topmost reachable button (leftmost among equals) without clicking it. The
// selection empties when its button is destroyed (its scene was left), so every scene starts
// with none. A selected button that can no longer be reached (hidden, switched off, made not
// interactable, covered by a panel) hands the selection to the topmost reachable one.
//
// A button is reachable when it can click (Button::canClick) and the pointer at its centre
// would reach it (UiEvents::buttonAt), so buttons under a modal panel or a fade are skipped.
//
// Navigation is off, with nothing selected, while it is disabled and while the play scene
// runs (the scene named by setPlayScene, at a time scale above 0): there the controller's
// buttons play the game. Pause and level-complete screens stop the game (time scale 0), so
// navigation works on them.
class UiNavigation : public RuntimeSystem {
  public:
    static constexpr SystemSlot kSlot = SystemSlot::UiNavigation;
    static constexpr float kAxisThreshold = 0.5f;
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatInterval = 0.12;
    // How much a candidate's sideways offset counts against it compared with its distance
    // along the direction.
    static constexpr float kSidewaysWeight = 2.0f;

    enum class Direction { Left, Right, Up, Down };

    explicit UiNavigation(Runtime& runtime) : runtime_(runtime) {}
    // The runtime's navigation, made on first use.
    static UiNavigation& of(Runtime& runtime);
    // The runtime's navigation if something made it, else nullptr.
    static UiNavigation* find(Runtime& runtime);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void setPlayScene(std::string sceneName) { playScene_ = std::move(sceneName); }
    const std::string& playScene() const { return playScene_; }
    // Whether keys and the controller drive the menus this frame.
    bool isActive() const;

    Button* selected() const { return selected_.get(); }
    // Selects the button (nullptr: none) and moves the highlight to it.
    void select(Button* button);
    // Moves the selection one step in the direction: to the topmost reachable button when
    // none is selected; nowhere when no reachable button lies that way. Returns the selection.
    Button* move(Direction direction);
    // Clicks the selected button as a press would; selects the topmost one when none is.
    // Returns whether a click happened.
    bool submit();

    // The reachable buttons, in drawing order.
    std::vector<Button*> reachableButtons() const;
    // The nearest of `candidates` from `from` towards `direction`: only buttons whose centre
    // lies ahead of `from`'s centre count, scored by the distance along the direction plus
    // kSidewaysWeight times the offset across it. nullptr when none lies ahead.
    static Button* nearestInDirection(const Button& from, Direction direction,
                                      const std::vector<Button*>& candidates);
    // The topmost of `candidates` (leftmost among equals), or nullptr.
    static Button* topmost(const std::vector<Button*>& candidates);

    void afterUpdate(Runtime& runtime) override;

  private:
    std::optional<Direction> heldDirection() const;
    void clear() { select(nullptr); }

    Runtime& runtime_;
    bool enabled_ = true;
    std::string playScene_;
    Ref<Button> selected_;
    std::optional<Direction> held_;
    double nextRepeat_ = 0.0;
    std::optional<Vec2> lastMouse_;
};

}  // namespace engine
