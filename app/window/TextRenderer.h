#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace app::window {

// Where lines sit across the text block.
enum class LineAlign { Left, Center, Right };

// Text laid out and drawn: white glyphs whose coverage is the alpha, rows from the top down.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Turns UTF-8 text into images with SDL2_ttf. Latin, Greek, Cyrillic and symbols come from
// DejaVu Sans; characters it lacks (Chinese, Japanese, Korean) from WenQuanYi Micro Hei, so a
// line may mix both. Lines break at "\n" and, within `wrapWidth` pixels, between words and
// between CJK characters. Fonts that are missing make a warning once, and text without any
// font draws nothing.
class TextRenderer {
  public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMaxPixelSize = 512;

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool available() const { return ready_; }

    // `wrapWidth` 0: no wrapping.
    TextImage render(const std::u32string& text, int pixelSize, bool bold, int wrapWidth,
                     LineAlign align);

  private:
    enum class Face { Regular, Bold, Cjk };
    TTF_Font* font(Face face, int pixelSize);
    // The font that draws the character: the Latin face when it has the glyph, else the CJK.
    TTF_Font* fontFor(char32_t c, bool bold, int pixelSize);
    int advance(TTF_Font* font, char32_t c);

    bool ready_ = false;
    std::map<std::pair<Face, int>, TTF_Font*> fonts_;
    std::map<Face, bool> missingWarned_;
};

}  // namespace app::window
