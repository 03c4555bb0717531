/*
 * Serves requests about a component class from the data its builder filled in: making an instance,
 * finding an operation, and moving authored fields between JSON and a component. Field access goes
 * through fieldOwner_, which turns a Component into the address the field table works on.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"

namespace engine {

ComponentType::ComponentType(std::string name, std::function<std::shared_ptr<Component>()> factory,
                             std::function<bool(const Component&)> isInstance)
    : name_(std::move(name)), factory_(std::move(factory)), isInstance_(std::move(isInstance)) {}

ComponentType::~ComponentType() = default;

std::shared_ptr<Component> ComponentType::create() const {
    return factory_ ? factory_() : nullptr;
}

// Calls the stored getters only now, which builds a required type on its first use. Only direct
// requirements are listed, not what those require in turn.
std::vector<const ComponentType*> ComponentType::requiredTypes() const {
    std::vector<const ComponentType*> types;
    types.reserve(required_.size());
    for (auto get : required_)
        types.push_back(&get());
    return types;
}

const NamedOperation* ComponentType::operation(std::string_view name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
}

void ComponentType::decodeFields(const Json& object, Component& component,
                                 DecodeContext& ctx) const {
    // Without a table, an empty object passes and a member is an error that names its key.
    if (!fields_) {
        if (object.is_object() && !object.empty())
            ctx.fail(name_ + " has no authored fields, but the file sets '" + object.begin().key() +
                     "'");
        return;
    }
    fields_->decodeInto(object, fieldOwner_(component), ctx);
}

Json ComponentType::encodeFields(const Component& component) const {
    if (!fields_)
        return Json::object();
    return fields_->encodeFrom(fieldOwner_(const_cast<Component&>(component)));
}

std::vector<std::string> ComponentType::operationNames() const {
    std::vector<std::string> names;
    for (const auto& [name, op] : operations_)
        names.push_back(name);
    return names;
}

}  // namespace engine
