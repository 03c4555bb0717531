// Layer masks in content: numbers, or layer names read with the table of the decode context
// (a scene file's is its runtime's), never with whatever runtime happens to be current.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestRuntime.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentDecodeContext.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneEntry.h"
#include "engine/reflect/FieldError.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

// Adds nothing to the base context, so it brings no layer table of its own and names are read with
// the standard one.
class PlainContext final : public DecodeContext {};

class MaskHolder : public Component {
    KORVANE_COMPONENT(MaskHolder)
    LayerMask mask;
    // Ties the JSON key "mask" to the member; this is how the scene file below fills it.
    static void describe(ComponentTypeBuilder<MaskHolder>& t) {
        t.field("mask", &MaskHolder::mask);
    }
};

// The standard table with layer 20 named and "Washable" gone.
LayerTable renamedTable() {
    LayerTable table = LayerTable::standard();
    table.setName(20, "Gutter");
    table.setName(9, "");
    return table;
}

TEST(LayerMaskTest, ReadsNumbersAndLayerNamesOfTheStandardTableInAPlainContext) {
    PlainContext ctx;
    LayerMask mask;
    FieldCodec<LayerMask>::decode(Json::parse(R"(["Environment", "Washable"])"), mask, ctx);
    // Each name sets the bit of its layer number: 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(mask.value, (1u << 8) | (1u << 9));
    EXPECT_TRUE(mask.contains(9));
    EXPECT_FALSE(mask.inverted().contains(9));
    EXPECT_EQ(FieldCodec<LayerMask>::encode(mask), Json::parse(R"(["Environment","Washable"])"));
    // The largest 32-bit value is accepted and sets every bit.
    FieldCodec<LayerMask>::decode(Json(4294967295u), mask, ctx);
    EXPECT_EQ(mask.value, 0xFFFFFFFFu);
    EXPECT_THROW(FieldCodec<LayerMask>::decode(Json::parse(R"(["Swamp"])"), mask, ctx), FieldError);
    // A negative number has to be refused; converted to unsigned, -1 would silently become a mask
    // of all layers.
    EXPECT_THROW(FieldCodec<LayerMask>::decode(Json(-1), mask, ctx), FieldError);
}

TEST(LayerMaskTest, ReadsNamesWithTheLayerTableOfTheContentContext) {
    const LayerTable table = renamedTable();
    ContentDecodeContext ctx(table, {});
    LayerMask mask;
    FieldCodec<LayerMask>::decode(Json::parse(R"(["Environment", "Gutter"])"), mask, ctx);
    // "Environment" keeps bit 8 from the standard table and "Gutter" is bit 20, so the mask is 256
    // + 1048576 = 1048832.
    EXPECT_EQ(mask.value, (1u << 8) | (1u << 20));
    // The standard table accepts this name, so the error shows that the context's table replaces
    // it and is not merely tried first.
    EXPECT_THROW(FieldCodec<LayerMask>::decode(Json::parse(R"(["Washable"])"), mask, ctx),
                 FieldError);
}

TEST(LayerMaskTest, ASceneFileReadsNamesWithItsRuntimesTableNotTheCurrentRuntimes) {
    // The scene file names the class by text, so it must be registered before the scene loads.
    ComponentRegistry::global().add<MaskHolder>();
    TempFolder content("layermask");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the runtime reads it.
    std::ofstream(content.path() / "Drain.json") << R"({"objects": [
        {"name": "Drain", "components": [{"class": "MaskHolder", "mask": ["Gutter", "Water"]}]}
    ]})";
    RuntimeConfig config;
    config.layers = renamedTable();
    config.contentFolder = content.path();
    config.buildList = {SceneEntry{"Drain", "Drain.json", {}}};
    TestRuntime owner(std::move(config));
    TestRuntime newer;  // made later, so it is the current one; its table has no "Gutter"
    ASSERT_EQ(Runtime::current(), &newer.rt());

    // A true result is not yet a loaded scene: the test runs a frame before it checks the active
    // scene, and prints the scene error if that check fails.
    ASSERT_TRUE(owner->loadScene("Drain"));
    owner.frames(1);
    ASSERT_EQ(owner->activeScene().name(), "Drain") << owner->lastSceneError();
    const SceneObject* drain = owner->findObject("Drain");
    ASSERT_NE(drain, nullptr);
    // "Gutter" is bit 20 and "Water" bit 4, so 1048576 + 16. Reading with the current runtime's
    // table would have failed on "Gutter".
    EXPECT_EQ(drain->getComponent<MaskHolder>()->mask.value, (1u << 20) | (1u << 4));
}

}  // namespace
}  // namespace engine::test
