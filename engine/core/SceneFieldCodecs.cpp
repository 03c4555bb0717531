/*
 * Turns ids in scene JSON into references to live objects and components, and lists of listeners
 * into events. Decoding casts the general context to the scene context, looks the id up there and
 * calls fail, which does not return, when nothing fits. Listeners are checked against their
 * target's operations at this point, so a wrong name or argument kind stops the load and does not
 * wait for the event to be raised.
 */
#include "engine/core/SceneFieldCodecs.h"

#include "engine/core/Component.h"
#include "engine/reflect/JsonPreview.h"

namespace engine {

// The cast tells whether ids can be looked up at all: a context of another kind, such as the
// loader's PlainContext, is refused with a message.
const SceneDecodeContext& SceneDecodeContext::of(DecodeContext& ctx) {
    const auto* scene = dynamic_cast<const SceneDecodeContext*>(&ctx);
    if (!scene)
        ctx.fail("references to objects and components can only be read from scene files");
    return *scene;
}

// An empty text in the file is refused, so an empty result can stand for null and nothing else.
std::string referenceId(const Json& in, DecodeContext& ctx) {
    if (in.is_null())
        return {};
    if (!in.is_string() || in.get_ref<const std::string&>().empty())
        ctx.fail("expected the id of an object or component, or null, got " + previewJson(in));
    return in.get<std::string>();
}

SceneObject* resolveObjectReference(const std::string& id, DecodeContext& ctx) {
    const SceneDecodeContext& scene = SceneDecodeContext::of(ctx);
    if (SceneObject* o = scene.resolveObject(id))
        return o;
    // This second look-up only picks a better message: the id exists, but it names a component.
    if (scene.resolveComponent(id))
        ctx.fail("'" + id + "' is a component; an object is expected");
    ctx.fail("no object with id '" + id + "'");
}

// The id may name the component itself or the object that carries it; for an object, firstOnObject
// picks the component. The wanted class comes in as two plain functions and a name, so this code
// is shared by every Ref<T> codec.
Component* resolveComponentReference(const std::string& id, DecodeContext& ctx,
                                     bool (*matches)(const Component&), std::string_view wanted,
                                     Component* (*firstOnObject)(const SceneObject&)) {
    const SceneDecodeContext& scene = SceneDecodeContext::of(ctx);
    if (Component* c = scene.resolveComponent(id)) {
        // A component of the wrong class fails at once; its object is not searched for a better
        // match.
        if (!matches(*c))
            ctx.fail("'" + id + "' is a " + c->type().name() + ", not a " + std::string(wanted));
        return c;
    }
    if (SceneObject* o = scene.resolveObject(id)) {
        if (Component* c = firstOnObject(*o))
            return c;
        ctx.fail("object '" + id + "' has no " + std::string(wanted));
    }
    ctx.fail("no object or component with id '" + id + "'");
}

Json encodeObjectReference(const SceneObject* object) {
    return object ? Json(object->name()) : Json(nullptr);
}

Json encodeComponentReference(const Component* component) {
    return component ? Json(component->name() + "." + component->type().name()) : Json(nullptr);
}

Ref<SceneObject> refToObject(SceneObject* object) {
    return object ? object->ref() : Ref<SceneObject>{};
}

Ref<Component> refToComponent(Component* component) {
    return component ? component->ref() : Ref<Component>{};
}

namespace {

OperationArg argumentFrom(const Json& arg, DecodeContext& ctx) {
    if (arg.is_null())
        return {};
    if (arg.is_boolean())
        return arg.get<bool>();
    // Integers are tested before is_number, which accepts them too and would turn 3 into 3.0f.
    // Reading a long long first lets 3000000000 be reported as out of range before the cast to
    // int.
    if (arg.is_number_integer()) {
        const auto v = arg.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX)
            ctx.fail("argument " + previewJson(arg) + " is out of range");
        return static_cast<int>(v);
    }
    if (arg.is_number())
        return arg.get<float>();
    if (arg.is_string())
        return arg.get<std::string>();
    ctx.fail("an argument must be a bool, a number or a string, got " + previewJson(arg));
}

Json argumentJson(const OperationArg& arg) {
    switch (argKindOf(arg)) {
        case OperationArgKind::None:
            return nullptr;
        case OperationArgKind::Bool:
            return std::get<bool>(arg);
        case OperationArgKind::Int:
            return std::get<int>(arg);
        case OperationArgKind::Float:
            return std::get<float>(arg);
        case OperationArgKind::String:
            return std::get<std::string>(arg);
    }
    return nullptr;
}

}  // namespace

void FieldCodec<SceneEvent>::decode(const Json& in, SceneEvent& out, DecodeContext& ctx) {
    if (!in.is_array())
        ctx.fail("expected a list of listeners [{\"target\": id, \"call\": operation}], got " +
                 previewJson(in));
    const SceneDecodeContext& scene = SceneDecodeContext::of(ctx);
    // Filled on the side, so a failing entry leaves the listeners already in out untouched.
    SceneEvent decoded;
    for (std::size_t i = 0; i < in.size(); ++i) {
        DecodeContext::PathScope item(ctx, i);
        const Json& entry = in[i];
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("call"))
            ctx.fail("expected {\"target\": id, \"call\": operation, \"arg\": value}, got " +
                     previewJson(entry));
        for (const auto& [key, value] : entry.items()) {
            if (key != "target" && key != "call" && key != "arg")
                ctx.fail("unknown key '" + key + "' in a listener (target, call, arg)");
        }
        if (!entry["target"].is_string() || !entry["call"].is_string())
            ctx.fail("a listener's target and call must be texts");
        const std::string target = entry["target"].get<std::string>();
        const std::string call = entry["call"].get<std::string>();
        // A missing arg and a null one both end up as the None kind.
        OperationArg arg = entry.contains("arg") ? argumentFrom(entry["arg"], ctx) : OperationArg{};
        SceneEvent::Binding binding;
        binding.operation = call;
        if (Component* c = scene.resolveComponent(target)) {
            const NamedOperation* op = c->type().operation(call);
            if (!op) {
                std::string known;
                for (const auto& name : c->type().operationNames())
                    known += (known.empty() ? "" : ", ") + name;
                ctx.fail(c->type().name() + " has no operation '" + call + "'" +
                         (known.empty() ? "" : " (it has: " + known + ")"));
            }
            // A whole number in JSON arrives as an int, so 2 for a Float operation becomes 2.0f
            // here. The reverse is not converted: 2.5 for an Int operation fails the check below.
            if (op->argKind == OperationArgKind::Float && argKindOf(arg) == OperationArgKind::Int)
                arg = static_cast<float>(std::get<int>(arg));
            if (op->argKind != argKindOf(arg))
                ctx.fail(c->type().name() + "." + call + " takes " + argKindName(op->argKind) +
                         ", not " + argKindName(argKindOf(arg)));
            binding.component = c->ref();
        } else if (SceneObject* o = scene.resolveObject(target)) {
            // Name and argument kind are checked together, and an int is not widened here as it is
            // for components.
            if (!SceneObject::hasObjectOperation(call, argKindOf(arg)))
                ctx.fail("objects have no operation '" + call + "' taking " +
                         argKindName(argKindOf(arg)) + " (they have: SetActive with a bool)");
            binding.object = o->ref();
        } else {
            ctx.fail("no object or component with id '" + target + "'");
        }
        binding.argument = std::move(arg);
        decoded.addBinding(std::move(binding));
    }
    // Nothing is attached from code while a scene file is read, so replacing is safe.
    out = std::move(decoded);
}

Json FieldCodec<SceneEvent>::encode(const SceneEvent& value) {
    Json list = Json::array();
    for (const auto& b : value.bindings()) {
        Json entry;
        // When the target is gone both references yield null, and the entry is written with a null
        // target.
        if (const Component* c = b.component.get())
            entry["target"] = encodeComponentReference(c);
        else
            entry["target"] = encodeObjectReference(b.object.get());
        entry["call"] = b.operation;
        // Left out for None, which decode reads back as no argument.
        if (argKindOf(b.argument) != OperationArgKind::None)
            entry["arg"] = argumentJson(b.argument);
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace engine
