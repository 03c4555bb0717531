#pragma once
// Meshes in content files: null, or one of
//
//   {"primitive": "box", "size": [x, y, z]}                          size [1, 1, 1]
//   {"primitive": "roundedBox", "size": [x, y, z], "radius": r, "segments": n}
//                                                                   [1, 1, 1], 0.1, 4
//   {"primitive": "plane", "size": [x, z], "subdivisions": n}         [1, 1], 1
//   {"primitive": "cylinder", "radius": r, "height": h, "segments": n}  0.5, 2, 24
//   {"primitive": "sphere", "radius": r, "segments": n, "rings": m}     0.5, 24, 16
//   {"obj": "meshes/name.obj"}       a file in the content folder of the decode context
//                                    (ContentDecodeContext), read once and shared
//   {"composite": [part, ...], "packUVs": true}
//
// where each composite part is any of these descriptions plus its own "position", "rotation"
// (Euler degrees or {"quat": [...]}) and "scale" ([x, y, z] or one number), and packUVs gives
// every part its own region of the UV square (default false). Any description may carry a
// "name". Sizes must be positive. Written back as the description the mesh was made from,
// or as a summary {"name", "vertices", "triangles"} for a mesh built in code.

#include <memory>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"
#include "engine/render/Mesh.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<const Mesh>> {
    // Composites may nest this deep.
    static constexpr int kMaxNesting = 8;

    static void decode(const Json& in, std::shared_ptr<const Mesh>& out, DecodeContext& ctx);
    static Json encode(const std::shared_ptr<const Mesh>& value);
};

}  // namespace engine
