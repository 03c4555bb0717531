/*
 * Loads audio sources from a scene file on disk and checks that their fields arrive, that
 * playOnAwake is obeyed and that a bad clip name fails the load. The fixture registers the
 * component classes and defines a named clip, then load writes the JSON text, builds a runtime
 * around it and steps one frame. Tests read the result through source, the recorder and the
 * runtime's last scene error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Shows both ways to give a clip: by a name defined beforehand, or by an inline object describing
// a synthesized sound.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Music", "components": [
      {"class": "AudioSource", "clip": "SceneTest.Music", "volume": 0.35, "loop": true,
       "ignoreListenerPause": true}]},
    {"name": "Nozzle", "components": [
      {"class": "AudioSource", "clip": {"synth": "hiss", "seconds": 0.5, "seed": 3},
       "playOnAwake": false, "pitch": 1.2, "mute": true}]}
  ]
})";

// A fresh folder of this test's own for the scene file.
std::filesystem::path freshFolder() {
    // The process id separates test programs running at the same time, and the counter separates
    // tests within one. Clearing the folder first removes leftovers from an earlier process with
    // the same id.
    static int counter = 0;
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("korvane-audio-scene-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

class AudioSceneFile : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAudioComponents(ComponentRegistry::global());
        AudioClipLibrary::define("SceneTest.Music",
                                 Json{{"synth", "music"}, {"seconds", 2.4}, {"sampleRate", 8000}});
    }
    void TearDown() override {
        // The runtime goes first, while the clip definition and the folder it was loaded from
        // still exist.
        rt_.reset();
        AudioClipLibrary::remove("SceneTest.Music");
        // With an error code passed in, a failed cleanup does not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool load(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the scene is loaded.
        std::ofstream(folder_ / "Audio.json") << text;
        RuntimeConfig config;
        config.contentFolder = folder_;
        // An empty scene built in code comes first in the list, so a failed load of the second
        // leaves the active scene's name different from "Audio" and this function returns false.
        config.buildList = {SceneEntry{"Empty", {}, [](Scene&) {}},
                            SceneEntry{"Audio", "Audio.json", {}}};
        rt_ = std::make_unique<TestRuntime>(std::move(config));
        // Has to be in place before the scene loads, or the Play events from playOnAwake would go
        // unrecorded.
        recorder_ = &AudioSystem::of(rt_->rt()).useBackend<RecordingAudioBackend>();
        rt_->rt().loadScene("Audio");
        rt_->frames(1);
        return rt_->rt().activeScene().name() == "Audio";
    }

    // Looks up by object name without a null check, so the object and its source must exist: call
    // it only after a successful load.
    AudioSource& source(const char* object) {
        return *rt_->scene().find(object)->getComponent<AudioSource>();
    }

    std::filesystem::path folder_ = freshFolder();
    std::unique_ptr<TestRuntime> rt_;
    // Points into the runtime's audio system, so use it only after load and while that runtime
    // lives.
    RecordingAudioBackend* recorder_ = nullptr;
};

TEST_F(AudioSceneFile, SourcesReadTheirFieldsAndPlayOnAwake) {
    ASSERT_TRUE(load(kScene)) << rt_->rt().lastSceneError();
    AudioSource& music = source("Music");
    AudioSource& nozzle = source("Nozzle");
    // The same clip object as the library's, not an equal copy.
    EXPECT_EQ(music.clip(), AudioClipLibrary::named("SceneTest.Music"));
    EXPECT_FLOAT_EQ(music.volume, 0.35f);
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.ignoreListenerPause);
    EXPECT_TRUE(music.isPlaying());
    // A single Play event: the nozzle has playOnAwake off and stays silent.
    ASSERT_EQ(recorder_->events(AudioEventKind::Play).size(), 1u);
    EXPECT_EQ(recorder_->events(AudioEventKind::Play)[0].clip, "SceneTest.Music");
    EXPECT_FLOAT_EQ(recorder_->events(AudioEventKind::Play)[0].volume, 0.35f);

    EXPECT_FALSE(nozzle.isPlaying());
    ASSERT_NE(nozzle.clip(), nullptr);
    // An inline clip takes its name from its synth.
    EXPECT_EQ(nozzle.clip()->name(), "hiss");
    EXPECT_FLOAT_EQ(nozzle.pitch, 1.2f);
    EXPECT_TRUE(nozzle.mute);

    const Json dumped = nozzle.type().encodeFields(nozzle);
    // Encoding gives back the description the clip was made from, not its samples, so a saved
    // scene keeps the form it was written in. A named clip goes back to its name.
    EXPECT_EQ(dumped["clip"], (Json{{"synth", "hiss"}, {"seconds", 0.5}, {"seed", 3}}));
    EXPECT_EQ(music.type().encodeFields(music)["clip"], Json("SceneTest.Music"));
}

TEST_F(AudioSceneFile, AnUnknownClipNameFailsTheLoadAndNamesTheField) {
    std::string text = kScene;
    // 15 is the length of the name being replaced.
    text.replace(text.find("SceneTest.Music"), 15, "SceneTest.Nothing");
    LogCapture log;
    EXPECT_FALSE(load(text));
    // The failure is reported twice: in the log, and in the runtime's last error, which also names
    // the field.
    EXPECT_TRUE(log.contains(LogLevel::Error, "SceneTest.Nothing"));
    const std::string& error = rt_->rt().lastSceneError();
    EXPECT_NE(error.find("clip"), std::string::npos) << error;
    EXPECT_NE(error.find("SceneTest.Nothing"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::test
