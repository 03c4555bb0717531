#pragma once
// A headless runtime on a 1280 x 720 screen whose input is the touch controls wrapped round a
// scripted source, with helpers for UI buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ScriptedInput.h"
#include "engine/services/Application.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/TestRuntime.h"

namespace engine::test {

class TouchFixture : public ::testing::Test {
  protected:
    using Control = TouchControls::Control;

    TouchFixture() {
        rt->app().setScreenSize(1280, 720);
        auto inner = std::make_unique<ScriptedInput>();
        keys = inner.get();
        auto controls = std::make_unique<TouchControls>(rt.rt(), std::move(inner));
        touch = controls.get();
        rt->setInputSource(std::move(controls));
    }

    const Input& input() { return rt->input(); }
    const TouchLayout& layout() { return touch->layout(); }

    // A UI button (with an image) with its bottom-left corner at `corner` in screen pixels;
    // `clicks` counts its clicks.
    Button* makeButton(const std::string& name, Vec2 corner, Vec2 size,
                       std::shared_ptr<int> clicks = nullptr) {
        if (!canvas) {
            canvas = &rt.scene().createObject("Canvas");
            canvas->addComponent<Canvas>();
        }
        SceneObject& o = rt.scene().createObject(name, &canvas->transform());
        auto* r = o.addComponent<RectTransform>();
        r->setAnchors({0, 0}, {0, 0});
        r->pivot = {0, 0};
        r->anchoredPosition = corner;
        r->sizeDelta = size;
        o.addComponent<Image>();
        auto* button = o.addComponent<Button>();
        if (clicks)
            button->onClick.addListener([clicks] { ++*clicks; });
        return button;
    }

    TestRuntime rt;
    ScriptedInput* keys = nullptr;   // owned by the touch controls
    TouchControls* touch = nullptr;  // owned by the runtime
    SceneObject* canvas = nullptr;
};

}  // namespace engine::test
