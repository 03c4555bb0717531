// The size a larger text is drawn at: as much larger as asked where it fits its rect.

#include "engine/ui/TextFit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextFitTest, LargerWhereItFitsAndNeverOverflowingItsRect) {
    // One line of text is 1.2 times its size high; a text that wraps to two lines at 30 px and
    // more is twice that.
    const auto oneLine = [](int pixels) { return static_cast<int>(pixels * 1.2f); };
    const auto wrapsAt30 = [](int pixels) {
        return static_cast<int>(pixels * 1.2f) * (pixels >= 30 ? 2 : 1);
    };
    struct Case {
        const char* name;
        int base;
        float scale;
        float rectHeight;
        std::function<int(int)> heightAt;
        int expect;
    };
    const Case cases[] = {
        {"room to spare: the full scale", 20, 1.3f, 100.0f, oneLine, 26},
        {"no larger text asked for", 20, 1.0f, 100.0f, oneLine, 20},
        {"a rect just tall enough for 23 px", 20, 1.3f, 27.6f, oneLine, 23},
        {"the base size already fills it", 20, 1.3f, 24.0f, oneLine, 20},
        {"too small even for the base: the base, as before", 20, 1.3f, 10.0f, oneLine, 20},
        {"it would wrap to a second line: below the wrap", 25, 1.3f, 40.0f, wrapsAt30, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int pixels = TextFit::pixelSize(c.base, c.scale, c.rectHeight, c.heightAt);
        EXPECT_EQ(pixels, c.expect);
        if (pixels > c.base) {
            EXPECT_LE(static_cast<float>(c.heightAt(pixels)), c.rectHeight);
        }
    }
}

}  // namespace
}  // namespace engine
