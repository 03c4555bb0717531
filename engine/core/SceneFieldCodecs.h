#pragma once
// Field codecs for what only a scene file can express: references to objects and components
// by id, and scene-bound event listeners. References are written as the id of an object or a
// component in the same file (or template), or null.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ContentDecodeContext.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

class Component;
class SceneObject;

// The decode context of the scene loader: resolves ids once every object of the file exists.
class SceneDecodeContext : public ContentDecodeContext {
  public:
    using ContentDecodeContext::ContentDecodeContext;

    virtual SceneObject* resolveObject(std::string_view id) const = 0;
    virtual Component* resolveComponent(std::string_view id) const = 0;
    // Object or component, for listener targets; fails with a clear message when unknown.
    static const SceneDecodeContext& of(DecodeContext& ctx);
};

// Shared parts, so the templates below stay small.
std::string referenceId(const Json& in, DecodeContext& ctx);  // "" for null
Component* resolveComponentReference(const std::string& id, DecodeContext& ctx,
                                     bool (*matches)(const Component&), std::string_view wanted,
                                     Component* (*firstOnObject)(const SceneObject&));
SceneObject* resolveObjectReference(const std::string& id, DecodeContext& ctx);
Json encodeObjectReference(const SceneObject* object);
Json encodeComponentReference(const Component* component);
Ref<SceneObject> refToObject(SceneObject* object);
Ref<Component> refToComponent(Component* component);

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void decode(const Json& in, Ref<SceneObject>& out, DecodeContext& ctx) {
        const std::string id = referenceId(in, ctx);
        out = id.empty() ? Ref<SceneObject>{} : refToObject(resolveObjectReference(id, ctx));
    }
    static Json encode(const Ref<SceneObject>& value) { return encodeObjectReference(value.get()); }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void decode(const Json& in, Ref<T>& out, DecodeContext& ctx);
    static Json encode(const Ref<T>& value) { return encodeComponentReference(value.get()); }
};

template <>
struct FieldCodec<SceneEvent> {
    static void decode(const Json& in, SceneEvent& out, DecodeContext& ctx);
    static Json encode(const SceneEvent& value);
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
void FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::decode(
    const Json& in, Ref<T>& out, DecodeContext& ctx) {
    const std::string id = referenceId(in, ctx);
    if (id.empty()) {
        out = {};
        return;
    }
    std::string_view wanted = "the referenced class";
    if constexpr (requires { T::kTypeName; })
        wanted = T::kTypeName;
    Component* c = resolveComponentReference(
        id, ctx, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, wanted,
        [](const SceneObject& o) -> Component* { return o.getComponent<T>(); });
    out = refTo(static_cast<T*>(c));
}

}  // namespace engine
