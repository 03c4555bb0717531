// Sunlight as drawn: a box on the ground casts a shadow beside it at the higher quality levels
// (right from its foot, without speckles on the open ground) and not at the lowest; edges are
// smoothed at the higher levels; sunlit colours stay bright and saturated.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/window/GlRenderer.h"
#include "app/window/GlSceneRenderer.h"
#include "app/window/ShadowCasterSet.h"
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

constexpr int kWidth = 320;
constexpr int kHeight = 180;

float brightness(const ScreenImage& image, int x, int y) {
    const std::uint8_t* p =
        image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    return (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
}

class ShadowRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        window.attach(rt.rt());
        auto& cam = rt.scene().createObject("Camera");
        cam.transform().setPosition({0.0f, 6.0f, -8.0f});
        cam.transform().lookAt({0.0f, 0.0f, 0.0f});
        camera = cam.addComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        // The sun shines along +X and down at 45 degrees: the box's shadow falls towards +X.
        auto& sun = rt.scene().createObject("Sun");
        sun.transform().lookAt(engine::Vec3{1.0f, -1.0f, 0.0f});
        auto* light = sun.addComponent<engine::Light>();
        light->lightType = engine::LightType::Directional;
        light->intensity = 1.0f;
        ground = object("Ground", engine::MeshPrimitives::plane({120.0f, 120.0f}, 8),
                        {0.0f, 0.0f, 0.0f});
    }

    engine::SceneObject* object(const char* name, engine::Mesh mesh, engine::Vec3 at) {
        auto& o = rt.scene().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>(mesh);
        auto* r = o.addComponent<engine::MeshRenderer>();
        auto m = std::make_shared<engine::Material>();
        m->setColor(engine::Color{0.7f, 0.7f, 0.7f, 1.0f});
        r->setSharedMaterial(m);
        return &o;
    }

    // The frame's brightness at world points, after a frame at a quality level.
    std::vector<float> brightnessAt(int quality, const std::vector<engine::Vec3>& points) {
        rt->time().setQualityLevel(quality);
        rt.frames(2);
        const ScreenImage image = window.renderer().capture();
        std::vector<float> out;
        for (const engine::Vec3& p : points) {
            const engine::Vec3 s = camera->worldToScreenPoint(p);
            out.push_back(
                brightness(image, static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y)));
        }
        return out;
    }

    engine::test::TestRuntime rt;
    test::GlTestWindow window;  // after the runtime: detaches from it before it goes
    engine::Camera* camera = nullptr;
    engine::SceneObject* ground = nullptr;
};

TEST(ShadowSettingsTest, ShadowsAndEdgeSmoothingAreForTheHigherLevelsOnly) {
    EXPECT_EQ(GlSceneRenderer::shadowMapSizeFor(0), 0);
    EXPECT_GT(GlSceneRenderer::shadowMapSizeFor(1), 0);
    EXPECT_GT(GlSceneRenderer::shadowMapSizeFor(2), GlSceneRenderer::shadowMapSizeFor(1));
    EXPECT_FALSE(GlRenderer::smoothsEdgesAt(0));
    EXPECT_TRUE(GlRenderer::smoothsEdgesAt(1));
    EXPECT_TRUE(GlRenderer::smoothsEdgesAt(2));
}

TEST_F(ShadowRenderTest, ABoxShadowsTheGroundBesideItAtTheHigherLevelsOnly) {
    // Beside the box on the sun's far side (the shadow reaches 1 m past its side), just off its
    // foot, and open ground around it.
    const std::vector<engine::Vec3> points = {
        {1.0f, 0.0f, 0.0f}, {0.7f, 0.0f, 0.0f},  {1.0f, 0.0f, 2.2f},  {-1.8f, 0.0f, 0.0f},
        {2.6f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.2f}, {-3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, -1.5f}};
    std::vector<std::vector<float>> bare;
    for (int quality : {0, 1, 2})
        bare.push_back(brightnessAt(quality, points));
    object("Box", engine::MeshPrimitives::box(), {0.0f, 0.5f, 0.0f});
    for (int quality : {0, 1, 2}) {
        const std::vector<float> shot = brightnessAt(quality, points);
        const std::vector<float>& before = bare[static_cast<std::size_t>(quality)];
        for (std::size_t i = 2; i < points.size(); ++i) {
            // Open ground keeps its light: no speckles of the surface shadowing itself.
            EXPECT_NEAR(shot[i], before[i], 0.02f) << "quality " << quality << " point " << i;
        }
        if (quality == 0) {
            EXPECT_NEAR(shot[0], before[0], 0.02f) << "no shadows at the lowest level";
            EXPECT_NEAR(shot[1], before[1], 0.02f);
        } else {
            EXPECT_LT(shot[0], before[0] - 0.12f) << "quality " << quality;
            // Right from the box's foot: the shadow is not pushed away from its caster.
            EXPECT_LT(shot[1], before[1] - 0.12f) << "quality " << quality;
        }
    }
}

TEST_F(ShadowRenderTest, TheMapIsKeptWhileNothingMovesAndFollowsABoxThatMoved) {
    engine::SceneObject* box = object("Box", engine::MeshPrimitives::box(), {0.0f, 0.5f, 0.0f});
    const GlSceneRenderer& scene = window.renderer().scene();
    const std::vector<engine::Vec3> oldSpot = {{1.0f, 0.0f, 0.0f}};
    const std::vector<engine::Vec3> newSpot = {{1.0f, 0.0f, 2.5f}};
    const float litNew = brightnessAt(2, newSpot)[0];
    const std::int64_t drawn = scene.shadowMapDraws();
    rt.frames(20);
    EXPECT_EQ(scene.shadowMapDraws(), drawn) << "a still scene keeps its map";

    // The box slides to its new place over a few frames, then rests there.
    for (int i = 1; i <= 10; ++i) {
        box->transform().setPosition({0.0f, 0.5f, 0.25f * static_cast<float>(i)});
        rt.frames(1);
    }
    EXPECT_LE(scene.shadowMapDraws(), drawn + 1) << "one redraw as it starts, none as it moves";
    rt.frames(ShadowCasterSet::kSettleFrames + 2);
    EXPECT_EQ(scene.shadowMapDraws(), drawn + 2);
    const float shadedNew = brightnessAt(2, newSpot)[0];
    const float oldSpotNow = brightnessAt(2, oldSpot)[0];
    EXPECT_LT(shadedNew, litNew - 0.12f) << "the shadow is where the box now stands";
    EXPECT_GT(oldSpotNow, shadedNew + 0.12f) << "and gone from where it stood";
}

TEST_F(ShadowRenderTest, EdgesAreSmoothedAtTheHighestLevel) {
    // A dark slab across bright ground, turned so its edge runs slanted across the screen.
    engine::SceneObject* slab =
        object("Slab", engine::MeshPrimitives::box({6.0f, 0.02f, 3.0f}), {0.0f, 0.05f, 0.0f});
    slab->transform().setLocalEulerAngles({0.0f, 20.0f, 0.0f});
    auto dark = std::make_shared<engine::Material>();
    dark->setColor(engine::Color{0.02f, 0.02f, 0.02f, 1.0f});
    slab->getComponent<engine::MeshRenderer>()->setSharedMaterial(dark);
    rt->time().setQualityLevel(2);
    rt.frames(2);
    const ScreenImage image = window.renderer().capture();
    // Along each column through the slab's far edge, a pixel between the ground's and the
    // slab's brightness: the edge pixels are blends of both.
    int blended = 0;
    int columns = 0;
    for (int x = kWidth / 4; x < kWidth * 3 / 4; x += 4) {
        float lo = 1.0f;
        float hi = 0.0f;
        for (int y = 0; y < kHeight; ++y) {
            lo = std::min(lo, brightness(image, x, y));
            hi = std::max(hi, brightness(image, x, y));
        }
        if (hi - lo < 0.3f)
            continue;
        ++columns;
        for (int y = 1; y < kHeight; ++y) {
            const float a = brightness(image, x, y - 1);
            const float b = brightness(image, x, y);
            const float mid = brightness(image, x, y);
            // A step from the slab into the ground with a pixel well between the two.
            if (std::abs(a - b) > 0.05f && mid > lo + (hi - lo) * 0.2f &&
                mid < lo + (hi - lo) * 0.8f) {
                ++blended;
                break;
            }
        }
    }
    ASSERT_GT(columns, 10);
    EXPECT_GT(blended, columns * 2 / 3) << blended << " of " << columns << " columns";
}

TEST_F(ShadowRenderTest, SunlitColoursStayBrightAndSaturated) {
    // An orange square facing the camera, the sun straight behind the camera.
    ground->setActive(false);
    rt.rt().destroy(*rt.scene().find("Sun"));
    auto& sun = rt.scene().createObject("Front Sun");
    sun.transform().setRotation(camera->transform().rotation());
    auto* light = sun.addComponent<engine::Light>();
    light->lightType = engine::LightType::Directional;
    light->intensity = 1.0f;
    const engine::Vec3 centre =
        camera->transform().position() + camera->transform().forward() * 4.0f;
    engine::SceneObject* square =
        object("Square", engine::MeshPrimitives::box({3.0f, 3.0f, 0.05f}), centre);
    square->transform().setRotation(camera->transform().rotation());
    auto orange = std::make_shared<engine::Material>();
    const engine::Color authored{0.8f, 0.35f, 0.2f, 1.0f};
    orange->setColor(authored);
    orange->setFloat("_Glossiness", 0.0f);  // the body colour alone, no highlight
    square->getComponent<engine::MeshRenderer>()->setSharedMaterial(orange);
    for (int quality : {0, 2}) {
        rt->time().setQualityLevel(quality);
        rt.frames(2);
        const ScreenImage image = window.renderer().capture();
        const std::uint8_t* p = image.at(image.width / 2, image.height / 2);
        const float r = p[0] / 255.0f;
        const float b = p[2] / 255.0f;
        EXPECT_GT(r, 0.85f) << "quality " << quality;
        // At least as saturated as authored, not washed towards grey.
        EXPECT_GT((r - b) / r, (authored.r - authored.b) / authored.r) << "quality " << quality;
        EXPECT_GT(p[0], p[1]);
        EXPECT_GT(p[1], p[2]);
    }
}

}  // namespace
}  // namespace app::window
