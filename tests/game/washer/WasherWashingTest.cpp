/*
 * Sprays a dirty panel with the jet and reads the outcome from the alpha bytes of the panel's dirt
 * mask, from particle counts and from the nozzle's events. WashingRig adds the painting water and
 * the panel to the shared washer rig, and hands the player control once both are in place. Each
 * test builds rigs of its own, so no washed texels carry over from one case to the next.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "WasherRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/GameConstants.h"
#include "paint/HitParticlesPainter.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"
#include "paint/SpherePainter.h"

namespace washer::test {

// The game classes under test.
using namespace game;
namespace {

// A jet nozzle whose water carries the hit painter and paint sphere, as the washer's content
// does, in front of a dirty panel 2.5 m away.
struct WashingRig {
    // Owns the runtime and the nozzles. The three pointers below lead into it, so they are valid
    // for as long as it lives.
    WasherRig r;
    Nozzle* jet = nullptr;
    paint::PaintTexture* mask = nullptr;
    engine::SceneObject* panel = nullptr;

    WashingRig(int panelLayer, std::uint32_t seed) {
        jet = &r.addNozzle("Jet", false);
        engine::ParticleSystem& water = *jet->fx[0];
        water.randomSeed = seed;
        // Replaces the rig's gentler water, 60 particles a second at an angle of 2, with a denser
        // and wider jet.
        water.emission.rateOverTime = 240.0f;
        water.shape.angle = 4.0f;
        auto* painter = water.object().addComponent<paint::HitParticlesPainter>();
        // The mask has one bit per layer, so a layer number n becomes 1 << n: layer 6, say, would
        // give 64.
        painter->layers =
            engine::LayerMask{1u << static_cast<unsigned>(GameConstants::Washable_Layer())};
        // Nothing here adds a SpherePainter, so adding the hit painter has to bring one along.
        water.object().getComponent<paint::SpherePainter>()->radius = 0.06f;

        panel = &r.rt.scene().createObject("Panel");
        panel->setLayer(panelLayer);
        panel->transform().setPosition(Vec3{0, 0, 3.0f});
        // Shared by the mesh and the collider, so the water hits the panel where its surface is
        // drawn. With a depth of 0.2 around z = 3 the front face lies at z = 2.9.
        const Vec3 size{3, 3, 0.2f};
        panel->addComponent<engine::MeshFilter>()->mesh =
            std::make_shared<engine::Mesh>(engine::MeshPrimitives::box(size));
        auto* renderer = panel->addComponent<engine::MeshRenderer>();
        renderer->sharedMaterials.push_back(
            std::make_shared<engine::Material>(std::string(GameConstants::DirtShaderSolid)));
        mask = panel->addComponent<paint::PaintTexture>();
        mask->width = 128;
        mask->height = 128;
        panel->addComponent<paint::Paintable>();
        panel->addComponent<engine::BoxCollider>()->size = size;
        engine::PhysicsWorld::of(r.rt.rt()).syncTransforms();
        // Comes last: the player becomes active here, and two frames run with the panel already in
        // the physics world.
        r.start(2);
    }

    // Texels of the dirt mask that are no longer fully dirty.
    int washedTexels() const {
        const auto texture = mask->current();
        int n = 0;
        // A texel takes four bytes with alpha as the fourth, hence the start at 3 and the step of
        // 4. Two texels with alphas 255 and 200 sit at bytes 3 and 7 and count as one washed.
        for (std::size_t i = 3; i < texture->data().size(); i += 4)
            n += texture->data()[i] < 255 ? 1 : 0;
        return n;
    }
    // The same alpha bytes in texel order, so two masks can be compared place by place; equal
    // counts could still hide a different pattern.
    std::vector<std::uint8_t> alpha() const {
        std::vector<std::uint8_t> out;
        const auto texture = mask->current();
        for (std::size_t i = 3; i < texture->data().size(); i += 4)
            out.push_back(texture->data()[i]);
        return out;
    }
    // With 0 frames the button goes down and up again before a frame has run, and the 60 frames of
    // waiting still follow.
    void spray(int frames) {
        r.hold(KeyCode::Mouse0);
        r.frames(frames);
        r.release(KeyCode::Mouse0);
        r.frames(60);  // the water in flight lands
    }
};

TEST(WasherWashing, TheJetErasesDirtOnlyOnTheWashableLayerAndOnlyWhileSpraying) {
    struct Row {
        const char* name;
        bool washableLayer;
        int sprayFrames;
        bool washed;
    };
    // The second and third rows each change one thing from the first. Without the first row, a rig
    // that could not wash at all would pass the other two.
    for (const Row& row :
         {Row{"washable, sprayed", true, 60, true}, Row{"environment, sprayed", false, 60, false},
          Row{"washable, not sprayed", true, 0, false}}) {
        SCOPED_TRACE(row.name);
        WashingRig w(
            row.washableLayer ? GameConstants::Washable_Layer() : GameConstants::Env_Layer(), 42);
        ASSERT_TRUE(w.mask->isActivated());
        // Starting from zero means that any washed texel found later comes from the spray.
        ASSERT_EQ(w.washedTexels(), 0);
        w.spray(row.sprayFrames);
        if (row.washed) {
            EXPECT_GT(w.washedTexels(), 50);
        } else {
            EXPECT_EQ(w.washedTexels(), 0);
            EXPECT_FALSE(w.mask->isModified());
        }
    }
}

TEST(WasherWashing, AFixedSeedWashesTheSameTexelsEveryRun) {
    WashingRig a(GameConstants::Washable_Layer(), 7);
    WashingRig b(GameConstants::Washable_Layer(), 7);
    a.spray(40);
    b.spray(40);
    // Two untouched masks would be equal as well, so some washing has to be shown first.
    ASSERT_GT(a.washedTexels(), 0);
    EXPECT_EQ(a.alpha(), b.alpha());
}

TEST(WasherWashing, NothingIsWashedWhileTooCloseAndWaterStopsWithTheSpray) {
    WashingRig w(GameConstants::Washable_Layer(), 3);
    // The rig leaves m_HideMachineLength at its default of 1.15, and 0.8 m falls below that.
    w.panel->transform().setPosition(Vec3{0, 0, 1.2f});  // 0.8 m from the near plane
    engine::PhysicsWorld::of(w.r.rt.rt()).syncTransforms();
    w.spray(60);
    EXPECT_EQ(w.washedTexels(), 0);
    EXPECT_EQ(w.jet->fx[0]->particleCount(), 0u);
}

TEST(WasherWashing, DisablingTheWasherStopsSprayingAndItSpraysAgainWhenBack) {
    WashingRig w(GameConstants::Washable_Layer(), 5);
    EventCounter events;
    events.attach(w.jet->events());
    w.r.hold(KeyCode::Mouse0);
    w.r.frames(10);
    ASSERT_TRUE(w.r.spray->isSpraying);
    // The button stays held. The checks that follow run without a frame in between, so the stop
    // has to happen inside setActive itself.
    w.r.washer->setActive(false);
    EXPECT_FALSE(w.r.spray->isSpraying);
    EXPECT_EQ(events.stops(), 1);
    EXPECT_FALSE(w.jet->fx[0]->isEmitting());
    w.r.frames(5);
    w.r.washer->setActive(true);
    w.r.frames(1);  // the spray is still held: it starts again at once
    EXPECT_TRUE(w.r.spray->isSpraying);
    EXPECT_TRUE(w.jet->watering());
    // One start from the first press and one from coming back.
    EXPECT_EQ(events.starts(), 2);

    // Only the component switched off: the same.
    w.r.spray->setEnabled(false);
    EXPECT_FALSE(w.r.spray->isSpraying);
    EXPECT_FALSE(w.jet->fx[0]->isEmitting());
}

TEST(WasherWashing, StopBehaviourClearsOrLetsTheWaterLand) {
    for (const auto behavior :
         {engine::StopBehavior::StopEmittingAndClear, engine::StopBehavior::StopEmitting}) {
        WashingRig w(GameConstants::Washable_Layer(), 9);
        w.jet->attachment->waterFx[0].StopBehavior = behavior;
        w.r.hold(KeyCode::Mouse0);
        w.r.frames(6);
        // Water has to be in flight at this point, or the clearing case would pass with nothing to
        // clear.
        ASSERT_GT(w.jet->fx[0]->particleCount(), 0u);
        w.r.release(KeyCode::Mouse0);
        // One frame is short against the particles' lifetime of 0.5 s, so water that was not
        // cleared is still there to be counted.
        w.r.frames(1);
        EXPECT_FALSE(w.jet->fx[0]->isEmitting());
        if (behavior == engine::StopBehavior::StopEmittingAndClear)
            EXPECT_EQ(w.jet->fx[0]->particleCount(), 0u);
        else
            EXPECT_GT(w.jet->fx[0]->particleCount(), 0u);
    }
}

}  // namespace
}  // namespace washer::test
