/*
 * Adds the four render component types to the given registry, along with a prefetcher under the
 * key "textures" that points at TextureGenerators::prefetchJobs.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureGenerators.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshFilter>();
    registry.add<MeshRenderer>();
    registry.add<Camera>();
    registry.add<Light>();
    registry.addPrefetcher("textures", &TextureGenerators::prefetchJobs);
}

}  // namespace engine
