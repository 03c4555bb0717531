/*
 * Holds the named clips in one mutex-guarded map that lives for the whole run. Each look-up or
 * change takes the lock for itself, while synthesis in define() runs before it is taken.
 * defineAll() feeds define(), which publishes through add(), so both ways of registering share the
 * same checks and replacement rule.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/audio/AudioClipSynth.h"
#include "engine/reflect/FieldError.h"

namespace engine {

namespace {

struct Table {
    std::mutex mutex;
    // The transparent comparator lets find() take a string_view without building a std::string.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

// Kept for the whole run: a name looked up again later must give the same instance.
Table& table() {
    static Table t;
    return t;
}

// Returns a recipe that is not an object unchanged, so that the synthesiser reports it, and keeps
// a "name" the recipe gives itself.
Json withDefaultName(const Json& recipe, const std::string& name) {
    if (!recipe.is_object() || recipe.contains("name"))
        return recipe;
    Json named = recipe;
    named["name"] = name;
    return named;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipLibrary::named(std::string_view name) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    const auto it = t.clips.find(name);
    // The returned pointer is copied under the lock, so the caller's clip survives a remove() or
    // redefinition on another thread.
    return it == t.clips.end() ? nullptr : it->second;
}

bool AudioClipLibrary::has(std::string_view name) {
    return named(name) != nullptr;
}

std::vector<std::string> AudioClipLibrary::names() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> result;
    for (const auto& [name, clip] : t.clips)
        result.push_back(name);
    return result;
}

// Compares addresses in a linear scan. A clip registered under two names answers with the one that
// sorts first.
std::string AudioClipLibrary::nameOf(const AudioClip* clip) {
    if (!clip)
        return {};
    Table& t = table();
    std::lock_guard lock(t.mutex);
    for (const auto& [name, registered] : t.clips) {
        if (registered.get() == clip)
            return name;
    }
    return {};
}

std::shared_ptr<AudioClip> AudioClipLibrary::define(const std::string& name, const Json& recipe) {
    if (name.empty())
        throw std::invalid_argument("an audio clip needs a name to be defined");
    // Made outside the lock: a long music bed must not hold up look-ups.
    std::shared_ptr<AudioClip> clip =
        AudioClipSynth::fromDescription(withDefaultName(recipe, name));
    // Written back as the recipe the author wrote, without the name filled in here.
    clip->setDescription(recipe.dump());
    // Published last: once in the table the clip can be read by other threads, so its description
    // must be set before this.
    add(name, clip);
    return clip;
}

void AudioClipLibrary::defineAll(const Json& entries) {
    if (!entries.is_object())
        throw FieldError("", "expected an object of clip recipes by name");
    for (const auto& [name, recipe] : entries.items()) {
        try {
            define(name, recipe);
        } catch (const FieldError& e) {
            // Puts the entry's name in front of the path: an error at "seconds" in "UIClick"
            // becomes "UIClick.seconds", and one with no path becomes "UIClick".
            throw FieldError(e.path().empty() ? name : name + "." + e.path(), e.detail());
        } catch (const std::invalid_argument& e) {
            // Reached for an empty entry name, for instance, which define() refuses with
            // std::invalid_argument.
            throw FieldError(name, e.what());
        }
    }
}

void AudioClipLibrary::add(const std::string& name, std::shared_ptr<AudioClip> clip) {
    if (name.empty())
        throw std::invalid_argument("an audio clip needs a name to be registered");
    if (!clip)
        throw std::invalid_argument("no clip given for the name '" + name + "'");
    Table& t = table();
    std::lock_guard lock(t.mutex);
    t.clips[name] = std::move(clip);
}

bool AudioClipLibrary::remove(std::string_view name) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    const auto it = t.clips.find(name);
    if (it == t.clips.end())
        return false;
    t.clips.erase(it);
    return true;
}

}  // namespace engine
