#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"

namespace engine {

// The component classes a scene file may name. Each layer registers its classes once at
// start-up (e.g. registerEngineComponents()); registering a class twice is harmless.
class ComponentRegistry {
  public:
    static ComponentRegistry& global();

    template <class T>
    void add() {
        add(ComponentType::of<T>());
    }
    void add(const ComponentType& type);
    const ComponentType* find(std::string_view name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, const ComponentType*, std::less<>> types_;
};

}  // namespace engine
