/*
 * Writes a scene as JSON into a temporary content folder, loads it through a headless runtime and
 * checks what reaches the UI components: field values, UTF-8 text, button listeners and the error
 * for a bad value. Each test calls load() first, because object() and rt() use the runtime it
 * creates. Listeners from the scene and from code append to one shared list, calls(), so its order
 * is the order in which they ran.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEvents.h"
#include "tests/engine/core/TestRuntime.h"

namespace engine::test {
namespace {

// Static, so that components created by the scene loader and lambdas in the tests reach the same
// list. It outlives each test, so the fixture has to clear it.
std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

// A scene-side receiver of button listeners.
class ClickJournal : public Component {
    KORVANE_COMPONENT(ClickJournal)
    static void describe(ComponentTypeBuilder<ClickJournal>& t) {
        // These are the names that "call" entries in the scene use; Note receives the entry's
        // "arg" as its string.
        t.operation("Count", &ClickJournal::count).operation("Note", &ClickJournal::note);
    }
    void count() { calls().push_back("scene:Count"); }
    void note(std::string text) { calls().push_back("scene:" + text); }
};

// The button's listeners refer to a component id ("journal") and an object id ("panel") that
// appear further down, so references can only be resolved once the whole scene is known. TotalBar
// and TotalText have no RectTransform of their own here, and fillAmount is above its range.
constexpr const char* kScene = R"({
  "objects": [
    {"id": "hud", "name": "Hud", "components": [
       {"class": "Canvas", "sortingOrder": 3, "renderMode": "ScreenSpaceOverlay"},
       {"class": "CanvasScaler", "referenceResolution": [640, 360], "matchWidthOrHeight": 1}
     ],
     "children": [
       {"id": "pause", "name": "PauseBtn", "components": [
          {"class": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
           "anchoredPosition": [-25, -25], "sizeDelta": [50, 50]},
          {"class": "Image", "color": [1, 0, 0, 0.5], "raycastTarget": true},
          {"class": "Button", "interactable": true,
           "colors": {"pressedColor": [0.5, 0.5, 0.5]},
           "onClick": [{"target": "journal", "call": "Count"},
                       {"target": "journal", "call": "Note", "arg": "paused"},
                       {"target": "panel", "call": "SetActive", "arg": true}]}
        ]},
       {"id": "bar", "name": "TotalBar", "components": [
          {"class": "Image", "type": "Filled", "fillMethod": "Horizontal", "fillOrigin": 1,
           "fillAmount": 1.5, "raycastTarget": false}
        ]},
       {"id": "total", "name": "TotalText", "components": [
          {"class": "Text", "text": "57%\n已清洗", "fontSize": 28, "alignment": "MiddleCenter",
           "bold": true, "color": [1, 1, 1]}
        ]},
       {"id": "panel", "name": "PausePanel", "active": false}
     ]},
    {"id": "receiver", "name": "Receiver", "components": [{"class": "ClickJournal", "id": "journal"}]}
  ]
})";

class UiSceneFile : public ::testing::Test {
  protected:
    UiSceneFile() {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter does so
        // for fixtures within one process.
        content_ =
            std::filesystem::temp_directory_path() /
            ("korvane-uiscene-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(content_ / "scenes");
        // The scene names its components by class, so the types must be registered before load().
        // The registry is global and this runs for each test, so registering again has to be
        // harmless.
        registerUiComponents(ComponentRegistry::global());
        ComponentRegistry::global().add<ClickJournal>();
        calls().clear();
    }
    ~UiSceneFile() override {
        // The runtime goes first, while its content folder still exists; left to the member's own
        // destruction it would outlive the folder.
        runtime_.reset();
        // With an error code remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(content_, ignored);
    }

    // Loads the scene text; returns the scene error ("" on success).
    std::string load(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded. Binary mode writes the text's bytes unchanged.
        std::ofstream(content_ / "scenes/Hud.json", std::ios::binary) << text;
        RuntimeConfig config;
        config.contentFolder = content_;
        config.buildList = {SceneEntry{"Hud", "scenes/Hud.json", {}}};
        config.app.screenWidth = 1280;
        config.app.screenHeight = 720;
        runtime_ = std::make_unique<TestRuntime>(std::move(config));
        (*runtime_)->loadScene("Hud");
        // The outcome is read after a frame has run: success means that the active scene is "Hud";
        // otherwise the runtime's last scene error is returned.
        runtime_->frames(1);
        return (*runtime_)->activeScene().name() == "Hud" ? "" : (*runtime_)->lastSceneError();
    }

    // Throws on a missing path, so callers can chain on the result; gtest reports the exception as
    // a failure of that test. ASSERT macros cannot be used in a function that returns a value.
    SceneObject& object(const std::string& path) {
        SceneObject* o = (*runtime_)->activeScene().find(path);
        if (!o)
            throw std::runtime_error("no object " + path);
        return *o;
    }

    // Valid only after load(), which creates the runtime.
    TestRuntime& rt() { return *runtime_; }

  private:
    std::filesystem::path content_;
    std::unique_ptr<TestRuntime> runtime_;
};

TEST_F(UiSceneFile, AuthoredFieldsReachTheComponents) {
    ASSERT_EQ(load(kScene), "");

    const auto* canvas = object("Hud").getComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);  // 720 / 360, matched by height

    const auto* pause = object("Hud/PauseBtn").getComponent<RectTransform>();
    // Image brings a RectTransform where none is authored, as the bar below shows; here the
    // authored one must not be doubled.
    EXPECT_EQ(object("Hud/PauseBtn").getComponents<RectTransform>().size(), 1u);
    const Rect r = pause->screenRect();
    // The margin of 25 and the size of 50 are both doubled by the factor: (25 + 50) * 2 = 150.
    EXPECT_FLOAT_EQ(r.x, 1280 - 150);
    EXPECT_FLOAT_EQ(r.y, 720 - 150);
    EXPECT_FLOAT_EQ(r.width, 100);

    const auto* button = object("Hud/PauseBtn").getComponent<Button>();
    ASSERT_TRUE(button->colors.has_value());
    // Authored with three numbers; the alpha is filled in as 1.
    EXPECT_EQ(button->colors->pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(button->colors->normalColor, Color::white());  // not authored: default
    EXPECT_EQ(button->onClick.bindings().size(), 3u);

    const auto* bar = object("Hud/TotalBar").getComponent<Image>();
    EXPECT_EQ(bar->imageType, ImageType::Filled);
    EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(bar->fillOrigin, 1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);  // authored out of range
    EXPECT_FALSE(bar->raycastTarget);
    ASSERT_NE(object("Hud/TotalBar").getComponent<RectTransform>(), nullptr);

    const auto* text = object("Hud/TotalText").getComponent<Text>();
    EXPECT_EQ(text->fontSize, 28);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->color, Color::white());
}

TEST_F(UiSceneFile, TextKeepsUtf8ThroughLoadingAndTheDump) {
    ASSERT_EQ(load(kScene), "");
    auto* text = object("Hud/TotalText").getComponent<Text>();
    // The three Chinese characters, spelled out as their three UTF-8 bytes each.
    EXPECT_EQ(text->text, "57%\n\xe5\xb7\xb2\xe6\xb8\x85\xe6\xb4\x97");
    EXPECT_EQ(text->codePoints(),
              (std::u32string{U'5', U'7', U'%', U'\n', 0x5DF2, 0x6E05, 0x6D17}));

    // Encoding goes the other way: the text comes back unchanged and the enum as its name.
    const Json dump = text->type().encodeFields(*text);
    EXPECT_EQ(dump["text"].get<std::string>(), text->text);
    EXPECT_EQ(dump["alignment"], "MiddleCenter");

    // Set from code and read back byte for byte.
    text->text = "90%\n已清洗";
    // Four ASCII characters and three Chinese ones: 13 bytes, but 7 code points. The count must
    // follow the newly assigned text.
    EXPECT_EQ(text->codePoints().size(), 7u);
    EXPECT_EQ(text->codePoints()[4], U'\u5DF2');
}

TEST_F(UiSceneFile, SceneBoundListenersRunFirstAndSurviveRemoveAllListeners) {
    ASSERT_EQ(load(kScene), "");
    SceneObject& pauseBtn = object("Hud/PauseBtn");
    auto* button = pauseBtn.getComponent<Button>();
    button->onClick.addListener([] { calls().push_back("code:first"); });
    button->onClick.addListener([] { calls().push_back("code:second"); });

    ASSERT_TRUE(UiEvents::of(rt().rt()).press(pauseBtn));
    EXPECT_EQ(calls(), (std::vector<std::string>{"scene:Count", "scene:paused", "code:first",
                                                 "code:second"}));
    // SetActive leaves no entry in calls(), so the third scene listener is checked by its effect.
    EXPECT_TRUE(object("Hud/PausePanel").activeSelf());

    // The last-level rule: drop what code attached, attach one action, keep the scene's.
    button->onClick.removeAllListeners();
    button->onClick.addListener([] { calls().push_back("code:replacement"); });
    calls().clear();
    // And the pointer path gives the same order: the button's centre in pixels.
    UiEvents& events = UiEvents::of(rt().rt());
    // The button covers 1130 to 1230 px across, so its centre is 100 px in from the right edge,
    // and likewise from the top. Down and up at the same point make the click.
    ASSERT_EQ(events.pointerDown({1280 - 100, 720 - 100}), button);
    ASSERT_TRUE(events.pointerUp({1280 - 100, 720 - 100}));
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"scene:Count", "scene:paused", "code:replacement"}));
}

TEST_F(UiSceneFile, BadUiFieldsNameTheFieldAndKeepTheOldScene) {
    std::string bad = kScene;
    // 8 is the length of "Filled" with its quotes. The result is still valid JSON, so only the
    // field's value can be rejected.
    bad.replace(bad.find("\"Filled\""), 8, "\"Sliced\"");
    LogCapture log;
    const std::string error = load(bad);
    // The log has to name the object, and the returned error the field and the rejected value. An
    // error comes back only if "Hud" did not become the active scene.
    EXPECT_TRUE(log.contains(LogLevel::Error, "TotalBar"));
    EXPECT_NE(error.find("type"), std::string::npos) << error;
    EXPECT_NE(error.find("Sliced"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::test
