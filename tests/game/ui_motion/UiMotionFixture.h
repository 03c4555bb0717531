#pragma once
// A canvas on an 800 x 600 screen with one element (a rect transform and an image), frames of
// 1/8 s so a 1 s tween takes exactly eight, and tween components added switched off so their
// fields can be set before they first play.

#include <gtest/gtest.h>

#include <string>

#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/TestRuntime.h"

namespace ui_motion_test {

class UiMotionFixture : public ::testing::Test {
  protected:
    UiMotionFixture() {
        rt.driver().setFrameTime(0.125);
        rt->app().setScreenSize(800, 600);
        canvas.addComponent<engine::Canvas>();
        element.addComponent<engine::Image>();  // brings its rect transform
        rect = element.getComponent<engine::RectTransform>();
    }

    // A component on `host`, switched off so the test sets its fields before enabling it.
    // Adding one switches the host off and on: add them all before enabling any.
    template <class T>
    T* add(engine::SceneObject& host) {
        host.setActive(false);
        T* c = host.addComponent<T>();
        c->setEnabled(false);
        host.setActive(true);
        return c;
    }
    template <class T>
    T* add() {
        return add<T>(element);
    }

    template <class T>
    void countEvents(T& c) {
        c.OnTweenStart.addListener([this] { ++starts; });
        c.OnTweenEnd.addListener([this] { ++ends; });
    }

    engine::Vec2 local() const { return rect->localPosition(); }

    engine::test::TestRuntime rt;
    engine::SceneObject& canvas = rt.scene().createObject("Canvas");
    engine::SceneObject& element = rt.scene().createObject("Element", &canvas.transform());
    engine::RectTransform* rect = nullptr;
    int starts = 0;
    int ends = 0;
};

}  // namespace ui_motion_test
