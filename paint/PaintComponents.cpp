/*
 * Registers the paint component classes with the given registry; a new paint component needs its
 * own add line here before scene files can name it.
 */
#include "paint/PaintComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "paint/HitParticlesPainter.h"
#include "paint/MaterialCloner.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"
#include "paint/SpherePainter.h"

namespace paint {

void registerPaintComponents(engine::ComponentRegistry& registry) {
    registry.add<PaintTexture>();
    registry.add<Paintable>();
    registry.add<MaterialCloner>();
    registry.add<SpherePainter>();
    registry.add<HitParticlesPainter>();
}

}  // namespace paint
