/*
 * Feeds one painter's hit pressure to the other as opacity, looking both up once at start on its
 * own object.
 */
#include "game/washing/Paint3D_HitParticleFade.h"

#include "paint/HitParticlesPainter.h"
#include "paint/SpherePainter.h"

namespace game {

void Paint3D_HitParticleFade::describe(engine::ComponentTypeBuilder<Paint3D_HitParticleFade>& t) {
    t.field("shouldFade", &Paint3D_HitParticleFade::shouldFade);
}

void Paint3D_HitParticleFade::onStart() {
    setEnabled(shouldFade);
    if (!shouldFade)
        return;
    p3DHit = engine::refTo(getComponent<paint::HitParticlesPainter>());
    paintSphere = engine::refTo(getComponent<paint::SpherePainter>());
}

void Paint3D_HitParticleFade::onLateUpdate() {
    paint::HitParticlesPainter* hit = p3DHit.get();
    paint::SpherePainter* sphere = paintSphere.get();
    // If either painter is missing, the opacity keeps its last value.
    if (!hit || !sphere)
        return;
    // The pressure is passed on as it is, without clamping.
    hitPressure = hit->latestHitPressure();
    sphere->opacity = hitPressure;
}

}  // namespace game
