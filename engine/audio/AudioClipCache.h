#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Json.h"

namespace engine {

// The clips that content files describe in place ({"synth": "splash", "seed": 3, ...}),
// synthesised once per process. The key is the whole description, so two descriptions share
// a sound only when every field is the same. Every caller still gets a clip of its own
// (AudioClip::sameSound: the samples are shared, the pointer is not), so "is this source
// playing that clip" answers as it did when each field synthesised its own. Up to 64 MB of
// samples are kept. Safe to use from several threads; two asking for the same description
// at once share one synthesis.
class AudioClipCache {
  public:
    // What AudioClipSynth::fromDescription(description) makes, synthesised the first time
    // only. Throws what it throws; failures are not kept.
    static std::shared_ptr<AudioClip> fromDescription(const Json& description);
    // The scene loader's prefetcher: adds to `jobs` one job for every clip description in
    // `document` (an object with a "synth" naming a known recipe) that is not kept yet; each
    // job synthesises and keeps its clip as fromDescription() would, and keeps failures to
    // itself. The jobs point into `document`, which must outlive them.
    static void prefetchJobs(const Json& document, std::vector<std::function<void()>>& jobs);
};

}  // namespace engine
