// The dirt shaders as drawn: a washable quad is dirty where its paint texture keeps its alpha
// and shows the clean surface where paint has erased it, with the keywords and properties the
// washables change (DIRT_TEX, EMISSION, DIRT_EMISSION, _Color, _MainTex offsets).

#include <gtest/gtest.h>

#include <algorithm>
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
    float r, g, b;
};

// Straight-line distance between colours with channels in 0..1, so black to white is about 1.73.
// The 0.03 used below as "the same" is under 8 steps of 255 in a single channel.
float distance(Rgb a, Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Builds a scene with one camera, one sun and one quad whose dirt covers it fully at the start.
// Tests change the material or the dirt texture, and shownAt draws a frame and reads the result.
class DirtShaderRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KORVANE_OPEN_GL_WINDOW(window, kWidth, kHeight);
        window.attach(rt.rt());

        auto& cam = rt.scene().createObject("Camera");
        cam.transform().setPosition({0.0f, 0.0f, -1.4f});
        camera = cam.addComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;

        auto& sun = rt.scene().createObject("Sun");
        // The light travels towards +z, the way the camera looks, so it falls on the face the
        // camera sees.
        sun.transform().lookAt({0.3f, -0.5f, 1.0f});
        sun.transform().setPosition({0.0f, 0.0f, 0.0f});
        auto* light = sun.addComponent<engine::Light>();
        light->lightType = engine::LightType::Directional;
        // Starts in per-pixel lighting; the vertex lighting test switches this same light over.
        light->renderMode = engine::LightRenderMode::ForcePixel;

        // A 1 × 1 square facing the camera.
        auto& quad = rt.scene().createObject("Quad");
        // The plane lies flat as made, so it is tipped up by a quarter turn about x to face the
        // camera.
        quad.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        mesh = std::make_shared<engine::Mesh>(engine::MeshPrimitives::plane({1.0f, 1.0f}));
        quad.addComponent<engine::MeshFilter>()->mesh = mesh;
        renderer = quad.addComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>("Korvane/Legacy/Dirt/Solid");
        // Blue surface under brown dirt: the two are told apart by whether red or blue is the
        // stronger channel.
        material->setColor(engine::Color{0.25f, 0.55f, 0.95f, 1.0f});
        material->enableKeyword("DIRT_TEX");
        dirt = std::make_shared<engine::Texture>(64, 64);
        // Alpha is the amount of dirt, so 255 means dirty all over.
        dirt->fill(95, 70, 40, 255);
        material->setTexture("_DirtTex", dirt);
        renderer->setSharedMaterial(material);
    }

    // The very material the renderer draws with, so a change made here shows in the next frame.
    engine::Material& material() { return *renderer->sharedMaterial(); }

    // The world point of the quad's texture coordinate (u, v).
    engine::Vec3 pointAt(float u, float v) const {
        // Finds the corners at uv (0, 0), (1, 0) and (0, 1) and walks along the two edges from the
        // first. This holds because the quad is flat and its uvs run evenly; for (0.75, 0.5) it
        // goes three quarters along one edge and half along the other.
        engine::Vec3 p00{0.0f}, p10{0.0f}, p01{0.0f};
        for (std::size_t i = 0; i < mesh->vertexCount(); ++i) {
            const engine::Vec2 uv = mesh->uvs[i];
            if (uv == engine::Vec2{0, 0})
                p00 = mesh->positions[i];
            if (uv == engine::Vec2{1, 0})
                p10 = mesh->positions[i];
            if (uv == engine::Vec2{0, 1})
                p01 = mesh->positions[i];
        }
        const engine::Vec3 local = p00 + (p10 - p00) * u + (p01 - p00) * v;
        return engine::Vec3(renderer->transform().localToWorldMatrix() * engine::Vec4(local, 1.0f));
    }

    // The colour on screen where the quad shows texture coordinate (u, v), after a frame.
    Rgb shownAt(float u, float v) {
        // The frame has to come first: it carries changes to the material or texture into the
        // picture that capture then reads.
        rt.frames(1);
        const ScreenImage image = window.renderer().capture();
        const engine::Vec3 screen = camera->worldToScreenPoint(pointAt(u, v));
        const int x = static_cast<int>(screen.x);
        // Screen points count y upwards from the bottom while image rows count down from the top.
        // With 120 rows, a screen y of 60.2 becomes row 119 - 60 = 59.
        const int y = image.height - 1 - static_cast<int>(screen.y);
        // EXPECT does not stop the test, so the coordinates are clamped below to keep the read
        // inside the image after a failure.
        EXPECT_TRUE(x >= 0 && x < image.width && y >= 0 && y < image.height);
        const std::uint8_t* p =
            image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }

    // Erases the dirt (alpha to 0) where u >= 0.5, as the spray does, marking the change.
    void eraseRightHalf() {
        // Columns 32 to 63 of 64. Only alpha is cleared; the dirt's colour stays in the texels.
        for (int y = 0; y < dirt->height(); ++y)
            for (int x = dirt->width() / 2; x < dirt->width(); ++x)
                dirt->texel(x, y)[3] = 0;
        // The region's end is exclusive. Without the mark the cache has no sign of the change and
        // the old dirt stays on screen.
        dirt->markChanged(dirt->width() / 2, 0, dirt->width(), dirt->height());
    }

    // Declared first so that it is destroyed last, after everything below that refers to it.
    engine::test::TestRuntime rt;
    test::GlTestWindow window;  // after the runtime: detaches from it before it goes
    // These two point at components in the scene and own nothing.
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Texture> dirt;
};

TEST_F(DirtShaderRenderTest, ErasedDirtShowsTheCleanSurfaceAndTheRestStaysDirty) {
    const Rgb dirtyLeft = shownAt(0.25f, 0.5f);
    const Rgb dirtyRight = shownAt(0.75f, 0.5f);
    // Turning the dirt layer off gives the reference for a perfectly clean surface under the same
    // light.
    material().disableKeyword("DIRT_TEX");
    const Rgb cleanRight = shownAt(0.75f, 0.5f);
    material().enableKeyword("DIRT_TEX");
    // If the two colours were close, the comparisons after washing would pass without proving
    // anything.
    ASSERT_GT(distance(dirtyRight, cleanRight), 0.25f) << "dirt and surface look alike";
    // The dirt is brownish, the surface blue.
    EXPECT_GT(dirtyRight.r, dirtyRight.b);
    EXPECT_GT(cleanRight.b, cleanRight.r);

    eraseRightHalf();
    // Both sample points sit in the middle of their half, well away from the edge at u = 0.5, so
    // filtering does not mix dirt into the one or clean surface into the other.
    const Rgb washedRight = shownAt(0.75f, 0.5f);
    const Rgb stillLeft = shownAt(0.25f, 0.5f);
    EXPECT_LT(distance(washedRight, cleanRight), 0.03f);
    EXPECT_LT(distance(stillLeft, dirtyLeft), 0.03f);
}

TEST_F(DirtShaderRenderTest, PaintUploadsOnlyTheChangedRegion) {
    // The first frame uploads the textures whole; counting starts after it.
    rt.frames(1);
    GlTextureCache& cache = window.renderer().scene().textures();
    const std::uint64_t before = cache.texelsUploaded();
    rt.frames(2);
    EXPECT_EQ(cache.texelsUploaded(), before) << "an unchanged texture went up again";
    dirt->texel(3, 4)[3] = 0;
    dirt->texel(10, 6)[3] = 0;
    dirt->markChanged(3, 4, 4, 5);
    dirt->markChanged(10, 6, 11, 7);
    rt.frames(1);
    // The box runs from x 3 to 11 and y 4 to 7, which is 8 * 3 = 24 texels, against 4096 for the
    // whole texture.
    EXPECT_EQ(cache.texelsUploaded() - before, 8u * 3u);  // the bounding box of both
}

TEST_F(DirtShaderRenderTest, ColorTintsTheCleanSurface) {
    // With the dirt layer on, the opaque dirt would hide the tint.
    material().disableKeyword("DIRT_TEX");
    const Rgb blue = shownAt(0.5f, 0.5f);
    material().setColor(engine::Color{0.9f, 0.2f, 0.2f, 1.0f});
    const Rgb red = shownAt(0.5f, 0.5f);
    EXPECT_GT(red.r, blue.r + 0.3f);
    EXPECT_LT(red.b, blue.b - 0.3f);
}

TEST_F(DirtShaderRenderTest, DirtEmissionGlowsOnlyWhereDirtRemains) {
    // Erasing first leaves one half dirty and one clean, so a single frame shows both answers.
    eraseRightHalf();
    const Rgb dirtyBefore = shownAt(0.25f, 0.5f);
    const Rgb cleanBefore = shownAt(0.75f, 0.5f);
    // Only green is emitted, so the glow can be read from one channel.
    material().setColor("_EmissionColor", engine::Color{0.0f, 0.6f, 0.0f, 1.0f});
    material().enableKeyword("EMISSION");
    material().enableKeyword("DIRT_EMISSION");
    const Rgb dirtyGlow = shownAt(0.25f, 0.5f);
    const Rgb cleanGlow = shownAt(0.75f, 0.5f);
    EXPECT_GT(dirtyGlow.g, dirtyBefore.g + 0.4f);
    EXPECT_LT(distance(cleanGlow, cleanBefore), 0.03f);

    // Without DIRT_EMISSION the whole object glows (the shine of a washed object).
    material().disableKeyword("DIRT_EMISSION");
    const Rgb cleanShine = shownAt(0.75f, 0.5f);
    // The surface is fairly green already and a channel stops at 1. If it was 0.8 before, a rise
    // of 0.3 would ask for 1.1, which is unreachable, so the demand is capped at 0.99.
    EXPECT_GT(cleanShine.g, std::min(cleanBefore.g + 0.3f, 0.99f));
}

TEST_F(DirtShaderRenderTest, MainTextureOffsetMovesTheSurfaceTexture) {
    material().disableKeyword("DIRT_TEX");
    material().setColor(engine::Color::white());
    // Left half black, right half white, repeated.
    auto stripes = std::make_shared<engine::Texture>(4, 1);
    for (int x = 0; x < 4; ++x) {
        const std::uint8_t v = x < 2 ? 0 : 255;
        stripes->texel(x, 0)[0] = stripes->texel(x, 0)[1] = stripes->texel(x, 0)[2] = v;
        stripes->texel(x, 0)[3] = 255;
    }
    material().setTexture("_MainTex", stripes);
    // u = 0.125 is the centre of texel 0 (0.125 * 4 = 0.5), which is black. The offset of 0.5
    // moves the lookup to 0.625, the centre of texel 2, which is white, so filtering does not blur
    // either reading.
    const Rgb before = shownAt(0.125f, 0.5f);
    material().setTextureOffset("_MainTex", engine::Vec2{0.5f, 0.0f});
    const Rgb after = shownAt(0.125f, 0.5f);
    EXPECT_GT(after.r + after.g + after.b, before.r + before.g + before.b + 1.0f);
}

TEST_F(DirtShaderRenderTest, AlphaShaderShowsWhatIsBehindTheWashedPart) {
    material().setShader("Korvane/Legacy/Dirt/Alpha");
    material().setColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});  // a clear pane
    const Rgb dirty = shownAt(0.75f, 0.5f);
    eraseRightHalf();
    const Rgb washed = shownAt(0.75f, 0.5f);
    // Hiding the quad comes last, because it leaves only the background for comparison.
    renderer->setEnabled(false);
    const Rgb behind = shownAt(0.75f, 0.5f);
    EXPECT_LT(distance(washed, behind), 0.03f);
    // Dirt has to hide the background even though the pane itself has alpha 0.
    EXPECT_GT(distance(dirty, behind), 0.2f);
}

// The spread of red across a row of pixels through the quad's middle (0..255).
int redSpreadAcross(const ScreenImage& image) {
    int low = 255, high = 0;
    // The quad fills 1 / (2 * 1.4 * tan 30°), about 0.62, of the view. If the angle is the
    // vertical one that is some 74 pixels, so 30 to each side of the middle stays on it.
    for (int x = image.width / 2 - 30; x < image.width / 2 + 30; ++x) {
        const int r = image.at(x, image.height / 2)[0];
        low = std::min(low, r);
        high = std::max(high, r);
    }
    return high - low;
}

TEST_F(DirtShaderRenderTest, DirtHasGrainAndPartlyWashedDirtABrokenUpEdge) {
    rt->time().setQualityLevel(2);
    // One flat dirt colour: whatever varies on screen is the look, not the texture.
    struct Row {
        std::uint8_t alpha;
        int minimumSpread;
    };
    // Full dirt needs only a light grain, while half-erased dirt must break up into patches and so
    // vary more.
    for (const Row& row : {Row{255, 10}, Row{128, 25}}) {
        dirt->fill(150, 110, 60, row.alpha);
        // A texture that is not marked is not uploaded again, and the previous row's dirt would be
        // measured.
        dirt->markAllChanged();
        rt.frames(1);
        EXPECT_GE(redSpreadAcross(window.renderer().capture()), row.minimumSpread)
            << "alpha " << int(row.alpha);
    }
    // The cheapest quality draws the mask as it is: a flat colour.
    rt->time().setQualityLevel(0);
    rt.frames(1);
    EXPECT_LE(redSpreadAcross(window.renderer().capture()), 6);
}

TEST_F(DirtShaderRenderTest, TheRemainingDirtPreviewShowsItsHueEvenOnALightSurface) {
    material().setColor(engine::Color::white());
    dirt->fill(235, 235, 235, 255);
    dirt->markAllChanged();
    // Red and blue are strong and green is weak, so the hue shows as the gap between green and the
    // other two.
    material().setColor("_EmissionColor", engine::Color{1.0f, 0.1f, 0.85f, 1.0f});
    material().enableKeyword("EMISSION");
    material().enableKeyword("DIRT_EMISSION");
    const Rgb glow = shownAt(0.5f, 0.5f);
    // Merely adding the glow to dirt near 0.92 would push all three channels past 1, where they
    // clip to white and the gap is lost.
    EXPECT_GT(glow.r - glow.g, 0.4f) << "the glow washed out to white";
    EXPECT_GT(glow.b - glow.g, 0.3f);
}

TEST_F(DirtShaderRenderTest, VertexAndPixelLightingBothLightTheSurface) {
    material().disableKeyword("DIRT_TEX");
    const Rgb pixel = shownAt(0.5f, 0.5f);
    rt.rt().findObjectOfType<engine::Light>()->renderMode = engine::LightRenderMode::ForceVertex;
    const Rgb vertex = shownAt(0.5f, 0.5f);
    // Confirms that the switch really selected the vertex lighting variant; otherwise the two
    // pictures might agree because nothing changed.
    EXPECT_EQ(GlSceneRenderer::variantOf(material(), true) & GlSceneRenderer::kVertexLighting,
              GlSceneRenderer::kVertexLighting);
    // The same sun and ambient; per vertex only loses the highlight.
    EXPECT_LT(distance(pixel, vertex), 0.2f);
    // Two black pictures would also be close to each other, so the surface has to be visibly lit.
    EXPECT_GT(vertex.b, 0.3f);
}

}  // namespace
}  // namespace app::window

namespace app::window {
namespace {

TEST_F(DirtShaderRenderTest, AFrameDrawnIntoTheWindowReadsBackLikeAKeptOne) {
    // Covers both paths to the window: level 0 is drawn smaller and scaled up, level 2 is drawn at
    // full size.
    for (int quality : {0, 2}) {
        rt->time().setQualityLevel(quality);
        window.renderer().setKeepFrame(true);
        rt.frames(1);
        const ScreenImage kept = window.renderer().capture();
        window.renderer().setKeepFrame(false);
        // The frame is no longer kept, so the capture has to be asked for before the frame is
        // drawn.
        window.renderer().requestCapture();
        rt.frames(1);
        const ScreenImage shown = window.renderer().capture();
        // Checked before the loop, which uses the kept image's length to index the shown one.
        ASSERT_EQ(shown.width, kWidth);
        ASSERT_EQ(shown.height, kHeight);
        int differing = 0;
        for (std::size_t i = 0; i < kept.rgba.size(); ++i)
            differing += std::abs(kept.rgba[i] - shown.rgba[i]) > 2;
        EXPECT_EQ(differing, 0) << "quality " << quality;
    }
}

TEST_F(DirtShaderRenderTest, LowerQualityDrawsTheWorldAtFewerPixels) {
    // At 0.4 the 160 x 120 window is drawn from a 64 x 48 scene; levels above 2 stay at full size.
    EXPECT_FLOAT_EQ(GlRenderer::renderScaleFor(0), 0.4f);
    EXPECT_FLOAT_EQ(GlRenderer::renderScaleFor(1), 0.5f);
    EXPECT_FLOAT_EQ(GlRenderer::renderScaleFor(2), 1.0f);
    EXPECT_FLOAT_EQ(GlRenderer::renderScaleFor(5), 1.0f);
    // A one-texel checker shows only at full resolution: scaled up, it blurs towards grey.
    material().disableKeyword("DIRT_TEX");
    material().setColor(engine::Color::white());
    auto checker = std::make_shared<engine::Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Black and white alternate in both directions, so neighbouring texels always differ
            // by the full range.
            const std::uint8_t v = ((x + y) & 1) ? 255 : 0;
            std::uint8_t* t = checker->texel(x, y);
            t[0] = t[1] = t[2] = v;
            t[3] = 255;
        }
    material().setTexture("_MainTex", checker);
    // Sums the steps in green between neighbours in the middle 40 columns. Blurring makes the
    // steps smaller, so a sharp picture gives a larger sum.
    const auto contrast = [&](int quality) {
        rt->time().setQualityLevel(quality);
        rt.frames(1);
        const ScreenImage image = window.renderer().capture();
        long sum = 0;
        for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x)
            sum += std::abs(image.at(x, kHeight / 2)[1] - image.at(x + 1, kHeight / 2)[1]);
        return sum;
    };
    EXPECT_GT(contrast(2), contrast(0));
}

// Scaled up unfiltered, every pixel of the lowest level would be one texel of its scene buffer
// (the sky or the quad); filtered, the quad's edge passes through colours between the two.
TEST_F(DirtShaderRenderTest, TheLowestLevelIsScaledUpWithLinearFiltering) {
    material().disableKeyword("DIRT_TEX");
    rt->time().setQualityLevel(0);
    rt.frames(1);
    const ScreenImage image = window.renderer().capture();
    const int y = kHeight / 2;
    const std::uint8_t* sky = image.at(2, y);
    const std::uint8_t* quad = image.at(kWidth / 2, y);
    // With too little contrast the tolerance below would count nearly any colour as sky or quad.
    ASSERT_GT(std::abs(quad[2] - sky[2]) + std::abs(quad[0] - sky[0]), 60)
        << "the quad does not stand out from the sky";
    int between = 0;
    // Walks from the sky to the quad's middle and so crosses its left edge once.
    for (int x = 2; x < kWidth / 2; ++x) {
        const std::uint8_t* p = image.at(x, y);
        int nearSky = 0;
        int nearQuad = 0;
        for (int c = 0; c < 3; ++c) {
            const int span = std::abs(quad[c] - sky[c]);
            // A channel is near when it is within a quarter of the span, plus 2. With sky at 200
            // and quad at 100 that is 27 steps, so 150 is near neither.
            nearSky += std::abs(p[c] - sky[c]) * 4 <= span + 8;
            nearQuad += std::abs(p[c] - quad[c]) * 4 <= span + 8;
        }
        // A pixel belongs to the sky or the quad only if all three channels are near it; one that
        // fits neither is a blend made by the filter.
        between += nearSky < 3 && nearQuad < 3;
    }
    EXPECT_GE(between, 1) << "the edge is a hard step: scaled up unfiltered";
}

}  // namespace
}  // namespace app::window
