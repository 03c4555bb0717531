/*
 * Checks the conversion between a record and its JSON text, mostly without a runtime or stored
 * preferences. Writing must give one exact compact text, reading that text must give the same
 * values back, and text that is not a JSON object must give a null record with a reason.
 */
#include "game/persistence/RecordText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/persistence/GameData.h"
#include "tests/game/persistence/RecordFixture.h"
#include "tests/support/CaseName.h"

namespace game::test {
namespace {

using Text = DataManagementX::RecordText<GameData>;

TEST(RecordTextTest, AFreshRecordIsWrittenAsOneCompactObjectInDeclarationOrder) {
    EXPECT_EQ(Text::write(GameData{}), kFreshText);
}

TEST(RecordTextTest, WhatIsWrittenReadsBackToTheSameValues) {
    GameData d;
    d.MusicOn = false;
    d.SoundOn = false;
    d.SelectedLevel = 9;
    d.UnlockedLevels = 9;
    const std::string text = Text::write(d);
    const std::shared_ptr<GameData> back = Text::read(text);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->MusicOn);
    EXPECT_FALSE(back->SoundOn);
    EXPECT_EQ(back->SelectedLevel, 9);
    EXPECT_EQ(back->UnlockedLevels, 9);
    // Comparing the texts also covers MAX_LEVELS, which has no check of its own above.
    EXPECT_EQ(Text::write(*back), text);
}

TEST(RecordTextTest, EveryReadMakesANewRecord) {
    const auto a = Text::read(R"({"SelectedLevel":1})");
    const auto b = Text::read(R"({"SelectedLevel":1})");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Equal text must not lead to a shared record, or an edit to one would show up in the other.
    EXPECT_NE(a.get(), b.get());
}

struct RefusedCase {
    const char* kind;  // the case's name
    const char* text;
    const char* problem;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusedCase.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.kind << ": " << ::testing::PrintToString(c.text) << " is " << c.problem;
}

class RecordTextRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RecordTextRefusalTest, TextThatIsNotAJsonObjectGivesNoRecordAndSaysWhy) {
    std::string problem;
    EXPECT_EQ(Text::read(GetParam().text, &problem), nullptr);
    EXPECT_EQ(problem, GetParam().problem);
    EXPECT_EQ(Text::read(GetParam().text), nullptr);  // the reason is optional
}

// The first three texts fail to parse. The last three are valid JSON but have no members to read,
// so they are refused with a different reason.
INSTANTIATE_TEST_SUITE_P(Texts, RecordTextRefusalTest,
                         ::testing::Values(RefusedCase{"Empty", "", "not valid JSON"},
                                           RefusedCase{"Unclosed", "{", "not valid JSON"},
                                           RefusedCase{"SingleQuotes", "{'a':1}", "not valid JSON"},
                                           RefusedCase{"Array", "[]", "not a JSON object"},
                                           RefusedCase{"Number", "7", "not a JSON object"},
                                           RefusedCase{"Null", "null", "not a JSON object"}),
                         engine::test::NameFromField<&RefusedCase::kind>{});

}  // namespace
}  // namespace game::test
