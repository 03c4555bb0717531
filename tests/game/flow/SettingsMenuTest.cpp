// The main menu's settings panel, from the game's scene file: the music and sound switches,
// the look speed and the invert-look switch, what they store and what they change at once,
// and that a restart starts with them.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/character/FirstPersonController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "game/GameComponents.h"
#include "game/audio/AudioClipSources.h"
#include "game/audio/AudioManager.h"
#include "game/persistence/GameData.h"
#include "game/player/PlayerLookSettings.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace flow_test {

// The game classes under test.
using namespace game;
namespace {

// Both paths end in a slash so that a child's name can be appended directly.
constexpr const char* kBox = "Main Menu Canvas/Settings Panel/Settings Box/";
constexpr const char* kComfort = "Main Menu Canvas/Settings Panel/Comfort Box/";

// Runs the main menu from its scene file on a temporary data folder and works it by clicks at
// screen positions. The runtime sits in an optional so that a test can end one run and begin
// another on the same folder, which is how the restart tests prove that a setting was stored.
class SettingsMenuTest : public ::testing::Test {
  protected:
    SettingsMenuTest() {
        // The scene file's components must be registered before the menu is built from it. This
        // runs for each test on one global registry, so registering again has to be harmless.
        game::registerGameComponents(engine::ComponentRegistry::global());
        start();
    }
    // Ends the run while the folder and the log capture still exist.
    ~SettingsMenuTest() override { rt.reset(); }

    // A run of the game on the test's data folder: the main menu from its file, and a
    // gameplay stand-in holding a player as the game's player rig does.
    void start() {
        engine::RuntimeConfig c;
        c.contentFolder = KORVANE_TEST_CONTENT;
        // The menu entry names a file and has no builder; the gameplay entry has no file and is
        // built by the function. Clicks are tested on the real menu, and the player needs just the
        // parts that the look settings touch.
        c.buildList = {engine::SceneEntry{"MainMenu", "scenes/MainMenu.json", {}},
                       engine::SceneEntry{
                           "GamePlay", {}, [](engine::Scene& s) {
                               auto& player = s.createObject("Player");
                               auto* walker = player.addComponent<engine::FirstPersonController>();
                               // The authored base that the stored look speed multiplies: a stored
                               // 1.5 gives 3.0.
                               walker->lookSensitivity = 2.0f;
                               player.addComponent<PlayerLookSettings>();
                               // The camera is a child of the player, which gives the path
                               // "Player/Player Camera" that the angle tests look up.
                               auto& eye = s.createObject("Player Camera", &player.transform());
                               // Equal to the lowest angle the comfort page allows, and the angle
                               // that must stay when none is stored.
                               eye.addComponent<engine::Camera>()->fieldOfView = 60.0f;
                           }}};
        rt.emplace(folder.path(), std::move(c));
        // As after an earlier start: the policy accepted and the consent panel closed.
        runtime().prefs().setInt("PrivacyPolicy", 1);
        // Written on each start, after the runtime exists and before a scene opens, so that the
        // consent panel does not come up over the buttons to be clicked.
        runtime().prefs().setInt("privacy", 1);
    }
    // Quits the game as a player would and starts it again on the same data folder.
    void restart() {
        // The old run must be shut down and gone before the new one opens the same folder. What it
        // did not store is lost, and pointers or references into its scenes are no longer valid.
        runtime().shutdown();
        rt.reset();
        start();
    }

    engine::Runtime& runtime() { return rt->rt(); }

    // The load is a request that the following frame carries out, so the scene's name is checked
    // after that frame. A failed ASSERT here leaves this helper, not the test that called it.
    void open(const std::string& scene) {
        ASSERT_TRUE(runtime().loadScene(scene)) << runtime().lastSceneError();
        rt->frames(1);
        ASSERT_EQ(runtime().activeScene().name(), scene) << runtime().lastSceneError();
    }
    // The menu, settled, with its settings panel open.
    void openSettings() {
        open("MainMenu");
        rt->frames(30);
        clickOn("Main Menu Canvas/Settings Button");
        rt->frames(1);
        ASSERT_TRUE(object("Main Menu Canvas/Settings Panel").activeInHierarchy());
    }

    // Throws instead of returning null, so a wrong path ends the test with that path in the
    // message.
    engine::SceneObject& object(const std::string& path) {
        engine::SceneObject* found = runtime().activeScene().find(path);
        if (!found)
            throw std::runtime_error("no object '" + path + "'");
        return *found;
    }
    // Clicks at the centre of the object, as a mouse or a finger would.
    void clickOn(const std::string& path) {
        auto* rect = object(path).getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        // Asks the UI which button lies at that point instead of clicking the wanted one directly,
        // so a button hidden under another one fails the test.
        engine::Button* hit = engine::UiEvents::of(runtime()).buttonAt(rect->screenRect().center());
        ASSERT_EQ(hit, object(path).getComponent<engine::Button>()) << path << " is covered";
        // The result of click() is checked too, so a button that refuses the click is not taken
        // for a working one.
        ASSERT_TRUE(hit->click()) << path;
    }
    void clickSetting(const std::string& name) { clickOn(std::string(kBox) + name); }
    void clickComfort(const std::string& name) { clickOn(std::string(kComfort) + name); }
    // The settings panel open on its comfort page.
    void openComfort() {
        openSettings();
        clickSetting("Comfort Button");
        rt->frames(1);
        // Cuts the trailing slash off kComfort to get the path of the box itself.
        ASSERT_TRUE(object(std::string(kComfort).substr(0, std::string(kComfort).size() - 1))
                        .activeInHierarchy());
    }
    std::string shownComfort(const std::string& name) { return shownAt(kComfort, name); }
    std::string shown(const std::string& name) { return shownAt(kBox, name); }
    // Reads the object's own Text if it has one, otherwise the Text of its first child. That lets
    // one call read both a plain value and a button with a label inside; without a Text of its
    // own, the object must have a first child that carries one.
    std::string shownAt(const char* box, const std::string& name) {
        const engine::SceneObject& o = object(std::string(box) + name);
        if (const auto* text = o.getComponent<engine::Text>())
            return text->text;
        return o.transform().child(0)->object().getComponent<engine::Text>()->text;
    }
    // The stored text itself, so the tests see what was saved and not what GameData holds in
    // memory.
    std::string storedRecord() { return runtime().prefs().getString("GameData_PrefsKey"); }
    // Looked up through Instance on each call, because a restart replaces the manager and its
    // sources.
    engine::AudioSource& music() { return *AudioManager::Instance->MusicSource; }
    engine::AudioSource& sfx() { return *AudioManager::Instance->SFXSource; }

    // Members are destroyed in reverse order, so the log capture and the folder outlive the
    // runtime declared after them.
    engine::LogCapture quiet;
    engine::test::TempFolder folder{"settings"};
    std::optional<engine::test::TestRuntime> rt;
};

TEST_F(SettingsMenuTest, ThePanelShowsTheStoredValues) {
    // The test has stored no settings, so the texts below are the defaults.
    openSettings();
    EXPECT_EQ(shown("Music Switch"), "On");
    EXPECT_EQ(shown("Sound Switch"), "On");
    EXPECT_EQ(shown("Look Speed Value"), "1.00x");
    EXPECT_EQ(shown("Invert Look Switch"), "Off");
}

TEST_F(SettingsMenuTest, TheMusicSwitchStopsAndRestartsTheMenuMusicAtOnceAndSaves) {
    openSettings();
    // The music has to be playing first, or the check that the switch stops it would prove
    // nothing.
    ASSERT_TRUE(music().isPlaying());
    ASSERT_EQ(music().clip(), AudioClipSources::Instance->MMMusic);

    clickSetting("Music Switch");
    EXPECT_FALSE(GameData::Instance().MusicOn);
    // Compares the whole record, so a change to another field, a field's name or the order of the
    // fields fails here as well.
    EXPECT_EQ(storedRecord(),
              R"({"MusicOn":false,"SoundOn":true,"SelectedLevel":0,"UnlockedLevels":0,)"
              R"("MAX_LEVELS":10})");
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(shown("Music Switch"), "Off");

    rt->frames(30);
    clickSetting("Music Switch");
    EXPECT_TRUE(GameData::Instance().MusicOn);
    // The full layout was compared above; this looks at the one value that changed back.
    EXPECT_NE(storedRecord().find(R"("MusicOn":true)"), std::string::npos);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip(), AudioClipSources::Instance->MMMusic);
    EXPECT_EQ(shown("Music Switch"), "On");
}

TEST_F(SettingsMenuTest, TheSoundSwitchSilencesTheClicksAtOnceAndSaves) {
    openSettings();
    clickSetting("Sound Switch");
    EXPECT_FALSE(GameData::Instance().SoundOn);
    EXPECT_NE(storedRecord().find(R"("SoundOn":false)"), std::string::npos);
    EXPECT_EQ(shown("Sound Switch"), "Off");
    rt->frames(1);
    // Counted after the switch's own click, so that click cannot disturb the comparison.
    const std::size_t before = sfx().oneShotCount();
    clickSetting("Look Speed Up Button");  // a click, not heard
    EXPECT_EQ(sfx().oneShotCount(), before);

    clickSetting("Sound Switch");
    EXPECT_TRUE(GameData::Instance().SoundOn);
    EXPECT_EQ(shown("Sound Switch"), "On");
    // The setting changes before the click sound is played. In the other order this click would
    // still be silent and the count would stay at before.
    EXPECT_EQ(sfx().oneShotCount(), before + 1);  // its own click is heard
}

TEST_F(SettingsMenuTest, TheLookSpeedStepsWithinItsRangeInItsOwnKey) {
    openSettings();
    clickSetting("Look Speed Up Button");
    // One step is 0.25. The fallback of -1 lies outside the range, so a missing key cannot pass as
    // a stored value.
    EXPECT_EQ(runtime().prefs().getFloat("LookSensitivity", -1.0f), 1.25f);
    EXPECT_EQ(shown("Look Speed Value"), "1.25x");
    // Four clicks go from 1.25 down to 0.25; the other sixteen must leave it there.
    for (int i = 0; i < 20; ++i)
        clickSetting("Look Speed Down Button");
    EXPECT_EQ(runtime().prefs().getFloat("LookSensitivity", -1.0f), 0.25f);
    EXPECT_EQ(shown("Look Speed Value"), "0.25x");
    // Eleven clicks go from 0.25 up to 3.00, and the last nine must change nothing.
    for (int i = 0; i < 20; ++i)
        clickSetting("Look Speed Up Button");
    EXPECT_EQ(shown("Look Speed Value"), "3.00x");
    clickSetting("Invert Look Switch");
    EXPECT_EQ(runtime().prefs().getInt("InvertLook", -1), 1);
    EXPECT_EQ(shown("Invert Look Switch"), "On");
    // The record is not where these live.
    EXPECT_EQ(storedRecord().find("Look"), std::string::npos);
}

TEST_F(SettingsMenuTest, TheDirtCueSwitchesEachStoreTheirOwnKeyAndShowIt) {
    openSettings();
    // Neither key is stored yet, so a missing value counts as on.
    EXPECT_EQ(shown("Dirt Tick Switch"), "On");
    EXPECT_EQ(shown("Dirt Rumble Switch"), "On");
    clickSetting("Dirt Tick Switch");
    EXPECT_EQ(runtime().prefs().getInt("DirtTickOn", -1), 0);
    // Still the fallback: working one switch must not write the other's key.
    EXPECT_EQ(runtime().prefs().getInt("DirtRumbleOn", -1), -1);
    EXPECT_EQ(shown("Dirt Tick Switch"), "Off");
    EXPECT_EQ(shown("Dirt Rumble Switch"), "On");
    clickSetting("Dirt Rumble Switch");
    EXPECT_EQ(runtime().prefs().getInt("DirtRumbleOn", -1), 0);
    EXPECT_EQ(shown("Dirt Rumble Switch"), "Off");
    clickSetting("Dirt Tick Switch");
    // Switching back on stores 1 and does not remove the key.
    EXPECT_EQ(runtime().prefs().getInt("DirtTickOn", -1), 1);
    EXPECT_EQ(shown("Dirt Tick Switch"), "On");
    EXPECT_EQ(storedRecord().find("Speck"), std::string::npos);
}

TEST_F(SettingsMenuTest, EverySettingSurvivesARestartAndThePlayerLooksWithThem) {
    openSettings();
    clickSetting("Music Switch");
    clickSetting("Sound Switch");
    // Two steps of 0.25 take the speed from 1.00 to 1.50, the value expected after the restart.
    clickSetting("Look Speed Up Button");
    clickSetting("Look Speed Up Button");
    clickSetting("Invert Look Switch");
    rt->frames(2);

    restart();
    // Read before a scene of the new run is open, so the values do not depend on the menu having
    // been built.
    EXPECT_FALSE(GameData::Instance().MusicOn);
    EXPECT_FALSE(GameData::Instance().SoundOn);
    openSettings();
    // Opening the menu normally starts its music; with the stored switch off it must stay silent.
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(shown("Music Switch"), "Off");
    EXPECT_EQ(shown("Sound Switch"), "Off");
    EXPECT_EQ(shown("Look Speed Value"), "1.50x");
    EXPECT_EQ(shown("Invert Look Switch"), "On");

    open("GamePlay");
    const auto* walker =
        runtime().activeScene().find("Player")->getComponent<engine::FirstPersonController>();
    // The authored 2.0 times the stored 1.50.
    EXPECT_FLOAT_EQ(walker->lookSensitivity, 3.0f);
    EXPECT_TRUE(walker->invertLook);

    // A change while the player is live reaches it at once.
    runtime().prefs().setFloat("LookSensitivity", 0.5f);
    runtime().prefs().setInt("InvertLook", 0);
    // The two lines above change just the stored values; Apply() carries them to the live
    // controller.
    PlayerLookSettings::Instance->Apply();
    // The authored 2.0 times 0.5. Multiplying the current 3.0 instead would give 1.5, so the base
    // must be kept apart from the result.
    EXPECT_FLOAT_EQ(walker->lookSensitivity, 1.0f);
    EXPECT_FALSE(walker->invertLook);
}

// The comfort page's switches: name on the page, preference key.
struct ComfortSwitch {
    const char* name;
    const char* key;
};
// Both comfort tests go through this table, which holds the switches that read "Off" and "On".
// Spray mode is tested apart because it reads "Hold" and "Toggle".
constexpr ComfortSwitch kSwitches[] = {{"High Contrast Dirt Switch", "HighContrastDirt"},
                                       {"Reduced Motion Switch", "ReducedMotion"},
                                       {"Large Text Switch", "LargeText"},
                                       {"Captions Switch", "Captions"},
                                       {"Left Handed Touch Switch", "LeftHandedTouch"}};

TEST_F(SettingsMenuTest, TheComfortPageSwitchesEachSettingInItsOwnKey) {
    openComfort();
    EXPECT_EQ(shownComfort("Field Of View Value"), "60");
    EXPECT_EQ(shownComfort("Spray Mode Switch"), "Hold");
    for (const ComfortSwitch& s : kSwitches) {
        // Adds the switch's name to failures inside the loop, which would otherwise all point at
        // the same lines.
        SCOPED_TRACE(s.name);
        EXPECT_EQ(shownComfort(s.name), "Off");
        clickComfort(s.name);
        EXPECT_EQ(runtime().prefs().getInt(s.key, -1), 1);
        EXPECT_EQ(shownComfort(s.name), "On");
    }
    clickComfort("Spray Mode Switch");
    EXPECT_EQ(runtime().prefs().getInt("SprayToggle", -1), 1);
    EXPECT_EQ(shownComfort("Spray Mode Switch"), "Toggle");

    // The angle in steps of 5 between 60 and 100.
    clickComfort("Field Of View Up Button");
    EXPECT_EQ(runtime().prefs().getFloat("FieldOfView", -1.0f), 65.0f);
    EXPECT_EQ(shownComfort("Field Of View Value"), "65");
    // Seven clicks go from 65 to 100; the other thirteen must be held at the top.
    for (int i = 0; i < 20; ++i)
        clickComfort("Field Of View Up Button");
    EXPECT_EQ(shownComfort("Field Of View Value"), "100");
    // Eight clicks go from 100 to 60, and the last twelve must not go below it.
    for (int i = 0; i < 20; ++i)
        clickComfort("Field Of View Down Button");
    EXPECT_EQ(runtime().prefs().getFloat("FieldOfView", -1.0f), 60.0f);

    // Back to the first page; the record is not where these live.
    clickComfort("Comfort Back Button");
    rt->frames(1);
    EXPECT_TRUE(object("Main Menu Canvas/Settings Panel/Settings Box").activeInHierarchy());
    EXPECT_EQ(storedRecord().find("FieldOfView"), std::string::npos);
}

TEST_F(SettingsMenuTest, TheComfortSettingsSurviveARestartAndTheCameraTakesTheAngle) {
    openComfort();
    for (const ComfortSwitch& s : kSwitches)
        clickComfort(s.name);
    clickComfort("Spray Mode Switch");
    // Three steps of 5 from 60 give the 75 expected after the restart.
    for (int i = 0; i < 3; ++i)
        clickComfort("Field Of View Up Button");
    rt->frames(2);

    restart();
    openComfort();
    EXPECT_EQ(shownComfort("Field Of View Value"), "75");
    EXPECT_EQ(shownComfort("Spray Mode Switch"), "Toggle");
    for (const ComfortSwitch& s : kSwitches)
        EXPECT_EQ(shownComfort(s.name), "On") << s.name;

    open("GamePlay");
    rt->frames(1);
    const auto* camera =
        runtime().activeScene().find("Player/Player Camera")->getComponent<engine::Camera>();
    // The stored angle replaces the camera's authored 60; unlike the look speed, it is not a
    // factor.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75.0f);
    // A change while the player is live reaches its camera at once.
    runtime().prefs().setFloat("FieldOfView", 90.0f);
    PlayerLookSettings::Instance->Apply();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90.0f);
}

TEST_F(SettingsMenuTest, WithoutAStoredAngleTheCameraKeepsItsAuthoredOne) {
    open("GamePlay");
    rt->frames(1);
    const auto* camera =
        runtime().activeScene().find("Player/Player Camera")->getComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    // Opening the scene must not store the angle either, because a stored value would from then on
    // override the authored one.
    EXPECT_FALSE(runtime().prefs().hasKey("FieldOfView"));
}

}  // namespace
}  // namespace flow_test
