#pragma once

#include <string>

#include "app/contentgen/YardWashables.h"
#include "engine/reflect/Json.h"

namespace app::contentgen {

// The yard's materials, all from procedural textures: what each washable looks like clean
// (brick, wood, concrete, painted metal, a coir doormat) and the grime over it, whose colour
// is chosen to stand out against that clean surface so a washed patch is plain to see, and
// the materials of the scenery around them.

// The material of a washable: its clean look as the main texture, tiled to the plane's size,
// and its dirt look as the "_DirtTex" mask, with moss on the plane's lower edge.
engine::Json washableMaterial(const WashableSpec& washable);

// Scenery surfaces. `tiling` is the main texture's repeat count across the UV square (a
// box's faces each take a third of it across and half of it up).
enum class Surface {
    Brick,
    Wood,
    Concrete,
    Asphalt,
    Grass,
    RoofTiles,
    Glass,
    WhitePaint,
    DarkMetal,
    VanPaint,
    MailboxPaint,
    Rubber,
    Leaves,
    Bark,
    GunPlastic,
    Steel,
};
// `texels` is the texture's width and height: small parts need little.
engine::Json sceneryMaterial(Surface surface, double tilingU, double tilingV, int seed,
                             int texels = 128);

}  // namespace app::contentgen
