// Light as drawn: point and spot lights brighten what is within their reach and nothing else,
// in every render mode; a surface takes only its nearest lights; washed surfaces shine where
// dirt does not; and the haze hides what the far clip would cut off.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/window/GlSceneRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/app/window/GlTestWindow.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::window {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

struct Rgb {
    float r = 0, g = 0, b = 0;
    float sum() const { return r + g + b; }
};

float distance(Rgb a, Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

class LightingRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        window.attach(rt.rt());
        rt->time().setQualityLevel(2);
        auto& cam = rt.scene().createObject("Camera");
        camera = cam.addComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
    }

    // A grey square facing the camera (which looks along +Z from the origin), `size` metres
    // wide, centred at `centre`; split into a grid so per-vertex light has points to work on.
    engine::MeshRenderer* square(engine::Vec3 centre, float size,
                                 engine::Color color = {0.5f, 0.5f, 0.5f, 1.0f}) {
        auto& o = rt.scene().createObject("Square");
        o.transform().setPosition(centre);
        o.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        o.addComponent<engine::MeshFilter>()->mesh =
            std::make_shared<engine::Mesh>(engine::MeshPrimitives::plane({size, size}, 8));
        auto* r = o.addComponent<engine::MeshRenderer>();
        auto m = std::make_shared<engine::Material>();
        m->setColor(color);
        r->setSharedMaterial(m);
        return r;
    }

    engine::Light* light(engine::LightType type, engine::Vec3 at, float range,
                         engine::Color color = engine::Color::white(), float intensity = 1.5f) {
        auto& o = rt.scene().createObject("Lamp");
        o.transform().setPosition(at);
        auto* l = o.addComponent<engine::Light>();
        l->lightType = type;
        l->range = range;
        l->color = color;
        l->intensity = intensity;
        return l;
    }

    engine::Light* sun(engine::Vec3 along, float intensity) {
        auto& o = rt.scene().createObject("Sun");
        o.transform().lookAt(along);
        auto* l = o.addComponent<engine::Light>();
        l->lightType = engine::LightType::Directional;
        l->intensity = intensity;
        return l;
    }

    // The colour on screen at a world point, after a frame.
    Rgb at(engine::Vec3 world) {
        rt.frames(1);
        const ScreenImage image = window.renderer().capture();
        const engine::Vec3 screen = camera->worldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(screen.x), 0, image.width - 1);
        const int y =
            std::clamp(image.height - 1 - static_cast<int>(screen.y), 0, image.height - 1);
        const std::uint8_t* p = image.at(x, y);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }

    engine::test::TestRuntime rt;
    test::GlTestWindow window;  // after the runtime: detaches from it before it goes
    engine::Camera* camera = nullptr;
};

TEST(LightRenderModeTest, AutoIsPerPixelExceptAtTheLowestQuality) {
    using Mode = engine::LightRenderMode;
    EXPECT_TRUE(GlSceneRenderer::perVertex(Mode::ForceVertex, 2));
    EXPECT_TRUE(GlSceneRenderer::perVertex(Mode::ForceVertex, 0));
    EXPECT_FALSE(GlSceneRenderer::perVertex(Mode::ForcePixel, 0));
    EXPECT_FALSE(GlSceneRenderer::perVertex(Mode::ForcePixel, 2));
    EXPECT_TRUE(GlSceneRenderer::perVertex(Mode::Auto, 0));
    EXPECT_FALSE(GlSceneRenderer::perVertex(Mode::Auto, 1));
    EXPECT_FALSE(GlSceneRenderer::perVertex(Mode::Auto, 2));
}

struct ModeCase {
    engine::LightRenderMode mode;
    int quality;
    const char* name;
};
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class PointLightRenderTest : public LightingRenderTest,
                             public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PointLightRenderTest, APointLightBrightensANearbySurfaceAndNotAFarOne) {
    rt->time().setQualityLevel(GetParam().quality);
    const engine::Vec3 nearCentre{-1.8f, 0.0f, 5.0f};
    const engine::Vec3 farCentre{1.8f, 0.0f, 5.0f};
    square(nearCentre, 1.5f);
    square(farCentre, 1.5f);
    const Rgb nearBefore = at(nearCentre);
    const Rgb farBefore = at(farCentre);

    engine::Light* lamp = light(engine::LightType::Point, nearCentre + engine::Vec3{0, 0, -1.0f},
                                2.5f, engine::Color{1.0f, 0.8f, 0.5f, 1.0f});
    lamp->renderMode = GetParam().mode;
    const Rgb nearLit = at(nearCentre);
    const Rgb farLit = at(farCentre);
    EXPECT_GT(nearLit.sum(), nearBefore.sum() + 0.3f);
    EXPECT_GT(nearLit.r, nearLit.b + 0.05f) << "the light's warm colour";
    EXPECT_LT(distance(farLit, farBefore), 0.01f);

    // Brightest straight in front of the lamp, less towards the square's edge.
    const Rgb edge = at(nearCentre + engine::Vec3{0.55f, 0.0f, 0.0f});
    EXPECT_GT(nearLit.sum(), edge.sum() + 0.05f);

    lamp->setEnabled(false);
    EXPECT_LT(distance(at(nearCentre), nearBefore), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PointLightRenderTest,
    ::testing::Values(ModeCase{engine::LightRenderMode::ForcePixel, 2, "PerPixel"},
                      ModeCase{engine::LightRenderMode::ForceVertex, 2, "PerVertex"},
                      ModeCase{engine::LightRenderMode::Auto, 2, "AutoAtHighQuality"},
                      ModeCase{engine::LightRenderMode::Auto, 0, "AutoAtLowestQuality"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightingRenderTest, ASpotLightLightsOnlyInsideItsCone) {
    square({0.0f, 0.0f, 4.0f}, 6.0f);
    const engine::Vec3 inside{0.0f, 0.0f, 4.0f};
    const engine::Vec3 outside{2.2f, 0.0f, 4.0f};  // about 29 degrees off the axis
    const Rgb insideBefore = at(inside);
    const Rgb outsideBefore = at(outside);
    engine::Light* spot = light(engine::LightType::Spot, {0.0f, 0.0f, 0.5f}, 10.0f);
    spot->spotAngle = 30.0f;  // shines along +Z
    EXPECT_GT(at(inside).sum(), insideBefore.sum() + 0.3f);
    EXPECT_LT(distance(at(outside), outsideBefore), 0.01f);
    // Turned away, it lights nothing on the square.
    spot->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    EXPECT_LT(distance(at(inside), insideBefore), 0.01f);
}

TEST_F(LightingRenderTest, ASurfaceTakesOnlyItsNearestLights) {
    const engine::Vec3 centre{0.0f, 0.0f, 5.0f};
    square(centre, 2.0f);
    const Rgb unlit = at(centre);
    // Four dim red lamps close by, one bright green one further off but well in range.
    std::vector<engine::Light*> reds;
    for (int i = 0; i < GlSceneRenderer::kMaxLights; ++i) {
        const float a = static_cast<float>(i) * 1.57f;
        reds.push_back(light(engine::LightType::Point,
                             centre + engine::Vec3{std::cos(a) * 0.5f, std::sin(a) * 0.5f, -1.0f},
                             8.0f, engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.3f));
    }
    light(engine::LightType::Point, centre + engine::Vec3{0.0f, 0.0f, -3.0f}, 8.0f,
          engine::Color{0.0f, 1.0f, 0.0f, 1.0f}, 3.0f);
    const Rgb withFive = at(centre);
    EXPECT_GT(withFive.r, unlit.r + 0.1f);
    // (The colour grade's saturation may lower green a little under red light; the green
    // lamp would raise it.)
    EXPECT_LT(withFive.g, unlit.g + 0.01f) << "the fifth light got through";
    // One red lamp fewer: the green one is among the nearest now.
    reds.back()->setEnabled(false);
    EXPECT_GT(at(centre).g, unlit.g + 0.1f);
}

TEST_F(LightingRenderTest, WashedPartsShineWhereDirtyPartsStayMatt) {
    // The sun from behind the camera: its highlight on the square is right in the middle.
    sun({0.0f, 0.0f, 1.0f}, 1.0f);
    const engine::Vec3 centre{0.0f, 0.0f, 3.0f};
    engine::MeshRenderer* r = square(centre, 2.0f);
    auto dirty = std::make_shared<engine::Material>("Korvane/Legacy/Dirt/Solid");
    dirty->setColor(engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    dirty->setFloat("_Glossiness", 0.8f);
    dirty->enableKeyword("DIRT_TEX");
    // Dirt of the very colour of the surface, so only the shine tells the halves apart; the
    // second half of the texture is washed.
    auto mask = std::make_shared<engine::Texture>(32, 32);
    mask->fill(128, 128, 128, 255);
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            mask->texel(x, y)[3] = 0;
    dirty->setTexture("_DirtTex", mask);
    r->setSharedMaterial(dirty);
    const engine::Vec3 a = centre + engine::Vec3{0.25f, 0.0f, 0.0f};
    const engine::Vec3 b = centre - engine::Vec3{0.25f, 0.0f, 0.0f};
    const Rgb pa = at(a);
    const Rgb pb = at(b);
    EXPECT_GT(std::abs(pa.sum() - pb.sum()), 0.15f) << "a washed part has no highlight";

    // At the lowest quality there is no highlight: both halves look alike.
    rt->time().setQualityLevel(0);
    EXPECT_LT(distance(at(a), at(b)), 0.03f);
}

TEST_F(LightingRenderTest, SurfacesFadeIntoTheSkyBeforeTheFarClip) {
    camera->farClipPlane = 20.0f;
    for (int quality : {2, 0}) {
        rt->time().setQualityLevel(quality);
        const engine::Vec3 point{0.0f, 0.0f, 19.5f};
        const Rgb sky = at(point);
        engine::MeshRenderer* distant = square(point, 40.0f, {1.0f, 0.0f, 0.0f, 1.0f});
        EXPECT_LT(distance(at(point), sky), 0.08f) << "quality " << quality;
        rt.rt().destroy(distant->object());
        rt.frames(1);
        const engine::Vec3 close{0.0f, 0.0f, 5.0f};
        engine::MeshRenderer* near = square(close, 8.0f, {1.0f, 0.0f, 0.0f, 1.0f});
        const Rgb red = at(close);
        EXPECT_GT(red.r, red.b + 0.3f) << "quality " << quality;
        rt.rt().destroy(near->object());
        rt.frames(1);
    }
}

}  // namespace
}  // namespace app::window
