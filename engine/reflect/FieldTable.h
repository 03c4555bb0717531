#pragma once
// The authored fields of one class, with the class erased: what the component system keeps
// per component class. FieldList<Owner> is the implementation.
//
// `owner` must point at an object of exactly the list's Owner class (not at a base-class
// subobject of it): convert a base pointer with static_cast<Owner*> first, or take
// dynamic_cast<void*>(&component) when the list is that of the object's most-derived class.

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Json.h"

namespace engine {

class DecodeContext;

class FieldTable {
  public:
    virtual ~FieldTable() = default;

    // Assigns every field present in `object` (a JSON object); absent fields keep their
    // values. Throws FieldError for anything that is not an object, for an unknown member
    // and for a bad value.
    virtual void decodeInto(const Json& object, void* owner, DecodeContext& ctx) const = 0;
    // Every field, in declaration order.
    virtual Json encodeFrom(const void* owner) const = 0;
    // Field names in declaration order.
    virtual std::vector<std::string> names() const = 0;
    virtual bool has(std::string_view name) const = 0;

  protected:
    FieldTable() = default;
    FieldTable(const FieldTable&) = default;
    FieldTable(FieldTable&&) = default;
    FieldTable& operator=(const FieldTable&) = default;
    FieldTable& operator=(FieldTable&&) = default;
};

}  // namespace engine
