// The share panel's clipboard in a (hidden) window: what it copies is what the desktop's
// clipboard then holds.

#include "app/window/SdlClipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/window/SdlWindow.h"

namespace app::window {
namespace {

std::string clipboardNow() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

TEST(SdlClipboardTest, TheCopiedTextIsOnTheSystemClipboardAndTheNextReplacesIt) {
    WindowSettings settings;
    settings.hidden = true;
    std::string reason;
    const std::unique_ptr<SdlWindow> window = SdlWindow::open(settings, reason);
    if (!window)
        GTEST_SKIP() << "no display: " << reason;

    SdlClipboard clipboard;
    const std::string shared = "Wash with me!\n/home/p/Korvane/Screenshot_2026-12-25.png";
    ASSERT_TRUE(clipboard.setText(shared));
    EXPECT_EQ(clipboardNow(), shared);

    ASSERT_TRUE(clipboard.setText("the second copy"));
    EXPECT_EQ(clipboardNow(), "the second copy");
}

}  // namespace
}  // namespace app::window
