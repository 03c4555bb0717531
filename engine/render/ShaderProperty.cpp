/*
 * Hands out ids that are positions in the names list: the first new name gets 0, the next 1. The
 * map and the list grow together under one lock and nothing is removed, so an id keeps its
 * meaning.
 */
#include "engine/render/ShaderProperty.h"

#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

int ShaderProperty::toId(std::string_view name) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    if (auto it = t.ids.find(name); it != t.ids.end())
        return it->second;
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

// Returns a copy because the list may reallocate once the lock is released.
std::string ShaderProperty::nameOf(int id) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    if (id < 0 || id >= static_cast<int>(t.names.size()))
        return {};
    return t.names[static_cast<std::size_t>(id)];
}

}  // namespace engine
