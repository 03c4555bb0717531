/*
 * Copies values of the device's performance profile onto components that sit on the same object.
 * Waking with OnAwake set, or a direct call, leads to Optimize, whose switch on m_PerfromanceType
 * picks one of four private methods. The chosen method finds its component, reads
 * PerformanceSettings::CurrentProfile and writes the matching settings. A missing component is
 * skipped, with a warning in some cases, and never stops the object from waking.
 */
#include "game/performance/PerformanceAdapter.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/services/Log.h"
#include "game/performance/PerformanceSettings.h"
#include "game/performance/ProfiledWashable.h"
#include "paint/HitParticlesPainter.h"
#include "paint/MaterialCloner.h"
#include "paint/PaintTexture.h"

namespace game {

void PerformanceAdapter::describe(engine::ComponentTypeBuilder<PerformanceAdapter>& t) {
    t.field("OnAwake", &PerformanceAdapter::OnAwake)
        .field("m_PerfromanceType", &PerformanceAdapter::m_PerfromanceType)
        .field("SubEmitterIndex", &PerformanceAdapter::SubEmitterIndex)
        .operation("Optimize", &PerformanceAdapter::Optimize);
}

void PerformanceAdapter::onCreate() {
    if (OnAwake)
        Optimize();
}

void PerformanceAdapter::Optimize() {
    switch (m_PerfromanceType) {
        case PerfromanceType::ObjectToBeWashed:
            OptimizeWashable();
            break;
        case PerfromanceType::P3dHitParticle:
            OptimizeHitParticle();
            break;
        case PerfromanceType::CameraFarView:
            OptimizeCamera();
            break;
        case PerfromanceType::SceneLight:
            OptimizeLight();
            break;
    }
}

void PerformanceAdapter::OptimizeWashable() {
    auto* washable = getComponent<ProfiledWashable>();
    if (!washable)
        return;
    const PerformanceData& profile = PerformanceSettings::CurrentProfile();
    // Scales the target in place: 90 with an accuracy of 0.5 becomes 45, while an accuracy of 1
    // leaves it as it is.
    washable->TargetPercentage() *= profile.WashingAccuracy;
    if (paint::PaintTexture* texture = washable->DirtTexture()) {
        // The profile holds the size as floats; the cast drops any fraction, so 256.0 gives 256.
        texture->width = static_cast<int>(profile.P3d_TextureSize.x);
        texture->height = static_cast<int>(profile.P3d_TextureSize.y);
        texture->mipMaps = profile.UseMipMap;
    } else {
        engine::Log::get().warning("PerformanceAdapter on '" + object().name() +
                                   "': the washable has no dirt paint texture to size");
    }
    // Activated after the texture has its size, and also when there is no texture.
    if (paint::MaterialCloner* cloner = washable->DirtCloner())
        cloner->activate();
}

void PerformanceAdapter::OptimizeHitParticle() {
    const PerformanceData& profile = PerformanceSettings::CurrentProfile();
    // A missing painter is only logged, since the sub-emitter below can still be tuned.
    if (auto* painter = getComponent<paint::HitParticlesPainter>()) {
        painter->skip = profile.ParticleSkip;
    } else {
        engine::Log::get().warning("PerformanceAdapter on '" + object().name() +
                                   "': no HitParticlesPainter to tune");
    }
    auto* particles = getComponent<engine::ParticleSystem>();
    if (!particles) {
        engine::Log::get().warning("PerformanceAdapter on '" + object().name() +
                                   "': no ParticleSystem to tune");
        return;
    }
    // Valid indexes run from 0 to size - 1: with one sub-emitter 0 passes and 1 is refused, and an
    // empty list refuses 0 too. The negative test comes first because the cast would turn -1 into
    // a huge number.
    if (SubEmitterIndex < 0 ||
        static_cast<std::size_t>(SubEmitterIndex) >= particles->subEmitters.size()) {
        engine::Log::get().warning("PerformanceAdapter on '" + object().name() +
                                   "': the particle system has no sub-emitter " +
                                   std::to_string(SubEmitterIndex));
        return;
    }
    particles->subEmitters[static_cast<std::size_t>(SubEmitterIndex)].emitProbability =
        profile.ParticleSubEmitterPropability;
}

void PerformanceAdapter::OptimizeCamera() {
    auto* camera = getComponent<engine::Camera>();
    if (!camera) {
        engine::Log::get().warning("PerformanceAdapter on '" + object().name() +
                                   "': no Camera to tune");
        return;
    }
    camera->farClipPlane = PerformanceSettings::CurrentProfile().CamFarClipPlane;
}

void PerformanceAdapter::OptimizeLight() {
    auto* light = getComponent<engine::Light>();
    if (!light)
        return;
    const engine::LightRenderMode mode = PerformanceSettings::CurrentProfile().LightMode;
    light->renderMode = mode;
    // Lights not forced to per-pixel get a fixed intensity in place of the scene's own; a
    // ForcePixel profile keeps the scene's value.
    if (mode != engine::LightRenderMode::ForcePixel)
        light->intensity = kVertexLightIntensity;
}

}  // namespace game
