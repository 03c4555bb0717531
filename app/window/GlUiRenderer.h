#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/GlProgram.h"
#include "app/window/GlUiPass.h"
#include "app/window/TextRenderer.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Runtime;
struct UiDrawItem;
}  // namespace engine

namespace app::window {

class GlTextureCache;

// Draws the UI over the world: every canvas graphic of UiDrawList (images with their colour,
// sprite and fill, texts with their font size scaled by the canvas, aligned in their rects),
// then runs the immediate-mode GUI pass and draws its labels. Screen pixels, origin
// bottom-left, into the bound frame buffer.
class GlUiRenderer {
  public:
    GlUiRenderer(GlslDialect dialect, GlTextureCache& textures);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    void render(engine::Runtime& runtime, int width, int height);

    // Texts drawn in the last frame, for tests.
    int textsDrawn() const { return textsDrawn_; }

  private:
    struct CachedText {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };
    // The text's image on the GPU (made or reused); null for nothing to draw.
    const CachedText* text(const std::u32string& codePoints, int pixelSize, bool bold,
                           int wrapWidth, LineAlign align);
    void drawImage(const engine::UiDrawItem& item);
    void drawText(const std::u32string& codePoints, int pixelSize, bool bold,
                  engine::TextAnchor anchor, const std::array<engine::Vec2, 4>& corners,
                  const engine::Color& color);
    void evictUnused();

    GlTextureCache& textures_;
    TextRenderer fonts_;
    GlUiPass pass_;
    std::unordered_map<std::string, CachedText> texts_;
    std::vector<float> scratch_;
    std::int64_t frame_ = 0;
    int textsDrawn_ = 0;
};

}  // namespace app::window
