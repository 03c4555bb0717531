#pragma once

#include <string>
#include <string_view>

namespace engine {

// A shader the renderer knows, found by name the way materials name theirs. The names are
// process-wide: the built-in ones ("Standard" and the dirt shaders "Korvane/Legacy/Dirt/Solid"
// and ".../Alpha") are always there, and a front end or tool adds any other it can draw.
// Entries are never removed, so a found shader stays valid for the whole run.
class Shader {
  public:
    const std::string& name() const { return name_; }

    // The shader of that name, or nullptr when no such shader is known.
    static const Shader* Find(std::string_view name);
    // Makes a shader of that name known (once; adding a known name again returns it). An
    // empty name is refused with nullptr.
    static const Shader* Add(std::string_view name);

    explicit Shader(std::string name) : name_(std::move(name)) {}
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

  private:
    std::string name_;
};

}  // namespace engine
