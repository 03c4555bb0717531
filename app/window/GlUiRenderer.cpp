/*
 * Draws the runtime's UI in one GlUiPass: first the draw list of images and texts in its order,
 * then the GUI labels on top. Each item comes as four screen corners, and vertices are placed
 * along the rect's own axes, so turned rects work as well as upright ones. Images take their
 * texture from GlTextureCache and texts from GlTextCache. Both kinds build their triangles in
 * scratch_, which is refilled for each draw since the pass copies or uploads it at once. The text
 * cache must not end its frame before the pass has ended.
 */
#include "app/window/GlUiRenderer.h"

#include <cmath>

#include "app/window/GlTextCache.h"
#include "app/window/GlTextureCache.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/GuiLabels.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/Utf8.h"
#include "game/player/ComfortSettings.h"

namespace app::window {

namespace {

// Anchors count row by row, three to a row: the remainder is the column and, in verticalPlace(),
// the quotient is the row. Value 5 gives column 2, right, and row 1, middle.
LineAlign lineAlign(engine::TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 1:
            return LineAlign::Center;
        case 2:
            return LineAlign::Right;
        default:
            return LineAlign::Left;
    }
}

// 0 upper, 1 middle, 2 lower.
int verticalPlace(engine::TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

// The ring round the button selected by keyboard or controller: its face's shape, this much
// larger on every side (canvas units), in this colour, drawn just under the face.
constexpr float kHighlightMargin = 5.0f;
const engine::Color kHighlightColor{1.0f, 0.86f, 0.25f, 1.0f};

// The corners pushed outward by `margin` pixels along the rect's own axes.
std::array<engine::Vec2, 4> grown(const std::array<engine::Vec2, 4>& c, float margin) {
    // A side of no length gives a zero direction instead of a division by zero, so the rect simply
    // does not grow along it.
    const auto unit = [](engine::Vec2 v) {
        const float l = glm::length(v);
        return l > 0.0f ? v / l : engine::Vec2{0.0f, 0.0f};
    };
    // Corners run bottom-left, top-left, top-right, bottom-right. A margin of 5 turns the rect
    // (10,10)-(50,30) into (5,5)-(55,35).
    const engine::Vec2 x = unit(c[3] - c[0]) * margin;
    const engine::Vec2 y = unit(c[1] - c[0]) * margin;
    return {c[0] - x - y, c[1] - x + y, c[2] + x + y, c[3] + x - y};
}

}  // namespace

GlUiRenderer::GlUiRenderer(GlslDialect dialect, GlTextureCache& textures, GlTextCache& texts)
    : textures_(textures), texts_(texts), pass_(dialect, textures, "UI") {}

void GlUiRenderer::render(engine::Runtime& runtime, int width, int height) {
    textsDrawn_ = 0;
    pass_.begin(width, height);
    const float textScale = game::ComfortSettings::TextScale(runtime.prefs());

    const engine::UiNavigation* navigation = engine::UiNavigation::find(runtime);
    const engine::Button* selected = navigation ? navigation->selected() : nullptr;
    for (const engine::UiDrawItem& item : engine::UiDrawList::build(runtime)) {
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            if (selected && &image->object() == &selected->object()) {
                // Under the selected button's face (its first image): the highlight ring.
                selected = nullptr;
                // The margin is in canvas units, so a scale factor of 2 makes the ring 10 pixels
                // wide. Drawn before the face, it shows only where the face does not cover it.
                const auto c = grown(item.screenCorners, kHighlightMargin * item.scaleFactor);
                scratch_.clear();
                for (const engine::Vec2 u :
                     {engine::Vec2{0, 0}, engine::Vec2{0, 1}, engine::Vec2{1, 1},
                      engine::Vec2{0, 0}, engine::Vec2{1, 1}, engine::Vec2{1, 0}}) {
                    const engine::Vec2 p = c[0] + (c[3] - c[0]) * u.x + (c[1] - c[0]) * u.y;
                    scratch_.insert(scratch_.end(), {p.x, p.y, u.x, u.y});
                }
                // The face's own sprite, tinted, gives the ring the same outline; without a sprite
                // it is a plain quad.
                pass_.draw(scratch_, image->sprite ? textures_.get(image->sprite) : 0,
                           kHighlightColor);
            }
            drawImage(item);
        } else if (const auto* t = dynamic_cast<const engine::Text*>(item.graphic)) {
            // The font size in screen pixels before the player's text scale: 14 at a scale factor
            // of 1.5 is 21.
            const int base =
                static_cast<int>(std::lround(static_cast<float>(t->fontSize) * item.scaleFactor));
            const std::u32string codePoints = t->codePoints();
            const auto& c = item.screenCorners;
            const float w = glm::length(c[3] - c[0]);
            const float h = glm::length(c[1] - c[0]);
            // Large text: as large as asked where it still fits its rect, wrapped to its width.
            const int pixels = engine::TextFit::pixelSize(base, textScale, h, [&](int size) {
                // Measures by really laying the text out, so each size tried becomes a cache
                // entry. The wrap width and alignment are the ones drawText() uses, so drawing at
                // a size already tried finds that entry instead of making another.
                const GlTextCache::Image* image =
                    texts_.get(codePoints, size, t->bold, static_cast<int>(std::floor(w)),
                               lineAlign(t->alignment));
                return image ? image->height : 0;
            });
            drawText(codePoints, pixels, t->bold, t->alignment, item.screenCorners, item.color);
        }
    }

    // Labels use their style's font size as it is: neither the text scale nor the fit to the rect
    // applies to them.
    engine::GuiLabels& gui = engine::GuiLabels::of(runtime);
    gui.runGuiPass();
    for (const engine::GuiLabel& label : gui.labels()) {
        const engine::Rect r = label.screenRect(height);
        // Same corner order as the draw list's items, which drawText() relies on to tell across
        // from up.
        const std::array<engine::Vec2, 4> corners{
            engine::Vec2{r.x, r.y}, engine::Vec2{r.x, r.y + r.height},
            engine::Vec2{r.x + r.width, r.y + r.height}, engine::Vec2{r.x + r.width, r.y}};
        drawText(engine::decodeUtf8(label.text), label.style.fontSize, label.style.bold,
                 label.style.alignment, corners, label.style.textColor);
    }
    pass_.end();
}

void GlUiRenderer::drawImage(const engine::UiDrawItem& item) {
    const auto& image = static_cast<const engine::Image&>(*item.graphic);
    const auto& c = item.screenCorners;  // bottom-left, top-left, top-right, bottom-right
    const auto place = [&](engine::Vec2 unit) {
        // Three corners are enough, the fourth following from them. With corners (100,50),
        // (100,90) and (180,50), the unit point (0.5, 1) lands on (140, 90).
        return c[0] + (c[3] - c[0]) * unit.x + (c[1] - c[0]) * unit.y;
    };
    scratch_.clear();
    const auto vertex = [&](engine::Vec2 unit) {
        const engine::Vec2 p = place(unit);
        // The unit point is also the texture coordinate, so a partly filled image is cut off where
        // the fill ends rather than squeezed into the smaller shape.
        scratch_.insert(scratch_.end(), {p.x, p.y, unit.x, unit.y});
    };
    if (image.imageType == engine::ImageType::Filled) {
        const std::vector<engine::Vec2> fan = image.filledShape();
        // A fan round its first point: five points make three triangles. The test is i + 1 < size,
        // since size - 2 would wrap round for an empty shape; fewer than three points leave
        // scratch_ empty and the pass ignores the draw.
        for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
            vertex(fan[0]);
            vertex(fan[i]);
            vertex(fan[i + 1]);
        }
    } else {
        for (const engine::Vec2 u : {engine::Vec2{0, 0}, engine::Vec2{0, 1}, engine::Vec2{1, 1},
                                     engine::Vec2{0, 0}, engine::Vec2{1, 1}, engine::Vec2{1, 0}})
            vertex(u);
    }
    pass_.draw(scratch_, image.sprite ? textures_.get(image.sprite) : 0, item.color);
}

void GlUiRenderer::drawText(const std::u32string& codePoints, int pixelSize, bool bold,
                            engine::TextAnchor anchor, const std::array<engine::Vec2, 4>& corners,
                            const engine::Color& color) {
    if (codePoints.empty() || pixelSize <= 0 || color.a <= 0.0f)
        return;
    const engine::Vec2 across = corners[3] - corners[0];
    const engine::Vec2 up = corners[1] - corners[0];
    const float w = glm::length(across);
    const float h = glm::length(up);
    // A rect without width or height has no direction to lay text along, and the divisions below
    // would fail.
    if (w <= 0.0f || h <= 0.0f)
        return;
    const LineAlign align = lineAlign(anchor);
    const GlTextCache::Image* t =
        texts_.get(codePoints, pixelSize, bold, static_cast<int>(std::floor(w)), align);
    if (!t)
        return;
    const engine::Vec2 ux = across / w;
    const engine::Vec2 uy = up / h;
    const float bw = static_cast<float>(t->width);
    const float bh = static_cast<float>(t->height);
    // Offsets from the bottom-left corner along the rect's axes. A text 120 wide in a rect of 200
    // starts at 0, 40 or 80. One larger than its rect is not clipped: the offset goes negative
    // and, centred, it sticks out equally on both sides.
    float x0 = align == LineAlign::Left     ? 0.0f
               : align == LineAlign::Center ? (w - bw) * 0.5f
                                            : w - bw;
    const int vertical = verticalPlace(anchor);
    // The image's bottom edge: one 20 high in a rect of 50 sits at 30 for upper, 15 for middle and
    // 0 for lower.
    float y0 = vertical == 0 ? h - bh : vertical == 1 ? (h - bh) * 0.5f : 0.0f;
    const bool axisAligned = std::fabs(ux.y) < 1e-4f && std::fabs(uy.x) < 1e-4f;
    if (axisAligned) {
        // Whole pixels keep the glyphs sharp.
        x0 = std::round(corners[0].x + x0) - corners[0].x;
        y0 = std::round(corners[0].y + y0) - corners[0].y;
    }
    scratch_.clear();
    const auto vertex = [&](float lx, float ly, float u, float v) {
        const engine::Vec2 p = corners[0] + ux * lx + uy * ly;
        scratch_.insert(scratch_.end(), {p.x, p.y, u, v});
    };
    // The image's first row is its top.
    vertex(x0, y0, 0, 1);
    vertex(x0, y0 + bh, 0, 0);
    vertex(x0 + bw, y0 + bh, 1, 0);
    vertex(x0, y0, 0, 1);
    vertex(x0 + bw, y0 + bh, 1, 0);
    vertex(x0 + bw, y0, 1, 1);
    pass_.draw(scratch_, t->texture, color);
    // Reached only by texts that gave an image, so empty, transparent or sizeless ones are not
    // counted.
    ++textsDrawn_;
}

}  // namespace app::window
