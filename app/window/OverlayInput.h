#pragma once

#include "engine/math/Math.h"

union SDL_Event;

namespace engine {
class Runtime;
}  // namespace engine

namespace app::window {

class SdlInputSource;

// The input of the window's modal overlays: a rewarded video on screen (either ad network's
// playback()) and the open share panel. While one shows, every key, button, pointer, finger
// and controller event goes to it instead of the game's devices, so nothing reaches the game
// or its UI (what the devices held is let go when it appears):
// - a click (press and release on the same control) on the close control of a finished video
//   closes it (closeVideo()); on a running mediation video it is a tap on the video
//   (clickVideo());
// - the share panel's Copy (copyToClipboard, a toast says whether it worked), Open folder
//   (openFolder, a toast when it failed) and Close buttons;
// - Escape, and B or Start on a controller: closes a finished video, or the share panel.
// The video is above the panel. Points are drawable pixels, origin bottom-left, laid out as
// GlOverlayRenderer draws them.
class OverlayInput {
  public:
    enum class Control {
        None,
        AdVideo,
        AdClose,
        SharePanel,
        ShareCopy,
        ShareOpenFolder,
        ShareClose
    };

    explicit OverlayInput(engine::Runtime& runtime) : runtime_(runtime) {}

    // The drawable's size and the drawable-to-window pixel ratio.
    void setScreen(int drawableWidth, int drawableHeight, float pixelRatio);
    // Whether a modal overlay shows now.
    bool modal() const;
    // Before a frame's events: when a modal overlay has appeared, the devices let go of what
    // they held.
    void beginEvents(SdlInputSource* devices);
    // The event to the overlay while one is modal, otherwise to the devices (may be null).
    // True when the overlay took it.
    bool route(const SDL_Event& event, SdlInputSource* devices);

    // The control under a point.
    Control controlAt(engine::Vec2 point) const;
    // Acts as a click on the control does.
    void activate(Control control);
    // Escape: closes a finished video or the share panel; true if something closed.
    bool back();

  private:
    void pointerDown(engine::Vec2 point);
    void pointerUp(engine::Vec2 point);
    engine::Vec2 windowPoint(int x, int y) const;

    engine::Runtime& runtime_;
    int width_ = 1280;
    int height_ = 720;
    float pixelRatio_ = 1.0f;
    Control pressed_ = Control::None;
    bool wasModal_ = false;
};

}  // namespace app::window
