#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Json.h"
#include "engine/render/Texture.h"

namespace engine {

// Makes a texture from the parameters written in a content file. Report bad parameters by
// throwing FieldError (TextureParams does this for you) or another std::exception.
using TextureGenerator = std::function<std::shared_ptr<Texture>(const Json& params)>;

// Named procedural textures that materials in scene files can ask for:
//   {"generator": "noise", "seed": 7, "from": [0.2, 0.2, 0.2], "to": [0.5, 0.45, 0.4]}
// Built in:
//   "solid"  width, height (1), color (white)
//   "noise"  width, height (128), seed (0), from (black), to (white), scale: noise cells
//            across the texture (8, 1..1024), octaves (1, 1..8); tiles seamlessly
// Also built in: the sprites of engine/render/textures ("rounded"; parameters in its header).
// A game adds its own (the yard's surfaces are registered by the app) with add(). Safe to
// use from several threads.
class TextureGenerators {
  public:
    // Registers a generator, replacing one of the same name.
    static void add(std::string name, TextureGenerator generator);
    static bool has(std::string_view name);
    static std::vector<std::string> names();
    // Runs a generator on its parameters (the whole description, "generator" included).
    // Throws std::invalid_argument for an unknown name, and whatever the generator throws; a
    // generator that returns no texture counts as an error too.
    // The process keeps what each description made (up to 64 MB): a description asked for
    // again, by another material or a later load of the scene, gets a copy of the texels
    // made the first time (every call returns a texture of its own, since painting writes
    // into textures), so it costs one generation per process. Two threads asking for the
    // same description at once share one run. Failures are not kept.
    static std::shared_ptr<Texture> generate(std::string_view name, const Json& params);
    // The scene loader's prefetcher: adds to `jobs` one job for every texture description
    // in `document` (an object with a "generator" that is registered) that is not kept yet;
    // each job makes and keeps its texture as generate() would, and keeps failures to
    // itself. The jobs point into `document`, which must outlive them.
    static void prefetchJobs(const Json& document, std::vector<std::function<void()>>& jobs);
    // How many times a generator has run, copies not counted.
    static std::uint64_t runCount();
};

}  // namespace engine
