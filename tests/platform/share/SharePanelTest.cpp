/*
 * Checks the path of a share: a request gathers subject, text and files, hands them to the panel,
 * and the panel then offers to copy them or to open their folder. The clipboard and the process
 * runner are recording ones, so nothing on the desktop is touched. Both panel actions report by
 * their result whether they did anything.
 */
#include "platform/share/SharePanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/process/RecordingProcessRunner.h"
#include "platform/share/RecordingClipboard.h"
#include "platform/share/ShareRequest.h"

namespace platform {
namespace {

// The panel works on the clipboard and runner given to it, so they are declared first: members are
// built in this order and destroyed in reverse.
class SharePanelTest : public ::testing::Test {
  protected:
    RecordingClipboard clipboard;
    RecordingProcessRunner runner;
    SharePanel panel{clipboard, runner};
};

TEST_F(SharePanelTest, AShareOpensThePanelWithTheTextAndTheFiles) {
    ShareRequest request;
    request.setText("Look at my yard!").addFile("/data/Korvane/TempImages1.png");
    EXPECT_FALSE(panel.isOpen());
    request.share(panel);
    ASSERT_TRUE(panel.isOpen());
    EXPECT_EQ(panel.content().text, "Look at my yard!");
    EXPECT_EQ(panel.content().files,
              std::vector<std::filesystem::path>{"/data/Korvane/TempImages1.png"});
    panel.close();
    EXPECT_FALSE(panel.isOpen());
}

TEST_F(SharePanelTest, TheSubjectReachesThePanelButNotTheClipboard) {
    ShareRequest().setSubject("My yard").setText("Look!").addFile("/d/Korvane/a.png").share(panel);
    EXPECT_EQ(panel.content().subject, "My yard");
    EXPECT_EQ(panel.content().text, "Look!");
    EXPECT_TRUE(panel.copyToClipboard());
    // Only the text and the path are joined, with a line break between them and none at the end.
    EXPECT_EQ(clipboard.text, "Look!\n/d/Korvane/a.png");
}

TEST_F(SharePanelTest, AReusedRequestOffersEveryFileAddedSoFar) {
    ShareRequest request;
    request.setText("t").addFile("/d/Korvane/a.png");
    request.share(panel);
    request.addFile("/d/Korvane/b.png");
    request.share(panel);
    // Sharing does not empty the request, so the second share carries both files. It replaces the
    // panel's content; adding to it would give three.
    EXPECT_EQ(panel.content().files.size(), 2u);
}

TEST_F(SharePanelTest, CopyPutsTheTextThenEachPathOnALineOnTheClipboard) {
    ShareRequest()
        .setText("Look!")
        .addFile("/d/Korvane/a.png")
        .addFile("/d/Korvane/b.png")
        .share(panel);
    EXPECT_TRUE(panel.copyToClipboard());
    EXPECT_EQ(clipboard.text, "Look!\n/d/Korvane/a.png\n/d/Korvane/b.png");
}

TEST_F(SharePanelTest, NothingToCopyLeavesTheClipboardAlone) {
    ShareRequest().share(panel);
    // With neither text nor files the copy reports false and makes no write, so what the user had
    // copied before is not replaced by an empty text.
    EXPECT_FALSE(panel.copyToClipboard());
    EXPECT_EQ(clipboard.writes, 0);
}

TEST_F(SharePanelTest, OpenFolderStartsTheSystemOpenerOnTheFilesFolder) {
    ShareRequest().setText("t").addFile("/d/Korvane/a b;$(x).png").share(panel);
    EXPECT_TRUE(panel.openFolder());
    ASSERT_EQ(runner.calls.size(), 1u);
    // Just the parent folder is passed, as one argument without a shell, so the odd characters in
    // the file name do not reach the opener.
    EXPECT_EQ(runner.calls[0], (ArgumentVector{"xdg-open", "/d/Korvane"}));
}

TEST_F(SharePanelTest, OpenFolderWithoutFilesOrWhenTheOpenerFailsIsFalse) {
    ShareRequest().setText("t").share(panel);
    EXPECT_FALSE(panel.openFolder());
    // Without a file there is no folder to open, so the opener is not even tried. The second half
    // does have a file, and there the false comes from the failed start.
    EXPECT_TRUE(runner.calls.empty());
    ShareRequest().addFile("/d/Korvane/a.png").share(panel);
    runner.startSucceeds = false;
    EXPECT_FALSE(panel.openFolder());
}

}  // namespace
}  // namespace platform
