#include <gtest/gtest.h>

#include "WasherRig.h"
#include "engine/physics/PhysicalMaterial.h"

namespace washer::test {

// The game classes under test.
using namespace game;
namespace {

// A nozzle spraying at one of three walls brought in front of it: concrete (which has a
// sound), wood (which has none) and a plain wall without a physical material.
class SurfaceSound : public ::testing::Test {
  protected:
    SurfaceSound() {
        nozzle = &r.addNozzle("Jet", false);
        concreteClip = loopClip("OnConcrete");
        plainClip = loopClip("OnPlain");
        WM_Sound& s = nozzle->sound();
        s.DynamicSounds = {
            DynamicSound{engine::PhysicalMaterial::named("Concrete"), concreteClip, 0.5f, 1.2f},
            DynamicSound{nullptr, plainClip, 0.3f, 0.9f},
        };
        concrete = &r.wall(kAway, "Concrete");
        concrete->physicMaterial = engine::PhysicalMaterial::named("Concrete");
        wood = &r.wall(kAway, "Wood");
        wood->physicMaterial = engine::PhysicalMaterial::named("Wood");
        plain = &r.wall(kAway, "Plain");
        r.start(1);
        r.hold(KeyCode::Mouse0);
    }

    static constexpr float kAway = 500.0f;  // behind everything else, beyond the aim ray

    // Brings one wall in front of the nozzle at `distance` and sends the others away.
    void aimAt(engine::BoxCollider* wall, float distance = 3.0f) {
        for (auto* w : {concrete, wood, plain})
            r.placeWall(w->object(), w == wall ? distance : kAway + 10.0f);
    }
    engine::AudioSource& surface() { return *nozzle->sound().DynamicSource; }
    engine::AudioSource& spray() { return *nozzle->sound().MachineSource; }

    WasherRig r;
    Nozzle* nozzle = nullptr;
    std::shared_ptr<engine::AudioClip> concreteClip, plainClip;
    engine::BoxCollider* concrete = nullptr;
    engine::BoxCollider* wood = nullptr;
    engine::BoxCollider* plain = nullptr;
};

TEST_F(SurfaceSound, ThePhysicalMaterialPicksTheRowAndItsVolumeAndPitch) {
    aimAt(concrete);
    r.frames(2);
    ASSERT_TRUE(surface().isPlaying());
    EXPECT_EQ(surface().clip(), concreteClip);
    // The row's volume and pitch, as the distance (3 m) shapes them.
    EXPECT_FLOAT_EQ(surface().volume, 0.5f * WM_Sound::DistanceGain(3.0f));
    EXPECT_FLOAT_EQ(surface().pitch, 1.2f * WM_Sound::DistancePitch(3.0f));
    EXPECT_EQ(nozzle->sound().m_ActivePhysicMaterial, engine::PhysicalMaterial::named("Concrete"));

    // Swinging onto the wall without a material: silent in the frame nothing is selected,
    // the empty row's sound the frame after.
    aimAt(plain);
    r.frames(1);
    EXPECT_FALSE(surface().isPlaying());
    r.frames(1);
    EXPECT_TRUE(surface().isPlaying());
    EXPECT_EQ(surface().clip(), plainClip);
    EXPECT_FLOAT_EQ(surface().volume, 0.3f * WM_Sound::DistanceGain(3.0f));
    EXPECT_FLOAT_EQ(surface().pitch, 0.9f * WM_Sound::DistancePitch(3.0f));

    // A material without a row gives no surface sound.
    aimAt(wood);
    r.frames(3);
    EXPECT_FALSE(surface().isPlaying());
    EXPECT_TRUE(spray().isPlaying());
}

TEST_F(SurfaceSound, AMaterialWithoutARowKeepsTheSoundThatPlays) {
    aimAt(concrete);
    r.frames(2);
    ASSERT_TRUE(surface().isPlaying());
    // Straight from one material to another on the same collider: no deselection between.
    concrete->physicMaterial = engine::PhysicalMaterial::named("Wood");
    r.frames(2);
    EXPECT_TRUE(surface().isPlaying());
    EXPECT_EQ(surface().clip(), concreteClip);
}

TEST_F(SurfaceSound, DistancePastTheReachSilencesTheSurfaceButNotTheSpray) {
    struct Row {
        float distance;
        bool surfaceSound;
    };
    for (const Row& row :
         {Row{2.0f, true}, Row{4.4f, true}, Row{4.5f, false}, Row{20.0f, false}, Row{3.0f, true}}) {
        aimAt(concrete, row.distance);
        r.frames(1);
        EXPECT_EQ(surface().isPlaying(), row.surfaceSound) << "at " << row.distance << " m";
        EXPECT_TRUE(spray().isPlaying());
    }
}

// Water that lands close by is loud and bright, water that has flown far softer and duller;
// the sound follows the distance while it plays, without starting over.
TEST_F(SurfaceSound, TheSurfaceSoundFollowsTheDistanceToTheSurface) {
    struct Row {
        float distance;
        float volume;  // shares of the row's volume 0.5 and pitch 1.2
        float pitch;
    };
    const Row rows[] = {
        {1.3f, 1.0f, 1.0f},       {1.5f, 1.0f, 1.0f},       {3.0f, 0.775f, 0.95f},
        {4.4f, 0.565f, 0.90333f}, {2.25f, 0.8875f, 0.975f},
    };
    aimAt(concrete, rows[0].distance);
    r.frames(2);
    ASSERT_TRUE(surface().isPlaying());
    double lastTime = surface().time();
    for (const Row& row : rows) {
        aimAt(concrete, row.distance);
        r.frames(1);
        SCOPED_TRACE(row.distance);
        ASSERT_TRUE(surface().isPlaying());
        EXPECT_NEAR(surface().volume, 0.5f * row.volume, 1e-4f);
        EXPECT_NEAR(surface().pitch, 1.2f * row.pitch, 1e-4f);
        EXPECT_GT(surface().time(), lastTime);  // the same sound went on
        lastTime = surface().time();
    }
}

TEST_F(SurfaceSound, TheSprayLoopRunsOnAndTheSurfaceSoundRestartsFromTheBeginning) {
    aimAt(concrete);
    r.frames(10);
    const double sprayTime = spray().time();
    const double surfaceTime = surface().time();
    EXPECT_GT(sprayTime, 0.1);
    EXPECT_GT(surfaceTime, 0.1);
    r.frames(10);
    EXPECT_GT(spray().time(), sprayTime);  // never restarted while spraying

    aimAt(concrete, 20.0f);  // out of reach: stopped and rewound
    r.frames(1);
    EXPECT_FALSE(surface().isPlaying());
    EXPECT_DOUBLE_EQ(surface().time(), 0.0);
    aimAt(concrete);
    r.frames(1);
    EXPECT_TRUE(surface().isPlaying());
    EXPECT_LT(surface().time(), 0.05);
}

TEST_F(SurfaceSound, EmptyTableOrStoppingGivesNoSound) {
    nozzle->sound().DynamicSounds.clear();
    aimAt(concrete);
    r.frames(3);
    EXPECT_FALSE(surface().isPlaying());
    EXPECT_TRUE(spray().isPlaying());
    r.release(KeyCode::Mouse0);
    r.frames(1);
    EXPECT_FALSE(spray().isPlaying());
    // The sources are made once and kept across deactivation.
    engine::AudioSource* first = &spray();
    nozzle->object->setActive(false);
    nozzle->object->setActive(true);
    EXPECT_EQ(&spray(), first);
    EXPECT_EQ(nozzle->object->getComponents<engine::AudioSource>().size(), 2u);
    EXPECT_TRUE(spray().loop);
    EXPECT_FALSE(spray().playOnAwake);
    EXPECT_FLOAT_EQ(spray().volume, 0.8f);
}

}  // namespace
}  // namespace washer::test
