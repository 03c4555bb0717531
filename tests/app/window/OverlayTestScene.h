#pragma once
// A game screen under the window's overlays, for their tests: a runtime whose canvas is filled
// with red and holds a green button in the middle (its clicks counted), an ad network whose
// videos wait for the close control, and helpers to start a video, read pixels and keep frames
// as PNG files (in a temporary folder, and also in $KORVANE_OVERLAY_SHOTS when it is set, to
// look at them).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/window/ScreenImage.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/PngEncoder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/RewardedVideoAd.h"
#include "platform/ads/SimulatedFallbackNetwork.h"
#include "platform/ads/SimulatedMediationNetwork.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace app::window::test {

inline bool isRed(const std::uint8_t* p) {
    return p[0] > 180 && p[1] < 60 && p[2] < 60;
}
inline bool isGreen(const std::uint8_t* p) {
    return p[1] > 180 && p[0] < 60 && p[2] < 60;
}
inline bool isBright(const std::uint8_t* p) {
    return p[0] > 215 && p[1] > 215 && p[2] > 215;
}

// Pixels in a screen rectangle (origin bottom-left, as the UI is laid out) that pass the test.
template <class Test>
int countPixels(const ScreenImage& image, const engine::Rect& r, Test test) {
    int n = 0;
    const int x0 = std::max(0, static_cast<int>(r.x));
    const int y0 = std::max(0, static_cast<int>(r.y));
    const int x1 = std::min(image.width, static_cast<int>(r.xMax()));
    const int y1 = std::min(image.height, static_cast<int>(r.yMax()));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (test(image.at(x, image.height - 1 - y)))
                ++n;
        }
    }
    return n;
}

class OverlayTestScene {
  public:
    explicit OverlayTestScene(int width, int height,
                              std::unique_ptr<engine::InputSource> input = nullptr)
        : width_(width), height_(height), rt_(config(std::move(input))) {
        engine::Runtime& runtime = rt_.rt();
        runtime.app().setScreenSize(width, height);
        canvas_ = &rt_.scene().createObject("Canvas");
        canvas_->addComponent<engine::Canvas>();
        canvas_->addComponent<engine::CanvasScaler>()->referenceResolution = {
            static_cast<float>(width), static_cast<float>(height)};
        auto& back = element("Back", {0, 0}, {1, 1}, {0, 0});
        back.addComponent<engine::Image>()->color = engine::Color{0.9f, 0.1f, 0.1f, 1.0f};
        auto& play = element("Play", {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 80.0f});
        play.addComponent<engine::Image>()->color = engine::Color{0.1f, 0.9f, 0.1f, 1.0f};
        button_ = play.addComponent<engine::Button>();
        button_->onClick.addListener([this] { ++clicks_; });
    }

    engine::Runtime& runtime() { return rt_.rt(); }
    engine::test::TestRuntime& rt() { return rt_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int clicks() const { return clicks_; }
    // The middle of the game's button, in screen pixels.
    engine::Vec2 buttonCenter() const {
        return {static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f};
    }

    // A mediation network whose loads fill at once and whose videos last `seconds` and wait
    // for the close control, in the runtime's ad networks.
    platform::SimulatedMediationNetwork& useMediation(double seconds) {
        platform::AdNetworkSettings settings;
        settings.initSeconds = 0.0;
        settings.loadSeconds = 0.0;
        settings.videoSeconds = seconds;
        auto network = std::make_unique<platform::SimulatedMediationNetwork>(settings, false);
        platform::SimulatedMediationNetwork& made = *network;
        platform::AdNetworks::of(runtime()).setMediation(std::move(network));
        made.rewardedEvents().clicked = [this](const std::string&, const platform::AdInfo&) {
            ++videoClicks_;
        };
        return made;
    }
    int videoClicks() const { return videoClicks_; }

    // Initialises, loads and shows a video of the network; true when it is on screen.
    bool showVideo(platform::SimulatedMediationNetwork& network) {
        network.initializeSdk();
        network.pump(0.0);
        network.forceNextLoad(true);
        network.loadRewardedAd("unit");
        network.pump(0.0);
        if (!network.isRewardedAdReady("unit"))
            return false;
        network.forceNextDisplay(false);
        network.showRewardedAd("unit");
        network.pump(0.0);
        return network.playback() != nullptr;
    }

    // The same for the fallback network.
    platform::SimulatedFallbackNetwork& useFallback(double seconds) {
        platform::AdNetworkSettings settings;
        settings.initSeconds = 0.0;
        settings.loadSeconds = 0.0;
        settings.videoSeconds = seconds;
        auto network = std::make_unique<platform::SimulatedFallbackNetwork>(settings, false);
        platform::SimulatedFallbackNetwork& made = *network;
        platform::AdNetworks::of(runtime()).setFallback(std::move(network));
        return made;
    }
    bool showVideo(platform::SimulatedFallbackNetwork& network) {
        network.initialize([] {});
        network.pump(0.0);
        fallbackVideo_ =
            network.createRewardedVideo(platform::FallbackNetwork::kTestRewardedUnitId);
        network.forceNextLoad(true);
        fallbackVideo_->load(platform::AdRequest{});
        network.pump(0.0);
        if (!fallbackVideo_->isLoaded())
            return false;
        network.forceNextDisplay(false);
        fallbackVideo_->show();
        network.pump(0.0);
        return network.playback() != nullptr;
    }

    // Writes the frame as `name`.png into the test's folder (and $KORVANE_OVERLAY_SHOTS).
    void save(const ScreenImage& image, const std::string& name) {
        std::string error;
        const std::string file =
            name + "-" + std::to_string(width_) + "x" + std::to_string(height_) + ".png";
        EXPECT_TRUE(engine::PngEncoder::write(shots_ / file, image, &error)) << error;
        if (const char* folder = std::getenv("KORVANE_OVERLAY_SHOTS"); folder && *folder)
            engine::PngEncoder::write(std::filesystem::path(folder) / file, image, &error);
    }

  private:
    static engine::RuntimeConfig config(std::unique_ptr<engine::InputSource> input) {
        engine::RuntimeConfig c;
        c.input = std::move(input);
        return c;
    }

    engine::SceneObject& element(const std::string& name, engine::Vec2 anchorMin,
                                 engine::Vec2 anchorMax, engine::Vec2 size) {
        auto& o = rt_.scene().createObject(name, &canvas_->transform());
        auto* r = o.addComponent<engine::RectTransform>();
        r->setAnchors(anchorMin, anchorMax);
        r->sizeDelta = size;
        return o;
    }

    engine::test::TempFolder shots_{"overlay-shots"};
    int width_;
    int height_;
    engine::test::TestRuntime rt_;
    engine::SceneObject* canvas_ = nullptr;
    engine::Button* button_ = nullptr;
    std::unique_ptr<platform::RewardedVideoAd> fallbackVideo_;  // goes before the runtime
    int clicks_ = 0;
    int videoClicks_ = 0;
};

}  // namespace app::window::test
