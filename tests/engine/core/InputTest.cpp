/*
 * Runs a runtime frame by frame on scripted key input and checks what Input then reports. The
 * source is polled as a frame runs, so each test changes the source first, runs a frame and only
 * then reads keys or axes. Down and up come from two places: the difference in held keys between
 * two frames, and the press and release flags a source may report for what happened in between.
 * The simple tests use the test runtime's own input, while the table of edge cases installs a
 * source that sets those flags directly. A last test checks key names and codes without a runtime.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <memory>
#include <ostream>

#include "TestRuntime.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

TEST(InputTest, DownAndUpLastExactlyOneFrameAndTapsOneSnapshot) {
    TestRuntime rt;
    Input& in = rt->input();
    rt.input().press(KeyCode::Mouse0);
    rt.frames(1);
    EXPECT_TRUE(in.getKey(KeyCode::Mouse0));
    EXPECT_TRUE(in.getKeyDown(KeyCode::Mouse0));
    EXPECT_TRUE(in.getMouseButtonDown(0));
    // The key is still held, but the frame before already had it held, so only the down edge is
    // gone.
    rt.frames(1);
    EXPECT_TRUE(in.getKey(KeyCode::Mouse0));
    EXPECT_FALSE(in.getKeyDown(KeyCode::Mouse0));
    rt.input().release(KeyCode::Mouse0);
    rt.frames(1);
    EXPECT_FALSE(in.getKey(KeyCode::Mouse0));
    EXPECT_TRUE(in.getKeyUp(KeyCode::Mouse0));

    // A tap needs no release call: the key reads as down in the next frame and as up in the one
    // after.
    rt.input().tap(KeyCode::Tab);
    rt.frames(1);
    EXPECT_TRUE(in.getKeyDown(KeyCode::Tab));
    rt.frames(1);
    EXPECT_FALSE(in.getKey(KeyCode::Tab));
    EXPECT_TRUE(in.getKeyUp(KeyCode::Tab));
}

// A source that reports what its events did since the last frame, as the window's does.
class EdgeSource final : public InputSource {
  public:
    // The test writes these between frames, and poll hands them over at the next one.
    std::bitset<kKeyCodeCount> held, pressed, released;
    void poll(InputState& state) override {
        state.held = held;
        state.pressed = pressed;
        state.released = released;
        // Only the edges are cleared, since they describe a single interval; left set, they would
        // report the same press again next frame. The held keys stay until the test changes them.
        pressed.reset();
        released.reset();
    }
};

// One key's history over two frames and what the second of them must read. The two flags are what
// the source reports, so they may both be false even when the held state changes.
struct EdgeCase {
    const char* name;
    bool heldBefore;  // at the end of the frame before
    bool pressed;     // since then
    bool released;
    bool heldAfter;  // after the last event
    bool down;       // what the frame reads
    bool up;
};
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class InputEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(InputEdgeTest, PressesAndReleasesWithinAFrameAreThatFramesDownAndUp) {
    const EdgeCase& c = GetParam();
    auto owned = std::make_unique<EdgeSource>();
    // Ownership moves into the config and on to the runtime, so this reference is the test's only
    // way to reach the source afterwards. It must not be used once the runtime is gone.
    EdgeSource& source = *owned;
    RuntimeConfig config;
    config.input = std::move(owned);
    TestRuntime rt(std::move(config));
    const auto key = static_cast<std::size_t>(KeyCode::C);
    // The first frame only establishes the held state that the second one is compared with.
    source.held.set(key, c.heldBefore);
    rt.frames(1);
    source.held.set(key, c.heldAfter);
    source.pressed.set(key, c.pressed);
    source.released.set(key, c.released);
    rt.frames(1);
    const Input& in = rt->input();
    // Take "LetGoAndPressedAgainWithinOneFrame": the key is held before and after, so comparing
    // frames shows no change, yet both flags are set and the frame must read down and up together.
    EXPECT_EQ(in.getKey(KeyCode::C), c.heldAfter);
    EXPECT_EQ(in.getKeyDown(KeyCode::C), c.down);
    EXPECT_EQ(in.getKeyUp(KeyCode::C), c.up);
    // Each lasts that one frame.
    rt.frames(1);
    // The source was polled again with its flags cleared and the held state unchanged, so neither
    // way of finding an edge may yield one.
    EXPECT_EQ(in.getKey(KeyCode::C), c.heldAfter);
    EXPECT_FALSE(in.getKeyDown(KeyCode::C));
    EXPECT_FALSE(in.getKeyUp(KeyCode::C));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, InputEdgeTest,
    ::testing::Values(EdgeCase{"TapWithinOneFrame", false, true, true, false, true, true},
                      EdgeCase{"LetGoAndPressedAgainWithinOneFrame", true, true, true, true, true,
                               true},
                      EdgeCase{"PressedAndHeld", false, true, false, true, true, false},
                      EdgeCase{"Released", true, false, true, false, false, true},
                      // A source that samples only: the edges come from comparing the two frames.
                      EdgeCase{"SampledDown", false, false, false, true, true, false},
                      EdgeCase{"SampledUp", true, false, false, false, false, true},
                      EdgeCase{"StillHeld", true, false, false, true, false, false}),
    engine::test::NameFromField<&EdgeCase::name>{});

TEST(InputTest, MovementAxesComeFromTheSourceOrFromTheKeys) {
    TestRuntime rt;
    Input& in = rt->input();
    rt.input().press(KeyCode::W);
    rt.input().press(KeyCode::A);
    rt.input().press(KeyCode::D);
    rt.frames(1);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
    // A and D are both down, so -1 and +1 add up to 0, while W alone gives the full 1 on the other
    // axis.
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.0f);  // left and right cancel
    rt.input().setAxis("Horizontal", -0.25f);
    rt.input().setAxis("Mouse X", 3.0f);
    rt.frames(1);
    // A and D are still pressed here, so the value set by the source takes the place of the keys'
    // 0.
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -0.25f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 3.0f);
    // An unknown axis name reads as zero; it is not an error.
    EXPECT_FLOAT_EQ(in.getAxis("Nonsense"), 0.0f);
}

TEST(InputTest, KeyNamesRoundTrip) {
    struct Case {
        KeyCode key;
        const char* name;
        int code;
    };
    for (const Case& c :
         {Case{KeyCode::Mouse0, "Mouse0", 323}, Case{KeyCode::Mouse1, "Mouse1", 324},
          Case{KeyCode::C, "C", 99}, Case{KeyCode::Tab, "Tab", 9},
          Case{KeyCode::LeftShift, "LeftShift", 304}, Case{KeyCode::Escape, "Escape", 27},
          Case{KeyCode::F5, "F5", 286}, Case{KeyCode::Alpha3, "Alpha3", 51}}) {
        // The numbers are pinned along with the names, so renumbering the enum fails here even if
        // names still convert both ways.
        EXPECT_EQ(static_cast<int>(c.key), c.code) << c.name;
        EXPECT_EQ(keyName(c.key), c.name);
        EXPECT_EQ(keyFromName(c.name), c.key);
    }
    // An unknown name gives an empty optional, not some default key.
    EXPECT_FALSE(keyFromName("Hyper").has_value());
}

}  // namespace
}  // namespace engine::test
