#include "engine/core/ComponentRegistry.h"

#include <stdexcept>

namespace engine {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::add(const ComponentType& type) {
    auto [it, inserted] = types_.emplace(type.name(), &type);
    if (!inserted && it->second != &type)
        throw std::logic_error("two component classes are named " + type.name());
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : types_)
        names.push_back(name);
    return names;
}

}  // namespace engine
