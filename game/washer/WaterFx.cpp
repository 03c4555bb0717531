#include "game/washer/WaterFx.h"

void WaterFx::Play() const {
    if (engine::ParticleSystem* fx = FX.get())
        fx->play(false);
}

void WaterFx::Stop() const {
    if (engine::ParticleSystem* fx = FX.get())
        fx->stop(false, StopBehavior);
}
