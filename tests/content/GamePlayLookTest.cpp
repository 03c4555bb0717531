// What the player sees of the gameplay scene: dirt that stands out from the surface under it,
// a gameplay overlay that stays on screen with readable buttons, and the washer in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/washing/DirtPatchMarkers.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "game/washing/Paint3D_Activation.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/PaintTexture.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"

namespace content::test {

// The game classes under test.
using namespace game;
namespace {

const std::filesystem::path kContent = KORVANE_TEST_CONTENT;

// The gameplay scene as its file builds it, before any frame has run.
class GamePlayLookTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        app::registerComponents();
        engine::RuntimeConfig config;
        config.contentFolder = kContent;
        config.buildList = engine::BuildListFile::read(kContent);
        runtime_ = new engine::test::TestRuntime(std::move(config));
        const int index = rt().buildIndexOf("GamePlay");
        ASSERT_GE(index, 0);
        const auto& entry = rt().buildList()[static_cast<std::size_t>(index)];
        scene_ = new engine::Scene(rt(), "GamePlay", index);
        const auto file = kContent / entry.file;
        engine::SceneLoader(kContent, rt().layers())
            .build(engine::SceneLoader::readDocument(file), file, *scene_);
    }
    static void TearDownTestSuite() {
        delete scene_;
        scene_ = nullptr;
        delete runtime_;
        runtime_ = nullptr;
    }
    static engine::Runtime& rt() { return runtime_->rt(); }

    template <class T>
    static std::vector<T*> all() {
        std::vector<T*> found;
        for (std::size_t i = 0; i < scene_->objectCount(); ++i)
            for (T* c : scene_->objectAt(i)->getComponents<T>())
                found.push_back(c);
        return found;
    }
    static engine::SceneObject* find(const std::string& name) {
        for (std::size_t i = 0; i < scene_->objectCount(); ++i)
            if (scene_->objectAt(i)->name() == name)
                return scene_->objectAt(i);
        return nullptr;
    }

    static inline engine::test::TestRuntime* runtime_ = nullptr;
    static inline engine::Scene* scene_ = nullptr;
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};
double distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}
double luminance(const engine::Color& c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

// Mean colour of a texture, tinted; with `byAlpha`, weighted by each texel's alpha.
Rgb meanColour(const engine::Texture& t, const engine::Color& tint, bool byAlpha) {
    Rgb sum;
    double weight = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const std::uint8_t* p = t.texel(x, y);
            const double w = byAlpha ? p[3] / 255.0 : 1.0;
            sum.r += w * p[0] / 255.0;
            sum.g += w * p[1] / 255.0;
            sum.b += w * p[2] / 255.0;
            weight += w;
        }
    return Rgb{sum.r / weight * tint.r, sum.g / weight * tint.g, sum.b / weight * tint.b};
}

TEST_F(GamePlayLookTest, EveryWashableDirtStandsOutFromTheSurfaceUnderIt) {
    const auto washables = all<Paint3D_Activation>();
    ASSERT_GE(washables.size(), 10u);
    const int mainTex = engine::ShaderProperty::toId("_MainTex");
    const int colour = engine::ShaderProperty::toId("_Color");
    for (Paint3D_Activation* a : washables) {
        SCOPED_TRACE(a->object().name());
        const auto* renderer = a->object().getComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const auto& material = renderer->sharedMaterials.at(0);
        const auto clean = material->getTexture(mainTex);
        const auto dirt = material->getTexture(a->p3DTexture->slotProperty);
        ASSERT_NE(clean, nullptr) << "the clean surface has a texture of its own";
        ASSERT_NE(dirt, nullptr);
        const engine::Color tint =
            material->hasColor(colour) ? material->getColor(colour) : engine::Color::white();
        const Rgb surface = meanColour(*clean, tint, false);
        const Rgb grime = meanColour(*dirt, engine::Color::white(), true);
        EXPECT_GE(distance(surface, grime), 0.2)
            << "clean " << surface.r << "," << surface.g << "," << surface.b << " dirt " << grime.r
            << "," << grime.g << "," << grime.b;
    }
}

// A colour in Oklab, where distances and hue angles follow what the eye sees: L lightness
// (0..1), a green-red, b blue-yellow.
struct Lab {
    double L = 0, a = 0, b = 0;
    double chroma() const { return std::hypot(a, b); }
    double hue() const { return std::atan2(b, a) * 180.0 / 3.14159265358979; }
};
Lab toOklab(const Rgb& srgb) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(srgb.r), g = linear(srgb.g), b = linear(srgb.b);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return Lab{0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
               1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
               0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}
double difference(const Lab& x, const Lab& y) {
    return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}
double hueGap(const Lab& x, const Lab& y) {
    const double d = std::fmod(std::abs(x.hue() - y.hue()), 360.0);
    return std::min(d, 360.0 - d);
}

// The yard's surfaces as the player sees them: every drawn mesh of the gameplay scene with a
// texture of its own, by its mean colour (the clean face of each washable among them).
struct YardSurface {
    std::string name;
    Lab colour;
};
std::vector<YardSurface> yardSurfaces(const std::vector<engine::MeshRenderer*>& renderers) {
    const int mainTex = engine::ShaderProperty::toId("_MainTex");
    const int colour = engine::ShaderProperty::toId("_Color");
    std::vector<YardSurface> table;
    for (const engine::MeshRenderer* r : renderers) {
        if (r->sharedMaterials.empty() || !r->sharedMaterials.front())
            continue;
        const engine::Material& m = *r->sharedMaterials.front();
        const auto texture = m.getTexture(mainTex);
        // Blended decals (the contact shadows) only darken what is under them.
        if (!texture || m.shader().find("Transparent") != std::string::npos)
            continue;
        const engine::Color tint = m.hasColor(colour) ? m.getColor(colour) : engine::Color::white();
        table.push_back({r->object().name(), toOklab(meanColour(*texture, tint, false))});
    }
    return table;
}

// The remaining-dirt preview turns each dirty texel towards the glow's hue, by up to 85 % of
// the way at the glow's peak where the dirt covers fully (less where it covers less), and adds
// 30 % of the glow over that, as the dirt shader draws it. The player looks for those texels
// against everything around them: the glowing dirt must differ plainly from every surface of
// the yard (0.15 in Oklab, some seven times what the eye can just tell apart), and from every
// coloured surface in hue too: 60 degrees, as far as neighbouring
// primary and secondary hues (red and magenta) lie apart, so it is a hue of its own and not a
// lighter or darker shade of the surface's (the light and the dirt under the glow change its
// lightness, and on the brick wall it is no lighter than the brick). Checked on each washable,
// at its most thinly covered texel.
TEST_F(GamePlayLookTest, TheRemainingDirtPreviewGlowsInAColourNoSurfaceOfTheYardHas) {
    constexpr double kTowardsHue = 0.85;
    constexpr double kGlowLight = 0.3;
    const auto table = yardSurfaces(all<engine::MeshRenderer>());
    ASSERT_GE(table.size(), 40u);
    double closest = 1e9, nearestHue = 1e9;
    std::string closestPair, nearestHuePair;
    for (Paint3D_Activation* a : all<Paint3D_Activation>()) {
        const Paint3D_ObjectToBeWashed* washable = a->objToBeWashed.get();
        ASSERT_NE(washable, nullptr);
        const auto* renderer = a->object().getComponent<engine::MeshRenderer>();
        const auto dirt = renderer->sharedMaterials.at(0)->getTexture(a->p3DTexture->slotProperty);
        ASSERT_NE(dirt, nullptr);
        int thinnest = 255;
        for (int y = 0; y < dirt->height(); ++y)
            for (int x = 0; x < dirt->width(); ++x)
                thinnest = std::min<int>(thinnest, dirt->texel(x, y)[3]);
        const engine::Color glow = washable->previewEmission;
        const double strength = std::max({glow.r, glow.g, glow.b});
        ASSERT_GT(strength, 0.5) << a->object().name() << ": the preview must glow";
        const Rgb grime = meanColour(*dirt, engine::Color::white(), true);
        const double t = kTowardsHue * strength * thinnest / 255.0;
        // Turned towards the hue, then lit by the glow itself, to at most full brightness.
        const double lit = kGlowLight * thinnest / 255.0;
        const auto channel = [&](double dirtChannel, double glowChannel) {
            const double towards = dirtChannel + (glowChannel / strength - dirtChannel) * t;
            return std::min(1.0, towards + glowChannel * lit);
        };
        const Rgb shown{channel(grime.r, glow.r), channel(grime.g, glow.g),
                        channel(grime.b, glow.b)};
        const Lab glowing = toOklab(shown);
        for (const YardSurface& surface : table) {
            const std::string pair = a->object().name() + " against " + surface.name;
            const double d = difference(glowing, surface.colour);
            if (d < closest) {
                closest = d;
                closestPair = pair;
            }
            if (surface.colour.chroma() >= 0.05 && hueGap(glowing, surface.colour) < nearestHue) {
                nearestHue = hueGap(glowing, surface.colour);
                nearestHuePair = pair;
            }
        }
    }
    EXPECT_GE(closest, 0.15) << "the glowing dirt of " << closestPair;
    EXPECT_GE(nearestHue, 60.0) << "the glowing dirt of " << nearestHuePair;
}

// The markers that find the last dirt are named for what they mark, so a script or a test can
// reach them by name: "Dirt Patch Markers" holds the finder, each marker a dot (its ring and
// centre) and an arrow.
TEST_F(GamePlayLookTest, TheDirtPatchMarkersAreFoundByTheirNames) {
    engine::SceneObject* holder = find("Dirt Patch Markers");
    ASSERT_NE(holder, nullptr);
    const auto* finder = holder->getComponent<DirtPatchMarkers>();
    ASSERT_NE(finder, nullptr);
    ASSERT_EQ(finder->markers.size(), 8u);
    ASSERT_EQ(finder->dots.size(), finder->markers.size());
    ASSERT_EQ(finder->arrows.size(), finder->markers.size());
    for (std::size_t i = 0; i < finder->markers.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(finder->markers[i]);
        const engine::SceneObject& marker = finder->markers[i]->object();
        EXPECT_EQ(marker.name(), "Dirt Patch Marker");
        EXPECT_TRUE(marker.transform().isChildOf(holder->transform()));
        ASSERT_TRUE(finder->dots[i] && finder->arrows[i]);
        EXPECT_EQ(finder->dots[i]->name(), "Dirt Patch Dot");
        EXPECT_EQ(finder->arrows[i]->name(), "Dirt Patch Arrow");
        std::vector<std::string> parts;
        const engine::Transform& dot = finder->dots[i]->transform();
        for (std::size_t c = 0; c < dot.childCount(); ++c)
            parts.push_back(dot.child(c)->object().name());
        EXPECT_EQ(parts, (std::vector<std::string>{"Dirt Patch Ring", "Dirt Patch Centre"}));
    }
    for (std::size_t i = 0; i < scene_->objectCount(); ++i)
        EXPECT_EQ(scene_->objectAt(i)->name().find("Speck"), std::string::npos)
            << scene_->objectAt(i)->name();
}

TEST_F(GamePlayLookTest, EveryDirtMaskStartsDirtyAllOverSoTheWholeSurfaceCounts) {
    for (Paint3D_Activation* a : all<Paint3D_Activation>()) {
        SCOPED_TRACE(a->object().name());
        const auto* renderer = a->object().getComponent<engine::MeshRenderer>();
        const auto dirt = renderer->sharedMaterials.at(0)->getTexture(a->p3DTexture->slotProperty);
        ASSERT_NE(dirt, nullptr);
        int lowest = 255;
        for (int y = 0; y < dirt->height(); ++y)
            for (int x = 0; x < dirt->width(); ++x)
                lowest = std::min<int>(lowest, dirt->texel(x, y)[3]);
        // A texel at or below the counter's threshold would count as washed before any water.
        EXPECT_GT(lowest, a->p3DCounter->Threshold * 255.0f + 10.0f);
    }
}

struct Screen {
    int width, height;
};
std::ostream& operator<<(std::ostream& os, const Screen& s) {
    return os << s.width << "x" << s.height;
}

class GamePlayOverlayTest : public GamePlayLookTest,
                            public ::testing::WithParamInterface<Screen> {};

TEST_P(GamePlayOverlayTest, EveryPartOfTheOverlayAndThePanelsIsWhollyOnScreen) {
    rt().app().setScreenSize(GetParam().width, GetParam().height);
    const char* names[] = {"Progress Display",     "Object Panel",        "Pause Button",
                           "Nozzle Buttons",       "Skip Intro Button",   "Pause Panel",
                           "Level Complete Panel", "Rotate Nozzle Button"};
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        engine::SceneObject* o = find(name);
        ASSERT_NE(o, nullptr);
        const auto* rect = o->getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Rect r = rect->screenRect();
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.x + r.width, w + 0.01f);
        EXPECT_LE(r.y + r.height, h + 0.01f);
    }
    // The skip button (bottom centre) and the nozzle buttons (bottom right) never overlap.
    const engine::Rect skip =
        find("Skip Intro Button")->getComponent<engine::RectTransform>()->screenRect();
    const engine::Rect nozzles =
        find("Nozzle Buttons")->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_LT(skip.x + skip.width, nozzles.x);
    EXPECT_LT(skip.x + skip.width * 0.5f, w * 0.5f + 1.0f);
    EXPECT_GT(skip.x + skip.width * 0.5f, w * 0.5f - 1.0f);
    rt().app().setScreenSize(1280, 720);
}

INSTANTIATE_TEST_SUITE_P(Screens, GamePlayOverlayTest,
                         ::testing::Values(Screen{1280, 720}, Screen{1920, 1080},
                                           Screen{2400, 1080}, Screen{1024, 768}),
                         engine::test::NameFromPrint{});

TEST_F(GamePlayLookTest, ButtonLabelsAreLightOnDarkRoundedPlates) {
    int buttons = 0;
    for (engine::Button* b : all<engine::Button>()) {
        SCOPED_TRACE(b->object().name());
        const auto* plate = b->object().getComponent<engine::Image>();
        ASSERT_NE(plate, nullptr);
        ASSERT_NE(plate->sprite, nullptr) << "a rounded sprite";
        EXPECT_EQ(plate->sprite->texel(0, 0)[3], 0) << "corners are see-through";
        const engine::Text* label = nullptr;
        for (std::size_t i = 0; i < b->transform().childCount(); ++i)
            if (auto* t = b->transform().child(i)->object().getComponent<engine::Text>())
                label = t;
        ASSERT_NE(label, nullptr);
        EXPECT_GE(luminance(label->color) - luminance(plate->color), 0.5);
        ++buttons;
    }
    EXPECT_GE(buttons, 8);
}

TEST_F(GamePlayLookTest, TheWasherShowsInTheLowerRightOfThePlayersView) {
    engine::Camera* camera = nullptr;
    for (engine::Camera* c : all<engine::Camera>())
        if (c->object().name() == "Player Camera")
            camera = c;
    ASSERT_NE(camera, nullptr);
    camera->setAspect(16.0f / 9.0f);
    engine::SceneObject* body = find("Washer Body");
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->transform().isChildOf(camera->transform()));
    // Vertices of the washer's meshes that land inside the view.
    int seen = 0, onTheRight = 0, below = 0;
    std::vector<const engine::Transform*> pending{&body->transform()};
    while (!pending.empty()) {
        const engine::Transform* t = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < t->childCount(); ++i)
            pending.push_back(t->child(i));
        const auto* filter = t->object().getComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh || !t->object().activeInHierarchy())
            continue;
        const engine::Mat4 toWorld = t->localToWorldMatrix();
        for (const engine::Vec3& p : filter->mesh->positions) {
            const engine::Vec3 v =
                camera->worldToViewportPoint(engine::Vec3(toWorld * engine::Vec4(p, 1.0f)));
            if (v.z <= camera->nearClipPlane || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1)
                continue;
            ++seen;
            onTheRight += v.x > 0.5f ? 1 : 0;
            below += v.y < 0.5f ? 1 : 0;
        }
    }
    EXPECT_GT(seen, 20);
    EXPECT_EQ(onTheRight, seen);
    EXPECT_EQ(below, seen);
}

}  // namespace
}  // namespace content::test
