#include <gtest/gtest.h>

#include "Probes.h"
#include "TestRuntime.h"
#include "engine/core/LayerMask.h"
#include "engine/reflect/FieldError.h"

namespace engine::test {
namespace {

// Writes its hooks into the journal, between the components' steps.
class RecordingSystem : public RuntimeSystem {
  public:
    explicit RecordingSystem(Runtime&) {}
    void afterFixedStep(Runtime&) override { journal().add("system:fixed"); }
    void afterUpdate(Runtime&) override { journal().add("system:update"); }
    void endOfFrame(Runtime&) override { journal().add("system:end"); }
};

TEST(RuntimeSystemTest, HooksRunAtTheirPlaceInTheFrameAndTheSystemIsMadeOnce) {
    journal().clear();
    TestRuntime rt;
    RecordingSystem& system = rt->system<RecordingSystem>();
    EXPECT_EQ(&rt->system<RecordingSystem>(), &system);
    EXPECT_EQ(rt->findSystem<RecordingSystem>(), &system);
    rt.scene().createObject("P").addComponent<Probe>()->label = "p";
    journal().clear();
    rt.driver().setFrameTime(0.02);  // exactly one fixed step per frame
    rt.frames(1);
    // A component gets no fixed step before its first-frame step.
    EXPECT_EQ(journal().entries, (Labels{"system:fixed", "p:start", "p:update", "system:update",
                                         "p:late", "system:end"}));
    journal().clear();
    rt.frames(1);
    EXPECT_EQ(journal().entries, (Labels{"p:fixed", "system:fixed", "p:update", "system:update",
                                         "p:late", "system:end"}));
}

class PlainContext final : public DecodeContext {};

TEST(LayerMaskTest, ReadsNumbersAndLayerNames) {
    PlainContext ctx;
    LayerMask mask;
    FieldCodec<LayerMask>::decode(Json::parse(R"(["Environment", "Washable"])"), mask, ctx);
    EXPECT_EQ(mask.value, (1u << 8) | (1u << 9));
    EXPECT_TRUE(mask.contains(9));
    EXPECT_FALSE(mask.inverted().contains(9));
    EXPECT_EQ(FieldCodec<LayerMask>::encode(mask), Json::parse(R"(["Environment","Washable"])"));
    FieldCodec<LayerMask>::decode(Json(4294967295u), mask, ctx);
    EXPECT_EQ(mask.value, 0xFFFFFFFFu);
    EXPECT_THROW(FieldCodec<LayerMask>::decode(Json::parse(R"(["Swamp"])"), mask, ctx), FieldError);
    EXPECT_THROW(FieldCodec<LayerMask>::decode(Json(-1), mask, ctx), FieldError);
}

}  // namespace
}  // namespace engine::test
