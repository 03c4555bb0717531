#include "paint/SpherePainter.h"

#include <algorithm>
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

std::uint8_t SpherePainter::paintedAlpha(std::uint8_t alpha, float amount, PaintMode mode) {
    const float a = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
    const float value = static_cast<float>(alpha);
    const float result =
        mode == PaintMode::Restore ? value + (255.0f - value) * a : value * (1.0f - a);
    return static_cast<std::uint8_t>(std::clamp(std::lround(result), 0L, 255L));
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

        std::vector<std::uint8_t>& rgba = texture->data();
        int changed = 0;
        bool applied = false;  // paint reached at least one texel, changed or not
        int x0 = std::numeric_limits<int>::max();
        int y0 = std::numeric_limits<int>::max();
        int x1 = -1;
        int y1 = -1;
        auto apply = [&](std::uint32_t texel, float distance) {
            const float strength = strengthAt(distance, radius, hardness);
            if (strength <= 0.0f)
                return;
            applied = true;
            std::uint8_t& alpha = rgba[static_cast<std::size_t>(texel) * 4 + 3];
            const std::uint8_t next = paintedAlpha(alpha, amount * strength, mode);
            if (next == alpha)
                return;
            alpha = next;
            ++changed;
            const int x = static_cast<int>(texel % static_cast<std::uint32_t>(width));
            const int y = static_cast<int>(texel / static_cast<std::uint32_t>(width));
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        };

        if (!map->hasSharedTexels()) {
            map->forEachInSphere(centre, radius, scale, apply);
        } else {
            // A texel that shows in several places is painted once, with its nearest point.
            scratch_.clear();
            map->forEachInSphere(centre, radius, scale, [this](std::uint32_t texel, float d) {
                scratch_.push_back(Hit{texel, d});
            });
            std::sort(scratch_.begin(), scratch_.end(), [](const Hit& a, const Hit& b) {
                return a.texel != b.texel ? a.texel < b.texel : a.distance < b.distance;
            });
            for (std::size_t i = 0; i < scratch_.size(); ++i) {
                if (i > 0 && scratch_[i].texel == scratch_[i - 1].texel)
                    continue;
                apply(scratch_[i].texel, scratch_[i].distance);
            }
        }

        // The texture counts as painted whenever paint reached it, even where it left every
        // texel as it was (spray on a spot already washed); only the changed area is marked
        // for the readers' re-shrinking.
        if (applied)
            paintTexture->markModified();
        if (changed > 0) {
            texture->markChanged(x0, y0, x1 + 1, y1 + 1);
            changedTotal += changed;
        }
    }
    return changedTotal;
}

}  // namespace paint
