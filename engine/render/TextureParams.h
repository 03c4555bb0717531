#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/reflect/Json.h"

namespace engine {

// Reads the parameters a texture generator was given ({"generator": "noise", "seed": 3, ...}),
// with defaults for absent ones. Bad values throw FieldError naming the parameter, which the
// texture codec places under the texture's own path in the file.
class TextureParams {
  public:
    static constexpr int kMaxSize = 2048;

    // Throws FieldError unless `params` is an object whose keys are all in `known` ("generator"
    // is always allowed).
    TextureParams(const Json& params, std::initializer_list<std::string_view> known);

    int integer(std::string_view key, int fallback, int lowest, int highest) const;
    float number(std::string_view key, float fallback, float lowest, float highest) const;
    Color color(std::string_view key, Color fallback) const;
    // "width" and "height": 1 to kMaxSize texels.
    int width(int fallback) const { return integer("width", fallback, 1, kMaxSize); }
    int height(int fallback) const { return integer("height", fallback, 1, kMaxSize); }
    const Json& json() const { return params_; }

  private:
    const Json& params_;
};

}  // namespace engine
