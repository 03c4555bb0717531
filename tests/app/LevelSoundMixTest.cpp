// What a player hears in level 1, measured on the mix as it leaves the game: the scripted
// player plays the level headless (fixed 1/60 s frames) while every frame's voices are mixed
// through the master stage, and the recording is cut into parts by what sounds in each frame:
// the music alone, the music under the washer, the objective sound and the level-complete
// jingle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/FrameHost.h"
#include "app/GameLoop.h"
#include "app/GameStart.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/LogCapture.h"
#include "tests/app/ConsoleCapture.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

constexpr int kRate = 44100;

// One part of the recording: its mixed samples and, for the parts with the washer, the
// washer's own voices mixed alone.
struct Part {
    std::vector<float> mix;
    std::vector<float> alone;
    void add(const std::vector<float>& frameMix, const std::vector<float>& frameAlone) {
        mix.insert(mix.end(), frameMix.begin(), frameMix.end());
        alone.insert(alone.end(), frameAlone.begin(), frameAlone.end());
    }
    double seconds() const { return static_cast<double>(mix.size()) / kRate; }
};

double dbfs(float rms) {
    return 20.0 * std::log10(std::max(rms, 1e-9f));
}

// The share of samples the master stage had to bend (above its knee, before it).
double bentShare(const std::vector<float>& raw) {
    if (raw.empty())
        return 0.0;
    const auto bent = std::count_if(raw.begin(), raw.end(), [](float s) {
        return std::abs(s) > engine::AudioMixer::kLimiterKnee;
    });
    return static_cast<double>(bent) / static_cast<double>(raw.size());
}

// Runs frames at the fixed 1/60 s and, after each, mixes what sounded into the part it
// belongs to. Ends a while after the level-complete jingle has started.
class ListeningFrames : public FrameHost {
  public:
    ListeningFrames(engine::Runtime& runtime, engine::RecordingAudioBackend& recorder)
        : driver_(runtime), recorder_(recorder) {}

    void runOpeningFrame() override { driver_.runFrame(); }
    void runFrame() override { driver_.runFrame(); }
    bool finished() const override { return jingleFrames_ >= kJingleFrames || frames_ >= kMax; }

    void afterFrame() override {
        ++frames_;
        const engine::AudioMixFrame& frame = recorder_.lastFrame();
        engine::AudioMixFrame washer = frame;
        washer.voices.clear();
        engine::AudioMixFrame effects = washer;
        bool music = false, footsteps = false, objective = false, jingle = false, other = false;
        for (const engine::AudioVoice& v : frame.voices) {
            if (v.held || !(v.gain > 0.0f) || !v.clip)
                continue;
            if (v.source == "MusicSource") {
                music = true;
            } else if (v.source == "SFXSource") {
                effects.voices.push_back(v);
                objective = objective || v.clip->name() == "ObjectiveComplete";
                jingle = jingle || v.clip->name() == "LevelComplete";
                other = other || (v.clip->name() != "ObjectiveComplete" &&
                                  v.clip->name() != "LevelComplete");
            } else if (v.clip->description().find("footstep") != std::string::npos) {
                footsteps = true;
            } else {
                washer.voices.push_back(v);
            }
        }
        const std::vector<float> raw = engine::AudioMixer::render(frame, kRate, 1);
        std::vector<float> heard = raw;
        engine::AudioMixer::limit(heard);
        all.add(heard, raw);

        sprayFrames_ = washer.voices.empty() ? 0 : sprayFrames_ + 1;
        if (jingle) {
            ++jingleFrames_;
            levelComplete.add(heard, engine::AudioMixer::render(effects, kRate, 1));
        } else if (objective) {
            objectiveDone.add(heard, engine::AudioMixer::render(effects, kRate, 1));
        } else if (footsteps || other) {
            return;
        } else if (music && washer.voices.empty()) {
            musicOnly.add(heard, raw);
        } else if (music && sprayFrames_ > kSettle) {
            // The washer's loops, past their first frames.
            musicAndSpray.add(heard, engine::AudioMixer::render(washer, kRate, 1));
        }
    }

    Part all, musicOnly, musicAndSpray, objectiveDone, levelComplete;

  private:
    static constexpr int kJingleFrames = 90;
    static constexpr int kSettle = 15;
    static constexpr long long kMax = 60 * 60;

    engine::HeadlessDriver driver_;
    engine::RecordingAudioBackend& recorder_;
    long long frames_ = 0;
    int sprayFrames_ = 0;
    int jingleFrames_ = 0;
};

class LevelSoundMixTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        registerComponents();
        static engine::test::TempFolder folder{"soundmix"};
        CommandLine line;
        line.headless = true;
        line.level = 1;
        line.autoplay = true;
        line.maxGameTime = 40;
        line.dataFolder = folder / "data";
        line.memoryMB = 3072;
        line.refreshRate = 60;

        engine::LogCapture log;
        ConsoleCapture console;
        std::unique_ptr<engine::Runtime> runtime = makeRuntime(line, true);
        engine::Runtime& rt = *runtime;
        auto& recorder = engine::AudioSystem::of(rt).useBackend<engine::RecordingAudioBackend>();
        auto input = std::make_unique<engine::ScriptedInput>();
        engine::ScriptedInput* hands = input.get();
        rt.setInputSource(std::move(input));
        const std::optional<StartPlan> plan = planStart(rt, line.level, std::cerr);
        ASSERT_TRUE(plan);
        std::optional<InputScript> script;
        GameLoopRules rules;
        rules.frameLimit = 60 * 60;
        rules.playerEndsRun = false;  // the jingle plays after the level is done
        rules.unfinishedPlayFails = false;
        heard = std::make_unique<ListeningFrames>(rt, recorder);
        GameLoop loop(rt, line, *plan, script, hands, true, rules, std::cout, std::cerr);
        loop.run(*heard);
    }
    static void TearDownTestSuite() { heard.reset(); }

    static inline std::unique_ptr<ListeningFrames> heard;
};

TEST_F(LevelSoundMixTest, EveryPartOfTheLevelWasHeard) {
    ASSERT_TRUE(heard);
    EXPECT_GT(heard->musicOnly.seconds(), 1.0);
    EXPECT_GT(heard->musicAndSpray.seconds(), 2.0);
    EXPECT_GT(heard->objectiveDone.seconds(), 0.1);
    EXPECT_GT(heard->levelComplete.seconds(), 1.0);
    // What was measured, for whoever tunes the mix next.
    const auto line = [](const char* what, const Part& part) {
        std::cout << what << ": " << part.seconds() << " s, RMS "
                  << dbfs(engine::AudioMixer::rms(part.mix)) << " dBFS, peak "
                  << engine::AudioMixer::peak(part.mix) << "; alone RMS "
                  << dbfs(engine::AudioMixer::rms(part.alone)) << " dBFS\n";
    };
    line("music only", heard->musicOnly);
    line("music and spray", heard->musicAndSpray);
    line("objective", heard->objectiveDone);
    line("level complete", heard->levelComplete);
    line("whole run", heard->all);
}

TEST_F(LevelSoundMixTest, TheMusicSitsAroundMinusTwentyDecibels) {
    ASSERT_TRUE(heard);
    const float music = engine::AudioMixer::rms(heard->musicOnly.mix);
    EXPECT_GT(dbfs(music), -22.5) << music;
    EXPECT_LT(dbfs(music), -17.5) << music;
}

TEST_F(LevelSoundMixTest, TheSprayIsClearlyAboveTheMusic) {
    ASSERT_TRUE(heard);
    const float music = engine::AudioMixer::rms(heard->musicOnly.mix);
    const float spray = engine::AudioMixer::rms(heard->musicAndSpray.alone);
    const float both = engine::AudioMixer::rms(heard->musicAndSpray.mix);
    // The washer alone at least 3 dB over the music (and so at least -17 dBFS), and the two
    // together 5 dB over it.
    EXPECT_GT(dbfs(spray), -17.0) << spray;
    EXPECT_GT(dbfs(spray) - dbfs(music), 3.0) << spray << " against " << music;
    EXPECT_GT(dbfs(both) - dbfs(music), 5.0) << both << " against " << music;
}

TEST_F(LevelSoundMixTest, TheRewardsStandOutOfWhatPlaysUnderThem) {
    ASSERT_TRUE(heard);
    const float music = engine::AudioMixer::rms(heard->musicOnly.mix);
    const float spray = engine::AudioMixer::rms(heard->musicAndSpray.alone);
    const float objective = engine::AudioMixer::rms(heard->objectiveDone.alone);
    const float jingle = engine::AudioMixer::rms(heard->levelComplete.alone);
    const float jinglePeak = engine::AudioMixer::peak(heard->levelComplete.mix);
    // An object washed clean rings out over the spray it plays with.
    EXPECT_GT(dbfs(objective) - dbfs(music), 3.0) << objective << " against " << music;
    EXPECT_GT(dbfs(objective) - dbfs(spray), -2.0) << objective << " against " << spray;
    // The level's jingle plays alone (the music stops): louder than the music was.
    EXPECT_GT(dbfs(jingle) - dbfs(music), 0.5) << jingle << " against " << music;
    EXPECT_GT(jinglePeak, 0.45f);
}

TEST_F(LevelSoundMixTest, NothingClipsAndTheMasterStageRarelyBends) {
    ASSERT_TRUE(heard);
    for (const Part* part : {&heard->musicOnly, &heard->musicAndSpray, &heard->objectiveDone,
                             &heard->levelComplete, &heard->all}) {
        EXPECT_LT(engine::AudioMixer::peak(part->mix), 0.99f);
    }
    // The mix has its headroom of its own: what sounds is seldom loud enough to be bent.
    EXPECT_LT(bentShare(heard->all.alone), 0.002) << engine::AudioMixer::peak(heard->all.alone);
}

}  // namespace
}  // namespace app::test
