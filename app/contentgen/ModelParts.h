#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "engine/reflect/Json.h"

namespace app::contentgen {

// The pieces the yard's procedural models are made of: mesh descriptions of the engine's
// primitives (see engine/render/MeshCodec.h), placed as parts of one composite mesh, so a
// model of many pieces in one material is one mesh and one draw.

// Points, sizes and turns are three numbers.
using Triple = std::array<double, 3>;

engine::Json roundedBox(const Triple& size, double radius, int segments = 4);
engine::Json cylinder(double radius, double height, int segments);
engine::Json sphere(double radius, int segments, int rings);

// `mesh` as a part of a composite, placed by position, rotation (Euler degrees) and scale.
engine::Json placed(engine::Json mesh, const Triple& at, const Triple& rotation = {0, 0, 0},
                    const Triple& scale = {1, 1, 1});
engine::Json triple(const Triple& values);
// One mesh from parts; their UVs overlap (scenery only: never a washable's mesh).
engine::Json composite(engine::Json parts);

// A soft shadow on the ground under a prop, where it meets the ground: a rounded patch of
// the given size along X and Z that darkens what lies under it most in its middle, fading out
// to its edges. Drawn blended over the ground; it has no collider. `roundness` 1 is an
// ellipse, 0.3 a rounded rectangle.
engine::Json contactShadow(const std::string& id, const Triple& at, double sizeX, double sizeZ,
                           double yaw = 0, double roundness = 1.0, double darkness = 0.45);

}  // namespace app::contentgen

namespace app::contentgen {

// Scenery the player walks against: `mesh` to look at, and a box collider of `colliderSize`
// centred on the object, with its physical material (footsteps, the water's sound), on
// "Default".
engine::Json solidModel(const std::string& id, const std::string& name,
                        std::initializer_list<double> at,
                        std::initializer_list<double> colliderSize, engine::Json mesh,
                        engine::Json surface, const char* physicMaterial);

}  // namespace app::contentgen
