#pragma once

#include <initializer_list>
#include <string>

#include "engine/reflect/Json.h"

namespace app::contentgen {

// The small pieces every part of the generated gameplay scene is written with.

// Numbers as written: three decimals are plenty for metres and degrees; whole numbers are
// written without a fraction.
engine::Json number(double v);
engine::Json vec(std::initializer_list<double> values);
engine::Json vec3(const float v[3]);
// A colour's channels to three decimals, always written as fractions.
engine::Json rgb(std::initializer_list<double> values);

engine::Json object(const std::string& id, const std::string& name);
engine::Json component(const std::string& className, const std::string& id = {});

// Primitive meshes and a plain material.
engine::Json box(std::initializer_list<double> size);
engine::Json plane(double width, double length);
engine::Json material(std::initializer_list<double> color);
// An ease-in-out curve from `from` at 0 to `to` at 1.
engine::Json curve(double from, double to);

// Scenery only to look at: no collider, so it stops neither the player, the aim nor the
// water (it sits on or beyond something solid).
engine::Json decoration(const std::string& id, const std::string& name,
                        std::initializer_list<double> at, std::initializer_list<double> rotation,
                        engine::Json mesh, engine::Json surface);

}  // namespace app::contentgen
