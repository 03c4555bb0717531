#pragma once

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "app/window/GlProgram.h"
#include "app/window/GlUiPass.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Runtime;
struct UiDrawItem;
}  // namespace engine

namespace app::window {

class GlTextCache;
class GlTextureCache;

// Draws the UI over the world: every canvas graphic of UiDrawList (images with their colour,
// sprite and fill, texts with their font size scaled by the canvas, aligned in their rects),
// then runs the immediate-mode GUI pass and draws its labels. Screen pixels, origin
// bottom-left, into the bound frame buffer. The texts' images come from `texts`, which the
// renderer shares with the window's overlays.
class GlUiRenderer {
  public:
    GlUiRenderer(GlslDialect dialect, GlTextureCache& textures, GlTextCache& texts);
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    void render(engine::Runtime& runtime, int width, int height);

    // The pass the UI is drawn with (batched unless told otherwise).
    GlUiPass& pass() { return pass_; }
    // Texts drawn in the last frame, for tests.
    int textsDrawn() const { return textsDrawn_; }

  private:
    void drawImage(const engine::UiDrawItem& item);
    void drawText(const std::u32string& codePoints, int pixelSize, bool bold,
                  engine::TextAnchor anchor, const std::array<engine::Vec2, 4>& corners,
                  const engine::Color& color);

    GlTextureCache& textures_;
    GlTextCache& texts_;
    GlUiPass pass_;
    std::vector<float> scratch_;
    int textsDrawn_ = 0;
};

}  // namespace app::window
