#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Probes.h"
#include "TestRuntime.h"

namespace engine::test {
namespace {

// Writes its hooks into the journal, between the components' steps, under its own name.
template <SystemSlot Slot>
class RecordingSystem : public RuntimeSystem {
  public:
    static constexpr SystemSlot kSlot = Slot;
    explicit RecordingSystem(Runtime&) {}
    static std::string name() { return "slot" + std::to_string(static_cast<int>(Slot)); }
    void afterFixedStep(Runtime&) override { journal().add(name() + ":fixed"); }
    void afterUpdate(Runtime&) override { journal().add(name() + ":update"); }
    void endOfFrame(Runtime&) override { journal().add(name() + ":end"); }
};

using Early = RecordingSystem<SystemSlot::Physics>;
using Middle = RecordingSystem<SystemSlot::Tweens>;
using Late = RecordingSystem<SystemSlot::UiEvents>;
using Last = RecordingSystem<SystemSlot::TexelSurfaceMaps>;

// A system without a declared place cannot be made: Runtime::system<Unplaced>() does not
// compile.
class Unplaced : public RuntimeSystem {
  public:
    explicit Unplaced(Runtime&) {}
};
static_assert(!PlacedSystem<Unplaced>);
static_assert(PlacedSystem<Middle>);

// A second class that claims a place another one holds.
class Intruder : public RuntimeSystem {
  public:
    static constexpr SystemSlot kSlot = SystemSlot::Tweens;
    explicit Intruder(Runtime&) { ++made; }
    static inline int made = 0;
};

// Makes a system of an earlier and one of a later place from its own hook.
class Maker : public RuntimeSystem {
  public:
    static constexpr SystemSlot kSlot = SystemSlot::UiEvents;
    explicit Maker(Runtime&) {}
    void afterUpdate(Runtime& runtime) override {
        journal().add("maker:update");
        runtime.system<Early>();
        runtime.system<Last>();
    }
};

TEST(RuntimeSystemTest, HooksRunAtTheirPlaceInTheFrameAndTheSystemIsMadeOnce) {
    journal().clear();
    TestRuntime rt;
    Middle& system = rt->system<Middle>();
    EXPECT_EQ(&rt->system<Middle>(), &system);
    EXPECT_EQ(rt->findSystem<Middle>(), &system);
    rt.scene().createObject("P").addComponent<Probe>()->label = "p";
    journal().clear();
    rt.driver().setFrameTime(0.02);  // exactly one fixed step per frame
    rt.frames(1);
    // A component gets no fixed step before its first-frame step.
    const std::string s = Middle::name();
    EXPECT_EQ(journal().entries,
              (Labels{s + ":fixed", "p:start", "p:update", s + ":update", "p:late", s + ":end"}));
    journal().clear();
    rt.frames(1);
    EXPECT_EQ(journal().entries,
              (Labels{"p:fixed", s + ":fixed", "p:update", s + ":update", "p:late", s + ":end"}));
}

// Each row makes the same three systems in another order; every hook still calls them in the
// order of their declared places.
TEST(RuntimeSystemTest, SystemsRunInTheOrderOfTheirPlacesWhateverOrderTheyWereFirstUsedIn) {
    using Make = void (*)(Runtime&);
    const Make early = [](Runtime& r) { r.system<Early>(); };
    const Make middle = [](Runtime& r) { r.system<Middle>(); };
    const Make late = [](Runtime& r) { r.system<Late>(); };
    const std::vector<std::vector<Make>> firstUses = {
        {early, middle, late}, {late, middle, early}, {middle, late, early}};
    const std::string e = Early::name(), m = Middle::name(), l = Late::name();
    for (std::size_t row = 0; row < firstUses.size(); ++row) {
        SCOPED_TRACE("first-use order " + std::to_string(row));
        TestRuntime rt;
        rt.driver().setFrameTime(0.02);
        for (Make make : firstUses[row])
            make(rt.rt());
        journal().clear();
        rt.frames(1);
        EXPECT_EQ(journal().entries,
                  (Labels{e + ":fixed", m + ":fixed", l + ":fixed", e + ":update", m + ":update",
                          l + ":update", e + ":end", m + ":end", l + ":end"}));
    }
}

TEST(RuntimeSystemTest, ASystemMadeByAHookJoinsAtItsPlaceAndRunsInThatPassOnlyWhenItIsAhead) {
    TestRuntime rt;
    rt.driver().setFrameTime(0.02);
    rt->system<Maker>();
    journal().clear();
    rt.frames(1);
    // Early's place is behind the maker's: it waits for the next pass. Last's is ahead.
    const std::string e = Early::name(), l = Last::name();
    EXPECT_EQ(journal().entries, (Labels{"maker:update", l + ":update", e + ":end", l + ":end"}));
    journal().clear();
    rt.frames(1);
    EXPECT_EQ(journal().entries, (Labels{e + ":fixed", l + ":fixed", e + ":update", "maker:update",
                                         l + ":update", e + ":end", l + ":end"}));
}

TEST(RuntimeSystemTest, ASecondClassForATakenPlaceIsRefusedBeforeItIsMade) {
    TestRuntime rt;
    Middle& holder = rt->system<Middle>();
    Intruder::made = 0;
    EXPECT_THROW(rt->system<Intruder>(), std::logic_error);
    EXPECT_EQ(Intruder::made, 0);
    EXPECT_EQ(rt->findSystem<Intruder>(), nullptr);
    EXPECT_EQ(&rt->system<Middle>(), &holder);
}

}  // namespace
}  // namespace engine::test
