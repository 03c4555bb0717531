/*
 * Keeps the process-wide table of shaders by name, filled with the built-in names when first used.
 * Find only looks up, while Add inserts a missing name.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    // Each shader is allocated on its own, so its address stays put as the table grows.
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;

    Registry() {
        for (std::string_view name :
             {"Standard", "Korvane/Legacy/Dirt/Solid", "Korvane/Legacy/Dirt/Alpha"})
            shaders.emplace(std::string(name), std::make_unique<Shader>(std::string(name)));
    }
};

// Scene files are parsed on a worker while the main thread looks shaders up, so the table is
// guarded.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.shaders.find(name);
    return it == r.shaders.end() ? nullptr : it->second.get();
}

const Shader* Shader::Add(std::string_view name) {
    if (name.empty())
        return nullptr;
    Registry& r = registry();
    // One lock covers both lookup and insertion, so threads adding the same name get the same
    // shader.
    std::lock_guard lock(r.mutex);
    auto it = r.shaders.find(name);
    if (it == r.shaders.end())
        it =
            r.shaders.emplace(std::string(name), std::make_unique<Shader>(std::string(name))).first;
    return it->second.get();
}

}  // namespace engine
