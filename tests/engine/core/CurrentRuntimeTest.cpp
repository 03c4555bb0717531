#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "tests/engine/core/TestRuntime.h"

namespace {

// current() names the newest runtime still alive, whatever order runtimes go in.
TEST(CurrentRuntimeTest, NamesTheNewestLiveRuntimeWhateverTheOrderOfDestruction) {
    auto first = std::make_unique<engine::test::TestRuntime>();
    EXPECT_EQ(engine::Runtime::current(), &first->rt());
    auto second = std::make_unique<engine::test::TestRuntime>();
    EXPECT_EQ(engine::Runtime::current(), &second->rt());

    // The older one goes first: the newer stays current, and when it goes too none is left.
    first.reset();
    EXPECT_EQ(engine::Runtime::current(), &second->rt());
    second.reset();
    EXPECT_EQ(engine::Runtime::current(), nullptr);
}

TEST(CurrentRuntimeTest, FallsBackToTheOlderRuntimeWhenTheNewerGoes) {
    engine::test::TestRuntime older;
    {
        engine::test::TestRuntime newer;
        EXPECT_EQ(engine::Runtime::current(), &newer.rt());
    }
    EXPECT_EQ(engine::Runtime::current(), &older.rt());
}

}  // namespace
