#pragma once
// A headless runtime with an 800 x 600 screen and helpers that build UI by code.

#include <gtest/gtest.h>

#include <string>

#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/TestRuntime.h"

namespace engine::test {

// Rects compare with a little slack: they go through float matrices.
inline void expectRect(const Rect& actual, const Rect& expected, float slack = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, slack);
    EXPECT_NEAR(actual.y, expected.y, slack);
    EXPECT_NEAR(actual.width, expected.width, slack);
    EXPECT_NEAR(actual.height, expected.height, slack);
}

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() { rt->app().setScreenSize(800, 600); }

    SceneObject& makeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject& o = rt.scene().createObject(name);
        o.addComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    // A fixed-size element anchored at one point of its parent.
    SceneObject& makeElement(const std::string& name, SceneObject& parent, Vec2 anchor,
                             Vec2 anchoredPosition, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        SceneObject& o = rt.scene().createObject(name, &parent.transform());
        auto* r = o.addComponent<RectTransform>();
        r->setAnchors(anchor, anchor);
        r->anchoredPosition = anchoredPosition;
        r->sizeDelta = size;
        r->pivot = pivot;
        return o;
    }

    // A button with an image, its rect given by its bottom-left corner and size in the
    // parent's rect (anchored at the parent's bottom-left, pivot bottom-left).
    Button* makeButton(const std::string& name, SceneObject& parent, Vec2 corner, Vec2 size) {
        SceneObject& o = makeElement(name, parent, {0, 0}, corner, size, {0, 0});
        o.addComponent<Image>();
        return o.addComponent<Button>();
    }

    TestRuntime rt;
};

}  // namespace engine::test
