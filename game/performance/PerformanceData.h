#pragma once

#include "engine/math/Math.h"
#include "engine/render/Light.h"

namespace game {

// One device-class performance profile: what the game runs at and how much it spends.
class PerformanceData {
  public:
    // Frame-rate target; -1 leaves the engine's default.
    int TargetFPS = -1;
    // Index of the engine's graphics quality level.
    int QualityIndex = 0;
    // Far clipping distance of cameras with a CameraFarView adapter.
    float CamFarClipPlane = 50.0f;
    // Factor applied to each washable's TargetWashPercentage, within [0, 1].
    float WashingAccuracy = 1.0f;
    // Skip count given to the spray's hit-particles painter.
    int ParticleSkip = 2;
    // Emit probability given to a particle system's sub-emitter.
    float ParticleSubEmitterPropability = 0.0f;
    // Dirt textures get mip maps.
    bool UseMipMap = false;
    // The mediation ad network may be used.
    bool ShowMaxAds = false;
    // Size of each washable's dirt texture in texels (width, height).
    engine::Vec2 P3d_TextureSize{256.0f, 256.0f};
    // Render mode for lights with a SceneLight adapter.
    engine::LightRenderMode LightMode = engine::LightRenderMode::ForceVertex;

    PerformanceData() = default;
    // A profile as the table gives it; WashingAccuracy is clamped to [0, 1] (a value that is
    // not a number counts as 1).
    PerformanceData(int targetFPS, int qualityIndex, float camFarClipPlane, float washingAccuracy,
                    int particleSkip, float particleSubEmitterPropability, bool useMipMap,
                    engine::Vec2 textureSize, engine::LightRenderMode lightMode, bool showMaxAds);
};

}  // namespace game
