/*
 * Turns touch control items into plain triangles and draws them through a GlUiPass. For each item,
 * draw() builds the shape in vertices_, flushes it in the item's colour, then does the same for
 * the glyph, so glyphs lie on their own shape and later items on earlier ones. Shapes and glyphs
 * are built mostly from band(), which covers discs, rings, sectors and flattened ellipses. The
 * pieces of a shape are laid edge to edge, since overlapping translucent triangles would show as
 * darker or denser patches.
 */
#include "app/window/GlTouchRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/touch/TouchControls.h"
#include "engine/touch/TouchDrawItem.h"

namespace app::window {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// Segments for a full circle of this radius in pixels: smooth edges at any size.
int segmentsFor(float radius, float sweep) {
    // A radius of 50 gives 40 segments for the full circle and 10 for a quarter; a radius of 10
    // would give 8 and is raised to 24, and from 120 up the count stays at 96.
    const int full = std::clamp(static_cast<int>(radius * 0.8f), 24, 96);
    return std::max(2, static_cast<int>(std::ceil(static_cast<float>(full) * sweep / kTwoPi)));
}

}  // namespace

GlTouchRenderer::GlTouchRenderer(GlslDialect dialect, GlTextureCache& textures)
    : pass_(dialect, textures, "touch controls") {}

void GlTouchRenderer::render(engine::Runtime& runtime, int width, int height) {
    // Reset here as well as in draw(), so the count is 0 when the controls are absent or hidden
    // and draw() is not reached.
    itemsDrawn_ = 0;
    // The cast also gives null for a null input source, so one test covers no source, another kind
    // of source and hidden controls.
    const auto* controls = dynamic_cast<const engine::TouchControls*>(runtime.inputSource());
    if (!controls || !controls->visible())
        return;
    draw(controls->drawList(), width, height);
}

void GlTouchRenderer::draw(const std::vector<engine::TouchDrawItem>& items, int width, int height) {
    itemsDrawn_ = 0;
    if (items.empty())
        return;
    pass_.begin(width, height);
    for (const engine::TouchDrawItem& item : items) {
        switch (item.shape) {
            case engine::TouchShape::Circle:
                band(item.center, 0.0f, item.halfSize.x, 0.0f, kTwoPi);
                break;
            case engine::TouchShape::Ring:
                band(item.center, std::max(0.0f, item.halfSize.x - item.thickness), item.halfSize.x,
                     0.0f, kTwoPi);
                break;
            case engine::TouchShape::RoundedRect:
                roundedRect(item.center, item.halfSize, item.cornerRadius);
                break;
        }
        // Flushed before the glyph is built, because a draw has a single colour. An item without a
        // glyph leaves vertices_ empty and the second flush does nothing.
        flush(item.color);
        glyph(item);
        flush(item.glyphColor);
        ++itemsDrawn_;
    }
    pass_.end();
}

void GlTouchRenderer::triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    // The texture is plain white, so every vertex can use the same coordinate at its middle.
    for (const engine::Vec2 p : {a, b, c})
        vertices_.insert(vertices_.end(), {p.x, p.y, 0.5f, 0.5f});
}

void GlTouchRenderer::band(engine::Vec2 center, float inner, float outer, float a0, float a1,
                           float squeeze) {
    if (outer <= 0.0f || a1 <= a0)
        return;
    // Angles run counter-clockwise from the x axis, y being up. A full circle is 0 to kTwoPi; a
    // range that crosses zero needs kTwoPi added to its end, since an end not above the start
    // draws nothing.
    const int n = segmentsFor(outer, a1 - a0);
    const auto at = [&](float radius, float angle) {
        return center + engine::Vec2{std::cos(angle) * radius, std::sin(angle) * radius * squeeze};
    };
    for (int i = 0; i < n; ++i) {
        // Both ends are computed from the index instead of adding up steps, so one segment's end
        // is exactly the next one's start and no gap or overlap opens between them.
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(n);
        if (inner <= 0.0f) {
            triangle(center, at(outer, t0), at(outer, t1));
        } else {
            triangle(at(inner, t0), at(outer, t0), at(outer, t1));
            triangle(at(inner, t0), at(outer, t1), at(inner, t1));
        }
    }
}

void GlTouchRenderer::roundedRect(engine::Vec2 center, engine::Vec2 half, float corner) {
    // The corner can be no larger than the shorter half side. With half sides 40 and 20, a corner
    // of 50 becomes 20 and the shape a pill: the two side rectangles have no height and are
    // skipped.
    const float r = std::clamp(corner, 0.0f, std::min(half.x, half.y));
    const engine::Vec2 inner{half.x - r, half.y - r};
    // The cross of three rectangles, then a quarter disc in each corner.
    const auto rect = [&](engine::Vec2 lo, engine::Vec2 hi) {
        if (hi.x <= lo.x || hi.y <= lo.y)
            return;
        triangle(lo, {lo.x, hi.y}, hi);
        triangle(lo, hi, {hi.x, lo.y});
    };
    // With half sides 40 and 20 and a corner of 8, the middle spans x ±32 over the full height and
    // the two sides fill x 32 to 40 over y ±12. That leaves an 8 by 8 square at each corner for
    // the quarter discs.
    rect(center - engine::Vec2{inner.x, half.y}, center + engine::Vec2{inner.x, half.y});
    rect(center - engine::Vec2{half.x, inner.y}, center + engine::Vec2{-inner.x, inner.y});
    rect(center + engine::Vec2{inner.x, -inner.y}, center + engine::Vec2{half.x, inner.y});
    if (r <= 0.0f)
        return;
    band(center + inner, 0.0f, r, 0.0f, 0.5f * kPi);
    band(center + engine::Vec2{-inner.x, inner.y}, 0.0f, r, 0.5f * kPi, kPi);
    band(center - inner, 0.0f, r, kPi, 1.5f * kPi);
    band(center + engine::Vec2{inner.x, -inner.y}, 0.0f, r, 1.5f * kPi, kTwoPi);
}

void GlTouchRenderer::glyph(const engine::TouchDrawItem& item) {
    const engine::Vec2 c = item.center;
    const float r = std::min(item.halfSize.x, item.halfSize.y);
    // Written as a negation so that a NaN size is turned away too.
    if (!(r > 0.0f))
        return;
    switch (item.glyph) {
        case engine::TouchGlyph::None:
            break;
        case engine::TouchGlyph::Spray: {
            // A drop of water: the round part from one tangent point to the other the long
            // way round, and the two triangles up to the tip, none overlapping.
            const engine::Vec2 bulb = c - engine::Vec2{0.0f, 0.15f * r};
            const engine::Vec2 tip = c + engine::Vec2{0.0f, 0.5f * r};
            const float radius = 0.3f * r;
            // The angle at the bulb's centre between the way up to the tip and each tangent point.
            // The distance is 0.65r and the radius 0.3r, so it is acos(0.46), about 62.5 degrees
            // at any size.
            const float half = std::acos(radius / (tip.y - bulb.y));
            const float a0 = 0.5f * kPi + half;
            // The full turn keeps a1 above a0: the arc goes from about 152.5 to 387.5 degrees.
            // Without it the end would be 27.5 and band() would draw nothing.
            const float a1 = 0.5f * kPi - half + kTwoPi;
            band(bulb, 0.0f, radius, a0, a1);
            const engine::Vec2 left = bulb + radius * engine::Vec2{std::cos(a0), std::sin(a0)};
            const engine::Vec2 right = bulb + radius * engine::Vec2{std::cos(a1), std::sin(a1)};
            triangle(bulb, right, tip);
            triangle(bulb, tip, left);
            break;
        }
        case engine::TouchGlyph::Rotate: {
            // Three quarters of a circle with an arrowhead at its end.
            const float arc = 0.42f * r;
            const float width = 0.12f * r;
            const float end = 1.75f * kPi;
            band(c, arc - width * 0.5f, arc + width * 0.5f, 0.25f * kPi, end);
            const engine::Vec2 tip{std::cos(end), std::sin(end)};
            const engine::Vec2 along{std::sin(end), -std::cos(end)};  // the way the arc runs
            const engine::Vec2 base = c + tip * arc;
            triangle(base + tip * (0.2f * r), base - tip * (0.2f * r), base + along * (0.22f * r));
            break;
        }
        // The spacing follows the item's width but the radius its shorter side: half sides of 50
        // give discs of radius 8 at -22.5, 0 and 22.5.
        case engine::TouchGlyph::Nozzle:
            // The three nozzles side by side.
            for (const float dx : {-0.45f, 0.0f, 0.45f})
                band(c + engine::Vec2{dx * item.halfSize.x, 0.0f}, 0.0f, 0.16f * r, 0.0f, kTwoPi);
            break;
        // The outline is a ring flattened to 0.55 of its height, leaving an opening 0.275r high
        // above the centre, enough for the round pupil of 0.2r.
        case engine::TouchGlyph::Preview:
            // An eye.
            band(c, 0.5f * r, 0.62f * r, 0.0f, kTwoPi, 0.55f);
            band(c, 0.0f, 0.2f * r, 0.0f, kTwoPi);
            break;
    }
}

void GlTouchRenderer::flush(const engine::Color& color) {
    if (vertices_.empty())
        return;
    if (color.a > 0.0f)
        pass_.draw(vertices_, 0, color);
    // Cleared even when the colour is fully transparent and nothing was drawn; otherwise the
    // hidden triangles would come out with the next flush, in its colour.
    vertices_.clear();
}

}  // namespace app::window
