/*
 * Converts clip fields to and from JSON. Reading takes null, a library name or an inline
 * description, and the last goes through the clip cache. Writing tries the forms from most to
 * least faithful: library name, stored description, then a plain summary.
 */
#include "engine/audio/AudioClipCodec.h"

#include <exception>
#include <string>

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/reflect/FieldError.h"

namespace engine {

void FieldCodec<std::shared_ptr<AudioClip>>::decode(const Json& in, std::shared_ptr<AudioClip>& out,
                                                    DecodeContext& ctx) {
    if (in.is_null()) {
        out = nullptr;
        return;
    }
    if (in.is_string()) {
        const std::string& name = in.get_ref<const std::string&>();
        std::shared_ptr<AudioClip> clip = AudioClipLibrary::named(name);
        if (!clip) {
            std::string known;
            for (const std::string& n : AudioClipLibrary::names())
                known += (known.empty() ? "" : ", ") + n;
            ctx.fail("no audio clip is named \"" + name +
                     "\" (defined: " + (known.empty() ? "none" : known) + ")");
        }
        out = std::move(clip);
        return;
    }
    if (!in.is_object())
        ctx.failExpected("an audio clip: null, a clip name or {\"synth\": recipe, ...}", in);
    // Whatever the synthesis throws is reported through the context, which has to happen inside
    // the handler while the exception is still current.
    try {
        out = AudioClipCache::fromDescription(in);
    } catch (...) {
        ctx.failFromCurrentException();
    }
}

Json FieldCodec<std::shared_ptr<AudioClip>>::encode(const std::shared_ptr<AudioClip>& value) {
    if (!value)
        return nullptr;
    // The name comes before the description because a library clip carries its recipe too. Writing
    // the recipe would give each field a clip of its own on the next load and break the pointer
    // comparison.
    if (std::string name = AudioClipLibrary::nameOf(value.get()); !name.empty())
        return name;
    if (!value->description().empty()) {
        // Parsed with exceptions off: bad text yields a discarded value and falls through to the
        // summary.
        Json parsed = Json::parse(value->description(), nullptr, false);
        if (!parsed.is_discarded())
            return parsed;
    }
    return Json{{"name", value->name()},
                {"seconds", value->length()},
                {"sampleRate", value->sampleRate()},
                {"channels", value->channels()}};
}

}  // namespace engine
