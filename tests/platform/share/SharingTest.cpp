#include "platform/share/Sharing.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/share/RecordingClipboard.h"
#include "tests/engine/core/TestRuntime.h"

namespace platform {
namespace {

TEST(SharingTest, HeadlessTheClipboardKeepsTheTextAndASetOneReplacesIt) {
    engine::test::TestRuntime rt;
    Sharing& sharing = Sharing::of(rt.rt());
    ASSERT_TRUE(sharing.clipboard().setText("kept"));
    auto* own = dynamic_cast<RecordingClipboard*>(&sharing.clipboard());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->text, "kept");

    auto other = std::make_unique<RecordingClipboard>();
    RecordingClipboard* set = other.get();
    sharing.setClipboard(std::move(other));
    sharing.clipboard().setText("to the set one");
    EXPECT_EQ(set->text, "to the set one");
    EXPECT_EQ(set->writes, 1);

    // Null goes back to a clipboard that keeps the text, never to none.
    sharing.setClipboard(nullptr);
    EXPECT_NE(&sharing.clipboard(), set);
    EXPECT_TRUE(sharing.clipboard().setText("still works"));
}

}  // namespace
}  // namespace platform
