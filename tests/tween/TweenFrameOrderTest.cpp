// Where tweens step in the frame relative to the UI input, whichever of the two systems a
// run touched first: tweens step before the pointer's clicks are made, so a tween a click
// starts takes its start value, and its first frame of time, in the frame after the click.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "tests/engine/core/TestRuntime.h"
#include "tween/TweenService.h"

namespace tween {
namespace {

// What one run saw: the click's frame, the tween's start frame and where the mover stood at
// the end of each frame.
struct Seen {
    std::int64_t clickFrame = -1;
    std::int64_t startFrame = -1;
    std::vector<float> x;
    bool operator==(const Seen&) const = default;
};

Seen clickStartsATween(const std::function<void(engine::Runtime&)>& touchSystems) {
    engine::test::TestRuntime rt;
    rt->app().setScreenSize(800, 600);
    rt.driver().setFrameTime(0.125);  // a 1 s tween takes eight frames
    touchSystems(rt.rt());

    engine::SceneObject& canvas = rt.scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& go = rt.scene().createObject("Go", &canvas.transform());
    auto* rect = go.addComponent<engine::RectTransform>();
    rect->setAnchors({0, 0}, {0, 0});
    rect->pivot = {0, 0};
    rect->sizeDelta = {100, 100};
    go.addComponent<engine::Image>();
    auto* button = go.addComponent<engine::Button>();
    engine::SceneObject& mover = rt.scene().createObject("Mover");

    Seen seen;
    engine::Runtime& runtime = rt.rt();
    button->onClick.addListener([&] {
        seen.clickFrame = runtime.frameCount();
        TweenService::of(runtime).moveLocal(mover, {8, 0, 0}, 1.0f).onStart([&] {
            seen.startFrame = runtime.frameCount();
        });
    });

    engine::UiEvents::of(runtime).setFollowsMouse(true);
    rt.input().setMousePosition({50, 50});
    rt.input().press(engine::KeyCode::Mouse0);
    rt.frames(1);
    rt.input().release(engine::KeyCode::Mouse0);
    for (int i = 0; i < 4; ++i) {
        rt.frames(1);
        seen.x.push_back(mover.transform().localPosition().x);
    }
    return seen;
}

TEST(TweenFrameOrderTest, AClickStartedTweenStartsTheFrameAfterTheClickWhicheverSystemCameFirst) {
    struct Row {
        std::string firstUse;
        std::function<void(engine::Runtime&)> touch;
    };
    const std::vector<Row> rows = {
        {"tweens first",
         [](engine::Runtime& r) {
             TweenService::of(r);
             engine::UiEvents::of(r);
         }},
        {"UI events first",
         [](engine::Runtime& r) {
             engine::UiEvents::of(r);
             TweenService::of(r);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.firstUse);
        const Seen seen = clickStartsATween(row.touch);
        EXPECT_EQ(seen.clickFrame, 2);  // down in frame 1, up in frame 2
        EXPECT_EQ(seen.startFrame, 3);
        ASSERT_EQ(seen.x.size(), 4u);
        EXPECT_FLOAT_EQ(seen.x[0], 0.0f);  // the click's frame: the tweens had stepped already
        EXPECT_FLOAT_EQ(seen.x[1], 1.0f);
        EXPECT_FLOAT_EQ(seen.x[2], 2.0f);
        EXPECT_FLOAT_EQ(seen.x[3], 3.0f);
    }
}

}  // namespace
}  // namespace tween
