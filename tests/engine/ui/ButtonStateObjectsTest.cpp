/*
 * Checks that a ButtonStateObjects component switches two sets of objects by its button's
 * interactable flag: one set shows while the button can be clicked, the other while it is locked.
 * The fixture hangs a caption and a lock under one button and puts one in each set. The tests
 * change the flag, run a frame and read the active states.
 */
#include "engine/ui/ButtonStateObjects.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::test {
namespace {

class ButtonStateObjectsTest : public UiFixture {
  protected:
    ButtonStateObjectsTest() {
        SceneObject& canvas = makeCanvas("Canvas");
        button = makeButton("Level", canvas, {0, 0}, {100, 100});
        caption = &makeElement("Caption", button->object(), {0.5f, 0.5f}, {0, 0}, {80, 20});
        lock = &makeElement("Lock", button->object(), {0.5f, 0.5f}, {0, 0}, {80, 20});
        states = button->object().addComponent<ButtonStateObjects>();
        // The lists hold references, not raw pointers, so an entry whose object is destroyed can
        // be recognised and skipped.
        states->shownWhenInteractable.push_back(caption->ref());
        states->shownWhenLocked.push_back(lock->ref());
    }

    Button* button = nullptr;
    SceneObject* caption = nullptr;
    SceneObject* lock = nullptr;
    ButtonStateObjects* states = nullptr;
};

TEST_F(ButtonStateObjectsTest, TheObjectsFollowTheButtonsStateBeforeTheFrameIsDrawn) {
    rt.frames(1);
    EXPECT_TRUE(caption->activeSelf());
    EXPECT_FALSE(lock->activeSelf());

    // The flag changes between frames, and a single frame must be enough for both objects to swap.
    button->interactable = false;  // as a handler's per-frame step would
    rt.frames(1);
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_TRUE(lock->activeSelf());

    button->interactable = true;
    rt.frames(1);
    EXPECT_TRUE(caption->activeSelf());
    EXPECT_FALSE(lock->activeSelf());
}

TEST_F(ButtonStateObjectsTest, AnObjectThatIsGoneIsSkipped) {
    // The lock stays listed after its object is gone; the caption must still follow the button.
    rt->destroy(*lock);
    rt.frames(1);
    button->interactable = false;
    rt.frames(1);
    EXPECT_FALSE(caption->activeSelf());
}

}  // namespace
}  // namespace engine::test
