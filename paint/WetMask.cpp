/*
 * Stores wetness in the alpha bytes of a texture the caller owns, and keeps no state between
 * calls. A spot raises alpha and drying lowers it; both report a rectangle with exclusive ends
 * through markChanged, and only when some texel was altered. The UV scale of a triangle turns a
 * length in metres into the radius that wetting expects.
 */
#include "paint/WetMask.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace paint {

std::shared_ptr<engine::Texture> WetMask::make() {
    auto mask = std::make_shared<engine::Texture>(kSide, kSide);
    mask->name = "Wet mask";
    mask->fill(0, 0, 0, 0);
    return mask;
}

void WetMask::wet(engine::Texture& mask, engine::Vec2 uv, float radius) {
    // Written as a negated comparison so that a NaN radius is rejected too; a non-finite centre
    // would make the casts to int below undefined.
    if (!(radius > 0.0f) || !std::isfinite(uv.x) || !std::isfinite(uv.y))
        return;
    const float w = static_cast<float>(mask.width());
    const float h = static_cast<float>(mask.height());
    // At least about a texel across, so a far or small hit still shows.
    const float rx = std::max(radius * w, 0.75f);
    const float ry = std::max(radius * h, 0.75f);
    // Texel centres sit at whole numbers here, hence the half: u = 0.5 on a 64-wide mask gives
    // 31.5, midway between texels 31 and 32.
    const float cx = uv.x * w - 0.5f;
    const float cy = uv.y * h - 0.5f;
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
    const int x1 = std::min(mask.width(), static_cast<int>(std::ceil(cx + rx)) + 1);
    const int y1 = std::min(mask.height(), static_cast<int>(std::ceil(cy + ry)) + 1);
    bool changed = false;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float dx = (static_cast<float>(x) - cx) / rx;
            const float dy = (static_cast<float>(y) - cy) / ry;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= 1.0f)
                continue;
            // Soaked in the middle, damp towards the rim.
            const float share = 1.0f - d2 * d2;
            // At d2 = 0.5 the share is 0.75, which is stored as 191.
            const auto value = static_cast<std::uint8_t>(std::lround(share * 255.0f));
            std::uint8_t& a = mask.texel(x, y)[3];
            if (value > a) {
                a = value;
                changed = true;
            }
        }
    }
    if (changed)
        mask.markChanged(x0, y0, x1, y1);
}

bool WetMask::dry(engine::Texture& mask, int steps) {
    // With no steps this only asks whether any texel is wet, and writes nothing.
    if (steps <= 0) {
        for (std::size_t i = 3; i < mask.data().size(); i += 4)
            if (mask.data()[i] != 0)
                return true;
        return false;
    }
    // Starts as an inverted, empty box, so x1 stays 0 unless a wet texel is found.
    int x0 = mask.width(), y0 = mask.height(), x1 = 0, y1 = 0;
    for (int y = 0; y < mask.height(); ++y) {
        std::uint8_t* row = mask.texel(0, y);
        for (int x = 0; x < mask.width(); ++x) {
            std::uint8_t& a = row[x * 4 + 3];
            if (a == 0)
                continue;
            a = static_cast<std::uint8_t>(std::max(0, a - steps));
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
    }
    // Texels that reached 0 in this very pass count, so the pass that dries the last one still
    // returns true and marks it.
    if (x1 <= x0)
        return false;
    mask.markChanged(x0, y0, x1, y1);
    return true;
}

float WetMask::uvPerMetre(const engine::Mesh& mesh, const engine::Mat4& model, int triangle) {
    if (triangle < 0 || static_cast<std::size_t>(triangle) >= mesh.triangleCount() ||
        mesh.uvs.size() != mesh.positions.size())
        return 0.0f;
    const std::size_t first = static_cast<std::size_t>(triangle) * 3;
    const std::uint32_t i[3] = {mesh.indices[first], mesh.indices[first + 1],
                                mesh.indices[first + 2]};
    for (const std::uint32_t index : i)
        if (index >= mesh.positions.size())
            return 0.0f;
    const auto world = [&](std::uint32_t k) {
        return engine::Vec3(model * engine::Vec4(mesh.positions[k], 1.0f));
    };
    const engine::Vec3 a = world(i[0]);
    // Both areas are twice the triangle's, so the factor cancels in the ratio.
    const float worldArea = glm::length(glm::cross(world(i[1]) - a, world(i[2]) - a));
    const engine::Vec2 ua = mesh.uvs[i[1]] - mesh.uvs[i[0]];
    const engine::Vec2 ub = mesh.uvs[i[2]] - mesh.uvs[i[0]];
    const float uvArea = std::abs(ua.x * ub.y - ua.y * ub.x);
    if (!(worldArea > 1e-12f) || !(uvArea > 1e-12f))
        return 0.0f;
    // The root turns an area ratio into a length ratio: 0.25 of UV area over 4 square metres gives
    // 0.25 per metre.
    return std::sqrt(uvArea / worldArea);
}

}  // namespace paint
