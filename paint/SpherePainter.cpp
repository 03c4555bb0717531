#include "paint/SpherePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "paint/PaintTexture.h"
#include "paint/TexelSurfaceMapCache.h"

namespace paint {

float SpherePainter::strengthAt(float distance, float radius, float hardness) {
    if (!(radius > 0.0f) || !(distance >= 0.0f) || distance > radius)
        return 0.0f;
    const float h = std::clamp(std::isfinite(hardness) ? hardness : 1.0f, 0.0f, 1.0f);
    const float t = distance / radius;
    if (t <= h)
        return 1.0f;
    return std::clamp((1.0f - t) / (1.0f - h), 0.0f, 1.0f);
}

namespace {

// The new alpha for an amount already known to be in 0..1. The result lies in 0..255, so
// rounding half away from zero is the truncation plus one when the (exact) fraction is at
// least a half: the same as lround, without the library call.
inline std::uint8_t paintedAlphaOf(std::uint8_t alpha, float amount, bool restore) {
    const float value = static_cast<float>(alpha);
    const float result = restore ? value + (255.0f - value) * amount : value * (1.0f - amount);
    int rounded = static_cast<int>(result);
    rounded += result - static_cast<float>(rounded) >= 0.5f ? 1 : 0;
    return static_cast<std::uint8_t>(std::clamp(rounded, 0, 255));
}

// One sphere paint as the per-texel loops see it, worked out once per paint. Inside
// hardness * radius the strength is 1, so there the new alpha depends on the old one only
// and comes from a table; a margin keeps texels within rounding of that boundary on the
// exact path. Farther out the strength is worked out with the same operations as
// SpherePainter::strengthAt, so every texel gets exactly the alpha strengthAt and
// paintedAlpha give.
struct BrushPass {
    engine::Vec3 centre;
    engine::Vec3 scale;
    float radius;
    float radiusSquared;
    float innerSquared;
    float hardness;
    float rampDivisor;  // 1 - hardness, or 1 where there is no ramp (never divides by 0)
    float amount;
    bool restore;
    std::array<std::uint8_t, 256> fullStrength;
    std::uint8_t* rgba;
    // Rows from texel numbers without dividing: texel * rowScale >> 40 is texel / width for
    // every texel of a texture up to PaintTexture::kMaxSide on a side.
    std::uint64_t rowWidth;
    std::uint64_t rowScale;

    float strengthAt(float distanceSquared) const {
        const float distance = std::sqrt(distanceSquared);
        if (distance > radius)
            return 0.0f;
        const float t = distance / radius;
        if (t <= hardness)
            return 1.0f;
        return std::clamp((1.0f - t) / rampDivisor, 0.0f, 1.0f);
    }
    std::uint32_t rowOf(std::uint32_t texel) const {
        return static_cast<std::uint32_t>((texel * rowScale) >> 40);
    }
};

// What the paint did to one texture: the changed texels, their extent, and whether paint
// reached any texel at all. Kept in locals while a loop runs (the texture's bytes may alias
// anything the loop can see through a reference).
struct PaintTally {
    int changed = 0;
    bool applied = false;
    std::uint32_t firstTexel = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t lastTexel = 0;
    std::uint32_t x0 = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t x1 = 0;

    void store(const BrushPass& pass, std::uint32_t texel, std::uint8_t& alpha, std::uint8_t next) {
        if (next == alpha)
            return;
        alpha = next;
        ++changed;
        const std::uint32_t x =
            texel - pass.rowOf(texel) * static_cast<std::uint32_t>(pass.rowWidth);
        firstTexel = std::min(firstTexel, texel);
        lastTexel = std::max(lastTexel, texel);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
    }
    void merge(const PaintTally& other) {
        changed += other.changed;
        applied = applied || other.applied;
        firstTexel = std::min(firstTexel, other.firstTexel);
        lastTexel = std::max(lastTexel, other.lastTexel);
        x0 = std::min(x0, other.x0);
        x1 = std::max(x1, other.x1);
    }
};

// Paints one texel at its nearest point's squared distance (inside the radius).
[[gnu::always_inline]] inline void paintTexel(const BrushPass& pass, PaintTally& tally,
                                              std::uint32_t texel, float distanceSquared) {
    std::uint8_t& alpha = pass.rgba[static_cast<std::size_t>(texel) * 4 + 3];
    std::uint8_t next;
    if (distanceSquared <= pass.innerSquared) {
        next = pass.fullStrength[alpha];
    } else {
        const float strength = pass.strengthAt(distanceSquared);
        if (strength <= 0.0f)
            return;
        next = paintedAlphaOf(alpha, pass.amount * strength, pass.restore);
    }
    tally.applied = true;
    tally.store(pass, texel, alpha, next);
}

// Paints the points of one grid cell; farthestSquared bounds their distances.
void paintCell(const BrushPass& pass, PaintTally& out, const TexelSurfaceMap::SurfaceTexel* first,
               const TexelSurfaceMap::SurfaceTexel* last, float farthestSquared) {
    PaintTally tally;
    if (farthestSquared <= pass.innerSquared) {
        // The whole cell is at full strength: no distances needed.
        tally.applied = true;
        for (const auto* e = first; e != last; ++e) {
            std::uint8_t& alpha = pass.rgba[static_cast<std::size_t>(e->texel) * 4 + 3];
            tally.store(pass, e->texel, alpha, pass.fullStrength[alpha]);
        }
    } else {
        const engine::Vec3 centre = pass.centre;
        const engine::Vec3 scale = pass.scale;
        const float radiusSquared = pass.radiusSquared;
        for (const auto* e = first; e != last; ++e) {
            const engine::Vec3 d = (e->point - centre) * scale;
            const float distanceSquared = glm::dot(d, d);
            if (distanceSquared <= radiusSquared)
                paintTexel(pass, tally, e->texel, distanceSquared);
        }
    }
    out.merge(tally);
}

}  // namespace

std::uint8_t SpherePainter::paintedAlpha(std::uint8_t alpha, float amount, PaintMode mode) {
    const float a = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
    return paintedAlphaOf(alpha, a, mode == PaintMode::Restore);
}

int SpherePainter::paintAt(engine::SceneObject& target, const engine::Vec3& worldPoint) {
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return 0;
    const float amount = std::clamp(std::isfinite(opacity) ? opacity : 0.0f, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return 0;
    const auto* filter = target.getComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh)
        return 0;
    const std::vector<PaintTexture*> textures = target.getComponents<PaintTexture>();
    if (textures.empty())
        return 0;

    const engine::Transform& transform = target.transform();
    const engine::Vec3 scale = glm::abs(transform.lossyScale());
    if (!(std::min({scale.x, scale.y, scale.z}) > 1e-6f))
        return 0;  // flattened object: nothing to measure on
    const engine::Vec3 centre = transform.inverseTransformPoint(worldPoint);

    BrushPass pass{};
    pass.centre = centre;
    pass.scale = scale;
    pass.radius = radius;
    pass.radiusSquared = radius * radius;
    pass.hardness = std::clamp(std::isfinite(hardness) ? hardness : 1.0f, 0.0f, 1.0f);
    const float innerRadius = pass.hardness * radius;
    pass.innerSquared = innerRadius * innerRadius * (1.0f - 1e-5f);
    pass.rampDivisor = pass.hardness < 1.0f ? 1.0f - pass.hardness : 1.0f;
    pass.amount = amount;
    pass.restore = mode == PaintMode::Restore;
    for (int a = 0; a < 256; ++a)
        pass.fullStrength[static_cast<std::size_t>(a)] =
            paintedAlphaOf(static_cast<std::uint8_t>(a), amount, pass.restore);

    auto& cache = runtime().system<TexelSurfaceMapCache>();
    int changedTotal = 0;
    for (PaintTexture* paintTexture : textures) {
        if (!paintTexture->canReceivePaint())
            continue;
        const std::shared_ptr<engine::Texture> texture = paintTexture->current();
        if (!texture)
            continue;
        const int width = texture->width();
        const auto map = cache.get(filter->mesh, width, texture->height());
        if (map->empty())
            continue;

        pass.rgba = texture->data().data();
        pass.rowWidth = static_cast<std::uint64_t>(width);
        pass.rowScale = ((std::uint64_t{1} << 40) / pass.rowWidth) + 1;
        PaintTally tally;
        if (!map->hasSharedTexels()) {
            map->forEachCellNearSphere(
                centre, radius, scale,
                [&pass, &tally](const TexelSurfaceMap::SurfaceTexel* first,
                                const TexelSurfaceMap::SurfaceTexel* last, float farthestSquared) {
                    paintCell(pass, tally, first, last, farthestSquared);
                });
        } else {
            // A texel that shows in several places is painted once, with its nearest point.
            scratch_.clear();
            const float radiusSquared = pass.radiusSquared;
            map->forEachCellNearSphere(
                centre, radius, scale,
                [&](const TexelSurfaceMap::SurfaceTexel* first,
                    const TexelSurfaceMap::SurfaceTexel* last, float) {
                    for (const auto* e = first; e != last; ++e) {
                        const engine::Vec3 d = (e->point - centre) * scale;
                        const float distanceSquared = glm::dot(d, d);
                        if (distanceSquared <= radiusSquared)
                            scratch_.push_back(Hit{e->texel, distanceSquared});
                    }
                });
            std::sort(scratch_.begin(), scratch_.end(), [](const Hit& a, const Hit& b) {
                return a.texel != b.texel ? a.texel < b.texel : a.distance < b.distance;
            });
            for (std::size_t i = 0; i < scratch_.size(); ++i) {
                if (i > 0 && scratch_[i].texel == scratch_[i - 1].texel)
                    continue;
                paintTexel(pass, tally, scratch_[i].texel, scratch_[i].distance);
            }
        }

        // The texture counts as painted whenever paint reached it, even where it left every
        // texel as it was (spray on a spot already washed); only the changed area is marked
        // for the readers' re-shrinking. Texel numbers grow row by row, so the first and last
        // changed texel give the rows.
        if (tally.applied)
            paintTexture->markModified();
        if (tally.changed > 0) {
            const auto y0 = static_cast<int>(pass.rowOf(tally.firstTexel));
            const auto y1 = static_cast<int>(pass.rowOf(tally.lastTexel));
            texture->markChanged(static_cast<int>(tally.x0), y0, static_cast<int>(tally.x1) + 1,
                                 y1 + 1);
            changedTotal += tally.changed;
        }
    }
    return changedTotal;
}

SpherePainter::Reach SpherePainter::dirtUnder(const engine::SceneObject& target,
                                              const engine::Vec3& worldPoint,
                                              int minimumAlpha) const {
    Reach reach;
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return reach;
    const auto* filter = target.getComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh)
        return reach;
    const engine::Transform& transform = target.transform();
    const engine::Vec3 scale = glm::abs(transform.lossyScale());
    if (!(std::min({scale.x, scale.y, scale.z}) > 1e-6f))
        return reach;
    for (const PaintTexture* paintTexture : target.getComponents<PaintTexture>()) {
        if (!paintTexture->canReceivePaint())
            continue;
        const std::shared_ptr<engine::Texture> texture = paintTexture->current();
        if (!texture)
            continue;
        const auto map = runtime().system<TexelSurfaceMapCache>().get(
            filter->mesh, texture->width(), texture->height());
        const std::uint8_t* rgba = texture->data().data();
        map->forEachInSphere(transform.inverseTransformPoint(worldPoint), radius, scale,
                             [&](std::uint32_t texel, float) {
                                 ++reach.reached;
                                 if (rgba[static_cast<std::size_t>(texel) * 4 + 3] >= minimumAlpha)
                                     ++reach.dirty;
                             });
        break;
    }
    return reach;
}

}  // namespace paint
