#pragma once
// One declared field of a FieldList: its name and how to read and write it on an Owner.
// Built by FieldList::field, which captures the member pointer and the member type's codec.

#include <functional>
#include <string>

#include "engine/reflect/Json.h"

namespace engine {

class DecodeContext;

template <class Owner>
struct MemberField {
    std::string name;
    std::function<void(const Json& in, Owner& owner, DecodeContext& ctx)> decode;
    std::function<Json(const Owner& owner)> encode;
};

}  // namespace engine
