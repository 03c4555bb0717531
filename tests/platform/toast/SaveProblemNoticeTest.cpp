/*
 * Checks that failing preference writes are told to the player by a toast, once for each stretch
 * of failures. The test makes real writes fail by putting a file where the data folder should be,
 * then runs frames so that the preferences try to save.
 */
#include "platform/toast/SaveProblemNotice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "platform/toast/RecordingToastSink.h"
#include "platform/toast/Toasts.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;

// The data folder is swapped for a file and back while the game runs: one toast per stretch
// of failed writes, with the reason, and none while saving works.
TEST(SaveProblemNoticeTest, TellsOncePerStretchOfFailedWritesWithTheReason) {
    engine::test::TempFolder temp{"save-notice"};
    RecordingToastSink sink;
    engine::test::TestRuntime rt(temp.path());
    Toasts::of(rt.rt()).setSink(&sink);
    // Asking for the notice is enough to put it to work, so the returned reference is not needed.
    SaveProblemNotice::of(rt.rt());
    const fs::path data = rt->app().persistentDataPath();

    rt->prefs().setInt("a", 1);
    rt.frames(120);
    EXPECT_TRUE(sink.toasts.empty());

    auto block = [&] {
        // With a plain file at this path nothing can be created below it, and the system's reason
        // is "Not a directory", which the toast has to repeat.
        fs::remove_all(data);
        std::ofstream(data) << "not a folder";
    };
    block();
    rt->prefs().setInt("a", 2);
    rt.frames(60 * 4);
    // Four seconds of frames, yet only one toast for the whole stretch.
    ASSERT_EQ(sink.toasts.size(), 1u);
    EXPECT_EQ(sink.toasts[0].text.rfind(SaveProblemNotice::kText, 0), 0u) << sink.toasts[0].text;
    EXPECT_NE(sink.toasts[0].text.find(data.string()), std::string::npos);
    EXPECT_NE(sink.toasts[0].text.find("Not a directory"), std::string::npos);
    EXPECT_EQ(sink.toasts[0].length, ToastLength::Long);

    fs::remove(data);
    // No new value is set here, so the failing state has to clear by itself once the path is free
    // again.
    rt.frames(90);
    EXPECT_FALSE(rt->prefs().writeFailing());
    EXPECT_EQ(sink.toasts.size(), 1u);

    block();
    rt->prefs().setInt("a", 3);
    rt.frames(90);
    // The success in between ended the first stretch, so this failure counts as a new one and
    // brings the second toast.
    EXPECT_EQ(sink.toasts.size(), 2u);
    fs::remove(data);
    Toasts::of(rt.rt()).setSink(nullptr);
}

}  // namespace
}  // namespace platform::test
