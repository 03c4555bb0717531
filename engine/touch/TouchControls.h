#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/InputSource.h"
#include "engine/math/Math.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchDrawItem.h"
#include "engine/touch/TouchLayout.h"
#include "engine/touch/TouchStick.h"

namespace engine {

class Runtime;

// On-screen controls for a touch screen, as an input source wrapped round another one (the
// window's keyboard, mouse and controller): what both report is combined.
//
// Fingers arrive as events (down, move, up, cancel) in screen pixels, origin bottom-left, and
// are worked through when the runtime takes its input snapshot. A finger that lands on a UI
// button of the scene goes to the UI (UiEvents, as its own pointer) and not to the controls.
// Otherwise, while the controls are shown, it takes the control it landed on and keeps it,
// wherever it moves, until it lifts:
// - the move stick, anywhere in the left zone: centred where the finger landed, dragging
//   drives "Horizontal"/"Vertical" (dead zone, unit circle); pushed all the way out it also
//   holds LeftShift (running);
// - an action button: spray holds Mouse0, rotate the nozzle Mouse1, change the nozzle C,
//   show the remaining dirt Tab;
// - the look area, the rest of the screen: dragging drives "Mouse X"/"Mouse Y", a finger's
//   pixel counting like a mouse's on a 720-pixel screen and scaled to keep the turn per share
//   of the screen the same on any other.
// One finger each for the stick and the look area; several fingers work at once.
//
// The controls are shown while enabled, the game runs (time scale above 0) and the active
// scene is the one named by setSceneName (any scene when none is set), and the condition given
// to setShownWhen, if any, holds. When they are hidden,
// fingers reach only UI buttons, and fingers holding controls let go of them.
class TouchControls : public InputSource {
  public:
    // A look-area finger's turn per pixel on a screen whose shorter side is this long.
    static constexpr float kLookUnitsPerPixel = 0.1f;
    static constexpr float kLookReferenceSide = 720.0f;
    static constexpr float kDeadZone = 0.15f;

    enum class Control { None, Ui, Stick, Look, Spray, Rotate, Nozzle, Preview };

    explicit TouchControls(Runtime& runtime, std::unique_ptr<InputSource> inner = nullptr);

    InputSource* inner() const { return inner_.get(); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void setSceneName(std::string name) { sceneName_ = std::move(name); }
    // A further condition for showing them, asked once per snapshot (e.g. "the player can
    // move": no controls during a level's intro). None: no further condition.
    void setShownWhen(std::function<bool()> condition) { shownWhen_ = std::move(condition); }
    // Whether the left-handed (mirrored) layout is wanted, asked once per snapshot, so a
    // change of the setting moves the controls at once. None: the right-handed layout.
    void setLeftHandedWhen(std::function<bool()> condition) {
        leftHandedWhen_ = std::move(condition);
    }

    // Finger events, by the device's finger id.
    void fingerDown(std::int64_t finger, Vec2 at);
    void fingerMove(std::int64_t finger, Vec2 at);
    void fingerUp(std::int64_t finger, Vec2 at);
    void fingerCancel(std::int64_t finger);
    // Every finger is gone (the window lost focus).
    void cancelAll();

    void poll(InputState& state) override;

    // As of the last snapshot.
    bool visible() const { return visible_; }
    const TouchLayout& layout() const { return layout_; }
    const TouchStick& stick() const { return stick_; }
    // What the finger holds (None for an unknown or lifted finger).
    Control controlOf(std::int64_t finger) const;
    // The UI pointer id a finger on a UI button uses (-1 when it has none).
    int pointerIdOf(std::int64_t finger) const;
    // The button of a button control (Spray, Rotate, Nozzle, Preview; Spray for the others).
    const TouchButton& button(Control control) const;

    // What to draw over the UI this frame; empty while hidden.
    std::vector<TouchDrawItem> drawList() const;

  private:
    enum class Phase { Down, Move, Up, Cancel };
    struct Event {
        Phase phase;
        std::int64_t finger;
        Vec2 at;
    };
    struct Finger {
        Control control = Control::None;
        int pointerId = -1;  // on a UI button
        Vec2 last{0.0f, 0.0f};
    };

    bool shouldShow() const;
    void relayout();
    void apply(const Event& event);
    void land(std::int64_t finger, Vec2 at);
    void lift(std::int64_t finger, Vec2 at, bool cancelled);
    // Fingers holding controls let go of them (they stay known, holding nothing, until lifted).
    void dropControls();
    TouchButton* buttonFor(Control control);
    int freePointerId() const;

    Runtime& runtime_;
    std::unique_ptr<InputSource> inner_;
    bool enabled_ = true;
    std::string sceneName_;
    std::function<bool()> shownWhen_;
    std::function<bool()> leftHandedWhen_;
    bool visible_ = false;
    TouchLayout layout_;
    TouchStick stick_;
    TouchButton spray_{KeyCode::Mouse0, "Spray"};
    TouchButton rotate_{KeyCode::Mouse1, "Rotate"};
    TouchButton nozzle_{KeyCode::C, "Nozzle"};
    TouchButton preview_{KeyCode::Tab, "Preview"};
    std::vector<Event> pending_;
    std::map<std::int64_t, Finger> fingers_;
    Vec2 lookDelta_{0.0f, 0.0f};
};

}  // namespace engine
