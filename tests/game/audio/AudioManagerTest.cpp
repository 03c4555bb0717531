/*
 * Exercises AudioManager inside a running engine, from its creation by a scene to its survival of
 * the next one, its music and effect calls and its switches. The fixture loads the scene "First",
 * whose builder adds the manager; from then on the tests reach it through the static
 * AudioManager::Instance and read the outcome from its two sources. Two kinds of switching are
 * covered: SetMusicOn and SetSoundOn act on what is playing and save the record, while writing the
 * GameData fields directly affects just the calls that follow. Two tests discard that runtime and
 * build one with a scene of their own.
 */
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "game/GameComponents.h"
#include "game/audio/AudioClipSources.h"
#include "game/persistence/GameData.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace game::test {
namespace {

// The sample count is seconds times rate: 4.0 gives 4000 samples, and the 0.2 of the click gives
// 200.
std::shared_ptr<engine::AudioClip> clipOf(const std::string& name, double seconds = 4.0) {
    const int rate = 1000;
    return std::make_shared<engine::AudioClip>(
        name, rate, 1, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.5f));
}

// Created before the manager in its scene, at the default order: sees whether the manager
// was there when it was created.
class ManagerProbe : public engine::Component {
    KORVANE_COMPONENT(ManagerProbe)
    bool sawManager = false;

  protected:
    void onCreate() override { sawManager = static_cast<bool>(AudioManager::Instance); }
};

// Two scenes that each bring an audio manager, as the first scene and a later one would.
class AudioManagerTest : public ::testing::Test {
  protected:
    // The manager comes into being in show, so the accessors below can be used from the end of
    // this constructor on.
    AudioManagerTest() {
        engine::RuntimeConfig config;
        config.buildList = {sceneWithManager("First"), sceneWithManager("Second")};
        runtime = std::make_unique<engine::test::TestRuntime>(std::move(config));
        show("First");
    }
    // Ends the runtime while the clips still exist; they are declared after it and would otherwise
    // be released before it.
    ~AudioManagerTest() override { runtime.reset(); }
    // The builder runs later, when the scene is loaded, so it holds its own copy of the name. The
    // marker object stays behind even when the audio object removes itself, and so proves that the
    // scene was built.
    static engine::SceneEntry sceneWithManager(const std::string& name) {
        return engine::SceneEntry{name, {}, [name](engine::Scene& s) {
                                      s.createObject(name + " Marker");
                                      s.createObject(name + " Audio").addComponent<AudioManager>();
                                  }};
    }
    // ASSERT macros return from the function they stand in and need it to be void, hence this
    // helper. A failure leaves show alone; the calling test or constructor goes on.
    void show(const std::string& scene) {
        ASSERT_TRUE(runtime->rt().loadScene(scene));
        runtime->frames(1);
        ASSERT_EQ(runtime->rt().activeScene().name(), scene);
    }

    // Dereferences the instance unchecked, as do music and sfx, so a scene with a manager has to
    // be loaded first.
    AudioManager& manager() { return *AudioManager::Instance; }
    engine::AudioSource& music() { return *manager().MusicSource; }
    engine::AudioSource& sfx() { return *manager().SFXSource; }
    GameData& record() { return GameData::Instance(); }

    engine::LogCapture quiet;
    engine::test::TempFolder content{"audio-content"};
    std::unique_ptr<engine::test::TestRuntime> runtime;
    std::shared_ptr<engine::AudioClip> gameplay = clipOf("Gameplay");
    std::shared_ptr<engine::AudioClip> menu = clipOf("Menu");
    std::shared_ptr<engine::AudioClip> click = clipOf("Click", 0.2);
};

// The scene builder adds nothing but the AudioManager component. The two child objects and the
// AudioClipSources on the same object are therefore the manager's own work, and so is the move
// from the scene "First" to the persistent scene.
TEST_F(AudioManagerTest, CreationMakesTheTwoPlayersAndRegistersTheClips) {
    ASSERT_TRUE(AudioManager::Instance);
    engine::SceneObject& root = manager().object();
    EXPECT_EQ(root.name(), "First Audio");
    EXPECT_EQ(&root.scene(), &runtime->rt().persistentScene());

    ASSERT_EQ(root.transform().childCount(), 2u);
    EXPECT_EQ(music().object().name(), "MusicSource");
    EXPECT_EQ(sfx().object().name(), "SFXSource");
    EXPECT_EQ(music().object().transform().parent(), &root.transform());
    EXPECT_EQ(sfx().object().transform().parent(), &root.transform());
    EXPECT_TRUE(music().loop);
    EXPECT_TRUE(music().ignoreListenerPause);
    EXPECT_TRUE(sfx().ignoreListenerPause);
    EXPECT_FALSE(music().isPlaying());

    ASSERT_TRUE(AudioClipSources::Instance);
    EXPECT_EQ(AudioClipSources::Instance.get(), root.getComponent<AudioClipSources>());
}

// The music has to survive a scene change without a restart. The play position is noted before the
// change and must be higher afterwards, and the instance must still be the same pointer.
TEST_F(AudioManagerTest, ALaterSceneCopyRemovesItselfAndTheMusicPlaysOn) {
    manager().PlayMusic(gameplay, 0.35f, true);
    runtime->frames(30);
    const double before = music().time();
    AudioManager* first = AudioManager::Instance.get();

    show("Second");
    runtime->frames(1);  // the copy's object goes at the end of the frame it was created in

    EXPECT_EQ(AudioManager::Instance.get(), first);
    EXPECT_EQ(runtime->rt().findObject("Second Audio"), nullptr);
    // Finding the marker shows that "Second" really was built, so the missing audio object means
    // removal and not a failed load.
    EXPECT_NE(runtime->rt().findObject("Second Marker"), nullptr);
    EXPECT_EQ(runtime->rt().findObjectsOfType<AudioManager>().size(), 1u);
    // The clip sources register themselves too; the copy must not have taken that place or emptied
    // it.
    EXPECT_EQ(AudioClipSources::Instance.get(), first->getComponent<AudioClipSources>());
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip(), gameplay);
    EXPECT_GT(music().time(), before);
}

// The last argument of PlayMusic decides what happens when the clip is already playing: true
// leaves it running, false starts it over. The second call asks for volume 1.0, yet 0.35 remains,
// because a continued clip ignores the new settings as well.
TEST_F(AudioManagerTest, SameMusicAgainContinuesOnlyWhenAskedTo) {
    manager().PlayMusic(gameplay, 0.35f, true);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume, 0.35f);
    runtime->frames(60);
    const double playedFor = music().time();
    // Makes sure the music has moved well away from zero, so that continuing and restarting can be
    // told apart below.
    ASSERT_GT(playedFor, 0.5);

    manager().PlayMusic(gameplay, 1.0f, true);
    EXPECT_DOUBLE_EQ(music().time(), playedFor);
    EXPECT_FLOAT_EQ(music().volume, 0.35f);  // undisturbed, volume included

    manager().PlayMusic(gameplay, 0.35f, false);
    EXPECT_DOUBLE_EQ(music().time(), 0.0);
    EXPECT_TRUE(music().isPlaying());
}

// Follows the manager's memory of the wanted music through the switch. Gameplay plays, the switch
// goes off, and menu music is asked for in silence; switching on then starts the menu clip at its
// volume of 1.0 from zero, not the gameplay clip that was heard last.
TEST_F(AudioManagerTest, TheMusicSwitchStopsAndStartsTheMusicAskedForAndSavesTheRecord) {
    manager().PlayMusic(gameplay, 0.35f, true);
    runtime->frames(30);

    manager().SetMusicOn(false);
    EXPECT_FALSE(record().MusicOn);
    EXPECT_FALSE(music().isPlaying());
    // The record is stored as JSON text under one preferences key, so a search for the field and
    // its value shows that the switch was saved, not merely changed in memory.
    EXPECT_NE(runtime->rt().prefs().getString("GameData_PrefsKey").find(R"("MusicOn":false)"),
              std::string::npos);
    // Asked for while switched off: stays silent, but is the music the switch brings back.
    manager().PlayMusic(menu, 1.0f, true);
    EXPECT_FALSE(music().isPlaying());

    manager().SetMusicOn(true);
    EXPECT_TRUE(record().MusicOn);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip(), menu);
    EXPECT_FLOAT_EQ(music().volume, 1.0f);
    EXPECT_DOUBLE_EQ(music().time(), 0.0);
    EXPECT_NE(runtime->rt().prefs().getString("GameData_PrefsKey").find(R"("MusicOn":true)"),
              std::string::npos);

    // Switching on again does not restart what plays; after StopMusic nothing is wanted.
    runtime->frames(30);
    const double playedFor = music().time();
    manager().SetMusicOn(true);
    EXPECT_DOUBLE_EQ(music().time(), playedFor);
    manager().StopMusic();
    // Going off and on again makes a real change of the switch; had StopMusic not forgotten the
    // wanted clip, this would bring it back.
    manager().SetMusicOn(false);
    manager().SetMusicOn(true);
    EXPECT_FALSE(music().isPlaying());
}

// Starts both kinds of effect, a looping clip on the source and a one-shot mixed over it, because
// switching off has to end the two together. The loop keeps the 0.2 second click from ending by
// itself.
TEST_F(AudioManagerTest, TheSoundSwitchSilencesTheEffectsAtOnceAndSavesTheRecord) {
    manager().PlaySFX(click, true, 1.0f, 1.0f);
    manager().PlaySFXOneShot(click, 0.5f);
    ASSERT_TRUE(manager().isSFXPlaying());

    manager().SetSoundOn(false);
    EXPECT_FALSE(record().SoundOn);
    EXPECT_FALSE(sfx().isPlaying());
    EXPECT_EQ(sfx().oneShotCount(), 0u);
    EXPECT_NE(runtime->rt().prefs().getString("GameData_PrefsKey").find(R"("SoundOn":false)"),
              std::string::npos);
    manager().PlaySFXOneShot(click, 0.5f);
    EXPECT_EQ(sfx().oneShotCount(), 0u);

    // Switching on brings no earlier effect back: the count is 1 after the new one-shot, not 2.
    manager().SetSoundOn(true);
    manager().PlaySFXOneShot(click, 0.5f);
    EXPECT_EQ(sfx().oneShotCount(), 1u);
}

// StopMusic clears the clip instead of pausing it. That is why the later call with true, which
// would continue a clip still playing, begins at zero.
TEST_F(AudioManagerTest, StoppedMusicStartsAgainFromTheBeginning) {
    manager().PlayMusic(gameplay, 0.35f, true);
    runtime->frames(30);
    manager().StopMusic();
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(music().clip(), nullptr);
    EXPECT_DOUBLE_EQ(music().time(), 0.0);

    manager().PlayMusic(gameplay, 0.35f, true);  // the clip was cleared, so this is new music
    EXPECT_TRUE(music().isPlaying());
    EXPECT_DOUBLE_EQ(music().time(), 0.0);
}

// Passing true continues the music only if the clip is the same; a different clip replaces it at
// once and takes its own volume.
TEST_F(AudioManagerTest, MenuMusicReplacesGameplayMusicFromZero) {
    manager().PlayMusic(gameplay, 0.35f, true);
    runtime->frames(45);
    manager().PlayMusic(menu, 1.0f, true);
    EXPECT_EQ(music().clip(), menu);
    EXPECT_DOUBLE_EQ(music().time(), 0.0);
    EXPECT_FLOAT_EQ(music().volume, 1.0f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop);
}

TEST_F(AudioManagerTest, MusicSwitchedOffNeverStartsButStopStillWorks) {
    manager().PlayMusic(gameplay, 0.35f, true);
    // Writes the field directly, unlike SetMusicOn, so the manager gets no chance to stop the
    // source.
    record().MusicOn = false;
    // Switching off does not stop what already plays.
    runtime->frames(5);
    EXPECT_TRUE(music().isPlaying());

    manager().PlayMusic(menu, 1.0f, false);
    EXPECT_EQ(music().clip(), gameplay);

    // Stopping is not subject to the switch; otherwise music started earlier could not be silenced
    // while it is off.
    manager().StopMusic();
    EXPECT_FALSE(music().isPlaying());
    manager().PlayMusic(gameplay, 0.35f, true);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(music().clip(), nullptr);

    manager().PlayMusic(nullptr, 1.0f, false);  // an empty clip is ignored too
    // Gameplay was asked for while the switch was off. Setting the field alone does not start it,
    // and neither does the call with a null clip.
    record().MusicOn = true;
    manager().PlayMusic(nullptr, 1.0f, false);
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(AudioManagerTest, PlayersKeepPlayingWhileTheListenerIsPaused) {
    manager().PlayMusic(gameplay, 0.35f, true);
    manager().PlaySFX(click, false, 1.0f, 1.0f);
    engine::AudioListener::of(runtime->rt()).setPaused(true);
    runtime->frames(6);
    EXPECT_GT(music().time(), 0.09);
    EXPECT_GT(sfx().time(), 0.09);
}

TEST_F(AudioManagerTest, EffectsTakeTheirSettingsAndStartFromZero) {
    manager().PlaySFX(click, true, 0.7f, 1.5f);
    EXPECT_EQ(sfx().clip(), click);
    EXPECT_FLOAT_EQ(sfx().volume, 0.7f);
    EXPECT_FLOAT_EQ(sfx().pitch, 1.5f);
    EXPECT_TRUE(sfx().loop);
    EXPECT_TRUE(manager().isSFXPlaying());
    runtime->frames(5);
    // The same clip again starts from zero and takes the new loop and pitch; effects have no way
    // to ask for continuing, as music has.
    manager().PlaySFX(click, false, 0.7f, 1.0f);
    EXPECT_DOUBLE_EQ(sfx().time(), 0.0);
    EXPECT_FALSE(sfx().loop);

    // A one-shot mixes over the clip without touching it.
    manager().PlaySFXOneShot(menu, 0.5f);
    EXPECT_EQ(sfx().oneShotCount(), 1u);
    EXPECT_EQ(sfx().clip(), click);

    // One call ends the clip and the one-shots mixed over it, and rewinds the source.
    manager().StopSFX();
    EXPECT_FALSE(manager().isSFXPlaying());
    EXPECT_DOUBLE_EQ(sfx().time(), 0.0);
    EXPECT_EQ(sfx().oneShotCount(), 0u);
}

// Changes the field without SetSoundOn, so the looping click goes on in the source. isSFXPlaying
// takes the switch into account and answers false, which is why it can differ from the source's
// own isPlaying.
TEST_F(AudioManagerTest, SoundSwitchedOffSilencesEffects) {
    manager().PlaySFX(click, true, 1.0f, 1.0f);
    record().SoundOn = false;
    EXPECT_FALSE(AudioManager::SfxIsOn());
    // The source still plays, but the manager reports what the player is meant to hear.
    EXPECT_TRUE(sfx().isPlaying());
    EXPECT_FALSE(manager().isSFXPlaying());

    // Clears the click that is still looping, so that the silence checked next can only come from
    // the refused calls.
    manager().StopSFX();
    manager().PlaySFX(click, false, 1.0f, 1.0f);
    manager().PlaySFXOneShot(click, 0.5f);
    EXPECT_FALSE(sfx().isPlaying());
    EXPECT_EQ(sfx().oneShotCount(), 0u);

    // Music is switched separately.
    manager().PlayMusic(gameplay, 0.35f, true);
    EXPECT_TRUE(music().isPlaying());
}

// Flips the field between two identical calls with no frame in between; a value kept from the
// first call would make the second one silent too.
TEST_F(AudioManagerTest, SwitchesAreReadAtEveryCall) {
    record().SoundOn = false;
    manager().PlaySFXOneShot(click, 0.5f);
    EXPECT_EQ(sfx().oneShotCount(), 0u);
    record().SoundOn = true;
    manager().PlaySFXOneShot(click, 0.5f);
    EXPECT_EQ(sfx().oneShotCount(), 1u);
}

// The probe's object is made first in the builder, so by order of creation alone it would find no
// manager. That it sees one in its onCreate shows that the manager's creation is ordered ahead of
// components at the default order.
TEST_F(AudioManagerTest, TheManagerIsCreatedBeforeOrdinaryComponents) {
    // The manager from "First" would otherwise already be registered, and the probe would see that
    // one.
    runtime.reset();
    engine::RuntimeConfig config;
    config.buildList = {engine::SceneEntry{"Probe", {}, [](engine::Scene& s) {
                                               s.createObject("Probe").addComponent<ManagerProbe>();
                                               s.createObject("Audio").addComponent<AudioManager>();
                                           }}};
    runtime = std::make_unique<engine::test::TestRuntime>(std::move(config));
    show("Probe");
    auto* probe = runtime->rt().findObjectOfType<ManagerProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->sawManager);
}

// Builds the manager from a JSON scene instead of a builder function, with one clip field set in
// the file and the others left out.
TEST_F(AudioManagerTest, ASceneFileNamesTheManagerAndItsClips) {
    runtime.reset();
    // Has to come before the scene is loaded, since the file refers to the components by class
    // name.
    game::registerGameComponents(engine::ComponentRegistry::global());
    // Hides the fixture's member of the same name. The comparisons below are by pointer, so the
    // clip must be the shared one that the scene file's "UIClick" leads to.
    const auto click = AudioClipSources::sharedClip("UIClick");
    // An output stream does not create missing folders, so the folder has to exist first.
    std::filesystem::create_directories(content.path() / "scenes");
    // The stream is a temporary and closes at the end of this statement, so the text is complete
    // on disk before the runtime starts.
    std::ofstream(content.path() / "scenes" / "Audio.json") << R"({
      "objects": [{
        "id": "audio", "name": "Audio Manager",
        "components": [{"class": "AudioManager"},
                       {"class": "AudioClipSources", "GPMusic": "UIClick"}]
      }]
    })";
    engine::RuntimeConfig config;
    config.contentFolder = content.path();
    config.buildList = {engine::SceneEntry{"Audio", "scenes/Audio.json", {}}};
    runtime = std::make_unique<engine::test::TestRuntime>(std::move(config));
    show("Audio");
    ASSERT_TRUE(AudioManager::Instance);
    ASSERT_TRUE(AudioClipSources::Instance);
    EXPECT_EQ(AudioClipSources::Instance->GPMusic, click);
    // The file does not mention MMMusic, so it keeps the shared clip of its own name, while
    // GPMusic was redirected to "UIClick".
    EXPECT_EQ(AudioClipSources::Instance->MMMusic, AudioClipSources::sharedClip("MMMusic"));
    AudioManager::Instance->PlayMusic(AudioClipSources::Instance->GPMusic, 0.35f, true);
    EXPECT_EQ(music().clip(), click);
}

}  // namespace
}  // namespace game::test
