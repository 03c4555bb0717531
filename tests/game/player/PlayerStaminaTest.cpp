// Stamina: running drains it, an empty stamina forces walking until the run key is released,
// walking refills it.

#include <cmath>
#include <ostream>
#include <string>

#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "game/player/PlayerStamina.h"
#include "platform/toast/Toasts.h"
#include "tests/game/player/PlayerBodyScene.h"

namespace player_test {

// The game classes under test.
using namespace game;
namespace {

using engine::KeyCode;

// The drain, refill and timing tolerances below are counted in frames of this length, so they hold
// only while the test driver steps at 60 frames a second.
constexpr double kFrame = 1.0 / 60.0;

// Shared by the plain and the parameterised fixtures, and also built as a local object where one
// test needs a fresh world per case.
class PlayerStaminaWorld : public PlayerBodyWorld {
  public:
    // A settled body on a floor with stamina in use, authored by `author` before creation.
    template <class Author>
    void build(Author author) {
        // The order matters: the component is authored before activate(), so it starts with its
        // final values. UseStamina must be true by then, or the component removes itself. `author`
        // runs after that default is set and can override it.
        floor();
        body();
        stamina = player->addComponent<PlayerStamina>();
        stamina->UseStamina = true;
        author(*stamina);
        activate();
        settle();
    }
    void build() {
        build([](PlayerStamina&) {});
    }

    // Runs frames until running has been cut off; the seconds it took (-1 if it never was).
    double secondsUntilCutOff(double limit = 20.0) {
        // The clock is unscaled time, so the result is in the same seconds that the driver's
        // frames add up to. The limit becomes a frame count, about 1200 frames for 20 s at 60 fps,
        // which ends the wait even if running is never cut off.
        const double start = rt->time().unscaledTime();
        const auto frames = static_cast<std::int64_t>(limit / rt.driver().frameTime());
        if (!rt.driver().runUntil([&] { return !controller->canRun; }, frames))
            return -1.0;
        return rt->time().unscaledTime() - start;
    }

    // Both keys stay down until released. The tests let go of LeftShift alone, so W keeps the
    // player walking while the stamina refills.
    void holdRun() {
        rt.input().press(KeyCode::W);
        rt.input().press(KeyCode::LeftShift);
    }

    // A plain pointer to a component that belongs to `player`; it is null until build() or a test
    // sets it.
    PlayerStamina* stamina = nullptr;
};

class PlayerStaminaTest : public ::testing::Test, public PlayerStaminaWorld {};

// At a drain of 1 per second the 5 units last about 300 frames. The loop's limit of 600 only stops
// the test from hanging if the cut-off never comes.
TEST_F(PlayerStaminaTest, HoldingTheRunKeyDrainsJustBelowZeroThenForcesWalkingWhileHeld) {
    build();
    EXPECT_FLOAT_EQ(stamina->CurrentStamina, 5.0f);
    holdRun();
    float previous = stamina->CurrentStamina;
    int frames = 0;
    while (controller->canRun && frames < 600) {
        rt.frames(1);
        ++frames;
        // Falls by one frame's drain at most, never rises.
        EXPECT_LE(stamina->CurrentStamina, previous);
        // The factor 1.0001 leaves room for float rounding on top of one frame's drain.
        EXPECT_GE(stamina->CurrentStamina, previous - kFrame * 1.0001);
        previous = stamina->CurrentStamina;
    }
    ASSERT_FALSE(controller->canRun) << "running was never cut off";
    // A little over 5 s: the physics step that starts the run, the drain to below 0 and the
    // frame that notices.
    EXPECT_GE(frames * kFrame, 5.0);
    // Four frames are about 0.067 s. The 0.02 s physics step can cost two of them, and the last
    // drain and the frame that notices it take the rest.
    EXPECT_LE(frames * kFrame, 5.0 + 4 * kFrame);
    EXPECT_LT(stamina->CurrentStamina, 0.0f);
    // The last drain starts from 0 or more, so it can go below 0 by no more than one frame's
    // worth.
    EXPECT_GT(stamina->CurrentStamina, -kFrame * 1.0001);
    EXPECT_TRUE(controller->isWalking);
    EXPECT_FALSE(controller->IsRunning());

    // Still holding the key: walking speed, no refill, the stamina stays below 0.
    const float cutOff = stamina->CurrentStamina;
    const float z = controller->feet().z;
    rt.driver().runSeconds(2.0);
    EXPECT_FLOAT_EQ(stamina->CurrentStamina, cutOff);
    EXPECT_FALSE(controller->canRun);
    // The distance covered shows that walking speed is really applied, not only that the flags say
    // so.
    EXPECT_NEAR(controller->feet().z - z, controller->walkSpeed * 2.0f, 0.06f);
}

TEST_F(PlayerStaminaTest, RunningOutShowsItsCaptionOnceWhileCaptionsAreOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        // Each pass gets its own world, so a caption or a drained stamina from the first pass
        // can't reach the second. The preference is set before build(), so it is in place when the
        // component starts.
        PlayerStaminaWorld world;
        world.rt->prefs().setInt("Captions", on ? 1 : 0);
        world.build();
        world.holdRun();
        const platform::ToastQueue& toasts = platform::Toasts::of(world.rt.rt()).queue();
        world.rt.driver().runSeconds(4.5);
        EXPECT_EQ(toasts.current(), nullptr);  // not yet out
        // 4.5 of the 5 seconds are already used, so the cut-off comes about half a second into
        // this wait.
        ASSERT_GE(world.secondsUntilCutOff(), 0.0);
        world.rt.frames(2);
        if (on) {
            ASSERT_NE(toasts.current(), nullptr);
            EXPECT_EQ(toasts.current()->text, "[panting] Out of stamina");
            world.rt.driver().runSeconds(1.0);  // still held, still out: no second caption
            // A repeated caption would be queued behind the one on show and raise this count.
            EXPECT_EQ(toasts.waiting(), 0u);
        } else {
            EXPECT_EQ(toasts.current(), nullptr);
        }
    }
}

TEST_F(PlayerStaminaTest, ReleasingTheKeyAfterTheCutOffAllowsRunningAndRefillsToFull) {
    build();
    holdRun();
    // A result above 0 rules out both the -1 of a run that was never cut off and a cut-off that
    // was there before the wait began.
    ASSERT_GT(secondsUntilCutOff(), 0.0);
    rt.input().release(KeyCode::LeftShift);
    rt.frames(1);
    EXPECT_TRUE(controller->canRun);
    EXPECT_TRUE(controller->isWalking);

    rt.driver().runSeconds(2.0);
    EXPECT_NEAR(stamina->CurrentStamina, 2.0f, 2 * kFrame);
    // Together with the 2 s above this makes 5.5 s of refill at 1 per second, enough to pass the
    // maximum of 5 from just below 0.
    rt.driver().runSeconds(3.5);
    // Full, passed by less than one frame's refill, and no further.
    EXPECT_GE(stamina->CurrentStamina, 5.0f);
    // The refill adds a whole frame's amount while the stamina is below the maximum, so the value
    // may end slightly above 5 and is not cut back to it.
    EXPECT_LT(stamina->CurrentStamina, 5.0f + kFrame);
    const float full = stamina->CurrentStamina;
    rt.driver().runSeconds(1.0);
    EXPECT_FLOAT_EQ(stamina->CurrentStamina, full);
}

// Two seconds of refill at 1 per second give about 2 units, which a drain of 1 per second uses up
// in about 2 s. The key has to go up in between, because the cut-off lasts as long as it is held.
TEST_F(PlayerStaminaTest, ANewRunAfterAPartialRefillLastsAsLongAsTheRefill) {
    build();
    holdRun();
    ASSERT_GT(secondsUntilCutOff(), 0.0);
    rt.input().release(KeyCode::LeftShift);
    rt.driver().runSeconds(2.0);
    rt.input().press(KeyCode::LeftShift);
    const double run = secondsUntilCutOff();
    EXPECT_NEAR(run, 2.0, 4 * kFrame);
    EXPECT_LT(stamina->CurrentStamina, 0.0f);
}

// Whether stamina drains or refills follows the controller's running state, which changes in a
// physics step and not at the moment the key is released.
TEST_F(PlayerStaminaTest, ReleasingBeforeEmptyRefillsFromTheControllersNextPhysicsStep) {
    build();
    holdRun();
    rt.driver().runSeconds(2.0);
    ASSERT_TRUE(controller->IsRunning());
    const float left = stamina->CurrentStamina;
    EXPECT_NEAR(left, 3.0f, 2 * kFrame);

    rt.input().release(KeyCode::LeftShift);
    // At most one more frame of drain: a physics step comes within 0.02 s.
    rt.frames(2);
    // Two frames are about 0.033 s, longer than the 0.02 s physics step, so at least one step has
    // seen the released key.
    EXPECT_FALSE(controller->IsRunning());
    EXPECT_TRUE(controller->canRun) << "running was never cut off";
    EXPECT_GE(stamina->CurrentStamina, left - 2 * kFrame);
    const float walking = stamina->CurrentStamina;
    // The baseline is read after running has stopped, so this second is pure refill and the
    // tolerance can be tight. The stamina goes from about 3 to 4, clear of the maximum.
    rt.driver().runSeconds(1.0);
    EXPECT_NEAR(stamina->CurrentStamina, walking + 1.0f, 1e-3f);
}

TEST_F(PlayerStaminaTest, APausedGameNeitherDrainsNorRefills) {
    build();
    holdRun();
    rt.driver().runSeconds(1.0);
    const float running = stamina->CurrentStamina;
    rt->time().setTimeScale(0.0);
    // Ten seconds would empty the 5 units twice over if the drain counted real time instead of
    // game time.
    rt.driver().runSeconds(10.0);
    EXPECT_FLOAT_EQ(stamina->CurrentStamina, running);
    EXPECT_TRUE(controller->canRun);

    // Changing the key during the pause tries both directions: held for 2 s it must not drain,
    // released for 2 s it must not refill.
    rt.input().release(KeyCode::LeftShift);
    rt.frames(1);
    rt.input().press(KeyCode::LeftShift);
    rt.driver().runSeconds(2.0);
    rt.input().release(KeyCode::LeftShift);
    rt.driver().runSeconds(2.0);
    EXPECT_FLOAT_EQ(stamina->CurrentStamina, running);
}

TEST_F(PlayerStaminaTest, WithoutUseStaminaTheComponentRemovesItselfAndRunningIsUnlimited) {
    // The steps of build() are repeated here without setting UseStamina, since build() always
    // turns it on.
    floor();
    body();
    stamina = player->addComponent<PlayerStamina>();
    activate();
    settle();
    // The component is looked up through the player because `stamina` may no longer point to a
    // live object once the component has removed itself.
    EXPECT_EQ(player->getComponent<PlayerStamina>(), nullptr);
    holdRun();
    // Twice as long as a full default stamina would last.
    rt.driver().runSeconds(10.0);
    EXPECT_TRUE(controller->canRun);
    EXPECT_TRUE(controller->IsRunning());
}

TEST_F(PlayerStaminaTest, WithoutAControllerItWarnsAndLeavesEverythingAlone) {
    engine::LogCapture log;
    engine::SceneObject& o = rt.scene().createObject("NoBody");
    // The object is inactive while the component is added, so UseStamina is set before the
    // component starts. The log capture is already open by then and receives the warning.
    o.setActive(false);
    auto* lone = o.addComponent<PlayerStamina>();
    lone->UseStamina = true;
    o.setActive(true);
    rt.input().press(KeyCode::LeftShift);
    rt.driver().runSeconds(1.0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no FirstPersonController"));
    EXPECT_FLOAT_EQ(lone->CurrentStamina, lone->MaxStamina);
}

// The run lasts MaxStamina / DrainSpeed and the refill takes MaxStamina / RefillSpeed of game
// time, whatever the frame rate.
struct RateCase {
    double frameTime;
    float maxStamina;
    float drainSpeed;
    float refillSpeed;
};

// GoogleTest finds this function through the namespace of RateCase and uses it to describe a
// failing case in readable form.
void PrintTo(const RateCase& c, std::ostream* out) {
    *out << 1.0 / c.frameTime << " fps, max " << c.maxStamina << ", drain " << c.drainSpeed
         << ", refill " << c.refillSpeed;
}

class PlayerStaminaRates : public ::testing::TestWithParam<RateCase>, public PlayerStaminaWorld {};

TEST_P(PlayerStaminaRates, RunAndRefillLastTheSameGameTimeAtAnyFrameRate) {
    const RateCase& c = GetParam();
    // Set before build(), so settling and the start of the run already use the frame rate of the
    // case.
    rt.driver().setFrameTime(c.frameTime);
    build([&](PlayerStamina& s) {
        s.MaxStamina = c.maxStamina;
        s.DrainSpeed = c.drainSpeed;
        s.RefillSpeed = c.refillSpeed;
    });
    EXPECT_FLOAT_EQ(stamina->CurrentStamina, c.maxStamina);
    holdRun();
    // Late by up to one physics step to start running and two frames to stop.
    const double slack = 0.02 + 2 * c.frameTime;
    const double run = secondsUntilCutOff();
    // For the last case the run should take 3 / 2 = 1.5 s. The lower bound allows only for
    // rounding, the upper one adds 0.02 s and two frames, about 0.053 s.
    EXPECT_GE(run, c.maxStamina / c.drainSpeed - 1e-6);
    EXPECT_LE(run, c.maxStamina / c.drainSpeed + slack);

    // Refilling starts from just below 0 once the key is up.
    const float cutOff = stamina->CurrentStamina;
    rt.input().release(KeyCode::LeftShift);
    // In the last case a full refill takes 3 / 0.5 = 6 s, so half is 3 s and adds 1.5 units to the
    // cut-off value.
    const double half = c.maxStamina / c.refillSpeed * 0.5;
    rt.driver().runSeconds(half);
    EXPECT_NEAR(stamina->CurrentStamina, cutOff + c.refillSpeed * half,
                c.refillSpeed * 2 * c.frameTime);
    // `cutOff` is negative, so subtracting its share lengthens the wait by the time needed to
    // climb back to 0. The two extra frames make sure the maximum is passed.
    rt.driver().runSeconds(half - cutOff / c.refillSpeed + 2 * c.frameTime);
    EXPECT_GE(stamina->CurrentStamina, c.maxStamina);
    EXPECT_LT(stamina->CurrentStamina, c.maxStamina + c.refillSpeed * c.frameTime * 1.0001);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PlayerStaminaRates,
                         ::testing::Values(RateCase{1.0 / 30.0, 5.0f, 1.0f, 1.0f},
                                           RateCase{1.0 / 60.0, 5.0f, 1.0f, 1.0f},
                                           RateCase{1.0 / 144.0, 5.0f, 1.0f, 1.0f},
                                           RateCase{1.0 / 60.0, 3.0f, 2.0f, 0.5f}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                             const RateCase& c = info.param;
                             // Rounding is needed because 1 / (1 / 144) may not come out as a
                             // whole number. The index keeps the names unique, as GoogleTest
                             // requires; the second case is "60fps_max5_case1".
                             return std::to_string(std::lround(1.0 / c.frameTime)) + "fps_max" +
                                    std::to_string(std::lround(c.maxStamina)) + "_case" +
                                    std::to_string(info.index);
                         });

}  // namespace
}  // namespace player_test
