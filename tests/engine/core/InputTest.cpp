#include <gtest/gtest.h>

#include "TestRuntime.h"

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
    rt.frames(1);
    EXPECT_TRUE(in.getKey(KeyCode::Mouse0));
    EXPECT_FALSE(in.getKeyDown(KeyCode::Mouse0));
    rt.input().release(KeyCode::Mouse0);
    rt.frames(1);
    EXPECT_FALSE(in.getKey(KeyCode::Mouse0));
    EXPECT_TRUE(in.getKeyUp(KeyCode::Mouse0));

    rt.input().tap(KeyCode::Tab);
    rt.frames(1);
    EXPECT_TRUE(in.getKeyDown(KeyCode::Tab));
    rt.frames(1);
    EXPECT_FALSE(in.getKey(KeyCode::Tab));
    EXPECT_TRUE(in.getKeyUp(KeyCode::Tab));
}

TEST(InputTest, MovementAxesComeFromTheSourceOrFromTheKeys) {
    TestRuntime rt;
    Input& in = rt->input();
    rt.input().press(KeyCode::W);
    rt.input().press(KeyCode::A);
    rt.input().press(KeyCode::D);
    rt.frames(1);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.0f);  // left and right cancel
    rt.input().setAxis("Horizontal", -0.25f);
    rt.input().setAxis("Mouse X", 3.0f);
    rt.frames(1);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -0.25f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 3.0f);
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
        EXPECT_EQ(static_cast<int>(c.key), c.code) << c.name;
        EXPECT_EQ(keyName(c.key), c.name);
        EXPECT_EQ(keyFromName(c.name), c.key);
    }
    EXPECT_FALSE(keyFromName("Hyper").has_value());
}

}  // namespace
}  // namespace engine::test
