/*
 * Describes the cone's settings and draws a start offset and direction from it. An enabled shape
 * uses two random numbers per sample, a disabled one none.
 */
#include "engine/particles/ParticleShapeModule.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleRandom.h"

namespace engine {

void ParticleShapeModule::describeFields(FieldList<ParticleShapeModule>& fields) {
    fields.field("enabled", &ParticleShapeModule::enabled)
        .field("angle", &ParticleShapeModule::angle)
        .field("radius", &ParticleShapeModule::radius);
}

ParticleShapeModule::Sample ParticleShapeModule::sample(ParticleRandom& random) const {
    Sample out;
    if (!enabled)
        return out;
    // Uniform over the disc: the square root spreads the radial position by area.
    const float r = std::sqrt(random.value());
    // Offset and direction share this turn, so a particle leans away from the centre on its own
    // side.
    const float turn = random.value() * glm::two_pi<float>();
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const float discRadius = std::max(radius, 0.0f);
    out.offset = Vec3{discRadius * r * c, discRadius * r * s, 0.0f};
    // Scaled by r, not discRadius, so a zero radius still sprays the full cone: r = 0.5 with angle
    // 25 leans 12.5 degrees.
    const float lean = glm::radians(std::clamp(angle, 0.0f, 90.0f)) * r;
    out.direction = Vec3{std::sin(lean) * c, std::sin(lean) * s, std::cos(lean)};
    return out;
}

}  // namespace engine
