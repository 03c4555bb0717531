/*
 * Builds the single ComponentType of a class the first time it is asked for.
 * ComponentType::of<T>() makes the type with its factory, instance test and field owner, then
 * hands a builder to the class's describe(), whose chained calls write straight into the type's
 * private members. From then on the type is handed out as const.
 */
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/reflect/FieldList.h"

namespace engine {

// Handed to a component class's static describe() to declare its execution order, the
// components it requires, its authored fields and its named operations:
//
//   static void describe(ComponentTypeBuilder<Spinner>& t) {
//       t.executionOrder(-100).require<Rigidbody>().field("speed", &Spinner::speed)
//        .operation("Reverse", &Spinner::reverse);
//   }
//
// Members and operations of a base class can be declared on a derived class's builder; a base
// class shares its declarations through a template, e.g.
//   template <class B> static void describeBase(B& t) { t.field("speed", &Base::speed); }
// which each derived describe() calls first.
template <class T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    ComponentTypeBuilder& executionOrder(int order) {
        type_.executionOrder_ = order;
        return *this;
    }

    template <class R>
    ComponentTypeBuilder& require() {
        // Stores the getter's address without calling it. Calling it here would build R while T is
        // still being built, and two classes that require each other would re-enter a static
        // initialiser that has not finished.
        type_.required_.push_back(&ComponentType::of<R>);
        return *this;
    }

    template <class M, class B>
    requires std::derived_from<T, B> ComponentTypeBuilder& field(std::string name, M B::*member) {
        // A pointer to a base member becomes one relative to T, since the table is handed the
        // address of the T object.
        fieldList().field(std::move(name), static_cast<M T::*>(member));
        return *this;
    }

    template <class B>
    requires std::derived_from<T, B> ComponentTypeBuilder& operation(std::string name,
                                                                     void (B::*method)()) {
        // The static_cast relies on the component being a T; Component::call sees to that by
        // looking the operation up through the component's own type().
        add(std::move(name), OperationArgKind::None,
            [method](Component& c, const OperationArg&) { (static_cast<T&>(c).*method)(); });
        return *this;
    }

    template <class B, class A>
    requires std::derived_from<T, B> ComponentTypeBuilder& operation(std::string name,
                                                                     void (B::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        // std::get throws when the argument holds another type, so Component::call compares the
        // kind recorded here first. A const std::string& parameter is recorded as a string.
        add(std::move(name), kindOf<Arg>(), [method](Component& c, const OperationArg& arg) {
            (static_cast<T&>(c).*method)(std::get<Arg>(arg));
        });
        return *this;
    }

  private:
    template <class Arg>
    static constexpr OperationArgKind kindOf() {
        if constexpr (std::is_same_v<Arg, bool>)
            return OperationArgKind::Bool;
        else if constexpr (std::is_same_v<Arg, int>)
            return OperationArgKind::Int;
        else if constexpr (std::is_same_v<Arg, float>)
            return OperationArgKind::Float;
        else {
            static_assert(std::is_same_v<Arg, std::string>,
                          "named operations take no argument, or one bool, int, float or string");
            return OperationArgKind::String;
        }
    }

    void add(std::string name, OperationArgKind kind,
             std::function<void(Component&, const OperationArg&)> call) {
        auto [it, inserted] = type_.operations_.try_emplace(std::move(name));
        if (!inserted)
            throw std::logic_error("operation '" + it->first + "' declared twice on " +
                                   type_.name_);
        it->second = NamedOperation{kind, std::move(call)};
    }

    FieldList<T>& fieldList() {
        // Made at the first field() call, so a class without fields keeps a null table, by which
        // decodeFields knows to refuse members.
        if (!type_.fields_)
            type_.fields_ = std::make_unique<FieldList<T>>();
        return static_cast<FieldList<T>&>(*type_.fields_);
    }

    ComponentType& type_;
};

template <class T>
const ComponentType& ComponentType::of() {
    // Initialised once even when several threads ask; if describe() throws, the next call starts
    // over. The address then stays fixed, and the registry tells types apart by it.
    static const std::unique_ptr<const ComponentType> type = [] {
        std::function<std::shared_ptr<Component>()> factory;
        // For other classes the factory stays empty, so canCreate() is false and create() returns
        // null.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            factory = [] { return std::make_shared<T>(); };
        }
        auto t = std::make_unique<ComponentType>(
            std::string(T::kTypeName), std::move(factory),
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        // With multiple inheritance T may start at another address than its Component part, so the
        // conversion must come before the type is lost in void*.
        t->fieldOwner_ = [](Component& c) -> void* { return static_cast<T*>(&c); };
        ComponentTypeBuilder<T> builder(*t);
        if constexpr (requires { T::describe(builder); }) {
            T::describe(builder);
        }
        return t;
    }();
    return *type;
}

}  // namespace engine
