/*
 * Keeps one list per requested type, with the cast done once as a member joins. A list starts from
 * the components already tracked, grows as new ones are added and shrinks on removal. Walks filter
 * by object and scene state, so no list needs updating when an object is switched on or off.
 */
#include "engine/core/ComponentsByType.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

ComponentsByType::ComponentsByType() = default;
ComponentsByType::~ComponentsByType() = default;

ComponentsByType::List* ComponentsByType::find(std::type_index type) {
    for (const auto& list : lists_) {
        if (list->type == type)
            return list.get();
    }
    return nullptr;
}

ComponentsByType::List& ComponentsByType::make(std::type_index type, Cast cast,
                                               std::vector<Component*> everything,
                                               std::unique_ptr<OutputBase> output) {
    auto list = std::make_unique<List>();
    list->type = type;
    list->cast = cast;
    list->output = std::move(output);
    // The input may come in any order: sequences 7, 3, 5 join as 3, 5, 7. Later members go at the
    // end, so creation order holds as long as components are added in that order.
    std::sort(everything.begin(), everything.end(),
              [](const Component* a, const Component* b) { return a->sequence() < b->sequence(); });
    for (Component* c : everything)
        join(*list, *c);
    lists_.push_back(std::move(list));
    return *lists_.back();
}

void ComponentsByType::join(List& list, Component& component) {
    if (void* typed = list.cast(component))
        list.members.push_back(Member{component.ref(), &component, typed});
}

void ComponentsByType::added(Component& component) {
    for (const auto& list : lists_)
        join(*list, component);
}

// Matches by address without reading the component, and keeps the order of the members that stay.
void ComponentsByType::removed(const std::unordered_set<Component*>& gone) {
    for (const auto& list : lists_) {
        auto& members = list->members;
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&](const Member& m) { return gone.count(m.key) > 0; }),
                      members.end());
    }
}

// Looks at the object and its scene, not at the component's own flag, so a disabled component on
// an active object still counts.
bool ComponentsByType::counts(const Component& component) {
    const SceneObject& o = component.object();
    return o.activeInHierarchy() && o.scene().isRunning();
}

}  // namespace engine
