/*
 * Checks which particle collisions erase dirt and what pressure they report. Most tests hand
 * made-up collisions straight to the hit painter through HitScene, so that the count, the layers
 * and the distances are exact; the Jet tests let a particle system hit a mesh collider instead and
 * compare the painted mask with the logged hit points. In both, the result is read from the mask's
 * alpha, where 0 is erased and 255 untouched. One test decodes the painters' fields from JSON
 * without running a scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SpherePainterFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/particles/ParticleCollisionReceiver.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/FieldError.h"
#include "paint/HitParticlesPainter.h"
#include "paint/PaintComponents.h"

namespace paint::test {
namespace {

using engine::Vec3;

// Holds a nozzle at z = 3 with both painters on it. The raw pointers refer to objects that live in
// the runtime's scene, so they are good only as long as this fixture.
class HitScene : public PainterScene {
  public:
    HitScene() {
        emitter = &rt.scene().createObject("Nozzle");
        emitter->transform().setPosition(Vec3{0, 0, 3});
        hits = emitter->addComponent<HitParticlesPainter>();
        sphere = emitter->getComponent<SpherePainter>();  // added with the hit painter
        // Neighbouring spots are 0.07 apart, so spheres 0.05 across leave each other's centres and
        // surroundings alone.
        sphere->radius = 0.025f;
    }

    // A washable box that rays and particles can hit.
    Washable target(const std::string& name, Vec3 position,
                    Paintable::ActivationMoment activation = Paintable::ActivationMoment::AtStart) {
        Washable w = box(name, 256, activation);
        w.object->transform().setPosition(position);
        // collide() takes the collider from the object, so a target without one would be reported
        // as a hit on nothing.
        w.object->addComponent<engine::BoxCollider>();
        return w;
    }

    // Reports one particle meeting `object` at a world point.
    void collide(engine::SceneObject& object, const Vec3& point) {
        // Bypasses physics: the point need not lie on the object, which lets the pressure test
        // choose its distances freely. The collider is asked for by its base class, so box and
        // mesh colliders both serve.
        engine::ParticleCollision c;
        c.hit.collider = object.getComponent<engine::Collider>();
        c.hit.point = point;
        c.hit.normal = Vec3{0, 0, 1};
        c.position = point;
        c.velocity = Vec3{0, 0, -10};
        hits->onParticleCollision(c);
    }

    engine::SceneObject* emitter = nullptr;
    HitParticlesPainter* hits = nullptr;
    SpherePainter* sphere = nullptr;
};

// Twelve spots along the front (+Z) face of a box, well apart.
Vec3 spot(const Washable& w, int k) {
    // k from 0 to 11 runs from x = -0.385 to 0.385, relative to the box, at z = 0.5.
    return w.object->transform().position() +
           Vec3{-0.385f + 0.07f * static_cast<float>(k), 0, 0.5f};
}

// Skip 0 paints each time, but skip 1 paints each third collision and skip 2 each fourth. The
// count is shared between targets, so with skip 1 the painting collisions 3, 6, 9 and 12 fall on
// A, B, A and B.
TEST(HitParticlesPainterSkip, PaintsEveryCollisionOrOneInSkipPlusTwoAcrossTargets) {
    struct Row {
        int skip;
        std::set<int> painting;  // collisions (1-based) that paint
    };
    for (const Row& row : std::vector<Row>{
             {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
             {1, {3, 6, 9, 12}},
             {2, {4, 8, 12}},
         }) {
        SCOPED_TRACE("skip " + std::to_string(row.skip));
        HitScene scene;
        scene.hits->skip = row.skip;
        // The collisions alternate between two targets: the count runs across both.
        const std::array<Washable, 2> targets{scene.target("A", Vec3{0, 0, 0}),
                                              scene.target("B", Vec3{4, 0, 0})};
        for (int k = 0; k < 12; ++k)
            scene.collide(*targets[k % 2].object, spot(targets[k % 2], k));

        std::array<std::vector<std::uint32_t>, 2> nearest;
        for (int t = 0; t < 2; ++t) {
            std::vector<Vec3> spots;
            // Target 0 gets the even k and target 1 the odd ones, so collision k is found again at
            // entry k / 2 of target k % 2.
            for (int k = t; k < 12; k += 2)
                spots.push_back(spot(targets[t], k));
            nearest[t] = targets[t].nearestTexels(spots);
        }
        std::set<int> painted;
        for (int k = 0; k < 12; ++k) {
            const std::uint8_t a = targets[k % 2].alpha(nearest[k % 2][k / 2]);
            // The sphere's centre must be erased fully or not at all; a value in between would
            // make the set below meaningless.
            EXPECT_TRUE(a == 0 || a == 255) << "collision " << k + 1 << ": " << int(a);
            if (a == 0)
                painted.insert(k + 1);
        }
        EXPECT_EQ(painted, row.painting);
    }
}

// Pressure is the multiplier times the way from the near to the far distance, held between 0 and
// 1. At 1.5 that is (1.5 - 1) / (3 - 1) = 0.25, times 2 gives 0.5; at 7 the fraction stops at 1
// and the pressure at 2.
TEST(HitParticlesPainterPressure, DistanceModeRisesFromNearToFarAndOtherModesReadZero) {
    HitScene scene;
    const Washable wall = scene.target("Wall", Vec3{0, 0, 0});
    engine::SceneObject& plain = scene.rt.scene().createObject("Plain");  // no Paintable
    plain.addComponent<engine::BoxCollider>();
    HitParticlesPainter& hits = *scene.hits;
    hits.pressureMode = PressureMode::Distance;
    hits.pressureMultiplier = 2.0f;
    hits.pressureMinDistance = 1.0f;
    hits.pressureMaxDistance = 3.0f;
    hits.skip = 5;  // most of these collisions do not paint: pressure is measured all the same

    struct Row {
        float distance;  // from the nozzle, which sits at z = 3
        float pressure;
    };
    for (const Row& r : std::vector<Row>{
             {0.2f, 0.0f}, {1.0f, 0.0f}, {1.5f, 0.5f}, {2.0f, 1.0f}, {3.0f, 2.0f}, {7.0f, 2.0f}}) {
        scene.collide(*wall.object, Vec3{0, 0, 3 - r.distance});
        EXPECT_NEAR(hits.latestHitPressure(), r.pressure, 1e-5f) << "at " << r.distance;
        // The same distance measured along Y instead of Z, on an object that cannot be painted.
        scene.collide(plain, Vec3{0, r.distance, 3});
        EXPECT_NEAR(hits.latestHitPressure(), r.pressure, 1e-5f) << "without paintable";
    }

    // A collision the layer mask excludes leaves the reading alone.
    plain.setLayer(8);
    // Lets every layer through except 8, the one just given to the plain object.
    hits.layers = engine::LayerMask{~engine::LayerTable::maskOf(8)};
    // At 1.5 this hit would read 0.5 if it counted; the reading stays at the 2 left by the last
    // row.
    scene.collide(plain, Vec3{0, 0, 3 - 1.5f});
    EXPECT_NEAR(hits.latestHitPressure(), 2.0f, 1e-5f);

    // Near and far at the same distance: a step at that distance.
    hits.pressureMaxDistance = 1.0f;
    // The span is now zero, so the fraction cannot be had by dividing. Just short of the distance
    // gives nothing, and the distance itself gives the full multiplier.
    EXPECT_EQ(hits.pressureAt(0.99f), 0.0f);
    EXPECT_EQ(hits.pressureAt(1.0f), 2.0f);

    hits.pressureMode = PressureMode::Constant;
    // The last reading was 2, so a zero afterwards shows that the collision itself reset it.
    scene.collide(*wall.object, Vec3{0, 0, 3 - 2.0f});
    EXPECT_EQ(hits.latestHitPressure(), 0.0f);
    EXPECT_EQ(hits.pressureAt(2.0f), 0.0f);
}

TEST(HitParticlesPainterTargets, LayerMaskAndPaintableDecideWhatCounts) {
    HitScene scene;
    scene.hits->skip = 1;
    // Made to activate on first use, so that any handling of an excluded hit would show as a woken
    // paintable.
    const Washable excluded =
        scene.target("Excluded", Vec3{0, 0, 0}, Paintable::ActivationMoment::OnFirstUse);
    excluded.object->setLayer(9);
    engine::SceneObject& plain = scene.rt.scene().createObject("Plain");
    plain.addComponent<engine::BoxCollider>();
    const Washable counted = scene.target("Counted", Vec3{4, 0, 0});
    scene.hits->layers = engine::LayerMask{~engine::LayerTable::maskOf(9)};

    // Neither of these counts toward the skip, and the excluded target is left asleep.
    for (int k = 0; k < 4; ++k) {
        // Eight collisions that must leave the count at zero. If both kinds counted, the ninth
        // would paint at the first spot below; if only one kind did, the sixth would paint at the
        // second. Either would fail the unmodified check.
        scene.collide(*excluded.object, spot(excluded, k));
        scene.collide(plain, Vec3{0, 0, 0.5f});
    }
    EXPECT_FALSE(excluded.paintable->isActivated());
    EXPECT_FALSE(excluded.mask->isActivated());

    scene.collide(*counted.object, spot(counted, 0));
    scene.collide(*counted.object, spot(counted, 1));
    EXPECT_FALSE(counted.mask->isModified());
    scene.collide(*counted.object, spot(counted, 2));  // the third counted collision paints
    EXPECT_TRUE(counted.mask->isModified());
    EXPECT_EQ(counted.alpha(counted.nearestTexel(spot(counted, 2))), 0);
    // The first spot is 0.14 from the painted one, far outside the 0.025 radius, and its own
    // collision was skipped.
    EXPECT_EQ(counted.alpha(counted.nearestTexel(spot(counted, 0))), 255);

    // A report without a collider is ignored.
    engine::ParticleCollision empty;
    // The collider is left unset; the call only has to return without touching one.
    scene.hits->onParticleCollision(empty);
}

TEST(HitParticlesPainterTargets, FirstUsePaintableWakesOnItsFirstHitEvenWhenSkipped) {
    HitScene scene;
    scene.hits->skip = 1;
    const Washable dormant =
        scene.target("Dormant", Vec3{0, 0, 0}, Paintable::ActivationMoment::OnFirstUse);
    ASSERT_FALSE(dormant.mask->isActivated());

    scene.collide(*dormant.object, spot(dormant, 0));
    EXPECT_TRUE(dormant.paintable->isActivated());
    // Asserted because the lines after it read the mask's texture, which needs an activated mask.
    ASSERT_TRUE(dormant.mask->isActivated());
    EXPECT_FALSE(dormant.mask->isModified());
    EXPECT_EQ(dormant.alpha(dormant.nearestTexel(spot(dormant, 0))), 255);

    scene.collide(*dormant.object, spot(dormant, 1));
    // This is the third collision in all. It paints only if the one that woke the object was
    // counted as the first.
    scene.collide(*dormant.object, spot(dormant, 2));
    EXPECT_TRUE(dormant.mask->isModified());
    EXPECT_EQ(dormant.alpha(dormant.nearestTexel(spot(dormant, 2))), 0);
}

TEST(PaintersInSceneFiles, AreRegisteredAndReadTheirFields) {
    // A registry of its own, so the lookups below can succeed only through
    // registerPaintComponents.
    engine::ComponentRegistry registry;
    registerPaintComponents(registry);
    const engine::ComponentType* sphereType = registry.find("SpherePainter");
    const engine::ComponentType* hitType = registry.find("HitParticlesPainter");
    ASSERT_NE(sphereType, nullptr);
    ASSERT_NE(hitType, nullptr);

    HitScene scene;
    engine::DecodeContext ctx;
    // Decodes onto live components, so what is checked is the state the painters would run with.
    sphereType->decodeFields(
        engine::Json::parse(R"({"radius": 0.05, "opacity": 0.5, "hardness": 0.2,
                                "mode": "Restore"})"),
        *scene.sphere, ctx);
    EXPECT_EQ(scene.sphere->radius, 0.05f);
    EXPECT_EQ(scene.sphere->opacity, 0.5f);
    EXPECT_EQ(scene.sphere->hardness, 0.2f);
    EXPECT_EQ(scene.sphere->mode, PaintMode::Restore);

    hitType->decodeFields(engine::Json::parse(R"({"layers": ["Washable", "Vehicle"], "skip": 2,
        "pressureMode": "Distance", "pressureMultiplier": 3, "pressureMinDistance": 0.5,
        "pressureMaxDistance": 4})"),
                          *scene.hits, ctx);
    // The two layer names become bits 9 and 11 of one mask, 512 + 2048 = 2560.
    EXPECT_EQ(scene.hits->layers.value, (1u << 9) | (1u << 11));
    EXPECT_EQ(scene.hits->skip, 2);
    EXPECT_EQ(scene.hits->pressureMode, PressureMode::Distance);
    EXPECT_EQ(scene.hits->pressureMultiplier, 3.0f);
    EXPECT_EQ(scene.hits->pressureMinDistance, 0.5f);
    EXPECT_EQ(scene.hits->pressureMaxDistance, 4.0f);

    // The JSON itself is well formed; it is the unknown enum name that must be refused rather than
    // read as some default.
    EXPECT_THROW(
        hitType->decodeFields(engine::Json::parse(R"({"pressureMode": "Loud"})"), *scene.hits, ctx),
        engine::FieldError);
}

// Hears the same collisions as the hit painter beside it, in the same order.
class CollisionLog : public engine::Component, public engine::ParticleCollisionReceiver {
    KORVANE_COMPONENT(CollisionLog)
    std::vector<Vec3> points;
    // Records each hit before any thought of skipping, so the tests can work out for themselves
    // which ones should paint.
    void onParticleCollision(const engine::ParticleCollision& c) override {
        points.push_back(c.hit.point);
    }
};

// A fixed-seed jet from a nozzle 2.5 m in front of a box's +Z face, colliding with the box's
// mesh through the physics world.
struct Jet {
    // Declared first and so destroyed last, after the wall and the pointers that refer into it.
    HitScene scene;
    Washable wall;
    engine::ParticleSystem* water = nullptr;
    CollisionLog* log = nullptr;

    // Runs the whole jet during construction, so a test finds the mask and the log complete. The
    // settings have to be made before the frames run.
    explicit Jet(int skip) {
        wall = scene.box("Wall", 512);
        wall.object->addComponent<engine::MeshCollider>();           // takes the MeshFilter's mesh
        scene.emitter->transform().setEulerAngles(Vec3{0, 180, 0});  // facing -Z, at the wall
        water = scene.emitter->addComponent<engine::ParticleSystem>();
        water->randomSeed = 1234;
        // At 10 m/s the 2.5 m to the wall take about 0.25 s, well within the lifetime of 1 s.
        water->main.startSpeed = 10.0f;
        water->main.startLifetime = 1.0f;
        water->main.startSize = 0.01f;
        water->emission.rateOverTime = 120.0f;
        water->shape.angle = 6.0f;
        water->shape.radius = 0.001f;
        water->collision.enabled = true;
        log = scene.emitter->addComponent<CollisionLog>();
        // Must be set before the frames below, or the first collisions would be counted under
        // another skip.
        scene.hits->skip = skip;
        scene.sphere->radius = 0.01f;
        scene.rt.frames(30);
    }

    // Compares the mask with the union of spheres around the collisions that should paint.
    void expectPaintedExactlyAround(const std::vector<Vec3>& painting) const {
        // Entry i of the world points and entry i of the surface points describe the same texel,
        // which ties a distance to an alpha.
        const float r = scene.sphere->radius;
        const auto points = wall.worldPoints();
        int painted = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Large enough that with no painting collisions each texel is expected to stay at 255.
            float nearest = 1e9f;
            for (const Vec3& p : painting)
                nearest = std::min(nearest, glm::distance(points[i], p));
            const std::uint8_t a = wall.alpha(wall.surface->points()[i].texel);
            painted += a == 0 ? 1 : 0;
            // Within 0.0001 of the radius, rounding decides which side a texel falls on, so either
            // value is accepted.
            if (std::abs(nearest - r) < 1e-4f)
                continue;  // on a rim
            ASSERT_EQ(a, nearest < r ? 0 : 255) << "texel " << wall.surface->points()[i].texel;
        }
        // Guards against spheres that slipped between the texels, where an untouched mask would
        // match.
        EXPECT_GT(painted, 0);
    }
};

TEST(HitParticlesPainterJet, ErasesWhereTheWaterLandsAndNowhereElse) {
    Jet jet(0);
    const auto& hits = jet.log->points;
    // Too few hits would leave the comparison with little to prove.
    ASSERT_GT(hits.size(), 20u);
    for (const Vec3& p : hits)
        ASSERT_NEAR(p.z, 0.5f, 1e-3f);  // all on the front face
    EXPECT_TRUE(jet.wall.mask->isModified());
    jet.expectPaintedExactlyAround(hits);
}

TEST(HitParticlesPainterJet, SkipOnePaintsOneCollisionInThree) {
    Jet jet(1);
    const auto& hits = jet.log->points;
    ASSERT_GT(hits.size(), 20u);
    std::vector<Vec3> painting;
    // Index 2 is the third collision, then 5, 8 and so on. Texels reached only by the skipped ones
    // must still read 255.
    for (std::size_t i = 2; i < hits.size(); i += 3)
        painting.push_back(hits[i]);
    jet.expectPaintedExactlyAround(painting);
}

}  // namespace
}  // namespace paint::test
