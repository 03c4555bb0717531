#include "engine/render/textures/BuiltInTextures.h"

#include "engine/render/textures/BrickTexture.h"
#include "engine/render/textures/ConcreteTexture.h"
#include "engine/render/textures/GlassTexture.h"
#include "engine/render/textures/GrassTexture.h"
#include "engine/render/textures/GrimeTexture.h"
#include "engine/render/textures/PaintedMetalTexture.h"
#include "engine/render/textures/PlanksTexture.h"
#include "engine/render/textures/RoofTilesTexture.h"
#include "engine/render/textures/RoundedTexture.h"

namespace engine::textures {

std::vector<std::pair<std::string, TextureGenerator>> builtInTextures() {
    return {
        {"rounded", RoundedTexture::generate},    {"brick", BrickTexture::generate},
        {"planks", PlanksTexture::generate},      {"concrete", ConcreteTexture::generate},
        {"paint", PaintedMetalTexture::generate}, {"glass", GlassTexture::generate},
        {"grass", GrassTexture::generate},        {"tiles", RoofTilesTexture::generate},
        {"grime", GrimeTexture::generate},
    };
}

}  // namespace engine::textures
