#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace app::window {

// Flat shapes as triangles of (x, y, u, v) in screen pixels for GlUiPass, filled with one
// colour (u and v sample the middle of the pass's plain white texture). Shapes add up until
// take() hands them over for drawing.
class ShapeVertices {
  public:
    void rect(const engine::Rect& r);
    // A rectangle with round corners of `radius` (at most half its shorter side).
    void roundedRect(const engine::Rect& r, float radius);
    void disc(engine::Vec2 center, float radius);
    // The band between two radii.
    void ring(engine::Vec2 center, float inner, float outer);
    // A straight stroke `thickness` wide from a to b.
    void line(engine::Vec2 a, engine::Vec2 b, float thickness);

    bool empty() const { return vertices_.empty(); }
    // The vertices so far; the builder is empty afterwards.
    const std::vector<float>& take();

  private:
    void triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
    // A filled quarter circle fan (sector from angle a0, a quarter turn).
    void corner(engine::Vec2 center, float radius, float a0);

    std::vector<float> vertices_;
    std::vector<float> taken_;
};

}  // namespace app::window
