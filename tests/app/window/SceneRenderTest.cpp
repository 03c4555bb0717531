// What the world pass draws besides the dirt: the sky behind everything, water particles as
// soft discs, and what a camera's far clip and culling mask leave out.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/window/GlSceneRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "tests/app/window/GlTestWindow.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::window {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;

class SceneRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        window.attach(rt.rt());
        auto& cam = rt.scene().createObject("Camera");
        camera = cam.addComponent<engine::Camera>();
        auto& sun = rt.scene().createObject("Sun");
        sun.transform().lookAt({0.2f, -1.0f, 0.6f});
        auto* light = sun.addComponent<engine::Light>();
        light->lightType = engine::LightType::Directional;
    }

    // A red wall across the view, `distance` metres ahead.
    engine::MeshRenderer* wall(float distance) {
        auto& o = rt.scene().createObject("Wall");
        o.transform().setPosition({0.0f, 0.0f, distance});
        o.addComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>(
            engine::MeshPrimitives::box({distance * 4.0f, distance * 4.0f, 0.1f}));
        auto* r = o.addComponent<engine::MeshRenderer>();
        auto m = std::make_shared<engine::Material>();
        m->setColor(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        r->setSharedMaterial(m);
        return r;
    }

    const std::uint8_t* centre() {
        rt.frames(1);
        image = window.renderer().capture();
        return image.at(kWidth / 2, kHeight / 2);
    }
    static bool red(const std::uint8_t* p) { return p[0] > 100 && p[1] < 60 && p[2] < 60; }

    engine::test::TestRuntime rt;
    test::GlTestWindow window;
    engine::Camera* camera = nullptr;
    ScreenImage image;
};

TEST_F(SceneRenderTest, TheSkyFillsWhatNoSurfaceCovers) {
    // Looking up into a clear sky: bluish, brighter at the horizon.
    camera->transform().setLocalEulerAngles({-30.0f, 0.0f, 0.0f});
    rt.frames(1);
    image = window.renderer().capture();
    const std::uint8_t* top = image.at(kWidth / 2, 2);
    const std::uint8_t* low = image.at(kWidth / 2, kHeight - 3);
    EXPECT_GT(top[2], top[0]);
    EXPECT_GE(low[0] + low[1] + low[2], top[0] + top[1] + top[2]);
    wall(5.0f);
    EXPECT_TRUE(red(centre()));
}

TEST_F(SceneRenderTest, TheFarClipPlaneAndTheCullingMaskLeaveSurfacesOut) {
    engine::MeshRenderer* w = wall(20.0f);
    EXPECT_TRUE(red(centre()));
    camera->farClipPlane = 10.0f;
    EXPECT_FALSE(red(centre()));
    camera->farClipPlane = 1000.0f;
    w->object().setLayer(5);
    camera->cullingMask = ~(1u << 5);
    EXPECT_FALSE(red(centre()));
    camera->cullingMask = 0xFFFFFFFFu;
    EXPECT_TRUE(red(centre()));
}

TEST_F(SceneRenderTest, ParticlesAreSoftDiscsFacingTheCamera) {
    rt->time().setQualityLevel(2);  // the lowest level draws flat discs
    wall(6.0f)->sharedMaterial()->setColor(engine::Color::black());
    auto& emitter = rt.scene().createObject("Water");
    emitter.transform().setPosition({0.0f, 0.0f, 3.0f});
    auto* water = emitter.addComponent<engine::ParticleSystem>();
    water->main.startSpeed = engine::FloatRange{0.0f};
    water->main.startSize = engine::FloatRange{0.8f};
    water->main.startLifetime = engine::FloatRange{10.0f};
    water->main.playOnAwake = false;
    water->emission.rateOverTime = 0.0f;
    water->shape.radius = 0.0f;
    water->shape.angle = 0.0f;
    rt.frames(1);
    const int dark = centre()[0];
    water->emit(1);
    rt.frames(3);  // past the fade-in of a new drop
    image = window.renderer().capture();
    const std::uint8_t* middle = image.at(kWidth / 2, kHeight / 2);
    // The disc is about 0.8 m wide at 3 m: bright at its middle, fading to its rim, nothing
    // outside.
    const int radius =
        static_cast<int>(0.4f / (3.0f * std::tan(glm::radians(30.0f))) * (kHeight / 2.0f));
    const std::uint8_t* nearRim = image.at(kWidth / 2 + radius * 3 / 4, kHeight / 2);
    const std::uint8_t* outside = image.at(kWidth / 2 + radius + 4, kHeight / 2);
    EXPECT_GT(middle[0], dark + 100);
    EXPECT_LT(nearRim[0], middle[0] - 40);
    EXPECT_LE(outside[0], dark + 2);
}

TEST_F(SceneRenderTest, AJetsDropsCarryMistFromTheNozzleAndSpreadAsTheyFly) {
    rt->time().setQualityLevel(2);
    wall(6.0f)->sharedMaterial()->setColor(engine::Color::black());
    auto& emitter = rt.scene().createObject("Water");
    emitter.transform().setPosition({0.0f, 0.0f, 3.0f});
    auto* water = emitter.addComponent<engine::ParticleSystem>();
    water->main.startSpeed = engine::FloatRange{0.0f};
    water->main.startSize = engine::FloatRange{0.2f};
    water->main.startLifetime = engine::FloatRange{2.0f};
    water->main.playOnAwake = false;
    water->emission.rateOverTime = 0.0f;
    water->shape.radius = 0.0f;
    water->shape.angle = 0.0f;
    water->collision.enabled = true;  // a jet: its drops hit what they meet
    rt.frames(1);
    const int dark = centre()[0];
    // The drop's own radius on screen, at 3 m.
    const int radius =
        static_cast<int>(0.1f / (3.0f * std::tan(glm::radians(30.0f))) * (kHeight / 2.0f));
    const auto at = [&](int dx) {
        return static_cast<int>(image.at(kWidth / 2 + dx, kHeight / 2)[0]);
    };

    water->emit(1);
    rt.frames(1);
    image = window.renderer().capture();
    EXPECT_GT(at(radius * 3 / 2), dark + 8) << "no mist round a drop that has just left";

    rt.frames(60);  // halfway through its life, the mist long gone
    image = window.renderer().capture();
    EXPECT_GT(at(radius * 3 / 2), dark + 40) << "the drop is no wider than at the nozzle";
}

}  // namespace
}  // namespace app::window

namespace app::window {
namespace {

// Every shader builds as GLSL 3.30 core and as GLSL ES 3.00 (on an ES context where the
// driver has one): the sources keep to what both have.
class ShaderDialectTest : public ::testing::TestWithParam<bool> {};

TEST_P(ShaderDialectTest, EveryProgramBuilds) {
    WindowSettings settings;
    settings.hidden = true;
    settings.width = 64;
    settings.height = 64;
    settings.preferGles = GetParam();
    std::string reason;
    const auto window = SdlWindow::open(settings, reason);
    if (!window)
        GTEST_SKIP() << "no display to draw on: " << reason;
    if (window->isGles() != GetParam())
        GTEST_SKIP() << "the driver has no " << (GetParam() ? "OpenGL ES 3.0" : "OpenGL 3.3")
                     << " context";
    const GlslDialect dialect = GetParam() ? GlslDialect::Es300 : GlslDialect::Core330;
    GlRenderer renderer(dialect);  // sky, particles, UI and compose programs
    std::string error;
    EXPECT_TRUE(renderer.scene().buildAllVariants(error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Dialects, ShaderDialectTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Es300" : "Core330"; });

}  // namespace
}  // namespace app::window
