// The window's own overlays as drawn over the game: the rewarded video with its countdown and
// close control, a toast, the share panel. At a desktop and at a phone-sized window.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/window/AdOverlayLayout.h"
#include "app/window/GlOverlayRenderer.h"
#include "app/window/OverlayUnit.h"
#include "app/window/SharePanelLayout.h"
#include "platform/share/Sharing.h"
#include "platform/toast/Toasts.h"
#include "tests/app/window/GlTestWindow.h"
#include "tests/app/window/OverlayTestScene.h"

namespace app::window {
namespace {

using test::countPixels;
using test::isBright;
using test::isGreen;
using test::isRed;

// The toast's box over the red game: dark, hardly any red left.
bool isToastBox(const std::uint8_t* p) {
    return p[0] < 100 && p[1] < 60 && p[2] < 60;
}
// The share panel's face: near white, slightly blue.
bool isPanelFace(const std::uint8_t* p) {
    return p[0] > 235 && p[1] > 235 && p[2] > 240 && p[0] < 252;
}
// The panel's blue buttons.
bool isAccent(const std::uint8_t* p) {
    return p[2] > 180 && p[0] < 60 && p[1] > 90 && p[1] < 140;
}
// Dark text on the panel.
bool isInk(const std::uint8_t* p) {
    return p[0] < 90 && p[1] < 90 && p[2] < 100;
}

// Share contents that have a subject line get one.
template <class Content>
void setSubject(Content& content, const std::string& subject) {
    if constexpr (requires { content.subject; })
        content.subject = subject;
}

// Pixels in the rectangle that differ between two frames.
int differentPixels(const ScreenImage& a, const ScreenImage& b, const engine::Rect& r) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(a.height, static_cast<int>(r.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(a.width, static_cast<int>(r.xMax())); ++x) {
            const std::uint8_t* p = a.at(x, a.height - 1 - y);
            const std::uint8_t* q = b.at(x, b.height - 1 - y);
            n += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
        }
    return n;
}

std::vector<bool> mask(const ScreenImage& image, const engine::Rect& r) {
    std::vector<bool> out;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
            out.push_back(isBright(image.at(x, image.height - 1 - y)));
    return out;
}

class OverlayRenderTest : public ::testing::TestWithParam<std::tuple<int, int>> {
  protected:
    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, width(), height());
        window.attach(scene.runtime());
    }
    void TearDown() override { window.detach(); }

    int width() const { return std::get<0>(GetParam()); }
    int height() const { return std::get<1>(GetParam()); }
    engine::Rect screen() const {
        return {0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())};
    }
    ScreenImage frame() {
        scene.rt().frames(1);
        return window.renderer().capture();
    }
    GlOverlayRenderer& overlays() { return window.renderer().overlays(); }

    test::OverlayTestScene scene{width(), height()};
    test::GlTestWindow window;
};

TEST_P(OverlayRenderTest, RewardedVideoCoversEverythingCountsDownAndOffersCloseOnlyAtTheEnd) {
    const int all = width() * height();
    const ScreenImage game = frame();
    ASSERT_GT(countPixels(game, screen(), isRed), all / 2) << "the game under it is not drawn";
    ASSERT_GT(countPixels(game, screen(), isGreen), 1000);

    auto& network = scene.useMediation(2.5);
    ASSERT_TRUE(scene.showVideo(network));
    const AdOverlayLayout layout = AdOverlayLayout::forScreen(width(), height());
    const float u = overlayUnit(width(), height());
    const engine::Rect figures{layout.countdownCenter.x - 120.0f * u,
                               layout.countdownCenter.y - 60.0f * u, 240.0f * u, 160.0f * u};

    const ScreenImage three = frame();
    scene.save(three, "ad-playing");
    EXPECT_TRUE(overlays().adShown());
    EXPECT_FALSE(overlays().closeControlShown());
    // Opaque: nothing of the game or its UI shows through anywhere.
    EXPECT_EQ(countPixels(three, screen(), isRed), 0);
    EXPECT_EQ(countPixels(three, screen(), isGreen), 0);
    // The seconds left in large white figures, the label top left, no close control yet.
    EXPECT_GT(countPixels(three, figures, isBright), 300);
    EXPECT_GT(
        countPixels(three, {0.0f, layout.labelTopLeft.y - 60.0f * u, width() * 0.4f, 60.0f * u},
                    isBright),
        50);
    EXPECT_EQ(countPixels(three, layout.closeButton, isBright), 0);

    // A second later the figure has changed.
    network.pump(1.0);
    const ScreenImage two = frame();
    const std::vector<bool> before = mask(three, figures), after = mask(two, figures);
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        changed += before[i] != after[i];
    EXPECT_GT(changed, 200) << "the countdown did not move on";
    EXPECT_FALSE(overlays().closeControlShown());

    // Ended: the close control top right, still nothing of the game.
    network.pump(2.0);
    ASSERT_TRUE(network.playback() && network.playback()->closable());
    const ScreenImage ended = frame();
    scene.save(ended, "ad-ended");
    EXPECT_TRUE(overlays().closeControlShown());
    EXPECT_GT(countPixels(ended, layout.closeButton, isBright), 100);
    EXPECT_EQ(countPixels(ended, screen(), isRed), 0);

    // Closed: the game again.
    ASSERT_TRUE(network.closeVideo());
    const ScreenImage back = frame();
    EXPECT_FALSE(overlays().adShown());
    EXPECT_GT(countPixels(back, screen(), isRed), all / 2);
}

TEST_P(OverlayRenderTest, AFallbackNetworkVideoCoversTheFrameToo) {
    auto& network = scene.useFallback(2.0);
    ASSERT_TRUE(scene.showVideo(network));
    const ScreenImage shown = frame();
    EXPECT_TRUE(overlays().adShown());
    EXPECT_EQ(countPixels(shown, screen(), isRed), 0);
    network.pump(2.0);
    ASSERT_TRUE(network.closeVideo());
    EXPECT_GT(countPixels(frame(), screen(), isRed), width() * height() / 2);
}

TEST_P(OverlayRenderTest, ToastIsADarkBoxAtTheBottomCentreUntilItsTimeIsUp) {
    const float u = overlayUnit(width(), height());
    auto& toasts = platform::Toasts::of(scene.runtime());
    toasts.show("Sorry, No Video Available", platform::ToastLength::Short);
    toasts.queue().update(0.5);
    const ScreenImage shown = frame();
    scene.save(shown, "toast");
    EXPECT_TRUE(overlays().toastShown());
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    const engine::Rect bottomCentre{w * 0.5f - 60.0f * u, 60.0f * u, 120.0f * u, 100.0f * u};
    const engine::Rect aboveIt{0.0f, 200.0f * u, w, h - 200.0f * u};
    EXPECT_GT(countPixels(shown, bottomCentre, isToastBox), 1500 * u * u);
    EXPECT_GT(countPixels(shown, bottomCentre, isBright), 100 * u * u) << "no text in the box";
    EXPECT_EQ(countPixels(shown, aboveIt, isToastBox), 0);
    // The box is narrower than the screen: the game shows at both sides of it.
    EXPECT_GT(countPixels(shown, {0.0f, 80.0f * u, 60.0f * u, 40.0f * u}, isRed), 0);
    // The text fits in the window.
    EXPECT_EQ(countPixels(shown, {0.0f, 0.0f, 4.0f, h}, isBright), 0);
    EXPECT_EQ(countPixels(shown, {w - 4.0f, 0.0f, 4.0f, h}, isBright), 0);

    toasts.queue().update(platform::Toast::kShortSeconds);
    const ScreenImage gone = frame();
    EXPECT_FALSE(overlays().toastShown());
    EXPECT_EQ(countPixels(gone, screen(), isToastBox), 0);
}

TEST_P(OverlayRenderTest, SharePanelShowsItsContentAndButtonsOverTheDimmedGame) {
    platform::ShareContent content;
    // A share text with a store link, and two screenshots as after two shares in a run.
    content.text =
        "Check My Progress in Korvane Wash! "
        "https://store.example.com/store/apps/details?id=com.example.korvanewash";
    content.files = {"/tmp/Korvane/screenshot-20261225-101500.png",
                     "/tmp/Korvane/screenshot-20261225-101512.png"};
    setSubject(content, "Korvane Wash");
    platform::SharePanel& panel = platform::Sharing::of(scene.runtime()).panel();
    panel.share(content);
    const ScreenImage shown = frame();
    scene.save(shown, "share");
    EXPECT_TRUE(overlays().sharePanelShown());
    const SharePanelLayout layout = SharePanelLayout::forScreen(width(), height());
    const engine::Rect& p = layout.panel;
    // The game is dimmed all round, the panel's face in the middle.
    EXPECT_EQ(countPixels(shown, screen(), isRed), 0);
    EXPECT_EQ(countPixels(shown, screen(), isGreen), 0);
    EXPECT_GT(countPixels(shown, p, isPanelFace), static_cast<int>(p.width * p.height * 0.5f));
    EXPECT_EQ(countPixels(shown, {0.0f, 0.0f, p.x, static_cast<float>(height())}, isPanelFace), 0);
    // Title, text and the file's name in dark letters in the content area.
    EXPECT_GT(countPixels(shown, layout.content, isInk), 400);
    // Copy and Open folder are blue with white labels, Close is not blue.
    for (const engine::Rect* b : {&layout.copyButton, &layout.openFolderButton}) {
        EXPECT_GT(countPixels(shown, *b, isAccent), static_cast<int>(b->width * b->height * 0.5f));
        EXPECT_GT(countPixels(shown, *b, isBright), 20);
    }
    EXPECT_EQ(countPixels(shown, layout.closeButton, isAccent), 0);
    EXPECT_GT(countPixels(shown, layout.closeButton, isInk), 20);

    // A toast (as Copy gives) keeps clear of the buttons: they look just as before.
    auto& toasts = platform::Toasts::of(scene.runtime());
    toasts.show("Copied to the clipboard", platform::ToastLength::Short);
    toasts.queue().update(0.5);
    const ScreenImage withToast = frame();
    scene.save(withToast, "share-toast");
    EXPECT_TRUE(overlays().toastShown());
    for (const engine::Rect* b :
         {&layout.copyButton, &layout.openFolderButton, &layout.closeButton})
        EXPECT_EQ(differentPixels(shown, withToast, *b), 0) << "the toast covers a button";
    EXPECT_GT(differentPixels(shown, withToast, screen()), 2000) << "no toast drawn";
    toasts.queue().update(platform::Toast::kShortSeconds);

    panel.close();
    const ScreenImage closed = frame();
    EXPECT_FALSE(overlays().sharePanelShown());
    EXPECT_EQ(countPixels(closed, screen(), isPanelFace), 0);
    EXPECT_GT(countPixels(closed, screen(), isRed), width() * height() / 2);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, OverlayRenderTest,
                         ::testing::Values(std::make_tuple(1280, 720), std::make_tuple(640, 360)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace app::window
