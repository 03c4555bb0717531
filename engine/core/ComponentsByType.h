#pragma once

#include <memory>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// Per-type lists of components, kept up to date as components come and go, so code that asks
// every frame for the components of a type (the renderer's cameras, lights, meshes and
// particle systems) walks a short list instead of casting every component of the scenes.
//
// A type's list is made the first time the type is asked for, from every component tracked
// then; from then on each new component of that type (subclasses included, as dynamic_cast
// decides) joins it when it is added and leaves it when it is destroyed. Members are weak
// handles in creation order, so every walk sees the same order and a member that is gone
// reads as empty rather than dangling.
//
// A walk hands out the members on an object active in the hierarchy of a running scene: the
// components Runtime::findObjectsOfType finds, without a cast or an allocation per call once
// the list's vector has grown to its size.
class ComponentsByType {
  public:
    ComponentsByType();
    ~ComponentsByType();
    ComponentsByType(const ComponentsByType&) = delete;
    ComponentsByType& operator=(const ComponentsByType&) = delete;

    // The components of type T on active objects of running scenes, in creation order.
    // `tracked` gives every component tracked so far (in any order), read only when T's list is
    // made. The vector belongs to the list and is refilled at the next call for T: read it now.
    template <class T, class Tracked>
    const std::vector<T*>& of(const Tracked& tracked);

    // A component was added: it joins the lists of every type it is.
    void added(Component& component);
    // Components about to be freed leave every list.
    void removed(const std::unordered_set<Component*>& gone);

    // Lists made so far, for tests.
    std::size_t listCount() const { return lists_.size(); }

  private:
    using Cast = void* (*)(Component&);
    struct Member {
        Ref<Component> handle;
        Component* key = nullptr;  // identity only, for removal; never read through
        void* typed = nullptr;     // the component as the list's type
    };
    struct OutputBase {
        virtual ~OutputBase() = default;
    };
    template <class T>
    struct Output : OutputBase {
        std::vector<T*> items;
    };
    struct List {
        std::type_index type{typeid(void)};
        Cast cast = nullptr;
        std::vector<Member> members;
        std::unique_ptr<OutputBase> output;
    };

    List* find(std::type_index type);
    List& make(std::type_index type, Cast cast, std::vector<Component*> everything,
               std::unique_ptr<OutputBase> output);
    static void join(List& list, Component& component);
    // Walks the list: drops members that are gone, calls `emit` with the typed pointer of each
    // member on an active object of a running scene.
    template <class Emit>
    static void walk(List& list, Emit emit);
    static bool counts(const Component& component);

    std::vector<std::unique_ptr<List>> lists_;
};

template <class Emit>
void ComponentsByType::walk(List& list, Emit emit) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.members.size(); ++i) {
        Member& m = list.members[i];
        Component* c = m.handle.get();
        if (!c)
            continue;
        if (kept != i)
            list.members[kept] = std::move(m);
        ++kept;
        if (counts(*c))
            emit(list.members[kept - 1].typed);
    }
    list.members.resize(kept);
}

template <class T, class Tracked>
const std::vector<T*>& ComponentsByType::of(const Tracked& tracked) {
    const std::type_index type(typeid(T));
    List* list = find(type);
    if (!list) {
        const Cast cast = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
        list = &make(type, cast, tracked(), std::make_unique<Output<T>>());
    }
    std::vector<T*>& items = static_cast<Output<T>&>(*list->output).items;
    items.clear();
    walk(*list, [&](void* typed) { items.push_back(static_cast<T*>(typed)); });
    return items;
}

}  // namespace engine
