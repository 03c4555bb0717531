#pragma once

#include <limits>
#include <string>

#include "app/window/GlProgram.h"
#include "app/window/GlUiPass.h"
#include "app/window/ShapeVertices.h"
#include "app/window/TextRenderer.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace platform {
class AdPlayback;
class SharePanel;
class ToastQueue;
}  // namespace platform

namespace app::window {

class GlTextCache;
class GlTextureCache;

// The window's own layers over the game, its UI and the touch controls, drawn from the
// runtime's services as they stand (none is made here):
// - a rewarded video on screen (either ad network's playback()): a full-screen opaque "video"
//   of moving colour bands and bubbles, the network's label, the seconds left in large
//   figures and, once the video has ended, the close control (see AdOverlayLayout);
// - the open share panel: the game dimmed, a panel with the title, the subject, the share
//   text, the file names and the Copy, Open folder and Close buttons (see SharePanelLayout);
// - the toast on screen: white text in a dark, rounded, see-through box near the bottom
//   centre (above the share panel's buttons when they would be under it), fading in and out,
//   over everything else.
// Screen pixels, origin bottom-left, into the bound frame buffer.
class GlOverlayRenderer {
  public:
    GlOverlayRenderer(GlslDialect dialect, GlTextureCache& textures, GlTextCache& texts);
    GlOverlayRenderer(const GlOverlayRenderer&) = delete;
    GlOverlayRenderer& operator=(const GlOverlayRenderer&) = delete;

    void render(engine::Runtime& runtime, int width, int height);

    // What the last frame showed, for tests.
    bool adShown() const { return adShown_; }
    bool closeControlShown() const { return closeShown_; }
    bool sharePanelShown() const { return shareShown_; }
    bool toastShown() const { return toastShown_; }

  private:
    struct Pivot {
        float x = 0.0f;  // 0 left, 0.5 centre, 1 right of the text at the point
        float y = 0.0f;  // 0 bottom, 0.5 middle, 1 top
    };
    void drawAd(const platform::AdPlayback& playback, bool mediation, int width, int height);
    void drawSharePanel(const platform::SharePanel& panel, int width, int height);
    // Over the open share panel the toast keeps clear of its buttons.
    void drawToast(const platform::ToastQueue& queue, bool overSharePanel, int width, int height);
    void fill(const engine::Color& color);
    // Draws UTF-8 text wrapped within `wrapWidth` (0: no wrapping) with its pivot at `at`;
    // only its top `maxHeight` pixels show. Returns its size as drawn.
    engine::Vec2 text(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                      LineAlign align, engine::Vec2 at, Pivot pivot, const engine::Color& color,
                      float maxHeight = std::numeric_limits<float>::infinity());

    GlTextCache& texts_;
    GlUiPass pass_;
    ShapeVertices shapes_;
    std::vector<float> quad_;
    bool adShown_ = false;
    bool closeShown_ = false;
    bool shareShown_ = false;
    bool toastShown_ = false;
};

}  // namespace app::window
