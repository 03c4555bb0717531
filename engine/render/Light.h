#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

// The numbers are the ones scene files may use in place of the names.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };
// Whether a light is worked out per pixel, per vertex, or as the renderer sees fit.
enum class LightRenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };

// A light source at the object's transform. Directional lights shine along the object's +Z
// from infinitely far; point lights reach `range` metres around; spot lights shine along +Z in
// a cone `spotAngle` degrees wide, up to `range`.
class Light : public Component {
    KORVANE_COMPONENT(Light)

    static void describe(ComponentTypeBuilder<Light>& t);

    // Named "type" in scene files (type() is the component class).
    LightType lightType = LightType::Point;
    LightRenderMode renderMode = LightRenderMode::Auto;
    float intensity = 1.0f;
    Color color = Color::white();
    float range = 10.0f;
    float spotAngle = 30.0f;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::LightType> {
    static constexpr std::array<std::pair<engine::LightType, std::string_view>, 3> values{{
        {engine::LightType::Spot, "Spot"},
        {engine::LightType::Directional, "Directional"},
        {engine::LightType::Point, "Point"},
    }};
};

template <>
struct engine::EnumNames<engine::LightRenderMode> {
    static constexpr std::array<std::pair<engine::LightRenderMode, std::string_view>, 3> values{{
        {engine::LightRenderMode::Auto, "Auto"},
        {engine::LightRenderMode::ForcePixel, "ForcePixel"},
        {engine::LightRenderMode::ForceVertex, "ForceVertex"},
    }};
};
