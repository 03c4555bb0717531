/*
 * Keeps an object's active state and component list, and passes changes in either to the runtime's
 * Lifecycle. An object is active in the hierarchy when its own flag is set and its parent, if any,
 * is active too. That result is cached, so setActive and onParentChanged both end in
 * refreshActiveInHierarchy, which brings the subtree up to date. A new component is tracked at
 * once, but addComponent activates it only on an active object in a running scene.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// Required components can require others; a cycle in those declarations must not recurse
// forever.
constexpr int kMaxRequireDepth = 16;
thread_local int requireDepth = 0;
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Runtime& SceneObject::runtime() const {
    return scene_->runtime();
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::get().warning("setLayer: " + std::to_string(layer) + " is not a layer (0..31) for '" +
                           name_ + "'");
        return;
    }
    layer_ = layer;
}

// Under an inactive parent only the object's own flag changes; the cached state stays false and
// Lifecycle is not called.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void SceneObject::onParentChanged() {
    if (Transform* p = transform_.parent(); p && &p->object().scene() != scene_) {
        p->object().scene().adopt(*this);
    }
    refreshActiveInHierarchy();
}

void SceneObject::refreshActiveInHierarchy() {
    std::vector<SceneObject*> activated;
    std::vector<SceneObject*> deactivated;
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        const Transform* parent = o->transform_.parent();
        // A parent is updated before its children are pushed, so its cached flag is already
        // current here.
        const bool now = o->activeSelf_ && (!parent || parent->object().activeInHierarchy_);
        // Example: when P is switched on and its child C has its own flag off, C was false and
        // stays false, so nothing below C is visited.
        if (now == o->activeInHierarchy_)
            continue;  // this subtree is unaffected
        o->activeInHierarchy_ = now;
        (now ? activated : deactivated).push_back(o);
        // Children in reverse so that they come off the stack in hierarchy order.
        for (std::size_t i = o->transform_.childCount(); i-- > 0;)
            stack.push_back(&o->transform_.child(i)->object());
    }
    // The walk has finished by now, so code run by Lifecycle finds the whole subtree's flags
    // updated.
    Lifecycle& lifecycle = runtime().lifecycle();
    if (!deactivated.empty())
        lifecycle.deactivate(deactivated);
    if (!activated.empty()) {
        std::vector<Component*> components;
        for (SceneObject* o : activated) {
            for (const auto& c : o->components_)
                components.push_back(c.get());
        }
        lifecycle.activate(std::move(components));
    }
}

Component* SceneObject::addComponent(const ComponentType& type) {
    if (!type.canCreate()) {
        Log::get().error("addComponent: " + type.name() + " cannot be created (abstract class)");
        return nullptr;
    }
    if (requireDepth >= kMaxRequireDepth) {
        Log::get().error("addComponent: required components of " + type.name() +
                         " nest too deeply (a cycle?) on '" + name_ + "'");
        return nullptr;
    }
    // Counts nested calls while required types are added: with 16 open on this thread, the next is
    // refused above. It drops back before creation, so addComponent calls made during this
    // component's activation don't count this level.
    ++requireDepth;
    for (const ComponentType* required : type.requiredTypes()) {
        if (!getComponent(*required))
            addComponent(*required);
    }
    --requireDepth;

    std::shared_ptr<Component> component = type.create();
    component->object_ = this;
    component->sequence_ = runtime().nextSequence();
    Component* raw = component.get();
    components_.push_back(std::move(component));
    runtime().lifecycle().track(*raw);
    if (activeInHierarchy_ && scene_->isRunning())
        runtime().lifecycle().activate({raw});
    return raw;
}

Component* SceneObject::getComponent(const ComponentType& type) const {
    for (const auto& c : components_) {
        if (type.isInstance(*c))
            return c.get();
    }
    return nullptr;
}

Component* SceneObject::componentAt(std::size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
}

int SceneObject::sendMessage(std::string_view operation, const OperationArg& arg) {
    if (!activeInHierarchy_)
        return 0;
    int receivers = 0;
    // By index: a receiver may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The size is read again on each pass, so a component added by a receiver is also
        // considered in this call.
        Component* c = components_[i].get();
        if (c->destroyPending_ || !c->type().operation(operation))
            continue;
        if (c->call(operation, arg))
            ++receivers;
    }
    return receivers;
}

bool SceneObject::hasObjectOperation(std::string_view operation, OperationArgKind kind) {
    return operation == "SetActive" && kind == OperationArgKind::Bool;
}

bool SceneObject::callObjectOperation(std::string_view operation, const OperationArg& arg) {
    // The kind is checked first because std::get<bool> throws when the argument holds another
    // type.
    if (!hasObjectOperation(operation, argKindOf(arg)))
        return false;
    setActive(std::get<bool>(arg));
    return true;
}

// Counts the parentless objects ahead of this one in the scene's list. With A, B (a child of A)
// and C in that order, C gets 1.
int SceneObject::rootIndex() const {
    int index = 0;
    for (std::size_t i = 0; i < scene_->objectCount(); ++i) {
        const SceneObject* o = scene_->objectAt(i);
        if (o == this)
            return index;
        if (!o->transform().parent())
            ++index;
    }
    return index;
}

}  // namespace engine
