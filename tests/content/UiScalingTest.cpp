// The game's screens at four window sizes, landscape and portrait: the canvases scale with
// the window's shorter side, so every text is at least 14 pixels high where that side is 720
// pixels, the pause button stays a thumb's size, and the buttons and panels stay on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"

namespace content_test {
namespace {

// The content folder comes from a macro that the build defines, so the tests do not depend on the
// working directory.
const std::filesystem::path kContent = KORVANE_TEST_CONTENT;

// The scenes of the build list as their files build them, before any frame has run.
class UiScalingTest : public ::testing::TestWithParam<std::pair<int, int>> {
  protected:
    // The scene is built on a reference to its runtime, so it is declared second and destroyed
    // first.
    struct Built {
        std::unique_ptr<engine::test::TestRuntime> runtime;
        std::unique_ptr<engine::Scene> scene;
    };

    // Runs once for the whole suite, so all tests and window sizes share these scenes. A test must
    // therefore leave them as it found them, apart from the screen size, which SetUp() sets again.
    static void SetUpTestSuite() {
        app::registerComponents();
        for (const char* name : {"Splash", "MainMenu", "LevelSelection", "GamePlay"}) {
            engine::RuntimeConfig config;
            config.contentFolder = kContent;
            config.buildList = engine::BuildListFile::read(kContent);
            Built b;
            b.runtime = std::make_unique<engine::test::TestRuntime>(std::move(config));
            engine::Runtime& rt = b.runtime->rt();
            const int index = rt.buildIndexOf(name);
            // A negative index means that the name is not in the build list. It is stopped here
            // because the cast below would turn it into a huge position.
            ASSERT_GE(index, 0) << name;
            const auto& entry = rt.buildList()[static_cast<std::size_t>(index)];
            b.scene = std::make_unique<engine::Scene>(rt, name, index);
            const auto file = kContent / entry.file;
            engine::SceneLoader(kContent, rt.layers())
                .build(engine::SceneLoader::readDocument(file), file, *b.scene);
            scenes().push_back(std::move(b));
        }
    }
    // Destroys the scenes and runtimes when the suite ends instead of leaving them to the
    // destruction of static objects at program exit.
    static void TearDownTestSuite() { scenes().clear(); }
    static std::vector<Built>& scenes() {
        static std::vector<Built> built;
        return built;
    }

    // Sets the size on every scene's runtime before each test, since the shared runtimes still
    // hold the size of the test before. No frame runs afterwards, so the tests rely on the scale
    // factors and rectangles following the new size when they are asked for.
    void SetUp() override {
        for (Built& b : scenes())
            b.runtime->rt().app().setScreenSize(GetParam().first, GetParam().second);
    }

    // Goes through every object of the scene without looking at whether it is active, so panels
    // that are closed at the start are measured too. An object with several components of the type
    // adds all of them.
    template <class T>
    static std::vector<T*> all(const engine::Scene& scene) {
        std::vector<T*> found;
        for (std::size_t i = 0; i < scene.objectCount(); ++i)
            for (T* c : scene.objectAt(i)->getComponents<T>())
                found.push_back(c);
        return found;
    }
    // Returns the first object with the name, so a later one with the same name is not seen. The
    // result is null if there is none, which the tests check before using it.
    static engine::SceneObject* find(const engine::Scene& scene, const std::string& name) {
        for (std::size_t i = 0; i < scene.objectCount(); ++i)
            if (scene.objectAt(i)->name() == name)
                return scene.objectAt(i);
        return nullptr;
    }
    // Returns a reference, so an unknown name has no empty answer and throws instead. GoogleTest
    // reports the exception as a failure of the running test.
    static const engine::Scene& scene(const std::string& name) {
        for (const Built& b : scenes())
            if (b.scene->name() == name)
                return *b.scene;
        throw std::runtime_error("no scene " + name);
    }
    // An object outside any canvas is taken as unscaled, so its font size counts directly as
    // pixels.
    static float scaleOf(const engine::SceneObject& o) {
        const engine::Canvas* canvas = engine::Canvas::rootOf(o);
        return canvas ? canvas->scaleFactor() : 1.0f;
    }
    // The rectangle may pass an edge by a hundredth of a pixel, which absorbs float rounding in
    // the scaling. A missing rectangle ends only this helper, so the caller goes on with its next
    // object.
    void expectOnScreen(const engine::SceneObject& o) const {
        const auto* rect = o.getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << o.name();
        const engine::Rect r = rect->screenRect();
        const float w = static_cast<float>(GetParam().first);
        const float h = static_cast<float>(GetParam().second);
        EXPECT_GE(r.x, -0.01f) << o.name();
        EXPECT_GE(r.y, -0.01f) << o.name();
        EXPECT_LE(r.x + r.width, w + 0.01f) << o.name();
        EXPECT_LE(r.y + r.height, h + 0.01f) << o.name();
    }
    // The object and everything under it that has a rect.
    void expectWhollyOnScreen(const engine::SceneObject& o) const {
        if (o.getComponent<engine::RectTransform>())
            expectOnScreen(o);
        // Children are visited even when the object itself has no rectangle, so a plain grouping
        // object does not hide what is under it.
        for (std::size_t i = 0; i < o.transform().childCount(); ++i)
            expectWhollyOnScreen(o.transform().child(i)->object());
    }
};

TEST_P(UiScalingTest, TextIsAtLeastFourteenPixelsHighWhereTheShorterSideIs720) {
    // Of the four sizes, 1280x720 and 720x1280 have a shorter side of 720 and get the height
    // check. At 800x600 and 480x800 the texts are only counted.
    const int shorter = std::min(GetParam().first, GetParam().second);
    int texts = 0;
    for (const Built& b : scenes()) {
        for (const engine::Text* t : all<engine::Text>(*b.scene)) {
            // The height on screen is the font size times the canvas scale: a size of 28 at a
            // scale of 0.5 gives 14 pixels and just passes.
            const float pixels = static_cast<float>(t->fontSize) * scaleOf(t->object());
            if (shorter == 720) {
                EXPECT_GE(pixels, 14.0f) << b.scene->name() << ": " << t->object().name();
            }
            ++texts;
        }
    }
    // Guards against an empty pass: if the search found no texts, the loop would check nothing and
    // still succeed.
    EXPECT_GE(texts, 100);
}

TEST_P(UiScalingTest, ThePauseButtonStaysAThumbsSizeInTheTopRightCorner) {
    const engine::SceneObject* pause = find(scene("GamePlay"), "Pause Button");
    ASSERT_NE(pause, nullptr);
    const engine::Rect r = pause->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GE(r.width, 48.0f);
    EXPECT_GE(r.height, 48.0f);
    expectOnScreen(*pause);
    // The left edge has to lie beyond the middle of the width and the lower edge beyond the middle
    // of the height, as y grows upwards. At 1280x720 that means x above 640 and y above 360.
    EXPECT_GT(r.x, static_cast<float>(GetParam().first) * 0.5f);
    EXPECT_GT(r.y, static_cast<float>(GetParam().second) * 0.5f);
}

TEST_P(UiScalingTest, ThePanelsAndTheSettingsAreWhollyOnScreen) {
    for (const char* name : {"Pause Panel", "Level Complete Panel", "Progress Display"}) {
        SCOPED_TRACE(name);
        const engine::SceneObject* o = find(scene("GamePlay"), name);
        ASSERT_NE(o, nullptr);
        // Takes in the whole subtree, because a child can stick out of a panel that is itself on
        // screen.
        expectWhollyOnScreen(*o);
    }
    // Both pages of the settings.
    for (const char* page : {"Settings Box", "Comfort Box"}) {
        SCOPED_TRACE(page);
        const engine::SceneObject* settings = find(scene("MainMenu"), page);
        ASSERT_NE(settings, nullptr);
        expectWhollyOnScreen(*settings);
    }
}

TEST_P(UiScalingTest, EveryButtonOfEveryScreenIsOnScreen) {
    int buttons = 0;
    for (const Built& b : scenes()) {
        SCOPED_TRACE(b.scene->name());
        for (const engine::Button* button : all<engine::Button>(*b.scene)) {
            expectOnScreen(button->object());
            ++buttons;
        }
    }
    // A lower bound on the number found, so that a scene built without its buttons cannot pass
    // unnoticed.
    EXPECT_GE(buttons, 40);
}

TEST_P(UiScalingTest, ThePanelsTextsSitInsideTheirPanels) {
    for (const char* name : {"Pause Panel", "Level Complete Panel"}) {
        const engine::SceneObject* panel = find(scene("GamePlay"), name);
        ASSERT_NE(panel, nullptr);
        const engine::Rect outer = panel->getComponent<engine::RectTransform>()->screenRect();
        // Looks at direct children only and compares them with the panel's own rectangle, not the
        // window's. Each of them needs a RectTransform, since it is used without a check.
        for (std::size_t i = 0; i < panel->transform().childCount(); ++i) {
            const engine::SceneObject& child = panel->transform().child(i)->object();
            const engine::Rect r = child.getComponent<engine::RectTransform>()->screenRect();
            EXPECT_GE(r.x, outer.x - 0.01f) << child.name();
            EXPECT_GE(r.y, outer.y - 0.01f) << child.name();
            EXPECT_LE(r.x + r.width, outer.x + outer.width + 0.01f) << child.name();
            EXPECT_LE(r.y + r.height, outer.y + outer.height + 0.01f) << child.name();
        }
    }
}

// Two landscape and two portrait windows, so both the width and the height get to be the shorter
// side.
INSTANTIATE_TEST_SUITE_P(Windows, UiScalingTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{800, 600},
                                           std::pair{720, 1280}, std::pair{480, 800}),
                         [](const auto& info) {
                             // Gives case names such as 1280x720. GoogleTest allows only letters,
                             // digits and underscores here, and the names must differ from one
                             // another.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace content_test
