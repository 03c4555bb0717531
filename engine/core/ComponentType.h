#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OperationArg.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldTable.h"
#include "engine/reflect/Json.h"

namespace engine {

class Component;

// A named operation of a component class, callable by name from scene-bound events,
// messages and delayed calls.
struct NamedOperation {
    OperationArgKind argKind = OperationArgKind::None;
    std::function<void(Component&, const OperationArg&)> call;
};

// Everything the runtime knows about one component class: its name in scene files, its
// execution order, the classes it needs beside it, how to make one, its authored fields and
// its named operations. Built once per class, on first use, from the class's describe().
class ComponentType {
  public:
    ComponentType(std::string name, std::function<std::shared_ptr<Component>()> factory,
                  std::function<bool(const Component&)> isInstance);
    ~ComponentType();
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& name() const { return name_; }
    int executionOrder() const { return executionOrder_; }
    bool canCreate() const { return static_cast<bool>(factory_); }
    std::shared_ptr<Component> create() const;
    bool isInstance(const Component& component) const { return isInstance_(component); }
    // The classes that must sit on the same object; added first when missing.
    std::vector<const ComponentType*> requiredTypes() const;
    const FieldTable* fields() const { return fields_.get(); }
    bool hasField(std::string_view name) const { return fields_ && fields_->has(name); }
    // Reads authored fields from a JSON object into a component of this class (members not
    // in the object keep their values); throws FieldError.
    void decodeFields(const Json& object, Component& component, DecodeContext& ctx) const;
    // All authored fields of a component of this class, for debug dumps.
    Json encodeFields(const Component& component) const;
    const NamedOperation* operation(std::string_view name) const;
    std::vector<std::string> operationNames() const;

    // The type of a component class T (which names itself with KORVANE_COMPONENT).
    template <class T>
    static const ComponentType& of();

  private:
    template <class T>
    friend class ComponentTypeBuilder;

    std::string name_;
    int executionOrder_ = 0;
    std::function<std::shared_ptr<Component>()> factory_;
    std::function<bool(const Component&)> isInstance_;
    // The address of the class's own object inside a Component, for the field table.
    void* (*fieldOwner_)(Component&) = nullptr;
    std::vector<const ComponentType& (*)()> required_;
    std::unique_ptr<FieldTable> fields_;
    std::map<std::string, NamedOperation, std::less<>> operations_;
};

}  // namespace engine
