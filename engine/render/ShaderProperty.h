#pragma once

#include <string>
#include <string_view>

namespace engine {

// Process-wide ids for shader property names ("_Color", "_MainTex"): resolve a name once,
// then use the id, the way materials are addressed in the frame loop.
class ShaderProperty {
  public:
    static int toId(std::string_view name);
    // The name of an id from toId; empty for an unknown id.
    static std::string nameOf(int id);
};

}  // namespace engine
