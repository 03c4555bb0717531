#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/TestRuntime.h"

namespace {

// Notes which runtime is the current one when its steps run and when it is destroyed.
class CurrentProbe : public engine::Component {
    KORVANE_COMPONENT(CurrentProbe)
    engine::Runtime* seenInUpdate = nullptr;
    engine::Runtime* seenInFocus = nullptr;
    engine::Runtime** seenInDestroy = nullptr;

  protected:
    void onUpdate() override { seenInUpdate = engine::Runtime::current(); }
    void onApplicationFocus(bool) override { seenInFocus = engine::Runtime::current(); }
    void onDestroy() override {
        if (seenInDestroy)
            *seenInDestroy = engine::Runtime::current();
    }
};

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

// A runtime running its frame, a focus change or its teardown is the current one while it
// does, also when a newer runtime is alive: its components reach their own runtime.
TEST(CurrentRuntimeTest, IsTheRuntimeWhoseComponentsAreRunning) {
    auto older = std::make_unique<engine::test::TestRuntime>();
    auto* probe = older->scene().createObject("Probe").addComponent<CurrentProbe>();
    engine::Runtime* seenInDestroy = nullptr;
    probe->seenInDestroy = &seenInDestroy;
    engine::Runtime* olderRuntime = &older->rt();
    engine::test::TestRuntime newer;
    ASSERT_EQ(engine::Runtime::current(), &newer.rt());

    older->frames(1);
    EXPECT_EQ(probe->seenInUpdate, olderRuntime);
    older->rt().setApplicationFocus(false);
    EXPECT_EQ(probe->seenInFocus, olderRuntime);
    EXPECT_EQ(engine::Runtime::current(), &newer.rt());  // back to the newest after each

    older.reset();
    EXPECT_EQ(seenInDestroy, olderRuntime);
    EXPECT_EQ(engine::Runtime::current(), &newer.rt());
}

}  // namespace
