/*
 * Fills the engine's texture generator registry with the yard's surfaces, one name and one
 * function each.
 */
#include "app/textures/YardTextures.h"

#include "app/textures/BrickTexture.h"
#include "app/textures/ConcreteTexture.h"
#include "app/textures/GlassTexture.h"
#include "app/textures/GrassTexture.h"
#include "app/textures/GrimeTexture.h"
#include "app/textures/PaintedMetalTexture.h"
#include "app/textures/PlanksTexture.h"
#include "app/textures/RoofTilesTexture.h"
#include "engine/render/TextureGenerators.h"

namespace app::textures {

void registerYardTextures() {
    using engine::TextureGenerators;
    // The functions are passed, not called, so registering generates no texture.
    TextureGenerators::add("brick", BrickTexture::generate);
    TextureGenerators::add("planks", PlanksTexture::generate);
    TextureGenerators::add("concrete", ConcreteTexture::generate);
    // The string is what scenes ask for and need not match the class: "paint" is
    // PaintedMetalTexture, "tiles" below is RoofTilesTexture.
    TextureGenerators::add("paint", PaintedMetalTexture::generate);
    TextureGenerators::add("glass", GlassTexture::generate);
    TextureGenerators::add("grass", GrassTexture::generate);
    TextureGenerators::add("tiles", RoofTilesTexture::generate);
    TextureGenerators::add("grime", GrimeTexture::generate);
}

}  // namespace app::textures
