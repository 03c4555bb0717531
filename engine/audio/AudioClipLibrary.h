#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Json.h"

namespace engine {

// The process-wide table of named clips ("UIClick", "GPMusic", ...). Content defines each name
// once at start-up from a recipe (see AudioClipSynth) or hands in a clip made in code; scene
// files then name the clip ("clip": "UIClick") and every field that names it holds the very
// same instance, so "is this source playing that clip" is a pointer comparison.
//
// Defining a name again replaces its clip for later look-ups; holders of the old clip keep
// it. Safe to use from several threads (scene files may be read on a worker).
class AudioClipLibrary {
  public:
    // The clip registered under `name`, or null when there is none.
    static std::shared_ptr<AudioClip> named(std::string_view name);
    static bool has(std::string_view name);
    // Registered names, sorted.
    static std::vector<std::string> names();
    // The name under which exactly this clip is registered; empty when it is not.
    static std::string nameOf(const AudioClip* clip);

    // Makes the clip from its recipe now and registers it under `name` (the clip is named
    // after it unless the recipe gives a "name"). Throws FieldError for a bad recipe and
    // std::invalid_argument for an empty name; nothing is registered then.
    static std::shared_ptr<AudioClip> define(const std::string& name, const Json& recipe);
    // Defines every entry of an object {"UIClick": {"synth": "click"}, ...}, in order. Throws
    // FieldError whose path starts with the entry's name, at the first bad entry (the entries
    // before it stay defined).
    static void defineAll(const Json& table);
    // Registers a clip made in code. Throws std::invalid_argument for an empty name or clip.
    static void add(const std::string& name, std::shared_ptr<AudioClip> clip);
    // Forgets a name; false when it was not registered.
    static bool remove(std::string_view name);
};

}  // namespace engine
