#pragma once
// The authored fields of a class, declared once and used both to load the class from a scene
// file and to dump a live object for debugging.
//
//   struct Wheel {
//       float radius = 0.3f;
//       std::string name;
//       static void describeFields(FieldList<Wheel>& fields) {
//           fields.field("radius", &Wheel::radius).field("name", &Wheel::name);
//       }
//   };
//
// A class with such a static describeFields is a record: it can itself be a field, or an
// element of a vector field, of other classes (RecordCodec.h). Fields of a public base class
// can be declared on a derived class's list: FieldList<Derived>::field("speed", &Base::speed).
//
// Every member type needs a FieldCodec (FieldCodecFwd.h), visible where the field is
// declared.

#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/FieldTable.h"
#include "engine/reflect/MemberField.h"

namespace engine {

// Base is Derived itself or a public, unambiguous base class of it.
template <class Base, class Derived>
concept BaseOf = std::derived_from<Derived, Base>;

template <class Owner>
class FieldList : public FieldTable {
  public:
    FieldList() = default;

    // Declares the field `name` stored in `member`. Declaring a name twice throws
    // std::logic_error: it is a mistake in the class, not in the data.
    // `member` may belong to Owner or to any public base class of it.
    template <class M, BaseOf<Owner> Base>
    FieldList& field(std::string name, M Base::*member) {
        static_assert(!std::is_function_v<M>, "a field must be a data member, not a method");
        static_assert(!std::is_const_v<M>, "a const member cannot be loaded");
        static_assert(HasFieldCodec<M>,
                      "no FieldCodec for this member type; include the header that defines it "
                      "or specialize FieldCodec (see FieldCodecFwd.h)");
        if (name.empty())
            throw std::logic_error("a field needs a name");
        if (has(name))
            throw std::logic_error("field '" + name + "' is declared twice");
        MemberField<Owner> entry;
        entry.name = std::move(name);
        entry.decode = [member](const Json& in, Owner& owner, DecodeContext& ctx) {
            FieldCodec<M>::decode(in, static_cast<Base&>(owner).*member, ctx);
        };
        entry.encode = [member](const Owner& owner) {
            return Json(FieldCodec<M>::encode(static_cast<const Base&>(owner).*member));
        };
        fields_.push_back(std::move(entry));
        return *this;
    }

    // Reads a JSON object onto `out`: every member present is assigned, members absent keep
    // their current values, so an override can be applied onto an object that is already
    // loaded. All member names are checked before anything is assigned; an unknown one is an
    // error that lists the known names. A bad value fails with its path and may leave the
    // fields before it assigned.
    void decode(const Json& object, Owner& out, DecodeContext& ctx) const {
        if (!object.is_object())
            ctx.failExpected("an object", object);
        for (const auto& [key, value] : object.items()) {
            if (!find(key))
                ctx.fail("unknown field '" + key + "'; " + knownFieldsText());
        }
        for (const auto& [key, value] : object.items()) {
            DecodeContext::PathScope scope(ctx, key);
            find(key)->decode(value, out, ctx);
        }
    }

    // Every field in declaration order.
    Json encode(const Owner& owner) const {
        Json out = Json::object();
        for (const auto& entry : fields_)
            out[entry.name] = entry.encode(owner);
        return out;
    }

    std::vector<std::string> names() const override {
        std::vector<std::string> result;
        result.reserve(fields_.size());
        for (const auto& entry : fields_)
            result.push_back(entry.name);
        return result;
    }

    bool has(std::string_view name) const override { return find(name) != nullptr; }

    std::size_t size() const { return fields_.size(); }

    void decodeInto(const Json& object, void* owner, DecodeContext& ctx) const override {
        decode(object, *static_cast<Owner*>(owner), ctx);
    }

    Json encodeFrom(const void* owner) const override {
        return encode(*static_cast<const Owner*>(owner));
    }

  private:
    const MemberField<Owner>* find(std::string_view name) const {
        for (const auto& entry : fields_) {
            if (entry.name == name)
                return &entry;
        }
        return nullptr;
    }

    std::string knownFieldsText() const {
        if (fields_.empty())
            return "this type has no fields";
        std::string text = "known fields: ";
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (i > 0)
                text += ", ";
            text += fields_[i].name;
        }
        return text;
    }

    std::vector<MemberField<Owner>> fields_;
};

}  // namespace engine
