#pragma once

#include "engine/core/Component.h"

namespace paint {
class HitParticlesPainter;
class SpherePainter;
}  // namespace paint

namespace game {

// Makes the spray erase dirt as strongly as the pressure of its latest particle hit: after
// every frame the sphere painter's opacity follows the hit painter's latest hit pressure.
// With shouldFade cleared it switches itself off at start and never touches the opacity.
class Paint3D_HitParticleFade : public engine::Component {
    KORVANE_COMPONENT(Paint3D_HitParticleFade)

    engine::Ref<paint::HitParticlesPainter> p3DHit;
    engine::Ref<paint::SpherePainter> paintSphere;
    bool shouldFade = true;
    float hitPressure = 0.0f;

    static void describe(engine::ComponentTypeBuilder<Paint3D_HitParticleFade>& t);

  protected:
    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace game
