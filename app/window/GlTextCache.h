#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/window/TextRenderer.h"

namespace app::window {

// Texts laid out by TextRenderer as textures on the GPU, made on first use and kept while they
// are drawn: one not asked for in kKeepFrames frames gives its texture back at endFrame().
// The UI and the window's overlays share one, so they share the fonts too. Needs a current GL
// context for its whole life.
class GlTextCache {
  public:
    static constexpr std::int64_t kKeepFrames = 90;

    struct Image {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };

    GlTextCache() = default;
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // The text's image (white glyphs, coverage in alpha, first row at the top); null when
    // there is nothing to draw. `wrapWidth` 0: no wrapping.
    const Image* get(const std::u32string& codePoints, int pixelSize, bool bold, int wrapWidth,
                     LineAlign align);
    // Ends a drawn frame: drops the texts not used for a while.
    void endFrame();

  private:
    TextRenderer fonts_;
    std::unordered_map<std::string, Image> images_;
    std::int64_t frame_ = 0;
};

}  // namespace app::window
