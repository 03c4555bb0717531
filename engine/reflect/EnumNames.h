#pragma once
// Opting an enum in to scene files: specialize EnumNames with the names authors write.
//
//   enum class NozzleKind { Narrow, Wide, Turbo };
//
//   template <>
//   struct engine::EnumNames<NozzleKind> {
//       static constexpr std::array<std::pair<NozzleKind, std::string_view>, 3> values{{
//           {NozzleKind::Narrow, "Narrow"},
//           {NozzleKind::Wide, "Wide"},
//           {NozzleKind::Turbo, "Turbo"},
//       }};
//   };
//
// `values` may be any sized range of pairs (value, name). Names and values should each be unique;
// the first match wins otherwise. The codec (EnumCodec.h) reads a name (exact spelling) or
// the number of a listed value, and writes the name.

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Left empty: an enum without a specialization has no codec.
template <class E>
struct EnumNames {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    {EnumNames<E>::values.begin()};
    {EnumNames<E>::values.end()};
};

}  // namespace engine
