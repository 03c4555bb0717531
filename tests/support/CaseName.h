#pragma once
// Names for the cases of parameterised tests. gtest takes a case's name from the fourth argument
// of INSTANTIATE_TEST_SUITE_P and accepts letters, digits and underscores only; ctest lists each
// case under that name, so `ctest -R` and `--gtest_filter` pick a case by it. A name is made from
// what the case holds (never from its bytes, which hold pointers), so it is the same on every run.
//
//   INSTANTIATE_TEST_SUITE_P(Levels, LevelTest, ::testing::Values(...),
//                            engine::test::NameFromPrint{});        // from the case's PrintTo
//   INSTANTIATE_TEST_SUITE_P(Lines, ParseTest, ::testing::Values(...),
//                            engine::test::NameFromField<&Case::text>{});  // from one field
//
// Two cases of one suite that come out with the same name stop the test program at start, so a
// table whose names collide cannot go unnoticed.

#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/reflect/EnumNames.h"

namespace engine::test {

// `label` as a case name. Letters and digits stay; a '-' that starts a number reads "Minus" and
// a '.' between two digits reads "p", so numbers keep apart ("-0.5" is "Minus0p5", "0.5" is
// "0p5"); every other run of characters becomes one '_', and none is left at either end. A label
// with nothing to keep is "Empty".
inline std::string caseName(std::string_view label) {
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < label.size(); ++i) {
        const char c = label[i];
        const bool before = i > 0;
        const bool after = i + 1 < label.size();
        std::string_view piece;
        if (alnum(c))
            piece = std::string_view(&label[i], 1);
        else if (c == '-' && after && digit(label[i + 1]) && !(before && alnum(label[i - 1])))
            piece = "Minus";
        else if (c == '.' && before && after && digit(label[i - 1]) && digit(label[i + 1]))
            piece = "p";
        if (piece.empty()) {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        gap = false;
        name += piece;
    }
    return name.empty() ? "Empty" : name;
}

// The name a named enum's value has in scene files ("ForcePixel"); a value outside the list reads
// as its number.
template <NamedEnum E>
std::string enumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::values) {
        if (v == value)
            return std::string(name);
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// One case name from several parts, each as caseName makes it, joined by '_'. A part is text, a
// number or a named enum; a flag is not, since "true" says nothing in a name: pass the word for
// what it means instead.
template <class... Parts>
std::string caseNameOf(const Parts&... parts) {
    std::string name;
    const auto add = [&name]<class Part>(const Part& part) {
        static_assert(!std::same_as<Part, bool>, "name a flag by what it means");
        std::ostringstream text;
        if constexpr (NamedEnum<Part>)
            text << enumName(part);
        else
            text << part;
        if (!name.empty())
            name += '_';
        name += caseName(text.str());
    };
    (add(parts), ...);
    return name.empty() ? "Empty" : name;
}

// Names each case by how gtest prints it: give the parameter type a PrintTo that says what the
// case is, and the failure output and the name say the same.
struct NameFromPrint {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return caseName(::testing::PrintToString(info.param));
    }
};

// Names each case by one field of its parameter (text, a number or a named enum).
template <auto Field>
struct NameFromField {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return caseNameOf(info.param.*Field);
    }
};

}  // namespace engine::test
