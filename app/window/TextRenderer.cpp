/*
 * Draws a string by breaking it into lines, splitting those into runs of one font, and blending
 * SDL_ttf's image of each run onto one surface, whose alpha is copied out. A font and an advance
 * per character are settled first, and wrapping, alignment and drawing share them, so layout and
 * drawing agree. Opened fonts stay cached by face and size until the destructor.
 */
#include "app/window/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/services/Log.h"

namespace app::window {

namespace {

// Steers two things: such characters skip the Latin face in fontFor, and render may break a line
// on either side of them.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Encodes the characters from `from` up to but not including `to`; U+4E2D, for example, takes the
// three-byte branch and becomes E4 B8 AD.
std::string utf8(const std::u32string& text, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        const char32_t c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct Line {
    std::size_t from = 0;
    std::size_t to = 0;  // exclusive; trailing spaces left out
    int width = 0;
};

}  // namespace

TextRenderer::TextRenderer() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        engine::Log::get().warning(std::string("text: SDL2_ttf did not start: ") + TTF_GetError());
        return;
    }
    ready_ = true;
}

TextRenderer::~TextRenderer() {
    // Fonts must be closed before TTF_Quit shuts the library down; failed opens have left null
    // entries to skip.
    for (auto& [key, f] : fonts_) {
        if (f)
            TTF_CloseFont(f);
    }
    if (ready_)
        TTF_Quit();
}

TTF_Font* TextRenderer::font(Face face, int pixelSize) {
    const auto key = std::make_pair(face, pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    const char* path = face == Face::Regular ? kRegularFont
                       : face == Face::Bold  ? kBoldFont
                                             : kCjkFont;
    TTF_Font* opened = nullptr;
    if (std::filesystem::exists(path))
        opened = TTF_OpenFontIndex(path, pixelSize, 0);
    if (!opened && !missingWarned_[face]) {
        missingWarned_[face] = true;
        engine::Log::get().warning(std::string("text: cannot open the font ") + path +
                                   " (install fonts-dejavu-core and fonts-wqy-microhei)");
    }
    if (opened)
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    // A null is stored too, so a font that failed to open is not tried again at this size.
    fonts_[key] = opened;
    return opened;
}

TTF_Font* TextRenderer::fontFor(char32_t c, bool bold, int pixelSize) {
    TTF_Font* latin = font(bold ? Face::Bold : Face::Regular, pixelSize);
    if (latin && (!isCjk(c) || c > 0xFFFF) && TTF_GlyphIsProvided32(latin, c))
        return latin;
    if (TTF_Font* cjk = font(Face::Cjk, pixelSize); cjk && TTF_GlyphIsProvided32(cjk, c))
        return cjk;
    // Neither face has the glyph. A font is still returned if one is open, so null means that both
    // are missing.
    return latin ? latin : font(Face::Cjk, pixelSize);
}

int TextRenderer::advance(TTF_Font* f, char32_t c) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (!f || TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &adv) != 0)
        return 0;
    return adv;
}

TextImage TextRenderer::render(const std::u32string& text, int pixelSize, bool bold, int wrapWidth,
                               LineAlign align) {
    TextImage image;
    if (!ready_ || text.empty())
        return image;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    TTF_Font* primary = font(bold ? Face::Bold : Face::Regular, pixelSize);
    TTF_Font* cjk = font(Face::Cjk, pixelSize);
    if (!primary && !cjk)
        return image;

    std::vector<TTF_Font*> fonts(text.size());
    std::vector<int> advances(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n')
            continue;
        fonts[i] = fontFor(text[i], bold, pixelSize);
        advances[i] = advance(fonts[i], text[i]);
    }

    // Greedy line breaking.
    std::vector<Line> lines;
    std::size_t start = 0;
    // Start may equal the size, so that text ending in a newline gets a last empty line: "a" and a
    // newline make two lines.
    while (start <= text.size()) {
        Line line{start, start, 0};
        int width = 0;
        std::size_t lastBreak = std::string::npos;  // a break may follow this index
        std::size_t i = start;
        for (; i < text.size() && text[i] != U'\n'; ++i) {
            const bool space = text[i] == U' ';
            // Spaces may run past the edge because they are trimmed below, and i > start makes a
            // wrapped line consume at least one character, so the loop moves on even when a glyph
            // is wider than wrapWidth. With advances of 10 and wrapWidth 50, "ab cdef" overflows
            // at e (index 5), goes back to the space at 2 and cuts at 3, giving "ab" and "cdef".
            if (wrapWidth > 0 && !space && width + advances[i] > wrapWidth && i > start) {
                const std::size_t cut = lastBreak != std::string::npos ? lastBreak + 1 : i;
                i = cut;
                break;
            }
            width += advances[i];
            if (space || isCjk(text[i]))
                lastBreak = i;
            if (i + 1 < text.size() && isCjk(text[i + 1]))
                lastBreak = i;
        }
        line.to = i;
        while (line.to > line.from && text[line.to - 1] == U' ')
            --line.to;
        // Summed afresh, as width may still count characters that the cut moved to the next line.
        for (std::size_t k = line.from; k < line.to; ++k)
            line.width += advances[k];
        lines.push_back(line);
        if (i >= text.size())
            break;
        start = text[i] == U'\n' ? i + 1 : i;
        // Spaces at a wrap are dropped, but those after a newline stay as indentation.
        while (start < text.size() && text[start] == U' ' && text[i] != U'\n')
            ++start;
    }

    // Both fonts count even if the text uses one, so the line height does not depend on the
    // characters.
    int ascent = 0, lineSkip = 0;
    for (TTF_Font* f : {primary, cjk}) {
        if (!f)
            continue;
        ascent = std::max(ascent, TTF_FontAscent(f));
        lineSkip = std::max(lineSkip, TTF_FontLineSkip(f));
    }
    int blockWidth = 0;
    for (const Line& l : lines)
        blockWidth = std::max(blockWidth, l.width);
    if (blockWidth <= 0)
        return image;
    image.width = blockWidth + 2;  // room for the last glyph's overhang
    image.height = lineSkip * static_cast<int>(lines.size());
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    // The size is already set in image, so a fresh one is returned to count as empty.
    if (!target)
        return TextImage{};
    SDL_FillRect(target, nullptr, 0);

    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        // Lines align within the widest line, not within wrapWidth: in a block of 100 a centred
        // line of 61 starts at 19.
        int x = align == LineAlign::Left     ? 0
                : align == LineAlign::Center ? (blockWidth - line.width) / 2
                                             : blockWidth - line.width;
        const int baseline = static_cast<int>(n) * lineSkip + ascent;
        std::size_t runStart = line.from;
        while (runStart < line.to) {
            std::size_t runEnd = runStart;
            int runWidth = 0;
            while (runEnd < line.to && fonts[runEnd] == fonts[runStart]) {
                runWidth += advances[runEnd];
                ++runEnd;
            }
            TTF_Font* f = fonts[runStart];
            const std::string piece = utf8(text, runStart, runEnd);
            if (f && !piece.empty()) {
                if (SDL_Surface* run = TTF_RenderUTF8_Blended(f, piece.c_str(), white)) {
                    // Run images can overlap at their edges; with blending, the transparent pixels
                    // of a later run leave the earlier glyphs in place.
                    SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_BLEND);
                    // Puts fonts of different ascents on one baseline: with ascents 20 and 23,
                    // runs on the first line start at y 3 and 0.
                    SDL_Rect where{x, baseline - TTF_FontAscent(f), run->w, run->h};
                    SDL_BlitSurface(run, nullptr, target, &where);
                    SDL_FreeSurface(run);
                }
            }
            // Moves by the summed advances rather than run->w, to match the widths used for
            // wrapping and alignment.
            x += runWidth;
            runStart = runEnd;
        }
    }

    image.rgba.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height) * 4);
    SDL_LockSurface(target);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(target->pixels) +
                          static_cast<std::ptrdiff_t>(y) * target->pitch;
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* out =
                &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)) *
                            4];
            // Glyphs are white; only their coverage matters.
            out[0] = out[1] = out[2] = 255;
            out[3] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(target);
    SDL_FreeSurface(target);
    return image;
}

}  // namespace app::window
