#pragma once
// A run with a stand-in renderer that answers screen captures with a small picture of its
// colour, the ad configuration (the share text), and a GeneralScript, with the wall clock in
// the test's hands (local date and time).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/LogCapture.h"
#include "engine/services/ScreenCapture.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/engagement/GeneralScript.h"
#include "platform/share/Sharing.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/LocalTime.h"

namespace game::test {

// Draws nothing; hands a 4 × 2 picture of `red` to every capture, and notes whether the
// watched object was active in the frame it was captured.
class PictureRenderer final : public engine::FrameRenderer {
  public:
    void render(engine::Runtime& runtime) override {
        engine::ScreenCapture& capture = runtime.screenCapture();
        if (!capture.wanted())
            return;
        engine::ScreenImage image;
        image.width = 4;
        image.height = 2;
        image.rgba.assign(4 * 2 * 4, 255);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            image.rgba[i] = red;
        capture.provide(std::move(image));
        ++captures;
        if (const engine::SceneObject* object = watched.get())
            watchedActiveAtCapture = object->activeSelf();
    }

    std::uint8_t red = 10;
    int captures = 0;
    engine::Ref<engine::SceneObject> watched;
    bool watchedActiveAtCapture = false;
};

class ShareFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        rt().setRenderer(&renderer);
        engine::SceneObject& kit = rt().activeScene().createObject("AdsKit");
        ids = kit.addComponent<AssignAdIds_RZ>();
        ids->textToShare = "Look at my yard";
        general = rt().activeScene().createObject("General").addComponent<GeneralScript>();
        general->clock = [this] { return now; };
        frames(1);
    }
    void TearDown() override { rt().setRenderer(nullptr); }

    // The wall clock at that local date and time.
    static std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour,
                                                           int minute, int second) {
        return engine::test::localMoment(year, month, day, hour, minute, second);
    }

    // A share at the clock's time, run until it has gone through.
    void share() {
        general->TakeScreenShot({}, {});
        frames(3);
    }

    std::filesystem::path folder() { return rt().app().persistentDataPath() / "Korvane"; }
    platform::SharePanel& panel() { return platform::Sharing::of(rt()).panel(); }

    void frames(int n) { runtime.frames(n); }
    engine::Runtime& rt() { return runtime.rt(); }

    engine::LogCapture quiet;
    engine::test::TestRuntime runtime;
    PictureRenderer renderer;
    AssignAdIds_RZ* ids = nullptr;
    GeneralScript* general = nullptr;
    std::chrono::system_clock::time_point now = localTime(2026, 12, 31, 12, 5, 9);
};

}  // namespace game::test
