#pragma once
// Codec for enums that list their names in EnumNames (see EnumNames.h). Reads the exact name
// or the number of one of the listed values; anything else is an error listing the names.
// Writes the name, or the bare number for a value that has no name.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>

#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/FieldCodecFwd.h"

namespace engine {

template <NamedEnum E>
struct FieldCodec<E> {
    using Underlying = std::underlying_type_t<E>;
    using Wide = std::conditional_t<std::is_signed_v<Underlying>, std::int64_t, std::uint64_t>;

    static void decode(const Json& in, E& out, DecodeContext& ctx) {
        if (in.is_string()) {
            const auto& text = in.get_ref<const std::string&>();
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (name == text) {
                    out = value;
                    return;
                }
            }
        } else if (in.is_number_integer()) {
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (numberMatches(in, value)) {
                    out = value;
                    return;
                }
            }
        }
        ctx.failExpected(nameList(), in);
    }

    static Json encode(E value) {
        for (const auto& [listed, name] : EnumNames<E>::values) {
            if (listed == value)
                return Json(std::string(name));
        }
        return Json(static_cast<Wide>(static_cast<Underlying>(value)));
    }

  private:
    static bool numberMatches(const Json& in, E value) {
        const Wide number = static_cast<Wide>(static_cast<Underlying>(value));
        if (in.is_number_unsigned())
            return std::cmp_equal(in.get<std::uint64_t>(), number);
        return std::cmp_equal(in.get<std::int64_t>(), number);
    }

    // "one of Narrow, Wide or Turbo".
    static std::string nameList() {
        std::string text;
        std::size_t count = 0;
        const std::size_t total = std::size(EnumNames<E>::values);
        for (const auto& entry : EnumNames<E>::values) {
            if (count > 0)
                text += count + 1 == total ? " or " : ", ";
            text += entry.second;
            ++count;
        }
        if (total == 0)
            return "a value, but this enum declares no names";
        return (total == 1 ? "" : "one of ") + text;
    }
};

}  // namespace engine
