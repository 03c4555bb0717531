/*
 * Binds a light's settings to their field names, "type" standing for lightType; no lighting is
 * worked out here.
 */
#include "engine/render/Light.h"

#include "engine/reflect/FieldList.h"

namespace engine {

void Light::describe(ComponentTypeBuilder<Light>& t) {
    t.field("type", &Light::lightType)
        .field("renderMode", &Light::renderMode)
        .field("intensity", &Light::intensity)
        .field("color", &Light::color)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
