/*
 * Keeps a scene's objects in one flat list, while the hierarchy lives in the links between their
 * transforms. Objects enter through createObject or adopt and leave through adopt, releaseAll or
 * the runtime's flush, which edits the list directly. Moving or removing an object therefore has
 * to deal with both the list and the links.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // A scene dropped without being unloaded (built and never run, say) takes its components
    // out of the runtime's lists, so nothing there points at them once they are gone.
    std::vector<Component*> components;
    for (const auto& object : objects_) {
        for (const auto& component : object->components_)
            components.push_back(component.get());
    }
    // After a normal unload the object list is empty, so this call has nothing to take out.
    runtime_.lifecycle().untrack(components);
}

SceneObject& Scene::createObject(std::string name, Transform* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    object->sequence_ = runtime_.nextSequence();
    SceneObject& ref = *object;
    objects_.push_back(std::move(object));
    if (parent) {
        // A link across scenes is refused because the scenes can be unloaded separately, which
        // would leave one end pointing at a freed object.
        if (&parent->object().scene() == this) {
            ref.transform().setParent(parent, false);
        } else {
            Log::get().warning("createObject: parent '" + parent->object().name() +
                               "' belongs to another scene; '" + ref.name() +
                               "' stays at the root");
        }
    }
    return ref;
}

SceneObject* Scene::objectAt(std::size_t index) const {
    return index < objects_.size() ? objects_[index].get() : nullptr;
}

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_) {
        if (!o->transform().parent())
            roots.push_back(o.get());
    }
    return roots;
}

// A plain name matches at any depth, first in list order. A path starts at a root:
// "Canvas/Panel/Title" looks for a root named "Canvas" and asks its transform for "Panel/Title";
// if that fails, the next root of the same name is tried.
SceneObject* Scene::find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_) {
            if (o->name() == nameOrPath)
                return o.get();
        }
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->transform().parent() || o->name() != rootName)
            continue;
        if (Transform* t = o->transform().find(nameOrPath.substr(slash + 1)))
            return &t->object();
    }
    return nullptr;
}

void Scene::adopt(SceneObject& object) {
    Scene& from = object.scene();
    if (&from == this)
        return;
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (std::size_t i = 0; i < o->transform().childCount(); ++i)
            stack.push_back(&o->transform().child(i)->object());
    }
    // Keep creation order in both scenes.
    auto& src = from.objects_;
    std::vector<std::shared_ptr<SceneObject>> moved;
    auto isMoved = [&](const std::shared_ptr<SceneObject>& p) {
        return std::find(subtree.begin(), subtree.end(), p.get()) != subtree.end();
    };
    // Scanning the list rather than the subtree keeps its order: adopting A from A, B, A1 moves A,
    // A1 and leaves B. The pointers are copied, not moved, because the removal below still
    // compares them, and the copies keep the objects alive through it.
    for (auto& p : src) {
        if (isMoved(p))
            moved.push_back(p);
    }
    src.erase(std::remove_if(src.begin(), src.end(), isMoved), src.end());
    for (auto& p : moved) {
        p->scene_ = this;
        objects_.push_back(std::move(p));
    }
}

std::vector<std::shared_ptr<SceneObject>> Scene::releaseAll() {
    std::vector<std::shared_ptr<SceneObject>> all;
    all.swap(objects_);
    return all;
}

}  // namespace engine
