/*
 * Loads a particle system from a JSON scene, checks the fields it yields, then runs it until its
 * particles hit a plane. The fixture writes the text to a temporary folder, starts a runtime whose
 * content folder points there, and loads the scene by name. Component classes must be registered
 * before that, since the file refers to them by class name. Broken variants are made by editing
 * the one valid text, and their error messages must name the faulty field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/particles/ParticleTestSupport.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

// A nozzle as a level writes it, with a splash child that is its collision sub-emitter.
constexpr const char* kNozzleScene = R"({
  "objects": [
    {"id": "nozzle", "name": "Nozzle", "position": [0, 1, 0], "rotation": [90, 0, 0],
     "components": [
       {"class": "HitRecorder"},
       {"class": "ParticleSystem", "randomSeed": 7,
        "main": {"duration": 2, "startLifetime": [1, 2], "startSpeed": 10, "startSize": 0.1,
                 "startColor": "#80C0FF", "gravityModifier": 1, "maxParticles": 500},
        "emission": {"rateOverTime": 60, "bursts": [{"time": 0, "count": 5}]},
        "shape": {"angle": 5, "radius": 0.01},
        "collision": {"enabled": true, "collidesWith": ["Default"], "bounce": 0.2},
        "subEmitters": [{"system": "splash", "type": "Collision", "emitProbability": 0.5,
                         "emitCount": 2}]}],
     "children": [
       {"id": "splashObject", "name": "Splash", "components": [
         {"class": "ParticleSystem", "id": "splash", "main": {"playOnAwake": false},
          "emission": {"rateOverTime": 0}}]}]}
  ]
})";

class ParticleSceneFile : public ::testing::Test {
  protected:
    // Runs before each test although the registry is global, so the same registrations are
    // repeated when both tests share a process.
    void SetUp() override {
        registerParticleComponents(ComponentRegistry::global());
        ComponentRegistry::global().add<HitRecorder>();
    }
    // Loads a scene file written from `text`; false (with the error kept) when it fails.
    bool load(const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the runtime reads it.
        std::ofstream(folder_ / "Nozzle.json") << text;
        RuntimeConfig config;
        config.contentFolder = folder_.path();
        config.buildList = {SceneEntry{"Empty", {}, [](Scene&) {}},
                            SceneEntry{"Nozzle", "Nozzle.json", {}}};
        // A second `load()` in the same test replaces the runtime. The new one is built before the
        // old one is destroyed, so both exist for a moment.
        rt_ = std::make_unique<TestRuntime>(std::move(config));
        ParticleWorld::of(rt_->rt()).setCollisionQuery(&plane_);
        rt_->rt().loadScene("Nozzle");
        rt_->frames(1);
        // A failed load shows up as another scene still being active; the runtime is kept so that
        // the test can read `lastSceneError()`.
        return rt_->rt().activeScene().name() == "Nozzle";
    }

    TestRuntime& rt() { return *rt_; }
    SceneObject& object(const char* path) { return *rt().scene().find(path); }

  private:
    // Declared before the runtime, which holds a pointer to it, and therefore destroyed after it.
    PlaneQuery plane_;
    TempFolder folder_{"particle-scene"};  // declared before the runtime: outlives it
    std::unique_ptr<TestRuntime> rt_;
};

TEST_F(ParticleSceneFile, ReadsEveryModuleAndSpraysFromTheFile) {
    ASSERT_TRUE(load(kNozzleScene)) << rt()->lastSceneError();
    auto* jet = object("Nozzle").getComponent<ParticleSystem>();
    auto* splash = object("Nozzle/Splash").getComponent<ParticleSystem>();
    ASSERT_NE(jet, nullptr);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(jet->randomSeed, 7u);
    EXPECT_EQ(jet->main.startLifetime, FloatRange(1.0f, 2.0f));
    // Green is the middle pair of `#80C0FF`: hex C0 is 192.
    EXPECT_NEAR(jet->main.startColor.g, 192.0f / 255.0f, 1e-6f);
    EXPECT_EQ(jet->main.maxParticles, 500);
    ASSERT_EQ(jet->emission.bursts.size(), 1u);
    EXPECT_EQ(jet->emission.bursts[0].count, 5);
    EXPECT_FLOAT_EQ(jet->shape.angle, 5.0f);
    // "Default" is layer 0, hence bit 0 of the mask, which is also the layer `PlaneQuery` uses.
    EXPECT_EQ(jet->collision.collidesWith, LayerMask{1u});
    EXPECT_FLOAT_EQ(jet->collision.lifetimeLoss, 1.0f);  // the default stays
    ASSERT_EQ(jet->subEmitters.size(), 1u);
    // The file refers to the component's id "splash", not the object's "splashObject", and does so
    // before that component appears in the text.
    EXPECT_EQ(jet->subEmitters[0].system.get(), splash);
    EXPECT_EQ(jet->subEmitters[0].type, SubEmitterType::Collision);

    EXPECT_TRUE(jet->isPlaying());
    EXPECT_FALSE(splash->isPlaying());
    auto* heard = object("Nozzle").getComponent<HitRecorder>();
    // Waits for many hits because each one triggers the splash with a probability of just 0.5.
    ASSERT_TRUE(rt().driver().runUntil([&] { return heard->hits.size() >= 40; }, 600));
    // The splash has a rate of zero and does not play on awake, so its particles must come from
    // the jet's collisions.
    EXPECT_GT(splash->particleCount(), 0u);
    for (const ParticleCollision& c : heard->hits)
        EXPECT_NEAR(c.hit.point.y, 0.0f, 1e-5f);
}

TEST_F(ParticleSceneFile, BadValuesNameTheirField) {
    LogCapture quiet;
    std::string text = kNozzleScene;
    // The length 23 must match the searched text exactly. If the scene is reworded and the search
    // finds nothing, `replace` throws `std::out_of_range` instead of leaving a valid scene.
    text.replace(text.find("\"startLifetime\": [1, 2]"), 23, "\"startLifetime\": [2, 1]");
    EXPECT_FALSE(load(text));
    // Index 1 is the maximum, the second number of the pair.
    EXPECT_NE(rt()->lastSceneError().find("main.startLifetime[1]"), std::string::npos)
        << rt()->lastSceneError();
    EXPECT_NE(rt()->lastSceneError().find("maximum is below the minimum"), std::string::npos);

    // Starts again from the valid text, so the unknown field is the one error left to report.
    text = kNozzleScene;
    text.replace(text.find("\"bounce\""), 8, "\"bounds\"");
    EXPECT_FALSE(load(text));
    EXPECT_NE(rt()->lastSceneError().find("unknown field 'bounds'"), std::string::npos)
        << rt()->lastSceneError();
}

}  // namespace
}  // namespace engine::test
