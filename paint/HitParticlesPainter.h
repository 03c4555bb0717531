#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/particles/ParticleCollisionReceiver.h"
#include "engine/physics/CollisionQuery.h"
#include "engine/reflect/EnumNames.h"
#include "paint/SpherePainter.h"

namespace paint {

// How the hit painter rates the pressure of a hit.
//   Constant  no pressure reading (latestHitPressure() stays 0)
//   Distance  grows with the distance from the emitter, between the near and far distances
enum class PressureMode { Constant, Distance };

}  // namespace paint

template <>
struct engine::EnumNames<paint::PressureMode> {
    static constexpr std::array<std::pair<paint::PressureMode, std::string_view>, 2> values{{
        {paint::PressureMode::Constant, "Constant"},
        {paint::PressureMode::Distance, "Distance"},
    }};
};

namespace paint {

// Turns the collisions of the particle system on its object into paint: sits on the emitter
// next to a SpherePainter (added when missing) and paints at the hit point of the collisions
// that count.
//
// A collision counts when the hit collider's object is on a layer in `layers` and has a
// Paintable. For each one, in order:
//   1. the pressure of the hit is measured (see latestHitPressure);
//   2. a Paintable that activates on first use and has not yet is activated;
//   3. the skip count decides whether this one paints: with skip 0 every collision paints;
//      with skip N >= 1 the painter lets N + 1 collisions pass before each one that paints
//      (skip 1: collisions 3, 6, 9, ... paint). The count runs per painter, across targets;
//   4. the sibling SpherePainter paints at the hit point into the collider's object.
// The particle system reports collisions to its object's receivers whether or not they are
// enabled, and this painter works on every report it gets.
class HitParticlesPainter : public engine::Component, public engine::ParticleCollisionReceiver {
    KORVANE_COMPONENT(HitParticlesPainter)

    engine::LayerMask layers{engine::CollisionQuery::kAllLayers};
    int skip = 0;  // negative counts as 0
    PressureMode pressureMode = PressureMode::Constant;
    float pressureMultiplier = 1.0f;
    float pressureMinDistance = 0.0f;  // metres: pressure 0 at or below
    float pressureMaxDistance = 1.0f;  // metres: full pressure at or beyond

    static void describe(engine::ComponentTypeBuilder<HitParticlesPainter>& t);

    void onParticleCollision(const engine::ParticleCollision& collision) override;

    // While set, every painting hit first measures the dirt under it (SpherePainter::
    // dirtUnder, dirt being alpha of at least sampleMinimumAlpha), summed until taken.
    bool sampleDirt = false;
    int sampleMinimumAlpha = 128;
    // The texels reached and the dirty ones among them since the last take; then zero.
    SpherePainter::Reach takeDirtSample();

    // The pressure of the latest counted hit: in Distance mode multiplier × clamp((d − near) /
    // (far − near), 0, 1), d being the distance from this object to the hit point (with far
    // at or below near it is a step: multiplier from near on); 0 in any other mode.
    float latestHitPressure() const { return latestHitPressure_; }
    // The pressure rating of a hit at this distance, as above.
    float pressureAt(float distance) const;

  private:
    // Wets the wet masks of the target's paint textures around the hit (every counted hit,
    // whether or not it paints: the water lands either way).
    void wet(engine::SceneObject& target, const engine::RaycastHit& hit);
    // Steps the skip count for one counted collision; true when this one paints.
    bool takeTurn();

    float latestHitPressure_ = 0.0f;
    int sampledReached_ = 0;
    int sampledDirty_ = 0;
    int skippedSinceLastPaint_ = 0;
};

}  // namespace paint
