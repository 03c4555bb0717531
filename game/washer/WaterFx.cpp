/*
 * Starts and stops one particle emitter; the false arguments leave its child systems out.
 */
#include "game/washer/WaterFx.h"

namespace game {

void WaterFx::Play() const {
    if (engine::ParticleSystem* fx = FX.get())
        fx->play(false);
}

void WaterFx::Stop() const {
    if (engine::ParticleSystem* fx = FX.get())
        fx->stop(false, StopBehavior);
}

}  // namespace game
