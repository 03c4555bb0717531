/*
 * Exercises the process-wide table of named clips and the codec that turns JSON into clips and
 * back. Clips enter the table through define, defineAll or add and are found again by name, or by
 * pointer through nameOf. The codec draws on the same table: a string is looked up there, an
 * object is synthesised as a recipe, and encoding prefers a library name where there is one. Since
 * the table outlives each test, names share a prefix that the teardown removes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/reflect/DecodeContext.h"
#include "engine/reflect/FieldError.h"

namespace engine::test {
namespace {

// The library is process-wide: each test uses names of its own and removes them after.
class AudioClipLibraryTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const std::string& name : AudioClipLibrary::names()) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test and leaves names from elsewhere alone.
            if (name.rfind("LibraryTest.", 0) == 0)
                AudioClipLibrary::remove(name);
        }
    }

    // Runs the codec the way a field would be read, with a new context per call. Errors pass
    // through as exceptions, which the error test relies on.
    static std::shared_ptr<AudioClip> decode(const Json& in) {
        std::shared_ptr<AudioClip> out;
        DecodeContext ctx;
        FieldCodec<std::shared_ptr<AudioClip>>::decode(in, out, ctx);
        return out;
    }
};

TEST_F(AudioClipLibraryTest, ANameAlwaysGivesTheSameClip) {
    // An unknown name gives null here, while the codec treats the same situation as an error.
    EXPECT_EQ(AudioClipLibrary::named("LibraryTest.Click"), nullptr);
    const auto defined =
        AudioClipLibrary::define("LibraryTest.Click", Json{{"synth", "click"}, {"seconds", 0.05}});
    const auto first = AudioClipLibrary::named("LibraryTest.Click");
    // Comparing shared pointers compares addresses: the look-up must return the very same clip,
    // not an equal one.
    EXPECT_EQ(first, defined);
    EXPECT_EQ(AudioClipLibrary::named("LibraryTest.Click"), first);
    EXPECT_EQ(first->name(), "LibraryTest.Click");
    EXPECT_EQ(AudioClipLibrary::nameOf(first.get()), "LibraryTest.Click");
    EXPECT_EQ(decode("LibraryTest.Click"), first);

    // A recipe that names its clip keeps that name.
    const auto named =
        AudioClipLibrary::define("LibraryTest.Tone", Json{{"synth", "tone"}, {"name", "Beep"}});
    EXPECT_EQ(named->name(), "Beep");
    // The clip's own name and its library name are separate. nameOf goes by the pointer and still
    // finds the library entry although the clip calls itself Beep.
    EXPECT_EQ(AudioClipLibrary::nameOf(named.get()), "LibraryTest.Tone");
}

TEST_F(AudioClipLibraryTest, RedefiningReplacesForLaterLookUpsOnly) {
    // Holding this pointer keeps the first clip alive after its entry has been replaced.
    const auto old = AudioClipLibrary::define("LibraryTest.Jingle", Json{{"synth", "jingle"}});
    const auto replacement =
        AudioClipLibrary::define("LibraryTest.Jingle", Json{{"synth", "jingle"}, {"tail", 0.0}});
    EXPECT_NE(old, replacement);
    EXPECT_EQ(AudioClipLibrary::named("LibraryTest.Jingle"), replacement);
    // With no tail the replacement is shorter than the default jingle, so the frame counts show
    // that the two differ and that the old one was not altered.
    EXPECT_GT(old->frameCount(), replacement->frameCount());  // still whole for its holders
    // Once replaced, the old clip belongs to no entry, and nameOf reports that with an empty
    // string.
    EXPECT_EQ(AudioClipLibrary::nameOf(old.get()), "");
}

TEST_F(AudioClipLibraryTest, DefineAllStopsAtTheFirstBadEntryAndNamesIt) {
    const Json table = Json::parse(R"({
        "LibraryTest.A": {"synth": "click"},
        "LibraryTest.B": {"synth": "tone", "frequency": "high"},
        "LibraryTest.C": {"synth": "click"}
    })");
    try {
        AudioClipLibrary::defineAll(table);
        ADD_FAILURE() << "no error";
    } catch (const FieldError& e) {
        // The path joins the table key and the parameter at fault, so the message leads to the
        // exact place in the table.
        EXPECT_EQ(e.path(), "LibraryTest.B.frequency");
    }
    // Entries before the bad one stay defined: there is no rollback, so after an error the table
    // may be partly loaded.
    EXPECT_TRUE(AudioClipLibrary::has("LibraryTest.A"));
    EXPECT_FALSE(AudioClipLibrary::has("LibraryTest.B"));
    EXPECT_FALSE(AudioClipLibrary::has("LibraryTest.C"));

    // These are wrong as a whole: a table that is not an object, an empty name and a null clip.
    EXPECT_THROW(AudioClipLibrary::defineAll(Json::array()), FieldError);
    EXPECT_THROW(AudioClipLibrary::define("", Json{{"synth", "click"}}), std::invalid_argument);
    EXPECT_THROW(AudioClipLibrary::add("LibraryTest.Null", nullptr), std::invalid_argument);
}

TEST_F(AudioClipLibraryTest, CodecReadsNullNamesAndDescriptions) {
    EXPECT_EQ(decode(nullptr), nullptr);
    const auto own = decode(Json{{"synth", "hiss"}, {"seconds", 0.5}, {"seed", 3}});
    ASSERT_NE(own, nullptr);
    // Half a second at the default rate of 44100 Hz is 22050 frames.
    EXPECT_EQ(own->frameCount(), 22050u);
    // Each inline description decodes to a clip of its own, even when the JSON is the same. The
    // first clip is still held here, so the addresses cannot match by chance.
    EXPECT_NE(decode(Json{{"synth", "hiss"}, {"seconds", 0.5}, {"seed", 3}}), own);
}

TEST_F(AudioClipLibraryTest, CodecErrorsSayWhatIsWrongAndWhere) {
    // Needed by the first case below, whose error has to list the names that are known.
    AudioClipLibrary::define("LibraryTest.Known", Json{{"synth", "click"}});
    // An input together with the path the error must carry and a piece of text its detail must
    // contain. An empty path means the value itself is at fault, not a field inside it.
    struct Case {
        Json in;
        std::string path;
        std::string mentions;
    };
    const Case cases[] = {
        {"LibraryTest.Missing", "", "LibraryTest.Known"},
        {5, "", "clip name"},
        {Json{{"synth", "tone"}, {"seconds", -1}}, "seconds", "0.001"},
        {Json{{"synth", "bell"}}, "synth", "unknown recipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.dump());
        try {
            decode(c.in);
            // Reached only when decoding succeeded; without it a case that throws nothing would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const FieldError& e) {
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(e.detail().find(c.mentions), std::string::npos) << e.detail();
        }
    }
}

// Encoding has three outcomes for a clip: the library name if it has one, else the description it
// was made from, else a summary of its properties.
TEST_F(AudioClipLibraryTest, CodecWritesNamesDescriptionsOrASummary) {
    using Codec = FieldCodec<std::shared_ptr<AudioClip>>;
    const auto shared = AudioClipLibrary::define("LibraryTest.Step", Json{{"synth", "footstep"}});
    EXPECT_EQ(Codec::encode(shared), Json("LibraryTest.Step"));
    const Json description{{"synth", "tone"}, {"frequency", 220}};
    EXPECT_EQ(Codec::encode(decode(description)), description);
    EXPECT_EQ(Codec::encode(nullptr), Json(nullptr));
    // Built straight from samples, so it has neither a library name nor a recipe. 500 samples at
    // 1000 Hz give the 0.5 s in the summary.
    const auto made = std::make_shared<AudioClip>("Made", 1000, 1, std::vector<float>(500));
    EXPECT_EQ(Codec::encode(made),
              (Json{{"name", "Made"}, {"seconds", 0.5}, {"sampleRate", 1000}, {"channels", 1}}));
}

}  // namespace
}  // namespace engine::test
