// Who destroys a routine's frame, and when: on stop, at the end of the body, with the owning
// Routine or set, and safely when the destroyed frame's locals call back into the set.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RoutineHarness.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace engine::test {
namespace {

// Tracks when coroutine frames die, using three kinds of witness: a LifetimeProbe local that
// counts its destruction, a shared_ptr parameter watched through a weak_ptr, and an OnDestroy
// local that runs a callback. Frames are ended by stop(), by reaching the end of the body, by
// destroying the set, or by dropping a Routine that was never started. The OnDestroy cases call
// back into the set while it is tearing routines down, which is why they receive pointers to ids
// filled in after they start.
Routine holdsProbe(int* destroyed, bool* ran) {
    *ran = true;
    LifetimeProbe probe(*destroyed);
    for (;;) {
        co_await NextFrame{};
    }
}

// The token is taken by value, so it lives in the coroutine frame even before the body first runs;
// the watch expires once that frame is destroyed.
Routine holdsToken(std::shared_ptr<int> token, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    (void)token;
}

Routine parentHoldingProbe(int* destroyed, bool* ran) {
    LifetimeProbe probe(*destroyed);
    co_await holdsProbe(destroyed, ran);
}

TEST(RoutineLifetimeTest, StopDestroysTheFrameAtOnce) {
    RoutineHarness h;
    int destroyed = 0;
    bool ran = false;
    const RoutineId id = h.start(holdsProbe(&destroyed, &ran));
    h.frames(2);
    EXPECT_EQ(destroyed, 0);
    h.set.stop(id);
    EXPECT_EQ(destroyed, 1);
}

TEST(RoutineLifetimeTest, FinishedRoutineReleasesItsFrameRightAway) {
    RoutineHarness h;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    // Moving the token leaves the frame as its only owner. The two waits end at f1 and f2, so the
    // watch holds after one frame and expires after the second.
    h.start(holdsToken(std::move(token), 2));
    h.frame();
    EXPECT_FALSE(watch.expired());
    h.frame();
    EXPECT_TRUE(watch.expired());
}

TEST(RoutineLifetimeTest, DestroyingTheSetDestroysEveryFrameIncludingNestedChildren) {
    int destroyed = 0;
    bool ran = false;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    {
        RoutineHarness h;
        h.start(parentHoldingProbe(&destroyed, &ran));
        h.start(holdsProbe(&destroyed, &ran));
        // 100 waits against two frames, so this routine is still suspended when the harness goes.
        h.start(holdsToken(std::move(token), 100));
        h.frames(2);
        EXPECT_EQ(destroyed, 0);
    }
    // One probe in the parent, one in its nested child and one in the separate holdsProbe.
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(watch.expired());
}

TEST(RoutineLifetimeTest, UnstartedRoutineIsDestroyedWithoutRunning) {
    int destroyed = 0;
    bool ran = false;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    {
        Routine first = holdsProbe(&destroyed, &ran);
        Routine moved = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_TRUE(moved);
        // Assigning over a Routine destroys the frame it had.
        moved = holdsToken(std::move(token), 1);
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_FALSE(ran);
    // The probe is a local of a body that never began, so it was never constructed. The token is a
    // parameter and is released all the same.
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(watch.expired());
}

// Runs an action when destroyed, the way a game object's cleanup might touch the set.
class OnDestroy {
  public:
    explicit OnDestroy(std::function<void()> action) : action_(std::move(action)) {}
    // A copy would run the action a second time.
    OnDestroy(const OnDestroy&) = delete;
    OnDestroy& operator=(const OnDestroy&) = delete;
    ~OnDestroy() { action_(); }

  private:
    std::function<void()> action_;
};

Routine stopsOtherWhenDestroyed(RoutineHarness* h, const RoutineId* other) {
    OnDestroy cleanup([h, other] {
        h->note(h->set.stop(*other) ? "cleanup stopped other" : "cleanup found other gone");
    });
    for (;;) {
        co_await NextFrame{};
    }
}

TEST(RoutineLifetimeTest, FrameDestructorsMayStopOtherRoutinesDuringStopAll) {
    RoutineHarness h;
    int destroyed = 0;
    bool ran = false;
    RoutineId other;
    h.start(stopsOtherWhenDestroyed(&h, &other));
    other = h.start(holdsProbe(&destroyed, &ran));
    h.frame();
    h.set.stopAll();
    // The first frame's cleanup still finds the other routine running and stops it in the middle
    // of stopAll(), and the count below shows that its probe died only once. The stamp says update
    // because the harness leaves its pass stage after each frame.
    EXPECT_EQ(h.log, (std::vector<std::string>{"cleanup stopped other@f1:update"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(h.set.count(), 0u);
}

Routine recordsWhenDestroyed(RoutineSet* set, const RoutineId* other,
                             std::vector<std::string>* notes) {
    OnDestroy cleanup([set, other, notes] {
        notes->push_back(set->stop(*other) ? "stopped other" : "other gone");
        notes->push_back("count " + std::to_string(set->count()));
    });
    for (;;) {
        co_await NextFrame{};
    }
}

TEST(RoutineLifetimeTest, FrameDestructorsMayCallTheSetWhileItIsDestroyed) {
    std::vector<std::string> notes;
    int destroyed = 0;
    bool ran = false;
    RoutineId other;
    auto set = std::make_unique<RoutineSet>();
    // The routine keeps the raw pointer because reset() clears the unique_ptr before it deletes
    // the set.
    set->start(recordsWhenDestroyed(set.get(), &other, &notes), RoutineClock{});
    other = set->start(holdsProbe(&destroyed, &ran), RoutineClock{});
    set.reset();
    // Unlike during stopAll(), a destructor running here sees a set that is already empty,
    // although the other frame is still destroyed exactly once.
    EXPECT_EQ(notes, (std::vector<std::string>{"other gone", "count 0"}));
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace engine::test
