/*
 * Sprays a simulated water jet at a paintable panel and checks when the dirt cue ticks and
 * rumbles. Water particles hit the panel and wash its mask, the cue on the player works out the
 * share of dirt under the hits, and the resulting sounds and haptic pulses are counted from
 * recordings. CueRig builds the whole setup, and its spray() must run before the counts mean
 * anything. A table of cases covers dirty and clean panels with each setting on or off, and a last
 * test compares tick counts over two amounts of dirt.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "WasherRig.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/GameConstants.h"
#include "game/core/GameSession.h"
#include "game/washing/DirtCue.h"
#include "paint/HitParticlesPainter.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"
#include "paint/SpherePainter.h"
#include "platform/haptics/Haptics.h"

namespace washer::test {

// The game classes under test.
using namespace game;
namespace {

// The player's jet, as the washer's content carries it, sprayed at a panel 2.5 m away whose
// mask is dirty or already clean, with the cue on the player.
struct CueRig {
    WasherRig r;
    paint::PaintTexture* mask = nullptr;
    DirtCue* cue = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;

    CueRig(bool dirty, bool tickOn, bool rumbleOn) {
        // This backend keeps a list of audio events, which ticks() reads back.
        audio = &engine::AudioSystem::of(r.rt.rt()).useBackend<engine::RecordingAudioBackend>();
        // Both settings are stored before the cue is added and before the rig starts, so the cue
        // cannot run a frame with other values.
        DirtCue::SetTickOn(r.rt->prefs(), tickOn);
        DirtCue::SetRumbleOn(r.rt->prefs(), rumbleOn);
        Nozzle* jet = &r.addNozzle("Jet", false);
        engine::ParticleSystem& water = *jet->fx[0];
        // A fixed seed gives each rig the same spray pattern, which keeps the counts repeatable
        // and lets two rigs be compared.
        water.randomSeed = 11;
        water.emission.rateOverTime = 240.0f;
        water.shape.angle = 4.0f;
        auto* painter = water.object().addComponent<paint::HitParticlesPainter>();
        // A mask with the single bit of the washable layer. The panel is put on that same layer
        // below; on another one the water would not paint it.
        painter->layers =
            engine::LayerMask{1u << static_cast<unsigned>(GameConstants::Washable_Layer())};
        water.object().getComponent<paint::SpherePainter>()->radius = 0.06f;

        auto* source = r.player->addComponent<engine::AudioSource>();
        cue = r.player->addComponent<DirtCue>();
        cue->tickSource = engine::refTo(source);
        cue->tickClip = engine::AudioClipSynth::click({}, "DirtTick");

        auto& panel = r.rt.scene().createObject("Panel");
        panel.setLayer(GameConstants::Washable_Layer());
        panel.transform().setPosition(Vec3{0, 0, 3.0f});
        const Vec3 size{3, 3, 0.2f};
        panel.addComponent<engine::MeshFilter>()->mesh =
            std::make_shared<engine::Mesh>(engine::MeshPrimitives::box(size));
        auto* renderer = panel.addComponent<engine::MeshRenderer>();
        renderer->sharedMaterials.push_back(
            std::make_shared<engine::Material>(std::string(GameConstants::DirtShaderSolid)));
        mask = panel.addComponent<paint::PaintTexture>();
        mask->width = 128;
        mask->height = 128;
        panel.addComponent<paint::Paintable>();
        panel.addComponent<engine::BoxCollider>()->size = size;
        // Passes the panel's position to the physics world before the first frame, so that the
        // water meets the collider where the panel stands.
        engine::PhysicsWorld::of(r.rt.rt()).syncTransforms();
        r.start(2);
        // Alpha is the dirt: 255 is fully dirty and 0 is clean. The mask is wiped after the rig
        // has started, because the edit goes to the texture that is in use by then.
        if (!dirty) {
            engine::Texture& texels = *mask->current();
            for (int y = 0; y < texels.height(); ++y)
                for (int x = 0; x < texels.width(); ++x)
                    texels.texel(x, y)[3] = 0;
            // Texels written directly have to be reported as changed.
            texels.markAllChanged();
        }
    }

    // Counts one-shots by clip name, so other sounds from the washer do not add to the result. The
    // name must match the one given to tickClip.
    int ticks() const {
        int n = 0;
        for (const auto& e : audio->events(engine::AudioEventKind::OneShot))
            n += e.clip == "DirtTick" ? 1 : 0;
        return n;
    }
    std::size_t rumbles() {
        return GameSession::of(r.rt.rt()).state<platform::Haptics>().recorded().pulses.size();
    }
    // Reads each texel's alpha, every fourth byte from index 3. Anything below 255 counts, even a
    // partly washed texel, so the number is only useful for a mask that began fully dirty: a wiped
    // 128 x 128 mask would give 16384 at once.
    int washedTexels() const {
        const auto texture = mask->current();
        int n = 0;
        for (std::size_t i = 3; i < texture->data().size(); i += 4)
            n += texture->data()[i] < 255 ? 1 : 0;
        return n;
    }
    // Sprays for `frames` frames; true when the cue measured dirt at some point.
    bool spray(int frames) {
        // The share is sampled after each frame and remembered, since it drops back to zero once
        // the spray ends.
        bool sawDirt = false;
        r.hold(KeyCode::Mouse0);
        for (int i = 0; i < frames; ++i) {
            r.frames(1);
            sawDirt = sawDirt || cue->DirtShare() > 0.0f;
        }
        r.release(KeyCode::Mouse0);
        // Time for water still in the air to land and for the cue to fall silent before the caller
        // looks at the results.
        r.frames(60);
        return sawDirt;
    }
};

// The first three flags set up the rig; the last two say whether ticks and rumbles are expected
// from it.
struct CueCase {
    const char* name;
    bool dirty;
    bool tickOn;
    bool rumbleOn;
    bool ticks;
    bool rumbles;
};

class DirtCueTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(DirtCueTest, TicksAndRumblesOverDirtOnlyAndOnlyWithItsSettingOn) {
    const CueCase& c = GetParam();
    CueRig w(c.dirty, c.tickOn, c.rumbleOn);
    const bool sawDirt = w.spray(90);
    // With both settings off the cue reports no dirt even over a dirty panel, so the share alone
    // does not tell whether the panel is clean.
    EXPECT_EQ(sawDirt, c.dirty && (c.tickOn || c.rumbleOn));
    if (c.ticks) {
        // Lower bounds, not exact counts: the pace depends on how much dirt is left under the jet
        // as it washes.
        EXPECT_GE(w.ticks(), 5);
    } else {
        EXPECT_EQ(w.ticks(), 0);
    }
    if (c.rumbles) {
        EXPECT_GE(w.rumbles(), 3u);
    } else {
        EXPECT_EQ(w.rumbles(), 0u);
    }
    // The water reached the dirty panel: the cue is off because of the settings, not for want
    // of hits.
    if (c.dirty) {
        EXPECT_GT(w.washedTexels(), 50);
    }
    EXPECT_EQ(w.cue->DirtShare(), 0.0f) << "the cue goes on after the spray stopped";
}

// The last argument turns each case's name into the test's suffix, so the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, DirtCueTest,
    ::testing::Values(CueCase{"DirtyBothOn", true, true, true, true, true},
                      CueCase{"CleanBothOn", false, true, true, false, false},
                      CueCase{"DirtyTickOnly", true, true, false, true, false},
                      CueCase{"DirtyRumbleOnly", true, false, true, false, true},
                      CueCase{"DirtyBothOff", true, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Over more dirt the ticks come faster: a half-washed panel ticks less often than a dirty one.
TEST(DirtCueRate, TheTickRateFollowsTheShareOfDirtUnderTheHits) {
    // Both rigs have the same seed, jet and settings, so the mask is the one thing that differs
    // between them.
    CueRig dirty(true, true, false);
    CueRig patchy(true, true, false);
    engine::Texture& texels = *patchy.mask->current();
    // Dirt stays in 2 x 2 blocks along diagonals, one block in four. In row 0, texels 0 and 1 are
    // dirty, 2 to 7 are clean, and 8 and 9 are dirty again. The pattern is fine enough for the jet
    // to cover dirty and clean spots together.
    for (int y = 0; y < texels.height(); ++y)
        for (int x = 0; x < texels.width(); ++x)
            texels.texel(x, y)[3] = (x / 2 + y / 2) % 4 == 0 ? 255 : 0;
    texels.markAllChanged();
    dirty.spray(120);
    patchy.spray(120);
    EXPECT_GT(dirty.ticks(), patchy.ticks());
    // Guards the comparison above: a cue that stayed silent over patchy dirt would pass it too.
    EXPECT_GT(patchy.ticks(), 0);
}

}  // namespace
}  // namespace washer::test
