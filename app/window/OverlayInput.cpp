/*
 * Decides, event by event, whether input goes to the game's devices or to a video or share panel
 * lying over the game. While either is up, pointer and key events are kept from the devices, and a
 * press and release on the same control carries out its action. What is on screen is asked from
 * the runtime's systems each time rather than stored; only the pressed control and the last known
 * modal state are remembered between events.
 */
#include "app/window/OverlayInput.h"

#include <SDL.h>

#include "app/window/AdOverlayLayout.h"
#include "app/window/SdlInputSource.h"
#include "app/window/SharePanelLayout.h"
#include "engine/core/Runtime.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdPlayback.h"
#include "platform/share/Sharing.h"
#include "platform/toast/Toasts.h"

namespace app::window {

namespace {

// The video on screen and whether it is the mediation network's.
struct Video {
    // Null when no video is on screen; the flag below then means nothing.
    const platform::AdPlayback* playback = nullptr;
    bool mediation = false;
};

// The mediation network is asked first, and the fallback only when it has no playback. A playback
// that has been closed counts as no video.
Video videoOf(engine::Runtime& runtime) {
    auto* ads = runtime.findSystem<platform::AdNetworks>();
    if (!ads)
        return {};
    Video video{ads->mediation().playback(), true};
    if (!video.playback)
        video = {ads->fallback().playback(), false};
    if (video.playback && video.playback->closed())
        video = {};
    return video;
}

// Null both when there is no sharing system and when its panel is closed, so callers need a single
// check.
platform::SharePanel* openPanel(engine::Runtime& runtime) {
    auto* sharing = runtime.findSystem<platform::Sharing>();
    return sharing && sharing->panel().isOpen() ? &sharing->panel() : nullptr;
}

}  // namespace

// Sizes and ratio that are not positive become 1, so later layouts and conversions never work with
// a zero or negative screen.
void OverlayInput::setScreen(int drawableWidth, int drawableHeight, float pixelRatio) {
    width_ = drawableWidth > 0 ? drawableWidth : 1;
    height_ = drawableHeight > 0 ? drawableHeight : 1;
    pixelRatio_ = pixelRatio > 0.0f ? pixelRatio : 1.0f;
}

bool OverlayInput::modal() const {
    return videoOf(runtime_).playback || openPanel(runtime_);
}

// The devices are released only on the change from not modal to modal, so that keys held at that
// moment do not stay down in the game while their release events are kept here. Without an
// overlay, a half-finished press is forgotten.
void OverlayInput::beginEvents(SdlInputSource* devices) {
    const bool now = modal();
    if (now && !wasModal_ && devices)
        devices->releaseAll();
    if (!now)
        pressed_ = Control::None;
    wasModal_ = now;
}

// Turns SDL's window point, with y down from the top, into drawable pixels with y up from the
// bottom. With a height of 1440 and a ratio of 2, (50, 100) becomes (100, 1240).
engine::Vec2 OverlayInput::windowPoint(int x, int y) const {
    return {static_cast<float>(x) * pixelRatio_,
            static_cast<float>(height_) - static_cast<float>(y) * pixelRatio_};
}

// True means the overlay kept the event. False means it was offered to the devices, if there are
// any.
bool OverlayInput::route(const SDL_Event& event, SdlInputSource* devices) {
    if (!modal()) {
        if (devices)
            devices->handleEvent(event);
        return false;
    }
    if (!wasModal_) {
        // It appeared during this frame's events.
        if (devices)
            devices->releaseAll();
        // Keeps the next event, and the next beginEvents(), from releasing the devices a second
        // time.
        wasModal_ = true;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding Escape through a video's end does not go on to
            // close the panel beneath it.
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_ESCAPE)
                back();
            return true;
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come as fingers too; the mouse SDL makes of them is left out.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                pointerDown(windowPoint(event.button.x, event.button.y));
            else
                pointerUp(windowPoint(event.button.x, event.button.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they scale by the drawable
            // size without the pixel ratio. On a height of 800, y = 0.25 becomes 600 from the
            // bottom.
            const engine::Vec2 at{event.tfinger.x * static_cast<float>(width_),
                                  (1.0f - event.tfinger.y) * static_cast<float>(height_)};
            if (event.type == SDL_FINGERDOWN)
                pointerDown(at);
            else
                pointerUp(at);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                back();
            return true;
        default:
            // Controllers plugged in or out, and the window's own events, still go on.
            if (devices)
                devices->handleEvent(event);
            return false;
    }
}

// A video covers the whole screen and hides the share panel from the pointer. For the panel, the
// buttons are tested before its background.
OverlayInput::Control OverlayInput::controlAt(engine::Vec2 point) const {
    if (const Video video = videoOf(runtime_); video.playback) {
        const AdOverlayLayout layout = AdOverlayLayout::forScreen(width_, height_);
        // Until the video may be closed, a point on the button counts as the video itself.
        if (video.playback->closable() && layout.closeButton.contains(point))
            return Control::AdClose;
        return Control::AdVideo;
    }
    if (!openPanel(runtime_))
        return Control::None;
    const SharePanelLayout layout = SharePanelLayout::forScreen(width_, height_);
    if (layout.copyButton.contains(point))
        return Control::ShareCopy;
    if (layout.openFolderButton.contains(point))
        return Control::ShareOpenFolder;
    if (layout.closeButton.contains(point))
        return Control::ShareClose;
    return layout.panel.contains(point) ? Control::SharePanel : Control::None;
}

void OverlayInput::pointerDown(engine::Vec2 point) {
    pressed_ = controlAt(point);
}

// Acts only if the release lands on the control that was pressed: pressing the copy button and
// letting go over the close button does nothing.
void OverlayInput::pointerUp(engine::Vec2 point) {
    const Control control = controlAt(point);
    if (control == pressed_)
        activate(control);
    pressed_ = Control::None;
}

// Looks up the video or panel again before acting, since it may have gone between the press and
// the release.
void OverlayInput::activate(Control control) {
    switch (control) {
        case Control::AdVideo: {
            const Video video = videoOf(runtime_);
            // Only a mediation video that is still playing takes a click; a tap on a fallback
            // video has no effect.
            if (video.playback && video.mediation && video.playback->playing())
                platform::AdNetworks::of(runtime_).mediation().clickVideo();
            break;
        }
        case Control::AdClose: {
            const Video video = videoOf(runtime_);
            if (!video.playback)
                break;
            platform::AdNetworks& ads = platform::AdNetworks::of(runtime_);
            if (video.mediation)
                ads.mediation().closeVideo();
            else
                ads.fallback().closeVideo();
            break;
        }
        case Control::ShareCopy:
            // A dimmed button (nothing to copy) does nothing.
            if (platform::SharePanel* panel = openPanel(runtime_);
                panel && !panel->clipboardText().empty()) {
                const bool copied = panel->copyToClipboard();
                platform::Toasts::of(runtime_).show(
                    copied ? "Copied to the clipboard" : "The text could not be copied",
                    platform::ToastLength::Short);
            }
            break;
        case Control::ShareOpenFolder:
            // The order of the tests matters: the folder is opened only when there are files, and
            // the message shows only when opening fails.
            if (platform::SharePanel* panel = openPanel(runtime_);
                panel && !panel->content().files.empty() && !panel->openFolder())
                platform::Toasts::of(runtime_).show("The folder could not be opened",
                                                    platform::ToastLength::Short);
            break;
        case Control::ShareClose:
            if (platform::SharePanel* panel = openPanel(runtime_))
                panel->close();
            break;
        case Control::SharePanel:
        case Control::None:
            break;
    }
}

// Closes one layer at a time, the video before the panel. A video that cannot be closed yet
// returns false and leaves the panel under it open.
bool OverlayInput::back() {
    if (const Video video = videoOf(runtime_); video.playback) {
        if (!video.playback->closable())
            return false;
        activate(Control::AdClose);
        return true;
    }
    if (platform::SharePanel* panel = openPanel(runtime_)) {
        panel->close();
        return true;
    }
    return false;
}

}  // namespace app::window
