#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/reflect/GeneratorParams.h"

namespace engine {

// Reads the parameters a texture generator was given ({"generator": "noise", "seed": 3, ...}),
// with defaults for absent ones. Bad values throw FieldError naming the parameter, which the
// texture codec places under the texture's own path in the file.
class TextureParams : public GeneratorParams {
  public:
    static constexpr int kMaxSize = 2048;

    // Throws FieldError unless `params` is an object whose keys are all in `known` ("generator"
    // is always allowed).
    TextureParams(const Json& params, std::initializer_list<std::string_view> known)
        : GeneratorParams(params, "texture", "generator", {}, known) {}

    // "width" and "height": 1 to kMaxSize texels.
    int width(int fallback) const { return integer("width", fallback, 1, kMaxSize); }
    int height(int fallback) const { return integer("height", fallback, 1, kMaxSize); }
};

}  // namespace engine
