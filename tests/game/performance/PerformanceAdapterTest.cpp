/*
 * Checks how an adapter component fits its object to the performance profile chosen from the
 * device's memory. A test picks the memory size with onDevice, builds an inactive object with its
 * target components, adds the adapter and then activates the object, which makes the adapter apply
 * the profile. Afterwards it compares texture sizes, particle settings, camera range or light
 * values with the expected ones. This order matters: onDevice creates the runtime that owns the
 * scene, and the adapter's fields must be set before the object wakes.
 */
#include "game/performance/PerformanceAdapter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/LogCapture.h"
#include "game/performance/PerformanceSettings.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/HitParticlesPainter.h"
#include "paint/MaterialCloner.h"
#include "paint/PaintTexture.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/game/performance/PerformanceSettingsTestAccess.h"
#include "tests/support/CaseName.h"

namespace game::test {
namespace {

using Type = PerformanceAdapter::PerfromanceType;

class PerformanceAdapterTest : public ::testing::Test {
  protected:
    // Takes the runtime down while quiet still exists, so messages logged during shutdown are
    // captured too.
    ~PerformanceAdapterTest() override { runtime.reset(); }
    void onDevice(int memoryMB) {
        engine::RuntimeConfig config;
        config.app.deviceMemoryMB = memoryMB;
        runtime = std::make_unique<engine::test::TestRuntime>(std::move(config));
    }
    // An inactive object; the adapter is added last, so it wakes with everything in place.
    engine::SceneObject& object(const char* name) {
        auto& o = runtime->scene().createObject(name);
        o.setActive(false);
        return o;
    }
    // Adding the adapter to an inactive object doesn't wake it yet, which leaves time to set the
    // fields here and, through the returned reference, others such as SubEmitterIndex.
    PerformanceAdapter& adapt(engine::SceneObject& o, Type type, bool onAwake = true) {
        auto* adapter = o.addComponent<PerformanceAdapter>();
        adapter->m_PerfromanceType = type;
        adapter->OnAwake = onAwake;
        return *adapter;
    }

    // Plain pointers into the runtime's scene, which owns the objects; they are valid only as long
    // as the runtime lives.
    struct Washable {
        engine::SceneObject* object;
        Paint3D_ObjectToBeWashed* washable;
        paint::PaintTexture* texture;
        paint::MaterialCloner* cloner;
    };
    Washable washable() {
        engine::SceneObject& o = object("Van");
        o.addComponent<engine::MeshRenderer>();
        auto* texture = o.addComponent<paint::PaintTexture>();
        // An uneven size that differs from the profiles used here, so a changed width or height
        // must come from the adapter.
        texture->width = 1024;
        texture->height = 512;
        auto* cloner = o.addComponent<paint::MaterialCloner>();
        auto* w = o.addComponent<Paint3D_ObjectToBeWashed>();
        w->TargetWashPercentage = 80.0f;
        w->alphaP3dTexture = engine::refTo(texture);
        w->solidCloner = engine::refTo(cloner);
        return {&o, w, texture, cloner};
    }

    engine::LogCapture quiet;
    std::unique_ptr<engine::test::TestRuntime> runtime;
};

TEST_F(PerformanceAdapterTest, AWashableIsSizedByTheProfileWhenItWakes) {
    onDevice(2048);
    Washable w = washable();
    adapt(*w.object, Type::ObjectToBeWashed);
    // The cloner is still off here, so finding it activated later is the adapter's doing.
    EXPECT_FALSE(w.cloner->isActivated());
    w.object->setActive(true);

    EXPECT_EQ(w.texture->width, 256);
    EXPECT_EQ(w.texture->height, 256);
    EXPECT_FALSE(w.texture->mipMaps);
    EXPECT_TRUE(w.cloner->isActivated());
    EXPECT_FLOAT_EQ(w.washable->TargetWashPercentage, 80.0f);  // accuracy 1 keeps the target
}

TEST_F(PerformanceAdapterTest, EveryOptimizeAppliesTheProfileAgain) {
    onDevice(8192);
    // Replaces the profile chosen by memory with one of odd values: accuracy 0.5 and a texture
    // size with fractions. It has to be in place before the object wakes.
    PerformanceSettingsTestAccess::UseProfile(
        PerformanceData(60, 2, 250, 0.5f, 1, 0.1f, true, {300.9f, 128.2f},
                        engine::LightRenderMode::ForcePixel, true));
    Washable w = washable();
    PerformanceAdapter& adapter = adapt(*w.object, Type::ObjectToBeWashed);
    w.object->setActive(true);
    EXPECT_FLOAT_EQ(w.washable->TargetWashPercentage, 40.0f);
    EXPECT_EQ(w.texture->width, 300);  // truncated
    EXPECT_EQ(w.texture->height, 128);
    EXPECT_TRUE(w.texture->mipMaps);

    adapter.Optimize();
    // The accuracy multiplies the current target, not the original one: 80 becomes 40 on waking
    // and 20 on this second call. Calling Optimize twice is therefore not the same as calling it
    // once.
    EXPECT_FLOAT_EQ(w.washable->TargetWashPercentage, 20.0f);
}

TEST_F(PerformanceAdapterTest, NothingHappensUntilAskedWhenNotOnAwake) {
    onDevice(2048);
    Washable w = washable();
    PerformanceAdapter& adapter = adapt(*w.object, Type::ObjectToBeWashed, false);
    // Waking must leave the texture at 1024; only the explicit call below brings it to 256.
    w.object->setActive(true);
    EXPECT_EQ(w.texture->width, 1024);
    adapter.Optimize();
    EXPECT_EQ(w.texture->width, 256);
}

TEST_F(PerformanceAdapterTest, HitParticlesGetTheSkipCountAndSubEmitterChance) {
    onDevice(8193);
    engine::SceneObject& spray = object("Jet");
    auto* particles = spray.addComponent<engine::ParticleSystem>();
    // The second sub-emitter is the one selected; the first has to keep its chance of 1, which
    // shows that the index is respected.
    particles->subEmitters.resize(2);
    auto* painter = spray.addComponent<paint::HitParticlesPainter>();
    // Starts at a value other than the expected 0, so the write can be seen.
    painter->skip = 5;
    adapt(spray, Type::P3dHitParticle).SubEmitterIndex = 1;
    spray.setActive(true);

    EXPECT_EQ(painter->skip, 0);
    EXPECT_FLOAT_EQ(particles->subEmitters[1].emitProbability, 0.25f);
    EXPECT_FLOAT_EQ(particles->subEmitters[0].emitProbability, 1.0f);
}

TEST_F(PerformanceAdapterTest, AMissingSubEmitterIsReportedNotACrash) {
    onDevice(4097);
    engine::SceneObject& spray = object("Jet");
    spray.addComponent<engine::ParticleSystem>();
    auto* painter = spray.addComponent<paint::HitParticlesPainter>();
    // The particle system has no sub-emitters, so index 3 is out of range. The skip count must
    // still be applied, as the check for 1 shows.
    adapt(spray, Type::P3dHitParticle).SubEmitterIndex = 3;
    spray.setActive(true);
    EXPECT_EQ(painter->skip, 1);
    EXPECT_TRUE(quiet.contains(engine::LogLevel::Warning, "no sub-emitter 3"));
}

// The profile for 4097 MB sets the far plane to 250.
TEST_F(PerformanceAdapterTest, CamerasSeeAsFarAsTheProfileSays) {
    onDevice(4097);
    engine::SceneObject& eye = object("Eye");
    auto* camera = eye.addComponent<engine::Camera>();
    adapt(eye, Type::CameraFarView);
    eye.setActive(true);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 250.0f);
}

struct LightCase {
    int memoryMB;
    engine::LightRenderMode mode;
    float intensity;  // after adapting a light authored at 3
};
// Prints the mode by name, so a failure reads as a sentence and not as an enum number.
void PrintTo(const LightCase& c, std::ostream* os) {
    *os << c.memoryMB << " MB: " << engine::test::enumName(c.mode) << " at intensity "
        << c.intensity;
}

// Inherits the helpers of the plain fixture and adds the parameter, so the light cases use the
// same build order.
class PerformanceLightTest : public PerformanceAdapterTest,
                             public ::testing::WithParamInterface<LightCase> {};

TEST_P(PerformanceLightTest, LightModeAndIntensity) {
    onDevice(GetParam().memoryMB);
    engine::SceneObject& lamp = object("Sun");
    auto* light = lamp.addComponent<engine::Light>();
    // The authored brightness is 3: the vertex-lit cases lower it to 1.75, and the pixel-lit ones
    // leave it alone.
    light->intensity = 3.0f;
    adapt(lamp, Type::SceneLight);
    lamp.setActive(true);
    EXPECT_EQ(light->renderMode, GetParam().mode);
    EXPECT_FLOAT_EQ(light->intensity, GetParam().intensity);
}

// The pair 4096 and 4097 pins the boundary: exactly 4096 MB still gets vertex lighting, and one
// more megabyte switches to pixel lighting.
INSTANTIATE_TEST_SUITE_P(
    Classes, PerformanceLightTest,
    ::testing::Values(LightCase{1024, engine::LightRenderMode::ForceVertex, 1.75f},
                      LightCase{4096, engine::LightRenderMode::ForceVertex, 1.75f},
                      LightCase{4097, engine::LightRenderMode::ForcePixel, 3.0f},
                      LightCase{16384, engine::LightRenderMode::ForcePixel, 3.0f}),
    [](const auto& info) { return engine::test::caseNameOf(info.param.memoryMB, "MB"); });

TEST_F(PerformanceAdapterTest, KindsWithoutTheirTargetDoNothing) {
    onDevice(2048);
    engine::SceneObject& bare = object("Bare");
    adapt(bare, Type::ObjectToBeWashed);
    // A second adapter on the same object, again without its target component, as there is no
    // light.
    bare.addComponent<PerformanceAdapter>()->m_PerfromanceType = Type::SceneLight;
    bare.setActive(true);
    // A missing target component is passed over silently, in contrast to a missing sub-emitter,
    // which logs a warning.
    EXPECT_EQ(quiet.count(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace game::test
