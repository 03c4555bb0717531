/*
 * Checks that an enum with an EnumNames table can be read from a name or a declared number, and is
 * written as its name. Other input must raise an error that lists the names. The tables are
 * specialised between two unnamed namespaces because a specialisation of engine::EnumNames cannot
 * be declared inside one.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "CodecTestSupport.h"
#include "engine/reflect/EnumNames.h"

namespace engine {
namespace {

// The numbers have gaps and do not match table positions: 2 must give Wide, though the entry at
// index 2 is Turbo.
enum class Nozzle { Narrow = 1, Wide = 2, Turbo = 10 };
// The one-byte underlying type matters for the 256 case below.
enum class Tiny : unsigned char { Off, On };

}  // namespace

template <>
struct EnumNames<Nozzle> {
    static constexpr std::array<std::pair<Nozzle, std::string_view>, 3> values{{
        {Nozzle::Narrow, "Narrow"},
        {Nozzle::Wide, "Wide"},
        {Nozzle::Turbo, "Turbo"},
    }};
};

template <>
struct EnumNames<Tiny> {
    static constexpr std::array<std::pair<Tiny, std::string_view>, 2> values{{
        {Tiny::Off, "Off"},
        {Tiny::On, "On"},
    }};
};

namespace {

using test::decodeError;
using test::decodeValue;
using test::parse;

enum class Unnamed { A };
static_assert(HasFieldCodec<Nozzle>);
static_assert(!HasFieldCodec<Unnamed>, "an enum without names has no codec");

TEST(EnumCodec, ReadsNamesAndDeclaredNumbers) {
    const std::pair<const char*, Nozzle> cases[] = {
        {"\"Narrow\"", Nozzle::Narrow},
        {"\"Turbo\"", Nozzle::Turbo},
        {"2", Nozzle::Wide},
        {"10", Nozzle::Turbo},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(decodeValue<Nozzle>(parse(json), Nozzle::Narrow), expected);
    }
    EXPECT_EQ(decodeValue<Tiny>(parse("1")), Tiny::On);
}

TEST(EnumCodec, RejectsUnknownNamesAndNumbersListingTheNames) {
    // Includes a name in the wrong case, since matching is case-sensitive, and 3, which lies
    // between declared values.
    const char* bad[] = {"\"turbo\"", "\"Jet\"", "3", "-1", "1.5", "true", "null"};
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        const std::string message = decodeError<Nozzle>(parse(json));
        EXPECT_NE(message.find("field 'value': expected one of Narrow, Wide or Turbo, got " +
                               parse(json).dump()),
                  std::string::npos)
            << message;
    }
    // Cut down to one byte, 256 becomes 0, which is Off. The number must therefore be compared
    // before it is narrowed.
    EXPECT_NE(decodeError<Tiny>(parse("256")).find("expected one of Off or On"), std::string::npos);
}

TEST(EnumCodec, WritesTheName) {
    EXPECT_EQ(FieldCodec<Nozzle>::encode(Nozzle::Turbo), Json("Turbo"));
    // A value outside the list still shows up in a dump, as its number.
    EXPECT_EQ(FieldCodec<Nozzle>::encode(static_cast<Nozzle>(7)), Json(7));
}

}  // namespace
}  // namespace engine
