/*
 * Turns flat 2D shapes into a growing list of triangles for drawing in one batch. Every shape ends
 * in triangle(), the one place that writes vertices, and curves are cut into thin slices whose
 * number follows the radius. Empty or negative sizes add nothing. take() hands over what has
 * gathered and starts the next batch.
 */
#include "app/window/ShapeVertices.h"

#include <algorithm>
#include <cmath>

namespace app::window {

namespace {

constexpr float kPi = 3.14159265358979f;

// Segments for a full circle of this radius in pixels: smooth edges at any size.
int segmentsFor(float radius) {
    // A radius of 60 gives 48 segments; small circles keep 24 and those from 120 pixels up stop at
    // 96.
    return std::clamp(static_cast<int>(radius * 0.8f), 24, 96);
}

engine::Vec2 onCircle(engine::Vec2 center, float radius, float angle) {
    return center + engine::Vec2{std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace

void ShapeVertices::triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    // Four floats per vertex, position then texture coordinates, as kUiVertex reads them. The
    // fixed 0.5, 0.5 samples the middle of whatever texture is bound.
    for (const engine::Vec2 p : {a, b, c})
        vertices_.insert(vertices_.end(), {p.x, p.y, 0.5f, 0.5f});
}

void ShapeVertices::rect(const engine::Rect& r) {
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    const engine::Vec2 a = r.min(), c = r.max();
    const engine::Vec2 b{a.x, c.y}, d{c.x, a.y};
    triangle(a, b, c);
    triangle(a, c, d);
}

void ShapeVertices::corner(engine::Vec2 center, float radius, float a0) {
    const int n = std::max(2, segmentsFor(radius) / 4);
    for (int i = 0; i < n; ++i) {
        const float t0 = a0 + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float t1 = a0 + 0.5f * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        triangle(center, onCircle(center, radius, t0), onCircle(center, radius, t1));
    }
}

void ShapeVertices::roundedRect(const engine::Rect& r, float radius) {
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    // Half the shorter side is the limit: a 100 × 40 box asked for radius 30 gets 20, and the side
    // strips, now of zero height, are dropped by rect().
    const float k = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (k <= 0.0f) {
        rect(r);
        return;
    }
    // A cross of two rectangles and a quarter disc in each corner.
    rect({r.x + k, r.y, r.width - 2.0f * k, r.height});
    rect({r.x, r.y + k, k, r.height - 2.0f * k});
    rect({r.xMax() - k, r.y + k, k, r.height - 2.0f * k});
    corner({r.xMax() - k, r.yMax() - k}, k, 0.0f);
    corner({r.x + k, r.yMax() - k}, k, 0.5f * kPi);
    corner({r.x + k, r.y + k}, k, kPi);
    corner({r.xMax() - k, r.y + k}, k, 1.5f * kPi);
}

void ShapeVertices::disc(engine::Vec2 center, float radius) {
    if (radius <= 0.0f)
        return;
    const int n = segmentsFor(radius);
    for (int i = 0; i < n; ++i) {
        const float t0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float t1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        triangle(center, onCircle(center, radius, t0), onCircle(center, radius, t1));
    }
}

void ShapeVertices::ring(engine::Vec2 center, float inner, float outer) {
    if (outer <= 0.0f || inner >= outer)
        return;
    // A negative inner radius becomes a full disc, where a and d meet in the centre and the second
    // triangle has no area.
    inner = std::max(inner, 0.0f);
    const int n = segmentsFor(outer);
    for (int i = 0; i < n; ++i) {
        const float t0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float t1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        const engine::Vec2 a = onCircle(center, inner, t0), b = onCircle(center, outer, t0);
        const engine::Vec2 c = onCircle(center, outer, t1), d = onCircle(center, inner, t1);
        triangle(a, b, c);
        triangle(a, c, d);
    }
}

void ShapeVertices::line(engine::Vec2 a, engine::Vec2 b, float thickness) {
    const engine::Vec2 along = b - a;
    const float length = glm::length(along);
    if (length <= 0.0f || thickness <= 0.0f)
        return;
    // Half the thickness to each side: from (0, 0) to (10, 0) at thickness 4, side is (0, 2). The
    // ends are cut flat at a and b.
    const engine::Vec2 side = engine::Vec2{-along.y, along.x} / length * (thickness * 0.5f);
    triangle(a - side, a + side, b + side);
    triangle(a - side, b + side, b - side);
}

const std::vector<float>& ShapeVertices::take() {
    // The returned reference holds its contents until the next take(); shapes added meanwhile go
    // into the other buffer.
    taken_.swap(vertices_);
    vertices_.clear();
    return taken_;
}

}  // namespace app::window
