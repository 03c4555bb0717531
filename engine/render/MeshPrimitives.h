#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPart.h"

namespace engine {

// Builds the simple shapes content is made of. Every shape is centred on the origin, has
// outward normals and front faces outside (see Mesh), and gives each surface its own region
// of the UV square so that each texel maps to one point of the surface: painting relies on it.
// Textures read the right way round seen from outside (+Y up, +X to the right when looking
// along +Z). Sizes are taken as absolute values; counts are clamped to the ranges below.
class MeshPrimitives {
  public:
    // The gap left around each surface's region of the UV square.
    static constexpr float kUvGutter = 0.01f;
    static constexpr int kMinSegments = 3;
    static constexpr int kMinRings = 2;
    static constexpr int kMaxCount = 512;  // segments, rings and subdivisions

    // A box. Each face has its own four vertices and its own cell of a 3 x 2 grid over the
    // UV square, bottom row first: +X, -X, +Y, then -Y, +Z, -Z.
    static Mesh box(Vec3 size = Vec3{1.0f});
    // A box whose edges and corners are rounded with `radius` (at most half the shortest
    // side), each quarter-round in `segments` steps (an odd count is taken as the next even
    // one). Normals are smooth across the rounding; the faces keep the box's UV cells, each
    // face's rounded border included, so it is closed and every texel lies on it once.
    static Mesh roundedBox(Vec3 size = Vec3{1.0f}, float radius = 0.1f, int segments = 4);
    // A rectangle in the XZ plane facing +Y, size.x along X and size.y along Z, made of
    // subdivisions x subdivisions quads; u runs along +X and v along +Z over the whole square.
    static Mesh plane(Vec2 size = Vec2{1.0f}, int subdivisions = 1);
    // An upright cylinder around the Y axis with both caps. The side takes the lower half of
    // the UV square (u around, starting at -Z, v up), the top cap the upper left quarter and
    // the bottom cap the upper right quarter.
    static Mesh cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A UV sphere: segments around Y, rings from pole to pole; u around (starting at -Z), v
    // from the bottom pole (0) to the top pole (1).
    static Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 16);

    // One mesh from several, each placed by its part's transform (a part with a mirroring
    // scale keeps its front faces outside). With packUVs, each part's UVs are moved into a
    // region of the UV square of its own, sized by the part's surface area; otherwise the
    // parts keep their UVs, which then overlap. A part whose own UVs overlap (or lie outside
    // the square) keeps that inside its region. Parts without a mesh are skipped.
    static Mesh merge(const std::vector<MeshPart>& parts, bool packUVs = false);
};

}  // namespace engine
