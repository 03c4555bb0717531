#pragma once
// Clips in content files, three ways:
//
//   "clip": null                                       no clip
//   "clip": "UIClick"                                  the library's clip of that name
//   "clip": {"synth": "hiss", "seconds": 1.5, "seed": 3}   a clip of this field's own
//
// A name must have been defined in AudioClipLibrary before the file is read. A description
// makes a new clip for each field that holds one (see AudioClipSynth for the recipes), though
// its samples are synthesised once per process (AudioClipCache); give a sound that many
// objects share a library name instead. Written back as the library name, as
// the description it was made from, or, for a clip made in code, as a summary
// {"name", "seconds", "sampleRate", "channels"}.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodecFwd.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void decode(const Json& in, std::shared_ptr<AudioClip>& out, DecodeContext& ctx);
    static Json encode(const std::shared_ptr<AudioClip>& value);
};

}  // namespace engine
