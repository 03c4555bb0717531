/*
 * Builds one profile from the values of a table row, storing them as given except for the washing
 * accuracy, which is forced into [0, 1].
 */
#include "game/performance/PerformanceData.h"

#include <algorithm>
#include <cmath>

namespace game {

PerformanceData::PerformanceData(int targetFPS, int qualityIndex, float camFarClipPlane,
                                 float washingAccuracy, int particleSkip,
                                 float particleSubEmitterPropability, bool useMipMap,
                                 engine::Vec2 textureSize, engine::LightRenderMode lightMode,
                                 bool showMaxAds)
    : TargetFPS(targetFPS),
      QualityIndex(qualityIndex),
      CamFarClipPlane(camFarClipPlane),
      WashingAccuracy(std::isnan(washingAccuracy) ? 1.0f : std::clamp(washingAccuracy, 0.0f, 1.0f)),
      ParticleSkip(particleSkip),
      ParticleSubEmitterPropability(particleSubEmitterPropability),
      UseMipMap(useMipMap),
      ShowMaxAds(showMaxAds),
      P3d_TextureSize(textureSize),
      LightMode(lightMode) {}

}  // namespace game
