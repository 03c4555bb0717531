// Footsteps: one sound per step request, chosen by the physical material of the ground below.

#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/services/LogCapture.h"
#include "game/player/Footsteps.h"
#include "tests/game/player/PlayerBodyScene.h"

namespace player_test {

// The game classes under test.
using namespace game;
namespace {

using engine::KeyCode;

// The same name gives the same shared material, so a row and a ground match when both use it. Code
// that passes a ground material name directly must add the "StepTest." prefix itself.
std::shared_ptr<engine::PhysicalMaterial> material(const std::string& name) {
    return engine::PhysicalMaterial::named("StepTest." + name);
}

// An empty clip name becomes a null entry, which stands for a clip missing from the row.
DynamicFootSteps row(const std::string& materialName, std::vector<std::string> clipNames,
                     float volume = 1.0f, float pitch = 1.0f) {
    DynamicFootSteps r;
    r.physicMaterial = material(materialName);
    r.volume = volume;
    r.pitch = pitch;
    for (const std::string& name : clipNames)
        r.m_FootstepSounds.push_back(name.empty() ? nullptr : clip(name));
    return r;
}

// Gives the row's clip names in their current order, with "-" for a null entry. The order matters
// because playing a step rearranges the row.
std::vector<std::string> order(const DynamicFootSteps& r) {
    std::vector<std::string> names;
    for (const auto& c : r.m_FootstepSounds)
        names.push_back(c ? c->name() : "-");
    return names;
}

// Footsteps on a still object `height` above a floor, without a controller: the tests ask
// for the steps themselves.
class FootstepsWorld : public PlayerBodyWorld {
  public:
    // The ground box is centred at -0.5 and 1 thick, so its top is at y = 0 and height is the
    // exact distance from the object down to the ground. An empty groundMaterial leaves the ground
    // without one.
    Footsteps& standing(float height, const std::string& groundMaterial,
                        std::vector<DynamicFootSteps> rows) {
        ground("Ground", {0, -0.5f, 0}, {20, 1, 20},
               groundMaterial.empty() ? std::string() : "StepTest." + groundMaterial);
        engine::SceneObject& o = rt.scene().createObject("Feet");
        o.transform().setPosition({0, height, 0});
        source = o.addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        auto* steps = o.addComponent<Footsteps>();
        steps->dynamicFootsteps = std::move(rows);
        // One frame lets the new components be created before a test asks for the first step. The
        // rows are already in place by then.
        rt.frames(1);
        return *steps;
    }
    void stepTimes(Footsteps& steps, int n) {
        for (int i = 0; i < n; ++i) {
            steps.PlayFootSteps();
            rt.frames(1);
        }
    }
};

// The world is a separate base class so that a test can also make fresh worlds of its own, one for
// each case in a loop.
class FootstepsTest : public ::testing::Test, public FootstepsWorld {};

TEST_F(FootstepsTest, WalkingPlaysOneStepPerCompletedStepFromTheRowOfTheGroundBelow) {
    // Concrete up to z = 10, grass beyond.
    ground("Concrete", {0, -0.5f, 0}, {40, 1, 20}, "StepTest.Concrete");
    ground("Grass", {0, -0.5f, 20}, {40, 1, 20}, "StepTest.Grass");
    body({0, 0, 0});
    auto* steps = player->addComponent<Footsteps>();
    steps->dynamicFootsteps = {row("Concrete", {"ConcreteA", "ConcreteB", "ConcreteC"}, 0.5f, 1.2f),
                               row("Grass", {"GrassA", "GrassB"}, 0.8f, 0.9f)};
    controller->stepInterval = 0.7f;
    activate();
    settle();

    rt.input().press(KeyCode::W);
    std::size_t heard = 0;
    std::map<std::string, int> perGround;
    // The loop ends at the first failure, so one wrong step does not repeat its message for the
    // remaining frames.
    for (int frame = 0; frame < 360 && !HasFailure(); ++frame) {  // 6 s: 15 m
        rt.frames(1);
        const auto shots = oneShots();
        // Shots are only ever added, so comparing with the last count shows whether this frame had
        // a step and catches a frame that had two.
        ASSERT_LE(shots.size(), heard + 1) << "two footsteps in one frame";
        if (shots.size() == heard)
            continue;
        heard = shots.size();
        const float z = controller->feet().z;
        // The position is read after the frame has run, so close to z = 10 it may lie on the other
        // side from where the step picked its ground.
        if (std::abs(z - 10.0f) < 0.1f)
            continue;  // on the seam
        const bool onGrass = z > 10.0f;
        const std::string& name = shots.back().clip;
        // rfind with position 0 matches only at the start, so this tests the prefix of the clip
        // name.
        EXPECT_EQ(name.rfind(onGrass ? "Grass" : "Concrete", 0), 0u) << name << " at z " << z;
        EXPECT_NEAR(shots.back().volume, onGrass ? 0.8f : 0.5f, 1e-6f);
        EXPECT_NEAR(shots.back().pitch, onGrass ? 0.9f : 1.2f, 1e-6f);
        ++perGround[onGrass ? "grass" : "concrete"];
    }
    EXPECT_EQ(static_cast<int>(heard), controller->stepCount());
    // 15 / 0.7 is about 21.4, and only completed steps count.
    EXPECT_EQ(controller->stepCount(), 21);  // 15 m / 0.7 m
    // The 10 m of concrete hold 14 steps (10 / 0.7 is about 14.3), which leaves 7 for the grass.
    // Each bound is one lower, to allow for a step skipped at the seam.
    EXPECT_GE(perGround["concrete"], 13);
    EXPECT_GE(perGround["grass"], 6);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), oneShots().back().clip) << "the step is the source's clip";
}

TEST_F(FootstepsTest, ItsOwnCapsuleOnThePlayerLayerDoesNotHideTheGround) {
    floor("StepTest.Concrete");
    body({0, 0, 0});
    engine::SceneObject& capsule = rt.scene().createObject("BodyCollider", &player->transform());
    capsule.setLayer(rt->layers().nameToLayer("Player"));
    // The capsule reaches from y = 0 to y = 1.8 around the player, so a search for the ground
    // starts inside or right beside it. Its material has no row, so if the search stopped at the
    // capsule the steps would fall silent.
    auto* shape = capsule.addComponent<engine::CapsuleCollider>();
    shape->radius = 0.35f;
    shape->height = 1.8f;
    shape->center = {0, 0.9f, 0};
    shape->physicMaterial = material("Body");
    auto* steps = player->addComponent<Footsteps>();
    steps->dynamicFootsteps = {row("Concrete", {"A", "B"})};
    controller->stepInterval = 0.7f;
    activate();
    settle();
    rt.input().press(KeyCode::W);
    rt.driver().runSeconds(2.0);
    // At the walking speed of 2.5 m/s, 2 s cover 5 m, and 5 / 0.7 is about 7.1, so 7 steps are
    // complete.
    EXPECT_EQ(controller->stepCount(), 7);
    EXPECT_EQ(oneShots().size(), 7u);
}

// Position 0 holds the clip heard last and is not picked. With two clips that leaves only position
// 1, which is played and swapped to the front: First, Second becomes Second, First, and the next
// step plays First. After five steps the row has been swapped an odd number of times, so Second is
// in front.
TEST_F(FootstepsTest, TwoClipsPlayTheSecondFirstThenAlternate) {
    Footsteps& steps = standing(1.0f, "Tile", {row("Tile", {"First", "Second"})});
    stepTimes(steps, 5);
    EXPECT_EQ(oneShotClips(),
              (std::vector<std::string>{"Second", "First", "Second", "First", "Second"}));
    EXPECT_EQ(order(steps.dynamicFootsteps[0]), (std::vector<std::string>{"Second", "First"}));
}

TEST_F(FootstepsTest, ManyClipsNeverRepeatAStepAndEachGetsPlayed) {
    Footsteps& steps = standing(1.0f, "Wood", {row("Wood", {"W0", "W1", "W2", "W3"})});
    stepTimes(steps, 200);
    const std::vector<std::string> played = oneShotClips();
    ASSERT_EQ(played.size(), 200u);
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < played.size(); ++i) {
        ++counts[played[i]];
        if (i > 0) {
            EXPECT_NE(played[i], played[i - 1]) << "step " << i;
        }
    }
    EXPECT_EQ(counts.size(), 4u);
    for (const auto& [name, n] : counts)
        EXPECT_GE(n, 25) << name;
    // The clip heard last sits at position 0; the row still holds each clip once.
    EXPECT_EQ(steps.dynamicFootsteps[0].m_FootstepSounds[0]->name(), played.back());
    const auto now = order(steps.dynamicFootsteps[0]);
    EXPECT_EQ(std::set<std::string>(now.begin(), now.end()),
              (std::set<std::string>{"W0", "W1", "W2", "W3"}));
}

TEST_F(FootstepsTest, SoundsOnlyOnNearGroundWithAMaterialThatHasARow) {
    struct Case {
        const char* what;
        float height;
        const char* groundMaterial;  // "" for none
        bool heard;
    };
    // The two heights lie just either side of the reach that Footsteps has with its default
    // playerHeight, so a change to that default or to the reach breaks these cases. Stone is the
    // second row, so the search also has to get past Metal.
    const Case cases[] = {
        {"within reach", 1.79f, "Stone", true},
        {"too far below", 1.81f, "Stone", false},
        {"ground without a material", 0.5f, "", false},
        {"ground without a row", 0.5f, "Sand", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps the ground and the recorded sounds of one case out of
        // the next.
        FootstepsWorld scene;
        Footsteps& steps = scene.standing(c.height, c.groundMaterial,
                                          {row("Metal", {"M0", "M1"}), row("Stone", {"S0", "S1"})});
        scene.stepTimes(steps, 3);
        EXPECT_EQ(scene.oneShots().size(), c.heard ? 3u : 0u);
    }
}

// The object stands at height 5 with no ground in the scene at all, so the search finds nothing
// and must simply end the step.
TEST_F(FootstepsTest, NothingBelowMakesNoSound) {
    engine::SceneObject& o = rt.scene().createObject("Feet");
    o.transform().setPosition({0, 5, 0});
    o.addComponent<engine::AudioSource>()->playOnAwake = false;
    auto* steps = o.addComponent<Footsteps>();
    steps->dynamicFootsteps = {row("Stone", {"S0", "S1"})};
    rt.frames(1);
    stepTimes(*steps, 3);
    EXPECT_TRUE(oneShots().empty());
}

TEST_F(FootstepsTest, OnlyTheFirstRowForAMaterialIsEverUsed) {
    Footsteps& steps = standing(1.0f, "Gravel",
                                {row("Gravel", {"G0", "G1"}), row("Gravel", {"Other0", "Other1"})});
    stepTimes(steps, 6);
    for (const std::string& name : oneShotClips())
        EXPECT_EQ(name[0], 'G') << name;
    EXPECT_EQ(oneShots().size(), 6u);

    // A first row that cannot play stays silent rather than falling through to the second.
    engine::LogCapture log;
    // One clip is below the minimum of two, so the first row still matches the ground but can no
    // longer play.
    steps.dynamicFootsteps[0].m_FootstepSounds.resize(1);
    // Drops the six shots from above, so the check below sees only the steps taken after the row
    // was cut.
    recorder->clearEvents();
    stepTimes(steps, 2);
    EXPECT_TRUE(oneShots().empty());
    // The order is as authored. A step played from the second row would have swapped its two
    // clips.
    EXPECT_EQ(order(steps.dynamicFootsteps[1]), (std::vector<std::string>{"Other0", "Other1"}));
}

TEST_F(FootstepsTest, ARowWithFewerThanTwoClipsWarnsOnEveryStepAndStaysSilent) {
    for (std::size_t clips : {0u, 1u}) {
        SCOPED_TRACE(clips);
        FootstepsWorld scene;
        // Gives no names or one name, the two row sizes below the minimum of two clips.
        std::vector<std::string> names(clips, "Only");
        Footsteps& steps = scene.standing(1.0f, "Mud", {row("Mud", names)});
        engine::LogCapture log;
        scene.stepTimes(steps, 3);
        EXPECT_TRUE(scene.oneShots().empty());
        int warnings = 0;
        for (const engine::LogEntry& line : log.lines()) {
            if (line.level == engine::LogLevel::Warning &&
                line.text == "Atleast two footsteps are required for physicsMat : StepTest.Mud")
                ++warnings;
        }
        // Three steps give three warnings, so this one is repeated on each step. The missing
        // AudioSource, in contrast, is reported once.
        EXPECT_EQ(warnings, 3);
    }
}

// With two entries only position 1 can be picked, so each step meets the null clip and the result
// does not depend on chance. A swap on the first step would bring First to position 1 and make the
// second step audible, so the row must stay as it is.
TEST_F(FootstepsTest, AMissingClipAtThePickedPositionSkipsTheStepWithoutASwap) {
    Footsteps& steps = standing(1.0f, "Tile", {row("Tile", {"First", ""})});
    engine::LogCapture log;
    stepTimes(steps, 3);
    EXPECT_TRUE(oneShots().empty());
    EXPECT_EQ(order(steps.dynamicFootsteps[0]), (std::vector<std::string>{"First", "-"}));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}

TEST_F(FootstepsTest, AStepOverlapsTheOneStillSounding) {
    auto longRow = row("Tile", {});
    // 16000 samples at 8000 a second last 2 s, so the first clip is still sounding when the second
    // step comes one frame later.
    longRow.m_FootstepSounds = {
        std::make_shared<engine::AudioClip>("LongA", 8000, 1, std::vector<float>(16000, 0.1f)),
        std::make_shared<engine::AudioClip>("LongB", 8000, 1, std::vector<float>(16000, 0.1f))};
    Footsteps& steps = standing(1.0f, "Tile", {longRow});
    steps.PlayFootSteps();
    rt.frames(1);
    steps.PlayFootSteps();
    rt.frames(1);
    EXPECT_EQ(source->oneShotCount(), 2u);
    // A step must not cut off the one before it, so no stop may be recorded.
    EXPECT_TRUE(recorder->events(engine::AudioEventKind::Stop).empty());
}

TEST_F(FootstepsTest, WithoutAnAudioSourceItWarnsOnceAndStepsAreSilent) {
    ground("Ground", {0, -0.5f, 0}, {20, 1, 20}, "StepTest.Tile");
    // Capturing starts before the component exists, so a warning given while it is being created
    // is counted too.
    engine::LogCapture log;
    engine::SceneObject& o = rt.scene().createObject("Feet");
    o.transform().setPosition({0, 1, 0});
    auto* steps = o.addComponent<Footsteps>();
    steps->dynamicFootsteps = {row("Tile", {"A", "B"})};
    rt.frames(1);
    stepTimes(*steps, 3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no AudioSource"));
    // The count covers creation and all three steps, so the steps themselves must add no warning.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(oneShots().empty());
}

TEST(FootstepsFields, ReadFromSceneDataWithSharedMaterialsAndClips) {
    // The clips must be in the library before decoding, because the scene data refers to them by
    // name only.
    engine::AudioClipLibrary::add("StepTest.LibA", clip("LibA"));
    engine::AudioClipLibrary::add("StepTest.LibB", clip("LibB"));
    Footsteps steps;
    engine::DecodeContext ctx;
    const engine::Json authored = engine::Json::parse(R"({
        "playerHeight": 1.2,
        "dynamicFootsteps": [
            {"physicMaterial": "StepTest.Carpet", "volume": 0.4,
             "m_FootstepSounds": ["StepTest.LibA", "StepTest.LibB"]},
            {"physicMaterial": "StepTest.Tile", "pitch": 1.5, "m_FootstepSounds": []}
        ]})");
    engine::ComponentType::of<Footsteps>().decodeFields(authored, steps, ctx);
    EXPECT_FLOAT_EQ(steps.playerHeight, 1.2f);
    ASSERT_EQ(steps.dynamicFootsteps.size(), 2u);
    const DynamicFootSteps& carpet = steps.dynamicFootsteps[0];
    // This compares pointers: the decoded name must lead to the one shared material, since that is
    // what lets a row match the ground.
    EXPECT_EQ(carpet.physicMaterial, material("Carpet"));
    EXPECT_FLOAT_EQ(carpet.volume, 0.4f);
    // The first row leaves out pitch and the second leaves out volume. Both read as 1, so a row
    // without them plays its clips unchanged.
    EXPECT_FLOAT_EQ(carpet.pitch, 1.0f);
    ASSERT_EQ(carpet.m_FootstepSounds.size(), 2u);
    EXPECT_EQ(carpet.m_FootstepSounds[1], engine::AudioClipLibrary::named("StepTest.LibB"));
    EXPECT_FLOAT_EQ(steps.dynamicFootsteps[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(steps.dynamicFootsteps[1].volume, 1.0f);
    // The library is shared by the whole process, so the entries are taken out again to keep them
    // away from other tests.
    engine::AudioClipLibrary::remove("StepTest.LibA");
    engine::AudioClipLibrary::remove("StepTest.LibB");
}

}  // namespace
}  // namespace player_test
