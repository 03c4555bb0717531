/*
 * Makes AudioSource known to the component registry and hands it the clip cache's prefetch jobs
 * under a label.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>();
    registry.addPrefetcher("audio clips", &AudioClipCache::prefetchJobs);
}

}  // namespace engine
