#include "engine/physics/PhysicalMaterial.h"

#include <map>
#include <mutex>

namespace engine {

std::shared_ptr<PhysicalMaterial> PhysicalMaterial::named(std::string_view name) {
    if (name.empty())
        return nullptr;
    // Kept for the whole run: a material looked up again later must be the same instance.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<PhysicalMaterial>, std::less<>> materials;
    std::lock_guard lock(mutex);
    auto it = materials.find(name);
    if (it == materials.end())
        it = materials
                 .emplace(std::string(name), std::make_shared<PhysicalMaterial>(std::string(name)))
                 .first;
    return it->second;
}

}  // namespace engine
