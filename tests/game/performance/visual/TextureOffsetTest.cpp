/*
 * Checks a component that scrolls a texture by moving its offset in a shared material along y.
 * Each frame adds OffsetSpeed times the scaled frame time to the running total `speed`, and the
 * negated total becomes the offset of the texture that PropertyName names. Since the material
 * itself is changed, one scroller moves each piece drawn with it.
 */
#include "game/performance/visual/TextureOffset.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/core/TestRuntime.h"

namespace game::test {
namespace {

// Two gutter pieces drawn with one material; the first carries the scroller.
class TextureOffsetTest : public ::testing::Test {
  protected:
    TextureOffsetTest() {
        for (engine::MeshRenderer*& piece : pieces) {
            engine::SceneObject& o = runtime.scene().createObject("Gutter");
            // Asleep until start(), so a test can still change PropertyName before the scroller
            // wakes.
            o.setActive(false);
            piece = o.addComponent<engine::MeshRenderer>();
            piece->setSharedMaterial(water);
        }
        scroller = pieces[0]->object().addComponent<TextureOffset>();
        scroller->OffsetSpeed = 0.5f;
    }
    void start() {
        for (engine::MeshRenderer* piece : pieces)
            piece->object().setActive(true);
    }

    engine::test::TestRuntime runtime;
    std::shared_ptr<engine::Material> water = std::make_shared<engine::Material>();
    engine::MeshRenderer* pieces[2] = {};
    TextureOffset* scroller = nullptr;
};

TEST_F(TextureOffsetTest, ScrollsTheSharedMaterialByGameTime) {
    EXPECT_EQ(scroller->PropertyName, "_MainTex");
    start();
    runtime.frames(60);
    // 60 frames of 1/60 s at 0.5 a second add up to 0.5.
    EXPECT_NEAR(scroller->speed, 0.5f, 1e-4f);
    EXPECT_NEAR(water->getTextureOffset("_MainTex").y, -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(water->getTextureOffset("_MainTex").x, 0.0f);
    // Every piece drawn with the material scrolls, and none got a copy of its own.
    EXPECT_EQ(pieces[1]->sharedMaterial(), water);
    EXPECT_FALSE(pieces[0]->hasOwnMaterial());
    EXPECT_EQ(scroller->sharedMat, water);
    EXPECT_EQ(scroller->PropertyID, engine::ShaderProperty::toId("_MainTex"));
}

TEST_F(TextureOffsetTest, FollowsTheTimeScaleAndStopsWhenPaused) {
    start();
    runtime->time().setTimeScale(0.5);
    runtime.frames(60);
    // One second at half time scale counts as 0.5 s, so 0.5 * 0.5 = 0.25. The paused second that
    // follows adds nothing.
    EXPECT_NEAR(scroller->speed, 0.25f, 1e-4f);
    runtime->time().setTimeScale(0.0);
    runtime.frames(60);
    EXPECT_NEAR(scroller->speed, 0.25f, 1e-4f);
    EXPECT_NEAR(water->getTextureOffset("_MainTex").y, -0.25f, 1e-4f);
}

TEST_F(TextureOffsetTest, MovesTheNamedTextureOnly) {
    scroller->PropertyName = "_DetailTex";
    scroller->OffsetSpeed = -1.0f;
    start();
    runtime.frames(30);
    // Half a second at -1 makes a total of -0.5, which is negated to 0.5.
    EXPECT_NEAR(water->getTextureOffset("_DetailTex").y, 0.5f, 1e-4f);
    EXPECT_EQ(water->getTextureOffset("_MainTex"), engine::Vec2(0.0f));
}

TEST(TextureOffsetAloneTest, WithoutAMaterialItWarnsAndKeepsCounting) {
    engine::LogCapture log;
    engine::test::TestRuntime runtime;
    auto* scroller = runtime.scene().createObject("Bare").addComponent<TextureOffset>();
    scroller->OffsetSpeed = 1.0f;
    runtime.frames(6);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no shared material"));
    // Six frames are 0.1 s, so the total grows even with no material to write it to.
    EXPECT_NEAR(scroller->speed, 0.1f, 1e-5f);
}

}  // namespace
}  // namespace game::test
