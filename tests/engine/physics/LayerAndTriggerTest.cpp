// Which colliders a query may report: layer masks and trigger handling.

#include "engine/core/LayerTable.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine::test {
namespace {

constexpr std::uint32_t kAll = CollisionQuery::kAllLayers;

class LayerMaskTest : public PhysicsScene {
  public:
    // The boxes line up so that each hides those behind it. The first name hit then shows the
    // nearest layer a mask lets through, and the box nearest of all is the one the default mask
    // skips.
    LayerMaskTest() {
        // Along +Z from the origin, nearest first.
        box("ignore raycast", {0, 0, 3}, Vec3{1.0f}, PhysicsWorld::kIgnoreRaycastLayer);
        box("default", {0, 0, 6}, Vec3{1.0f}, 0);
        box("layer 9", {0, 0, 9}, Vec3{1.0f}, 9);
        box("layer 31", {0, 0, 12}, Vec3{1.0f}, 31);
    }
};

TEST_F(LayerMaskTest, MaskBitNSelectsLayerN) {
    struct Case {
        std::uint32_t mask;
        const char* expected;
    };
    // With two layers in the mask the nearer box wins, hence "layer 9". 0x80000000 is bit 31
    // written out, so it must pick the same box as maskOf(31). An empty name stands for no hit.
    const Case cases[] = {
        {kAll, "ignore raycast"},
        {PhysicsWorld::kDefaultRaycastLayers, "default"},
        {LayerTable::maskOf(9) | LayerTable::maskOf(31), "layer 9"},
        {LayerTable::maskOf(31), "layer 31"},
        {0x80000000u, "layer 31"},
        {LayerTable::maskOf(7), ""},  // a layer nobody is on
        {0u, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << std::hex << c.mask);
        EXPECT_EQ(firstHit({0, 0, 0}, c.mask), c.expected);
    }
}

TEST_F(LayerMaskTest, DefaultRaycastLayersAreAllButIgnoreRaycast) {
    EXPECT_EQ(LayerTable::standard().layerToName(PhysicsWorld::kIgnoreRaycastLayer),
              "Ignore Raycast");
    // Ignore Raycast is layer 2, so the default mask has each bit set except bit 2.
    EXPECT_EQ(world().defaultRaycastLayers(), ~(1u << 2));
    // Called without a mask, the ray uses the default layers and passes through the nearest box.
    auto hit = world().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "default");
}

TEST_F(LayerMaskTest, LayerChangeCountsAtOnceWithoutASync) {
    SceneObject* nearest = rt->findObject("ignore raycast");
    ASSERT_NE(nearest, nullptr);
    nearest->setLayer(31);
    // The box keeps its name but is on layer 31 now, and at z = 3 it stands in front of the
    // original layer 31 box at z = 12.
    EXPECT_EQ(firstHit({0, 0, 0}, LayerTable::maskOf(31)), "ignore raycast");
    EXPECT_EQ(firstHit({0, 0, 0}, PhysicsWorld::kDefaultRaycastLayers), "ignore raycast");
    nearest->setLayer(9);
    // Now on layer 9, it no longer matches this mask, and the box at z = 12 is first again.
    EXPECT_EQ(firstHit({0, 0, 0}, LayerTable::maskOf(31)), "layer 31");
}

class TriggerTest : public PhysicsScene {
  public:
    // The trigger stands in front of the solid box, so hitting "solid" means the trigger was
    // passed over.
    TriggerTest() {
        box("trigger", {0, 0, 5}).isTrigger = true;
        box("solid", {0, 0, 10});
    }
};

TEST_F(TriggerTest, GlobalSettingAppliesUnlessTheQueryOverridesIt) {
    struct Case {
        bool global;
        QueryTriggers triggers;
        const char* expected;
    };
    // Pairs of rows differ in the global setting alone. The result changes within the UseGlobal
    // pair and stays the same for Ignore and Collide.
    const Case cases[] = {
        {true, QueryTriggers::UseGlobal, "trigger"}, {false, QueryTriggers::UseGlobal, "solid"},
        {true, QueryTriggers::Ignore, "solid"},      {false, QueryTriggers::Ignore, "solid"},
        {true, QueryTriggers::Collide, "trigger"},   {false, QueryTriggers::Collide, "trigger"},
    };
    EXPECT_TRUE(world().queriesHitTriggers());  // the default
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "global " << c.global << ", query " << static_cast<int>(c.triggers));
        // Set afresh for each row, so no case depends on the one before it.
        world().setQueriesHitTriggers(c.global);
        EXPECT_EQ(firstHit({0, 0, 0}, kAll, c.triggers), c.expected);
    }
}

TEST_F(TriggerTest, TriggerFlagCountsAtOnce) {
    auto* trigger = rt->findObject("trigger")->getComponent<BoxCollider>();
    EXPECT_EQ(firstHit({0, 0, 0}, kAll, QueryTriggers::Ignore), "solid");
    // Clearing the flag turns the box into a solid one for the very next query, with no sync in
    // between.
    trigger->isTrigger = false;
    EXPECT_EQ(firstHit({0, 0, 0}, kAll, QueryTriggers::Ignore), "trigger");
}

}  // namespace
}  // namespace engine::test
