/*
 * Keeps synthesised clips in one process-wide cache keyed by the text of their description. Direct
 * requests and the prefetch jobs both go through madeOnce(), so a clip made early by a job is
 * found later under the same key. Cached clips stay const and internal, and callers receive a
 * sameSound() clip instead.
 */
#include "engine/audio/AudioClipCache.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio/AudioClipSynth.h"
#include "engine/reflect/JsonObjects.h"
#include "engine/services/SharedAssetCache.h"

namespace engine {

namespace {

constexpr std::size_t kMostCachedBytes = 64u << 20;

SharedAssetCache<AudioClip>& cache() {
    static SharedAssetCache<AudioClip> clips{kMostCachedBytes};
    return clips;
}

// `key` must be description.dump(), as both callers pass it. An entry is weighed by its sample
// bytes: a minute of mono at 48000 Hz counts as 60 * 48000 * 4 = 11,520,000.
std::shared_ptr<const AudioClip> madeOnce(const Json& description, const std::string& key) {
    return cache().getOrMake(
        key,
        [&]() -> std::shared_ptr<const AudioClip> {
            return AudioClipSynth::fromDescription(description);
        },
        [](const AudioClip& clip) { return clip.samples().size() * sizeof(float); });
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipCache::fromDescription(const Json& description) {
    return madeOnce(description, description.dump())->sameSound();
}

void AudioClipCache::prefetchJobs(const Json& document, std::vector<std::function<void()>>& jobs) {
    const std::vector<std::string> recipes = AudioClipSynth::recipeNames();
    std::set<std::string, std::less<>> seen;
    forEachJsonObject(document, [&](const Json& description) {
        const Json* node = &description;
        const auto synth = node->find("synth");
        if (synth == node->end() || !synth->is_string() ||
            std::find(recipes.begin(), recipes.end(), synth->get_ref<const std::string&>()) ==
                recipes.end())
            return;
        std::string key = node->dump();
        // Skips clips already kept and repeats within this document, so ten equal descriptions
        // queue one job.
        if (cache().contains(key) || !seen.insert(key).second)
            return;
        jobs.push_back([node, key = std::move(key)] {
            try {
                madeOnce(*node, key);
            } catch (...) {
                // Left to the codec, which synthesises it again and reports the error.
            }
        });
    });
}

}  // namespace engine
