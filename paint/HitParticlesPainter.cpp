/*
 * Each reported collision passes the layer filter, then the pressure reading, the Paintable check
 * and activation, the wetting and at last the skip count, which decides whether the sibling
 * SpherePainter paints. Dirt samples add up over the painting hits until takeDirtSample() collects
 * them.
 */
#include "paint/HitParticlesPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/EnumCodec.h"
#include "engine/render/MeshFilter.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"
#include "paint/SpherePainter.h"
#include "paint/WetMask.h"

namespace paint {

void HitParticlesPainter::describe(engine::ComponentTypeBuilder<HitParticlesPainter>& t) {
    t.require<SpherePainter>()
        .field("layers", &HitParticlesPainter::layers)
        .field("skip", &HitParticlesPainter::skip)
        .field("pressureMode", &HitParticlesPainter::pressureMode)
        .field("pressureMultiplier", &HitParticlesPainter::pressureMultiplier)
        .field("pressureMinDistance", &HitParticlesPainter::pressureMinDistance)
        .field("pressureMaxDistance", &HitParticlesPainter::pressureMaxDistance);
}

float HitParticlesPainter::pressureAt(float distance) const {
    if (pressureMode != PressureMode::Distance || !std::isfinite(distance))
        return 0.0f;
    const float span = pressureMaxDistance - pressureMinDistance;
    // With near 1, far 5 and multiplier 2, a hit at distance 2 gives a share of 0.25 and a
    // pressure of 0.5.
    float share = 0.0f;
    if (span > 0.0f)
        share = std::clamp((distance - pressureMinDistance) / span, 0.0f, 1.0f);
    else
        share = distance >= pressureMinDistance ? 1.0f : 0.0f;
    return pressureMultiplier * share;
}

bool HitParticlesPainter::takeTurn() {
    if (skip <= 0) {
        skippedSinceLastPaint_ = 0;
        return true;
    }
    // With skip 2 the counter climbs 0, 1, 2, 3 over three refused collisions; the fourth finds 3,
    // paints and resets it.
    if (skippedSinceLastPaint_ < skip + 1) {
        ++skippedSinceLastPaint_;
        return false;
    }
    skippedSinceLastPaint_ = 0;
    return true;
}

void HitParticlesPainter::wet(engine::SceneObject& target, const engine::RaycastHit& hit) {
    const auto* painter = getComponent<SpherePainter>();
    const auto* filter = target.getComponent<engine::MeshFilter>();
    if (!painter || !filter || !filter->mesh)
        return;
    // The brush radius is in world units but the wet mask is addressed in UV, so the scale is
    // taken at the triangle that was hit. A result of zero or less gives no usable radius and
    // nothing is wetted.
    const float uvPerMetre = WetMask::uvPerMetre(
        *filter->mesh, target.transform().localToWorldMatrix(), hit.triangleIndex);
    if (uvPerMetre <= 0.0f)
        return;
    // The water runs a little wider than the brush that washes.
    const float radius = painter->radius * 1.3f * uvPerMetre;
    // A washable shows one mask (its first paint texture's), as the renderer draws it.
    if (auto* texture = target.getComponent<PaintTexture>();
        texture && texture->canReceivePaint() && texture->wetMask())
        WetMask::wet(*texture->wetMask(), hit.textureCoord, radius);
}

void HitParticlesPainter::onParticleCollision(const engine::ParticleCollision& collision) {
    if (!collision.hit.collider)
        return;
    engine::SceneObject& target = collision.hit.collider->object();
    if (!layers.contains(target.layer()))
        return;

    // Measured before the Paintable check, so a hit on an accepted layer updates the reading even
    // when the object cannot be painted.
    latestHitPressure_ = pressureAt(glm::distance(transform().position(), collision.hit.point));

    auto* paintable = target.getComponent<Paintable>();
    if (!paintable)
        return;
    // Activation must come before wetting and painting: a paint texture has no paint mask or wet
    // mask until it is activated, so the first hit would otherwise leave no mark.
    if (paintable->activation == Paintable::ActivationMoment::OnFirstUse &&
        !paintable->isActivated())
        paintable->activate();

    // Stays ahead of takeTurn(), which would otherwise keep skipped hits from wetting the surface.
    wet(target, collision.hit);
    if (!takeTurn())
        return;
    if (auto* painter = getComponent<SpherePainter>()) {
        if (sampleDirt) {
            // The dirt under the brush is counted in the paint's own pass.
            SpherePainter::Reach reach;
            painter->paintAt(target, collision.hit.point, reach, sampleMinimumAlpha);
            sampledReached_ += reach.reached;
            sampledDirty_ += reach.dirty;
        } else {
            painter->paintAt(target, collision.hit.point);
        }
    }
}

// Reading also clears the sums, so a second caller would get only what was painted since the
// first.
SpherePainter::Reach HitParticlesPainter::takeDirtSample() {
    const SpherePainter::Reach taken{sampledReached_, sampledDirty_};
    sampledReached_ = 0;
    sampledDirty_ = 0;
    return taken;
}

}  // namespace paint
