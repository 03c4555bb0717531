#include "engine/audio/AudioClipCache.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio/AudioClipSynth.h"
#include "engine/services/SharedAssetCache.h"

namespace engine {

namespace {

constexpr std::size_t kMostCachedBytes = 64u << 20;

SharedAssetCache<AudioClip>& cache() {
    static SharedAssetCache<AudioClip> clips{kMostCachedBytes};
    return clips;
}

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
    std::vector<const Json*> stack{&document};
    while (!stack.empty()) {
        const Json* node = stack.back();
        stack.pop_back();
        if (node->is_array()) {
            for (const Json& item : *node)
                stack.push_back(&item);
            continue;
        }
        if (!node->is_object())
            continue;
        for (const auto& [field, value] : node->items())
            stack.push_back(&value);
        const auto synth = node->find("synth");
        if (synth == node->end() || !synth->is_string() ||
            std::find(recipes.begin(), recipes.end(), synth->get_ref<const std::string&>()) ==
                recipes.end())
            continue;
        std::string key = node->dump();
        if (cache().contains(key) || !seen.insert(key).second)
            continue;
        jobs.push_back([description = node, key = std::move(key)] {
            try {
                madeOnce(*description, key);
            } catch (...) {
                // Left to the codec, which synthesises it again and reports the error.
            }
        });
    }
}

}  // namespace engine
