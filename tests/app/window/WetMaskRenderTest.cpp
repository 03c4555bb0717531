// The wet look as drawn: a dirt-shader surface is darker where its wet mask is wet, dries back
// over the drying time of game time, and is left as it is at the lowest quality.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/window/GlSceneRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "paint/WetMask.h"
#include "tests/app/window/GlTestWindow.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::window {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class WetMaskRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        window.attach(rt.rt());
        rt->time().setQualityLevel(2);

        auto& cam = rt.scene().createObject("Camera");
        cam.transform().setPosition({0.0f, 0.0f, -1.4f});
        camera = cam.addComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        auto& sun = rt.scene().createObject("Sun");
        sun.transform().lookAt({0.3f, -0.5f, 1.0f});
        auto* light = sun.addComponent<engine::Light>();
        light->lightType = engine::LightType::Directional;
        light->renderMode = engine::LightRenderMode::ForcePixel;

        // A 1 × 1 square facing the camera, a light grey wall with no dirt left on it.
        auto& quad = rt.scene().createObject("Quad");
        quad.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        quad.addComponent<engine::MeshFilter>()->mesh =
            std::make_shared<engine::Mesh>(engine::MeshPrimitives::plane({1.0f, 1.0f}));
        auto material = std::make_shared<engine::Material>("Korvane/Legacy/Dirt/Solid");
        material->setColor(engine::Color{0.8f, 0.78f, 0.74f, 1.0f});
        material->enableKeyword("DIRT_TEX");
        auto dirt = std::make_shared<engine::Texture>(16, 16);
        dirt->fill(90, 70, 40, 0);
        material->setTexture("_DirtTex", dirt);
        wet = paint::WetMask::make();
        material->setTexture("_WetTex", wet);
        quad.addComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    }

    // Brightness (sum of r, g, b, 0..765) at the middle of the screen, where the quad's
    // centre shows, after one frame.
    int brightnessAtCentre() {
        rt.frames(1);
        const ScreenImage image = window.renderer().capture();
        const std::uint8_t* p = image.at(image.width / 2, image.height / 2);
        return p[0] + p[1] + p[2];
    }

    engine::test::TestRuntime rt;
    test::GlTestWindow window;  // after the runtime: detaches from it before it goes
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Texture> wet;
};

TEST_F(WetMaskRenderTest, ASprayedSpotIsDarkerAndDriesBackOverTheDryingTime) {
    const int dry = brightnessAtCentre();
    paint::WetMask::wet(*wet, {0.5f, 0.5f}, 0.2f);
    // Half a second on (fixed frames of 1/60 s), past the froth of the landing water.
    rt.frames(29);
    const int soaked = brightnessAtCentre();
    // At least a tenth darker, after the tone curve (which compresses the bright end).
    EXPECT_LT(soaked * 10, dry * 9) << "a wet spot should look clearly darker";

    // Half the drying time in, it is drying but still damp.
    std::vector<int> seen{soaked};
    const int halfway = static_cast<int>(paint::WetMask::kDryingSeconds * 60.0f / 2.0f);
    rt.frames(halfway - 31);
    seen.push_back(brightnessAtCentre());
    EXPECT_GT(seen.back(), soaked + 20);
    EXPECT_LT(seen.back(), dry - 20);
    rt.frames(halfway + 30);
    seen.push_back(brightnessAtCentre());
    EXPECT_NEAR(seen.back(), dry, 3) << "dried back to how it looked before";
}

TEST_F(WetMaskRenderTest, TheLowestQualityLeavesTheWetLookOut) {
    rt->time().setQualityLevel(0);
    const int dry = brightnessAtCentre();
    paint::WetMask::wet(*wet, {0.5f, 0.5f}, 0.2f);
    rt.frames(29);
    EXPECT_NEAR(brightnessAtCentre(), dry, 3);
    rt->time().setQualityLevel(1);
    rt.frames(30);
    EXPECT_LT(brightnessAtCentre(), dry - 60) << "quality 1 shows the wet look";
}

}  // namespace
}  // namespace app::window
