// The window's overlays take the input while they show: the video's close control and taps,
// the share panel's buttons, Escape; nothing reaches the game's UI or the game under them.

#include "app/window/OverlayInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/window/AdOverlayLayout.h"
#include "app/window/SdlInputSource.h"
#include "app/window/SharePanelLayout.h"
#include "engine/core/Input.h"
#include "engine/ui/UiEvents.h"
#include "platform/ads/AdPlayback.h"
#include "platform/process/RecordingProcessRunner.h"
#include "platform/share/RecordingClipboard.h"
#include "platform/share/Sharing.h"
#include "platform/toast/Toasts.h"
#include "tests/app/window/OverlayTestScene.h"

namespace app::window {
namespace {

// Plays mouse and key events through the overlay input into a headless scene, then checks who
// received them: the game's button counter, the ad network's playback, or the share panel with its
// recording clipboard and process runner. A base fixture owns the scene and the event helpers; one
// derived fixture repeats the closing test over two networks and two ways to close, another starts
// with the share panel open. Events go through the overlay input first, and a scene frame then
// lets the game react to what was passed on.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

class OverlayInputTest : public ::testing::Test {
  protected:
    // The raw source pointer is taken before the unique_ptr moves into the scene, because routing
    // needs it afterwards. The overlay input is built last, since it is made from the scene's
    // runtime.
    OverlayInputTest() {
        auto source = std::make_unique<SdlInputSource>();
        devices = source.get();
        scene = std::make_unique<test::OverlayTestScene>(kWidth, kHeight, std::move(source));
        devices->setScreen(kWidth, kHeight, 1.0f);
        engine::UiEvents::of(scene->runtime()).setFollowsMouse(true);
        overlays = std::make_unique<OverlayInput>(scene->runtime());
        // Same size as the scene and the input source, so a point computed from a layout or from
        // buttonCenter() means the same place to all three.
        overlays->setScreen(kWidth, kHeight, 1.0f);
    }

    // A frame as the window runs it: the events through the overlay's input, then the frame.
    void frameWith(const std::vector<SDL_Event>& events) {
        // Runs once per frame even with no events, so frameWith({}) still gives the overlay input
        // a chance to act on the devices before the frame.
        overlays->beginEvents(devices);
        for (const SDL_Event& e : events)
            overlays->route(e, devices);
        scene->rt().frames(1);
    }
    // Takes a point with its origin bottom-left, as the UI is laid out, and builds a left-button
    // event from it.
    static SDL_Event mouse(Uint32 type, engine::Vec2 screenPoint) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Sint32>(screenPoint.x);
        // SDL counts y down from the top, so the point is flipped: with a height of 360, y 300
        // becomes 60, while the middle, 180, stays 180.
        e.button.y = static_cast<Sint32>(static_cast<float>(kHeight) - screenPoint.y);
        return e;
    }
    // Sets the keycode but no scancode, which stays zero from the initialiser.
    static SDL_Event key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    // A click: down in one frame, up in the next.
    void click(engine::Vec2 at) {
        frameWith({mouse(SDL_MOUSEBUTTONDOWN, at)});
        frameWith({mouse(SDL_MOUSEBUTTONUP, at)});
    }
    // Press and release arrive in the same frame, unlike click(), which spreads them over two.
    void escape() { frameWith({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)}); }

    SdlInputSource* devices = nullptr;  // owned by the scene's runtime
    std::unique_ptr<test::OverlayTestScene> scene;
    // Declared after the scene so that it is destroyed first, while the runtime it was made from
    // still exists.
    std::unique_ptr<OverlayInput> overlays;
};

TEST_F(OverlayInputTest, ClicksOnAVideoTapItAndNeverPressTheGameButtonUnderIt) {
    const engine::Vec2 button = scene->buttonCenter();
    // A control click: it proves that the helper reaches the button, so the count staying at 1
    // later means the video stopped the second click.
    click(button);
    ASSERT_EQ(scene->clicks(), 1) << "without an overlay the click must reach the button";

    auto& network = scene->useMediation(3.0);
    ASSERT_TRUE(scene->showVideo(network));
    EXPECT_TRUE(overlays->modal());
    click(button);
    scene->rt().frames(1);  // the network reports the tap at its next pump
    EXPECT_EQ(scene->clicks(), 1) << "the click went through the video";
    EXPECT_EQ(scene->videoClicks(), 1);
    EXPECT_EQ(overlays->controlAt(button), OverlayInput::Control::AdVideo);
}

TEST_F(OverlayInputTest, KeysHeldWhenAVideoAppearsAreLetGoAndNewOnesDoNotReachTheGame) {
    frameWith({key(SDL_KEYDOWN, SDLK_w)});
    ASSERT_TRUE(scene->runtime().input().getKey(engine::KeyCode::W));
    auto& network = scene->useMediation(3.0);
    ASSERT_TRUE(scene->showVideo(network));
    // No key-up for W is sent here, so the release checked next has to come from the overlay
    // taking over.
    frameWith({});
    EXPECT_FALSE(scene->runtime().input().getKey(engine::KeyCode::W));
    frameWith({key(SDL_KEYDOWN, SDLK_d)});
    EXPECT_FALSE(scene->runtime().input().getKey(engine::KeyCode::D));
}

// Each way of closing a finished video of either network, and that it cannot close before
// the end.
struct CloseCase {
    const char* name;
    // Picks the network: true for useFallback, false for useMediation.
    bool fallback;
    bool byEscape;
};

// The two network types are reached through the stored functions, so the test body is the same for
// all cases.
class OverlayCloseTest : public OverlayInputTest, public ::testing::WithParamInterface<CloseCase> {
  protected:
    // Shows a three-second video on the case's network; true when it is on screen.
    bool showVideo() {
        if (GetParam().fallback) {
            auto& network = scene->useFallback(3.0);
            // Captures the network by reference; it was handed to the runtime's ad networks, so
            // these functions are for use while the scene lives.
            playback = [&network] { return network.playback(); };
            pump = [&network](double seconds) { network.pump(seconds); };
            return scene->showVideo(network);
        }
        auto& network = scene->useMediation(3.0);
        playback = [&network] { return network.playback(); };
        pump = [&network](double seconds) { network.pump(seconds); };
        return scene->showVideo(network);
    }
    void close() {
        if (GetParam().byEscape)
            escape();
        else
            click(AdOverlayLayout::forScreen(kWidth, kHeight).closeButton.center());
    }
    // Empty until showVideo() has run; calling either function before that throws
    // std::bad_function_call.
    std::function<const platform::AdPlayback*()> playback;
    std::function<void(double)> pump;
};

TEST_P(OverlayCloseTest, AFinishedVideoClosesARunningOneDoesNot) {
    ASSERT_TRUE(showVideo());
    const engine::Vec2 corner = AdOverlayLayout::forScreen(kWidth, kHeight).closeButton.center();
    EXPECT_EQ(overlays->controlAt(corner), OverlayInput::Control::AdVideo)
        << "no close control while the video runs";
    // Tries the case's own way of closing too early. For the click cases the corner still counts
    // as part of the video at this point.
    close();
    ASSERT_NE(playback(), nullptr) << "closed before it ended";

    // Covers the full three seconds by itself, whatever time the earlier frames added.
    pump(3.0);
    ASSERT_TRUE(playback() && playback()->closable());
    EXPECT_EQ(overlays->controlAt(corner), OverlayInput::Control::AdClose);
    close();
    EXPECT_EQ(playback(), nullptr) << "the finished video did not close";
    EXPECT_FALSE(overlays->modal());
    // The game has its input back.
    click(scene->buttonCenter());
    EXPECT_EQ(scene->clicks(), 1);
}

// The flags are fallback, then byEscape. The names become test name suffixes, so they must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Ways, OverlayCloseTest,
                         ::testing::Values(CloseCase{"MediationCloseControl", false, false},
                                           CloseCase{"MediationEscape", false, true},
                                           CloseCase{"FallbackCloseControl", true, false},
                                           CloseCase{"FallbackEscape", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class SharePanelInputTest : public OverlayInputTest {
  protected:
    // Swaps in the recorders before anything is clicked, keeping raw pointers to read them, and
    // opens the panel with a text and one file.
    SharePanelInputTest() {
        platform::Sharing& sharing = platform::Sharing::of(scene->runtime());
        auto board = std::make_unique<platform::RecordingClipboard>();
        clipboard = board.get();
        sharing.setClipboard(std::move(board));
        auto recorder = std::make_unique<platform::RecordingProcessRunner>();
        runner = recorder.get();
        sharing.setRunner(std::move(recorder));
        panel = &sharing.panel();
        platform::ShareContent content;
        content.text = "Look at my yard";
        content.files = {scene->rt().folder() / "Korvane" / "shot.png"};
        panel->share(content);
    }
    // Computed for the same size the overlay input was given, so the button centres clicked here
    // match its hit areas.
    SharePanelLayout layout = SharePanelLayout::forScreen(kWidth, kHeight);
    platform::RecordingClipboard* clipboard = nullptr;   // owned by Sharing
    platform::RecordingProcessRunner* runner = nullptr;  // owned by Sharing
    platform::SharePanel* panel = nullptr;
};

TEST_F(SharePanelInputTest, CopyAndOpenFolderActAndTheGameButtonUnderThePanelStaysUnpressed) {
    ASSERT_TRUE(overlays->modal());
    // The panel covers the game's button, and a click that hits none of the panel's own buttons
    // leaves it open.
    click(scene->buttonCenter());
    EXPECT_EQ(scene->clicks(), 0);
    EXPECT_TRUE(panel->isOpen());

    click(layout.copyButton.center());
    EXPECT_EQ(clipboard->text, panel->clipboardText());
    EXPECT_EQ(clipboard->writes, 1);
    const platform::Toast* toast = platform::Toasts::of(scene->runtime()).queue().current();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text, "Copied to the clipboard");

    click(layout.openFolderButton.center());
    ASSERT_EQ(runner->calls.size(), 1u);
    // The folder holding the shared file is opened, not the file itself, and its path is made
    // absolute.
    const platform::ArgumentVector expected{
        "xdg-open", std::filesystem::absolute(scene->rt().folder() / "Korvane").string()};
    EXPECT_EQ(runner->calls[0], expected);
    EXPECT_TRUE(panel->isOpen());

    // A press on one button released on another does nothing.
    frameWith({mouse(SDL_MOUSEBUTTONDOWN, layout.copyButton.center())});
    // Neither button acts: the panel stays open and the write count remains at 1 from the earlier
    // copy.
    frameWith({mouse(SDL_MOUSEBUTTONUP, layout.closeButton.center())});
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(clipboard->writes, 1);

    click(layout.closeButton.center());
    EXPECT_FALSE(panel->isOpen());
    click(scene->buttonCenter());
    // Exactly 1 shows both that the game has its input back and that the click made while the
    // panel was open was dropped, not kept for later.
    EXPECT_EQ(scene->clicks(), 1);
}

TEST_F(SharePanelInputTest, EscapeClosesThePanel) {
    escape();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(overlays->modal());
}

}  // namespace
}  // namespace app::window
