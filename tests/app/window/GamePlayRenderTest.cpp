// The gameplay scene as the player sees it: the scripted player sprays the first washable of
// level 1, and the frame shows the sprayed part of it as the clean surface, the rest still
// dirty, and the progress text drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/AppSetup.h"
#include "app/play/Autoplayer.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/engagement/StartGameAnalytics.h"
#include "game/persistence/GameData.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/MaterialCloner.h"
#include "paint/PaintTexture.h"
#include "tests/app/window/GlTestWindow.h"
#include "tests/support/TempFolder.h"

using game::GameData;
using game::Paint3D_AlphaChannelOutput;
using game::Paint3D_ObjectToBeWashed;
using game::StartGameAnalytics;

namespace app::window {

// The game classes under test.
using namespace game;
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Rgb {
    float r, g, b;
};

float distance(Rgb a, Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Takes a screen point with y counted upwards and flips it to an image row: y = 0.5 reads row 359
// of 360. Points outside the image are clamped to its border.
Rgb pixel(const ScreenImage& image, engine::Vec2 screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, image.width - 1);
    const int y = std::clamp(image.height - 1 - static_cast<int>(screen.y), 0, image.height - 1);
    const std::uint8_t* p = image.at(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

class GamePlayRenderTest : public ::testing::Test {
  protected:
    // The game's components have to be registered before SetUp builds a runtime and loads a scene
    // that uses them.
    GamePlayRenderTest() { registerComponents(); }
    ~GamePlayRenderTest() override {
        // The window is attached to the runtime, so it lets go before the runtime is destroyed.
        // The temporary folder is the first member and is removed last, after the runtime has
        // stopped using it.
        window.detach();
        runtime.reset();
    }

    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        CommandLine line;
        // Saved data goes to a folder of the test's own, so neither earlier runs nor a player's
        // saves affect it.
        line.dataFolder = folder.path() / "data";
        runtime = makeRuntime(line, true);
        auto source = std::make_unique<engine::ScriptedInput>();
        // The plain pointer is taken before ownership moves into the runtime; it is good only
        // while the runtime keeps this source.
        input = source.get();
        runtime->setInputSource(std::move(source));
        window.attach(*runtime);
        GameData::Load();
        // Levels count from 0, so this is level 1. It is set after Load so that loaded data does
        // not replace it.
        GameData::Instance().SelectedLevel = 0;
        runtime->activeScene().createObject("Analytics Start").addComponent<StartGameAnalytics>();
        driver.emplace(*runtime);
        // Runs one frame with the analytics object in the starting scene before the gameplay scene
        // is asked for.
        driver->runFrame();
        runtime->loadScene("GamePlay");
    }

    engine::test::TempFolder folder{"gameplay-render"};
    std::unique_ptr<engine::Runtime> runtime;
    test::GlTestWindow window;
    engine::ScriptedInput* input = nullptr;
    // Optional because it needs a runtime to refer to, and that exists only from SetUp on.
    std::optional<engine::HeadlessDriver> driver;
};

// The screen point where the washable's plane shows its texture coordinate (u, v).
engine::Vec3 screenPointOf(const Paint3D_ObjectToBeWashed& washable, engine::Vec2 uv) {
    const auto& mesh = *washable.object().getComponent<engine::MeshFilter>()->mesh;
    // Uses the corners at uv (0, 0), (1, 0) and (0, 1) as a flat frame and steps along its two
    // edges, which is right only for a flat mesh with evenly spread uvs.
    engine::Vec3 p00{0.0f}, p10{0.0f}, p01{0.0f};
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        if (mesh.uvs[i] == engine::Vec2{0, 0})
            p00 = mesh.positions[i];
        if (mesh.uvs[i] == engine::Vec2{1, 0})
            p10 = mesh.positions[i];
        if (mesh.uvs[i] == engine::Vec2{0, 1})
            p01 = mesh.positions[i];
    }
    const engine::Vec3 local = p00 + (p10 - p00) * uv.x + (p01 - p00) * uv.y;
    const engine::Vec3 world =
        engine::Vec3(washable.transform().localToWorldMatrix() * engine::Vec4(local, 1.0f));
    // The z of the result is kept, since the caller uses it to drop points behind the camera.
    return engine::Camera::main(washable.runtime())->worldToScreenPoint(world);
}

TEST_F(GamePlayRenderTest, SprayedDirtShowsTheCleanSurfaceAndTheProgressTextIsDrawn) {
    // The player's log is shown only if nothing gets washed, to tell how far it came.
    std::ostringstream progress;
    Autoplayer player(*runtime, *input, progress);
    Paint3D_ObjectToBeWashed* target = nullptr;
    // Stops at the first frame with a suitable washable, or gives up after 3600.
    for (int frame = 0; frame < 3600 && !target; ++frame) {
        player.beforeFrame();
        driver->runFrame();
        player.afterFrame();
        // Searched afresh each frame, because the scene's objects appear only once it has loaded.
        for (auto* w : runtime->findObjectsOfType<Paint3D_ObjectToBeWashed>()) {
            // At least 40 percent washed but not yet cleaned: the target must still have both
            // washed and dirty patches to compare. A counter may be absent or not yet assigned, so
            // both are tested before its percentage is read.
            const auto* counter = w->alphaCounter.get();
            if (counter && counter->P3d_HasAssigned && counter->WashedPercentage >= 40.0f &&
                !w->isCleaned)
                target = w;
        }
    }
    ASSERT_NE(target, nullptr) << "nothing got washed:\n" << progress.str();

    // Hold the world still (the spray's drops too) and look at the washable.
    input->releaseAll();
    // With time stopped, later frames differ only by what the test switches, so they can be
    // compared pixel by pixel.
    runtime->time().setTimeScale(0.0);
    driver->runFrames(2);
    const std::shared_ptr<engine::Texture> mask = target->alphaP3dTexture->current();
    ASSERT_NE(mask, nullptr);

    // Washed and dirty patches of the mask (whole neighbourhoods, so filtering does not blend
    // the two) that lie on screen.
    std::vector<engine::Vec2> washed, dirty;
    // Starts and ends 2 texels inside the mask so that the 5 x 5 neighbourhood read below never
    // leaves it; steps of 3 keep the number of samples down.
    for (int y = 2; y < mask->height() - 2; y += 3) {
        for (int x = 2; x < mask->width() - 2; x += 3) {
            // The half takes the texel's centre: x = 2 in a mask 256 wide gives 2.5 / 256, about
            // 0.0098.
            const engine::Vec2 uv{(x + 0.5f) / mask->width(), (y + 0.5f) / mask->height()};
            const engine::Vec3 s = screenPointOf(*target, uv);
            // Drops points behind the camera and those within 4 pixels of the window's border.
            if (s.z <= 0.0f || s.x < 4 || s.y < 4 || s.x > kWidth - 4 || s.y > kHeight - 4)
                continue;
            int low = 0, high = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const std::uint8_t a = mask->texel(x + dx, y + dy)[3];
                    low += a < 20;
                    high += a > 200;
                }
            // All 25 texels must agree. A patch on the spray's edge, or with alpha between 20 and
            // 200, goes into neither list.
            if (low == 25)
                washed.push_back({s.x, s.y});
            if (high == 25)
                dirty.push_back({s.x, s.y});
        }
    }
    // Besides proving there is something to compare, this keeps share from dividing by zero.
    ASSERT_GE(washed.size(), 5u) << "no washed patch on screen";
    ASSERT_GE(dirty.size(), 5u) << "no dirty patch on screen";

    // The frame as it is, and as it would be with every bit of dirt gone. A glow over the dirt
    // (the remaining-dirt preview) is not the dirt layer: switched off for both.
    engine::Material* material = target->solidCloner->current();
    ASSERT_NE(material, nullptr);
    material->disableKeyword("EMISSION");
    // A switched keyword shows only once a frame has been drawn, hence a frame before each
    // capture.
    driver->runFrame();
    const ScreenImage shown = window.renderer().capture();
    // The same frozen view without the dirt layer serves as the reference for clean.
    material->disableKeyword("DIRT_TEX");
    driver->runFrame();
    const ScreenImage clean = window.renderer().capture();
    material->enableKeyword("DIRT_TEX");

    // Some patches hide behind the washer or the spray; most show.
    const auto share = [&](const std::vector<engine::Vec2>& points, auto test) {
        // Counts the points whose colour difference between the two frames satisfies the test.
        int n = 0;
        for (const engine::Vec2 p : points)
            n += test(distance(pixel(shown, p), pixel(clean, p)));
        return static_cast<float>(n) / static_cast<float>(points.size());
    };
    EXPECT_GE(share(washed, [](float d) { return d < 0.06f; }), 0.9f)
        << "the sprayed part does not show the clean surface";
    // A dirty patch hidden behind the washer looks the same in both frames and counts as a miss,
    // so the bar is lower than for the washed ones, where a hidden patch counts as a match.
    EXPECT_GE(share(dirty, [](float d) { return d > 0.04f; }), 0.6f)
        << "the unsprayed part does not look dirty";

    // The progress text: its pixels go when the text goes.
    auto* output = runtime->findObjectOfType<Paint3D_AlphaChannelOutput>();
    ASSERT_NE(output, nullptr);
    engine::Text* total = output->total_PercentTxt.get();
    ASSERT_NE(total, nullptr);
    EXPECT_NE(total->text.find("已清洗"), std::string::npos) << total->text;
    // A new frame with the dirt back on, so that the next two captures differ by the text alone.
    driver->runFrame();
    const ScreenImage withText = window.renderer().capture();
    total->setEnabled(false);
    driver->runFrame();
    const ScreenImage withoutText = window.renderer().capture();
    total->setEnabled(true);
    // The rectangle counts y upwards like other screen points, so pixel can flip it; the loops cut
    // it to the window.
    const engine::Rect rect = total->rectTransform()->screenRect();
    int changed = 0;
    for (int y = std::max(0, static_cast<int>(rect.y));
         y < std::min(kHeight, static_cast<int>(rect.y + rect.height)); ++y)
        for (int x = std::max(0, static_cast<int>(rect.x));
             x < std::min(kWidth, static_cast<int>(rect.x + rect.width)); ++x)
            changed += distance(pixel(withText, {x + 0.5f, y + 0.5f}),
                                pixel(withoutText, {x + 0.5f, y + 0.5f})) > 0.04f;
    EXPECT_GT(changed, 30) << "the progress text is not drawn";
}

}  // namespace
}  // namespace app::window
