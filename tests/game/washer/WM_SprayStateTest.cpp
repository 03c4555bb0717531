/*
 * Checks the washer's spray states as a table: each row brings a fresh rig into a condition,
 * applies one event and compares the whole visible result at once. That result joins the spray
 * flag, body animation, turn, water, both sounds and the start and stop events. The counter is
 * attached between the two steps, so events from the preparation are not counted. A second test
 * holds the washer still just inside the hide length and checks that it settles instead of
 * switching back and forth.
 */
#include <gtest/gtest.h>

#include <functional>

#include "WasherRig.h"

namespace washer::test {

// The game classes under test.
using namespace game;
namespace {

// What the washer shows after a frame.
struct Outcome {
    bool spraying;
    AnimState anim;
    bool turning;
    bool water;
    bool spraySound;
    bool surfaceSound;
    // Counted from the moment the starting condition is reached, so a washer that was already
    // spraying shows 0 starts here.
    int shakeStarts;
    int shakeStops;
};

// Lets a failed EXPECT_EQ print the row in words. The animation state appears as its number.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "spraying " << o.spraying << ", anim " << static_cast<int>(o.anim) << ", turning "
              << o.turning << ", water " << o.water << ", spray sound " << o.spraySound
              << ", surface sound " << o.surfaceSound << ", starts " << o.shakeStarts << ", stops "
              << o.shakeStops;
}
// A field added to Outcome has to be added here and in the printer as well; otherwise a difference
// in it would go unnoticed.
bool operator==(const Outcome& a, const Outcome& b) {
    return a.spraying == b.spraying && a.anim == b.anim && a.turning == b.turning &&
           a.water == b.water && a.spraySound == b.spraySound && a.surfaceSound == b.surfaceSound &&
           a.shakeStarts == b.shakeStarts && a.shakeStops == b.shakeStops;
}

struct Case {
    const char* name;
    bool canRotate;
    std::function<void(WasherRig&)> before;  // brings the washer into the starting condition
    std::function<void(WasherRig&)> act;     // the event, including the frames it takes
    Outcome expect;
};

void idleAt(WasherRig& r, float distance) {
    r.wall(distance);
    r.start(2);
}
// The three frames let the spray get going, so that its start event lies before the counting
// begins.
void sprayingAt(WasherRig& r, float distance) {
    r.wall(distance);
    r.start(1);
    r.hold(KeyCode::Mouse0);
    r.frames(3);
}

constexpr float kReach = 3.0f;     // within every nozzle's reach
constexpr float kTooClose = 1.0f;  // below the 1.15 m hide length
constexpr float kBeyond = 6.0f;    // past the longest reach, 4.45 m

TEST(WM_SprayStateTable, EachConditionAndEventGivesItsRow) {
    using A = AnimState;
    // The expected values follow the field order of Outcome: spraying, animation, turning, water,
    // spray sound, surface sound, starts, stops. Swapping two neighbouring flags would still
    // compile.
    const std::vector<Case> cases = {
        {"idle + spray held in reach -> spraying",
         true,
         [](WasherRig& r) { idleAt(r, kReach); },
         [](WasherRig& r) {
             r.hold(KeyCode::Mouse0);
             r.frames(1);
         },
         {true, A::Shake, false, true, true, true, 1, 0}},
        {"idle + spray held too close -> nothing sprays",
         true,
         [](WasherRig& r) { idleAt(r, kTooClose); },
         [](WasherRig& r) {
             r.hold(KeyCode::Mouse0);
             r.frames(3);
         },
         {false, A::Hold, false, false, false, false, 0, 0}},
        {"spraying + released -> idle",
         true,
         [](WasherRig& r) { sprayingAt(r, kReach); },
         [](WasherRig& r) {
             r.release(KeyCode::Mouse0);
             r.frames(1);
         },
         {false, A::Default, false, false, false, false, 0, 1}},
        {"spraying + surface within 1.15 m -> too close",
         true,
         [](WasherRig& r) { sprayingAt(r, kReach); },
         [](WasherRig& r) {
             // 1.14 and, in the next row, 1.16 lie 1 cm on either side of the 1.15 m hide length,
             // so the pair pins down the limit itself.
             r.moveWall(1.14f);
             r.frames(1);
         },
         {false, A::Hold, false, false, false, false, 0, 1}},
        {"spraying + surface just past 1.15 m -> still spraying",
         true,
         [](WasherRig& r) { sprayingAt(r, kReach); },
         [](WasherRig& r) {
             r.moveWall(1.16f);
             r.frames(1);
         },
         {true, A::Shake, false, true, true, true, 0, 0}},
        {"too close for a while -> stops only once",
         true,
         [](WasherRig& r) { sprayingAt(r, kReach); },
         [](WasherRig& r) {
             r.moveWall(kTooClose);
             // Several frames, because a stop sent on each frame spent too close would give 5
             // instead of 1.
             r.frames(5);
         },
         {false, A::Hold, false, false, false, false, 0, 1}},
        {"too close + surface clears with spray held -> sprays that frame",
         true,
         [](WasherRig& r) {
             idleAt(r, kTooClose);
             // The button is already down before the event and is not pressed again, so the start
             // has to come from the surface moving away.
             r.hold(KeyCode::Mouse0);
             r.frames(3);
         },
         [](WasherRig& r) {
             r.moveWall(kReach);
             r.frames(1);
         },
         {true, A::Shake, false, true, true, true, 1, 0}},
        {"spraying + Mouse1 -> turning, dry",
         true,
         [](WasherRig& r) { sprayingAt(r, kReach); },
         [](WasherRig& r) {
             r.tap(KeyCode::Mouse1);
             r.frames(1);
         },
         {false, A::Default, true, false, false, false, 0, 1}},
        {"turning + spray held -> stays dry",
         true,
         [](WasherRig& r) {
             idleAt(r, kReach);
             r.tap(KeyCode::Mouse1);
             // The turn has to be under way before the spray is held. The 5 frames that follow are
             // too few to finish it, so the row still expects turning.
             r.frames(1);
         },
         [](WasherRig& r) {
             r.hold(KeyCode::Mouse0);
             r.frames(5);
         },
         {false, A::Default, true, false, false, false, 0, 0}},
        {"too close + Mouse1 -> no turn",
         true,
         [](WasherRig& r) { idleAt(r, kTooClose); },
         [](WasherRig& r) {
             r.tap(KeyCode::Mouse1);
             r.frames(1);
         },
         {false, A::Hold, false, false, false, false, 0, 0}},
        {"spraying + Mouse1 on a nozzle that cannot turn -> keeps spraying",
         false,
         [](WasherRig& r) { sprayingAt(r, kReach); },
         [](WasherRig& r) {
             // The rig is built with canRotate false for this row. The press must neither turn the
             // nozzle nor interrupt the spray, hence no stop.
             r.tap(KeyCode::Mouse1);
             r.frames(1);
         },
         {true, A::Shake, false, true, true, true, 0, 0}},
        {"spraying + nothing under the aim -> water without surface sound",
         true,
         [](WasherRig& r) { sprayingAt(r, kReach); },
         [](WasherRig& r) {
             r.removeWalls();
             r.frames(1);
         },
         {true, A::Shake, false, true, true, false, 0, 0}},
        {"spraying + surface beyond reach -> water without surface sound",
         true,
         [](WasherRig& r) { sprayingAt(r, kReach); },
         [](WasherRig& r) {
             r.moveWall(kBeyond);
             r.frames(1);
         },
         {true, A::Shake, false, true, true, false, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own rig, so no held key, wall or turn carries over from the row
        // before.
        WasherRig r;
        r.addNozzle("Fan", c.canRotate);
        c.before(r);
        EventCounter events;
        // This has to stay between before() and act(): earlier, the sprayingAt() rows would count
        // an extra start; later, the event itself would be missed.
        events.attach(r.active().events());
        c.act(r);
        WM_Sound& sound = r.active().sound();
        const Outcome got{r.spray->isSpraying,
                          r.animation->animState,
                          r.active().rotation().isRotating,
                          r.active().watering(),
                          sound.MachineSource->isPlaying(),
                          sound.DynamicSource->isPlaying(),
                          events.starts(),
                          events.stops()};
        EXPECT_EQ(got, c.expect);
    }
}

// In the gameplay scene the jet end hangs on the nozzle, so pulling the washer back swings
// the aim ray down and aside and the surface it meets lies further off. Standing still just
// inside the hide length with the spray held, the washer must settle in one condition
// rather than flicker between pulling back and spraying.
TEST(WM_SprayTooClose, StandingStillJustInsideTheHideLengthSettles) {
    // All three distances lie below 1.15 m, the last by only 2 cm, where a small shift of the aim
    // is enough to cross the limit.
    for (const float distance : {1.05f, 1.10f, 1.13f}) {
        SCOPED_TRACE(distance);
        WasherRig r;
        Nozzle& fan = r.addNozzle("Fan");
        // The jet end on the nozzle, 4 m ahead, and the scene's spraying and pulled-back poses.
        engine::SceneObject& end = r.child(*fan.object, "FanNozzleEnd", Vec3{0, 0, 4});
        fan.raycast().m_ParticleEndPoint = end.ref();
        const Vec3 rest = r.restMarker->transform().localPosition();
        // The spraying pose moves the body slightly forward, while the pulled-back pose lowers,
        // shifts and tilts it. These differences move the jet end and so change the measured
        // distance from one pose to the other.
        r.shootMarker->transform().setLocalPosition(rest + Vec3{0.0f, 0.01f, 0.06f});
        r.holdMarker->transform().setLocalPosition(rest + Vec3{0.05f, -0.12f, -0.15f});
        r.holdMarker->transform().setLocalEulerAngles(Vec3{25, -10, 0});
        r.wall(distance);
        r.start(1);
        EventCounter events;
        events.attach(fan.events());
        r.hold(KeyCode::Mouse0);
        // Taken before the first frame with the spray held, so that an initial move into the
        // pulled-back pose counts as a change.
        bool tooClose = r.animation->animState == AnimState::Hold;
        int changes = 0;
        for (int frame = 0; frame < 180; ++frame) {
            r.frames(1);
            const bool now = r.animation->animState == AnimState::Hold;
            if (now != tooClose)
                ++changes;
            tooClose = now;
        }
        // One change allows for entering the pulled-back pose. A second would mean that the washer
        // left it again.
        EXPECT_LE(changes, 1);
        // It settles pulled back: the surface is nearer than the hide length.
        EXPECT_TRUE(tooClose);
        EXPECT_FALSE(r.spray->isSpraying);
        EXPECT_FALSE(fan.watering());
        // The counter was attached before Mouse0 was held, so zero means that the spray did not
        // start even for a single frame.
        EXPECT_EQ(events.starts(), 0);
    }
}

}  // namespace
}  // namespace washer::test
