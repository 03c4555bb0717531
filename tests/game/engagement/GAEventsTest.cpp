/*
 * Checks which design events GAEvents sends as panels open and close and buttons are clicked,
 * reading them back from the analytics log file. An id is built from a screen, a panel and an
 * action, as in "UI: MainMenu: LevelPanel: Opens". A button takes its panel part from the GAEvents
 * above it, so what that panel worked out when it opened matters to later clicks. The service has
 * to be initialised before an event occurs for it to be sent, and startMenu lets a test choose
 * this.
 */
#include "game/engagement/GAEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/engagement/StartGameAnalytics.h"
#include "tests/game/engagement/AnalyticsFiles.h"
#include "tests/support/CaseName.h"

namespace game::test {
namespace {

// MainMenu: MainCanvas (GAEvents) > LevelPanel (GAEvents, inactive) > Play (Button, GAEvents),
// and a lone button Quit (Button, GAEvents) with no panel above it.
class GAEventsTest : public AnalyticsFiles {
  protected:
    // The order matters: the service is initialised before the scene is loaded, because the canvas
    // reports its opening as soon as it comes up. With false, that first event is lost.
    void startMenu(bool initialised) {
        engine::RuntimeConfig config;
        config.buildList = {
            engine::SceneEntry{"MainMenu", {}, [](engine::Scene& s) {
                                   auto& canvas = s.createObject("MainCanvas");
                                   canvas.addComponent<GAEvents>();
                                   auto& panel = s.createObject("LevelPanel", &canvas.transform());
                                   panel.addComponent<GAEvents>();
                                   // Closed while the scene is still being built, so the panel's
                                   // own opening happens later, under the control of the test.
                                   panel.setActive(false);
                                   auto& play = s.createObject("Play", &panel.transform());
                                   play.addComponent<engine::Button>();
                                   play.addComponent<GAEvents>();
                                   auto& quit = s.createObject("Quit");
                                   quit.addComponent<engine::Button>();
                                   quit.addComponent<GAEvents>();
                               }}};
        runtime.reset();  // one runtime at a time: the engine tracks the current one as a stack
        runtime = std::make_unique<engine::test::TestRuntime>(std::move(config));
        if (initialised)
            initialize();
        ASSERT_TRUE(runtime->rt().loadScene("MainMenu"));
        runtime->frames(1);
    }
    // This and the two helpers below dereference their results unchecked, so the path has to exist
    // and carry the component.
    engine::SceneObject& find(const char* path) { return *runtime->rt().activeScene().find(path); }
    engine::Button& button(const char* path) { return *find(path).getComponent<engine::Button>(); }
    GAEvents& events(const char* path) { return *find(path).getComponent<GAEvents>(); }
};

// Walks one panel through its life: the canvas opens with the scene, then the panel opens, its
// button is clicked and it closes. The canvas shows up as "Main Scene" and stays open, so there is
// no close event for it.
TEST_F(GAEventsTest, PanelsReportOpeningAndClosingButtonsTheirClicks) {
    startMenu(true);
    find("MainCanvas/LevelPanel").setActive(true);
    ASSERT_TRUE(button("MainCanvas/LevelPanel/Play").click());
    find("MainCanvas/LevelPanel").setActive(false);

    EXPECT_EQ(designIds(), (std::vector<std::string>{
                               "UI: MainMenu: Main Scene: Opens",
                               "UI: MainMenu: LevelPanel: Opens",
                               "UI: MainMenu: LevelPanel: Play_ButtonClick",
                               "UI: MainMenu: LevelPanel: close",
                           }));
    for (const engine::Json& line : design()) {
        // The file also holds the initialisation line, which is not a design event and is skipped.
        if (line.at("kind") == "design") {
            EXPECT_EQ(line.at("value"), 0.0) << line.dump();
        }
    }
    // A button keeps the id without its ending; the click adds "ButtonClick" to "Play_".
    EXPECT_EQ(events("MainCanvas/LevelPanel/Play").EventString, "UI: MainMenu: LevelPanel: Play_");
    EXPECT_EQ(events("MainCanvas/LevelPanel/Play").TempPanelname, "LevelPanel");
}

TEST_F(GAEventsTest, AButtonWithoutAPanelAboveReportsTheMainScene) {
    startMenu(true);
    ASSERT_TRUE(button("Quit").click());
    EXPECT_EQ(designIds().back(), "UI: MainMenu: Main Scene: Quit_ButtonClick");
}

// Guards against the click handler being added again at each activation: after three rounds off
// and on, one click must still give one event.
TEST_F(GAEventsTest, ReactivatedButtonsStillReportEachClickOnce) {
    startMenu(true);
    engine::SceneObject& quit = find("Quit");
    for (int i = 0; i < 3; ++i) {
        quit.setActive(false);
        quit.setActive(true);
    }
    ASSERT_TRUE(button("Quit").click());
    const std::vector<std::string> ids = designIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "UI: MainMenu: Main Scene: Quit_ButtonClick"), 1);
    // Buttons send nothing when they come and go.
    EXPECT_EQ(ids.size(), 2u);
}

// A panel that opens before the service starts neither sends its event nor works out its name. Its
// later button click therefore has an empty panel part, and the openings missed earlier are not
// sent afterwards.
TEST_F(GAEventsTest, NothingIsSentBeforeTheServiceStarts) {
    startMenu(false);
    find("MainCanvas/LevelPanel").setActive(true);  // before initialisation: no Opens
    EXPECT_EQ(events("MainCanvas/LevelPanel").EventString, "");
    initialize();
    // The button reads its panel's name as the scene left it: never computed.
    ASSERT_TRUE(button("MainCanvas/LevelPanel/Play").click());
    EXPECT_EQ(designIds(), std::vector<std::string>{"UI: MainMenu: : Play_ButtonClick"});
}

// One object name with or without a custom panel, and the panel part expected in the event.
struct PanelCase {
    const char* objectName;
    bool customPanel;
    const char* expectedPanel;
};
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << "'" << c.objectName << "'" << (c.customPanel ? " with a custom panel" : "")
        << " reports panel '" << c.expectedPanel << "'";
}

class GAEventsPanelNameTest : public AnalyticsFiles,
                              public ::testing::WithParamInterface<PanelCase> {};

TEST_P(GAEventsPanelNameTest, PanelPart) {
    const PanelCase c = GetParam();
    initialize();
    auto& object = runtime->scene().createObject(c.objectName);
    // Inactive while the component is added and set up; otherwise the opening could be reported
    // before the custom names are in place.
    object.setActive(false);
    auto* events = object.addComponent<GAEvents>();
    events->customPanel = c.customPanel;
    events->customPanelName = "Shop";
    // Replaces the scene's name in the id, so the first part is "Lobby" whatever the scene is
    // called.
    events->customSceen = true;
    events->CustomSceenName = "Lobby";
    object.setActive(true);
    EXPECT_EQ(designIds(),
              std::vector<std::string>{std::string("UI: Lobby: ") + c.expectedPanel + ": Opens"});
    EXPECT_EQ(events->TempPanelname, c.expectedPanel);
}

// A name containing "Canvas" anywhere becomes "Main Scene", so "HUDCanvasRoot" does too. The match
// is case-sensitive: "canvasHolder" is kept as it is. A custom panel name wins over this rule, as
// the last row shows.
INSTANTIATE_TEST_SUITE_P(Names, GAEventsPanelNameTest,
                         ::testing::Values(PanelCase{"MainCanvas", false, "Main Scene"},
                                           PanelCase{"canvasHolder", false, "canvasHolder"},
                                           PanelCase{"HUDCanvasRoot", false, "Main Scene"},
                                           PanelCase{"MainCanvas", true, "Shop"}),
                         [](const auto& info) {
                             // Two rows use "MainCanvas", so the suffix is needed to keep the test
                             // names apart.
                             return engine::test::caseName(
                                 std::string(info.param.objectName) +
                                 (info.param.customPanel ? " with custom panel" : ""));
                         });

// The button's own custom panel takes precedence over the panel above it: "LevelPanel" opens, but
// the click is reported under "Levels", with "Start" in place of the object's name.
TEST_F(GAEventsTest, CustomButtonNameAndCustomPanel) {
    startMenu(true);
    GAEvents& play = events("MainCanvas/LevelPanel/Play");
    play.customButton = true;
    play.customButtonName = "Start";
    play.customPanel = true;
    play.customPanelName = "Levels";
    find("MainCanvas/LevelPanel").setActive(true);
    ASSERT_TRUE(button("MainCanvas/LevelPanel/Play").click());
    EXPECT_EQ(designIds().back(), "UI: MainMenu: Levels: Start_ButtonClick");
}

TEST_F(GAEventsTest, StartGameAnalyticsStartsTheServiceAtTheFirstFrame) {
    startMenu(false);
    auto* starter = runtime->scene().createObject("Analytics").addComponent<StartGameAnalytics>();
    ASSERT_NE(starter, nullptr);
    EXPECT_FALSE(analytics().design().isInitialized());
    // Adding the component is not enough; the service starts when the next frame runs.
    runtime->frames(1);
    EXPECT_TRUE(analytics().design().isInitialized());
    ASSERT_FALSE(design().empty());
    EXPECT_EQ(design().front().at("kind"), "initialize");
}

}  // namespace
}  // namespace game::test
