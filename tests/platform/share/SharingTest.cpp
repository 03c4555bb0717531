/*
 * Checks the object that holds a runtime's clipboard, process runner and share panel. Both the
 * clipboard and the runner can be replaced, and the panel has to use the current ones when an
 * action is called, not those it was made with.
 */
#include "platform/share/Sharing.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/process/RecordingProcessRunner.h"
#include "platform/share/RecordingClipboard.h"
#include "tests/engine/core/TestRuntime.h"

namespace platform {
namespace {

TEST(SharingTest, HeadlessTheClipboardKeepsTheTextAndASetOneReplacesIt) {
    engine::test::TestRuntime rt;
    Sharing& sharing = Sharing::of(rt.rt());
    ASSERT_TRUE(sharing.clipboard().setText("kept"));
    // The cast shows that a headless runtime uses a clipboard that only remembers its text, so
    // tests do not write to the desktop's.
    auto* own = dynamic_cast<RecordingClipboard*>(&sharing.clipboard());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->text, "kept");

    auto other = std::make_unique<RecordingClipboard>();
    RecordingClipboard* set = other.get();
    sharing.setClipboard(std::move(other));
    sharing.clipboard().setText("to the set one");
    EXPECT_EQ(set->text, "to the set one");
    // One write means that the earlier text was not carried over into the new clipboard.
    EXPECT_EQ(set->writes, 1);

    // Null goes back to a clipboard that keeps the text, never to none.
    sharing.setClipboard(nullptr);
    EXPECT_NE(&sharing.clipboard(), set);
    EXPECT_TRUE(sharing.clipboard().setText("still works"));
}

TEST(SharingTest, ThePanelCopiesToTheCurrentClipboardAndStaysOpenWhenItIsReplaced) {
    engine::test::TestRuntime rt;
    Sharing& sharing = Sharing::of(rt.rt());
    auto runner = std::make_unique<RecordingProcessRunner>();
    RecordingProcessRunner* runs = runner.get();
    sharing.setRunner(std::move(runner));
    sharing.panel().share(ShareContent{"look", {"/data/Korvane/TempImages1.png"}});

    auto clipboard = std::make_unique<RecordingClipboard>();
    RecordingClipboard* copied = clipboard.get();
    // Replaced while the panel is open: the panel must neither close, nor lose its content, nor go
    // on writing to the clipboard it had before.
    sharing.setClipboard(std::move(clipboard));
    ASSERT_TRUE(sharing.panel().isOpen());
    ASSERT_TRUE(sharing.panel().copyToClipboard());
    EXPECT_EQ(copied->text, "look\n/data/Korvane/TempImages1.png");

    ASSERT_TRUE(sharing.panel().openFolder());
    ASSERT_EQ(runs->calls.size(), 1u);
    // The runner was set before the share, and the opener call arrives there with the file's
    // parent folder as its argument.
    EXPECT_EQ(runs->calls[0], (ArgumentVector{"xdg-open", "/data/Korvane"}));
}

}  // namespace
}  // namespace platform
