/*
 * Checks when a MeshRenderer moves from materials it shares with other renderers to copies of its
 * own. The fixture hands two renderers the same two material pointers, so a change made through
 * one of them would show in the other if no copy were made. Calling material() or materials() puts
 * the copy into the renderer's own slots, and setting shared materials again makes the next
 * request copy afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "tests/engine/core/TestRuntime.h"

namespace engine::test {
namespace {

class MeshRendererTest : public ::testing::Test {
  protected:
    MeshRendererTest() {
        shared->name = "Paint";
        shared->setColor(Color{0, 0, 1, 1});
        for (const char* name : {"A", "B"}) {
            auto* r = rt.scene().createObject(name).addComponent<MeshRenderer>();
            r->setSharedMaterials({shared, second});
            renderers.push_back(r);
        }
    }

    TestRuntime rt;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Standard");
    std::shared_ptr<Material> second = std::make_shared<Material>("Glass");
    // Borrowed pointers to components in rt's scene; rt is declared first and so destroyed last.
    std::vector<MeshRenderer*> renderers;
};

TEST_F(MeshRendererTest, FirstMaterialRequestMakesAnOwnCopyThatOnlyThisObjectSees) {
    MeshRenderer& a = *renderers[0];
    MeshRenderer& b = *renderers[1];
    EXPECT_FALSE(a.hasOwnMaterial());

    Material* own = a.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(own->name, "Paint (Instance)");
    EXPECT_EQ(own->color(), (Color{0, 0, 1, 1}));  // starts as the shared one was

    own->setColor(Color{1, 0, 0, 1});
    EXPECT_EQ(shared->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(b.sharedMaterial(), shared);
    // The copy replaces the slot's entry, so sharedMaterial() now returns it too.
    EXPECT_EQ(a.sharedMaterial().get(), own);
    // Later requests give the same copy, not a new one each time.
    EXPECT_EQ(a.material(), own);
    EXPECT_EQ(a.material()->color(), (Color{1, 0, 0, 1}));
    // The other slot is still shared until asked for.
    EXPECT_FALSE(a.hasOwnMaterial(1));
    EXPECT_EQ(a.sharedMaterials[1], second);
}

TEST_F(MeshRendererTest, AllMaterialsCopiesEverySlotOnceAndNewSharedOnesStartOver) {
    MeshRenderer& a = *renderers[0];
    const auto all = a.materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0], shared.get());
    EXPECT_NE(all[1], second.get());
    EXPECT_EQ(all[1]->shader(), "Glass");
    // Vectors of pointers compare by address, so equality proves that the second call copied
    // nothing.
    EXPECT_EQ(a.materials(), all);

    a.setSharedMaterial(second);
    EXPECT_FALSE(a.hasOwnMaterial(0));
    EXPECT_EQ(a.sharedMaterial(), second);
    Material* fresh = a.material();
    EXPECT_NE(fresh, second.get());
    EXPECT_EQ(fresh->shader(), "Glass");

    // The list shrinks from two slots to one, and slot 0 loses its own copy along with the old
    // list.
    a.setSharedMaterials({shared});
    EXPECT_FALSE(a.hasOwnMaterial(0));
    EXPECT_NE(a.material(), shared.get());
}

TEST(MeshRenderer, AskingForAMaterialWithNoneGivesADefaultOne) {
    TestRuntime rt;
    auto* r = rt.scene().createObject("Bare").addComponent<MeshRenderer>();
    Material* m = r->material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader(), "Standard");
    // The default is stored in a slot, not just returned.
    EXPECT_EQ(r->sharedMaterials.size(), 1u);
}

}  // namespace
}  // namespace engine::test
