#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/OperationArg.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Runtime;
class Scene;

// A named thing in a scene with a transform, a layer and components. Owned by its scene;
// owns its components. Refer to it from elsewhere with a Ref<SceneObject>.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    // Layers are 0..31; other values are refused with a warning.
    void setLayer(int layer);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;
    bool isDestroyPending() const { return destroyPending_; }
    // Creation order across the run; scene order for ties in execution order.
    std::uint64_t sequence() const { return sequence_; }
    Ref<SceneObject> ref() { return Ref<SceneObject>(weak_from_this()); }

    // Adds a component; the classes it requires are added first when missing. On an object
    // that is active in a running scene its onCreate and onEnable run before this returns.
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(ComponentType::of<T>()));
    }
    Component* addComponent(const ComponentType& type);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object and its ancestors, nearest first; inactive ones only when asked.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    Component* getComponent(const ComponentType& type) const;

    std::size_t componentCount() const { return components_.size(); }
    Component* componentAt(std::size_t index) const;

    // Runs the named operation on every component of this object whose class has it; ignored
    // by the others and by an inactive object. Returns how many components received it.
    int sendMessage(std::string_view operation, const OperationArg& arg = {});

    // Object-level named operations ("SetActive") for scene-bound events.
    bool callObjectOperation(std::string_view operation, const OperationArg& arg);
    static bool hasObjectOperation(std::string_view operation, OperationArgKind kind);

  private:
    friend class Scene;
    friend class Transform;
    friend class Runtime;
    friend class Lifecycle;

    void onParentChanged();
    void refreshActiveInHierarchy();
    int rootIndex() const;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_;  // the owning scene; changes when the object moves between scenes
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    std::uint64_t sequence_ = 0;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    }
    return out;
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive,
                                    bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly)
                return;
        }
    }
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
        transform_.child(i)->object().collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* SceneObject::getComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const SceneObject& o = t->object();
        if (!includeInactive && !o.activeInHierarchy())
            continue;
        if (auto* found = o.getComponent<T>())
            return found;
    }
    return nullptr;
}

}  // namespace engine
