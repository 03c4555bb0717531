#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/EnumNames.h"

namespace engine {
class SceneObject;
}

namespace paint {

// What a sphere paint does to the mask (the alpha channel of a paint texture).
//   Erase    lowers alpha: alpha' = alpha * (1 - amount)          (washes dirt off)
//   Restore  raises alpha: alpha' = alpha + (255 - alpha) * amount (puts dirt back)
// where amount = opacity * strength; results are rounded to the nearest step and kept in
// 0..255.
enum class PaintMode { Erase, Restore };

}  // namespace paint

template <>
struct engine::EnumNames<paint::PaintMode> {
    static constexpr std::array<std::pair<paint::PaintMode, std::string_view>, 2> values{{
        {paint::PaintMode::Erase, "Erase"},
        {paint::PaintMode::Restore, "Restore"},
    }};
};

namespace paint {

// Paints a sphere into the masks of an object: every texel whose point on the object's
// surface lies inside the sphere is changed, whichever UV island it belongs to, so a stroke
// carries across UV seams and box edges.
//
// The sphere is measured in world units. The hit point is taken into the mesh's local space
// and each local axis is scaled by the object's world (lossy) scale before measuring, so a
// non-uniformly scaled object still gets a round spot in the world; only shear from rotated,
// non-uniformly scaled parents is ignored.
class SpherePainter : public engine::Component {
    KORVANE_COMPONENT(SpherePainter)

    float radius = 0.1f;    // metres
    float opacity = 1.0f;   // 0..1; the game may change it every frame, it is read per paint
    float hardness = 1.0f;  // 1: full strength out to the rim; lower: fades out toward the rim
    PaintMode mode = PaintMode::Erase;
    // Paint eight points at a time where the CPU can (AVX2), else four (SSE); both give every
    // texel exactly the alpha the one-at-a-time path gives. Not part of the scene files:
    // false keeps the four-lane path, so tests can set the two side by side.
    bool wideLanes = true;

    static void describe(engine::ComponentTypeBuilder<SpherePainter>& t) {
        t.field("radius", &SpherePainter::radius)
            .field("opacity", &SpherePainter::opacity)
            .field("hardness", &SpherePainter::hardness)
            .field("mode", &SpherePainter::mode);
    }

    // Paints the sphere at worldPoint into every PaintTexture of target that can receive
    // paint, using target's MeshFilter mesh. Every texture the sphere reaches is
    // markModified(), whether or not a texel changed; a changed one also gets its changed
    // region marked. Returns how many texels changed (over all textures).
    int paintAt(engine::SceneObject& target, const engine::Vec3& worldPoint);

    // What a paint at worldPoint would reach on target, before it paints: the texels of the
    // first texture that can receive paint inside the sphere (`reached`) and those among them
    // whose alpha is at least minimumAlpha (`dirty`). Zero for both where paintAt would do
    // nothing.
    struct Reach {
        int reached = 0;
        int dirty = 0;
    };
    Reach dirtUnder(const engine::SceneObject& target, const engine::Vec3& worldPoint,
                    int minimumAlpha) const;
    // paintAt, which also adds to `reach` what dirtUnder(target, worldPoint, minimumAlpha)
    // would have found just before it: the same counts, taken in the paint's own pass over the
    // texels instead of a second one.
    int paintAt(engine::SceneObject& target, const engine::Vec3& worldPoint, Reach& reach,
                int minimumAlpha);

    // Strength of the brush at `distance` from its centre: 1 inside hardness * radius, then
    // falling linearly to 0 at the rim; 0 outside. Hardness is clamped to 0..1.
    static float strengthAt(float distance, float radius, float hardness);
    // The new alpha of a texel painted with amount = opacity * strength (clamped to 0..1).
    static std::uint8_t paintedAlpha(std::uint8_t alpha, float amount, PaintMode mode);

  private:
    int paint(engine::SceneObject& target, const engine::Vec3& worldPoint, Reach* reach,
              int minimumAlpha);

    struct Hit {
        std::uint32_t texel;
        float distance;  // squared (the order is the same)
    };
    std::vector<Hit> scratch_;  // for maps whose texels appear more than once
    // The new alpha of every alpha at full strength, for the amount and mode it was made for
    // (kept between paints: the amount changes far less often than paints come).
    std::array<std::uint8_t, 256> fullStrength_{};
    float fullStrengthAmount_ = -1.0f;
    bool fullStrengthRestore_ = false;
};

}  // namespace paint
