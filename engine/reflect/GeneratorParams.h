#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/reflect/Json.h"

namespace engine {

// Reads the parameters of something a content file asks to be generated (a texture, a
// synthesised clip: {"generator": "noise", "seed": 3, ...}), with defaults for absent ones.
// Bad values throw FieldError naming the parameter, which the codec places under the asset's
// own path in the file.
class GeneratorParams {
  public:
    // Throws FieldError unless `params` is an object whose keys are all in `always` or
    // `known`. `what` names the asset in messages ("texture", "clip"); `kind` what picks the
    // generator ("generator", "synth").
    GeneratorParams(const Json& params, std::string_view what, std::string_view kind,
                    std::initializer_list<std::string_view> always,
                    std::initializer_list<std::string_view> known);

    int integer(std::string_view key, int fallback, int lowest, int highest) const;
    float number(std::string_view key, float fallback, float lowest, float highest) const;
    Color color(std::string_view key, Color fallback) const;
    std::string text(std::string_view key, std::string fallback) const;
    // A list of numbers, each inside lowest..highest; at least one.
    std::vector<float> numbers(std::string_view key, std::vector<float> fallback, float lowest,
                               float highest) const;
    // "seed": any whole number from 0 to 4294967295.
    std::uint32_t seed() const;
    const Json& json() const { return params_; }

  private:
    const Json& params_;
};

}  // namespace engine
