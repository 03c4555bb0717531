#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "app/window/GlProgram.h"
#include "app/window/GlUiPass.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {
class Runtime;
struct TouchDrawItem;
}  // namespace engine

namespace app::window {

class GlTextureCache;

// Draws the on-screen touch controls over the UI: the draw list of the runtime's touch
// controls (when its input source is one and they are shown) as flat translucent discs,
// rings and rounded rectangles with their small glyphs. Screen pixels, origin bottom-left,
// into the bound frame buffer.
class GlTouchRenderer {
  public:
    GlTouchRenderer(GlslDialect dialect, GlTextureCache& textures);
    GlTouchRenderer(const GlTouchRenderer&) = delete;
    GlTouchRenderer& operator=(const GlTouchRenderer&) = delete;

    void render(engine::Runtime& runtime, int width, int height);
    void draw(const std::vector<engine::TouchDrawItem>& items, int width, int height);

    // Items drawn in the last frame, for tests.
    int itemsDrawn() const { return itemsDrawn_; }

  private:
    // Triangles (x, y, u, v) of the band between two radii from angle a0 to a1 (radians),
    // squeezed vertically by `squeeze`; an inner radius of 0 makes a filled sector.
    void band(engine::Vec2 center, float inner, float outer, float a0, float a1,
              float squeeze = 1.0f);
    void roundedRect(engine::Vec2 center, engine::Vec2 half, float corner);
    void triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
    void glyph(const engine::TouchDrawItem& item);
    void flush(const engine::Color& color);

    GlUiPass pass_;
    std::vector<float> vertices_;
    int itemsDrawn_ = 0;
};

}  // namespace app::window
