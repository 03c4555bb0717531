/*
 * Builds scenes from the content folder's build list with the game's own loader and checks how the
 * resulting objects are wired together, without running a frame. Two free-standing tests look at
 * the content as a whole: one builds each listed scene, the other compares the gameplay scene's
 * text with the generator's output. The remaining tests share one gameplay scene, built once for
 * the suite, and gather components by type to follow their references between levels, objectives,
 * washables, nozzles and overlay. Because the scene is shared, a value that one test changes stays
 * changed for the tests that run after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/AppSetup.h"
#include "app/contentgen/GamePlaySceneGenerator.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/LevelAdapter.h"
#include "game/gameplay/LevelBase.h"
#include "game/gameplay/LevelReferences.h"
#include "game/gameplay/UIManager.h"
#include "game/performance/PerformanceAdapter.h"
#include "game/player/Footsteps.h"
#include "game/player/PlayerRaycasting.h"
#include "game/player/PlayerStamina.h"
#include "game/player/StaminaBar.h"
#include "game/washer/WM_Attachment.h"
#include "game/washer/WM_NozzleRotation.h"
#include "game/washer/WM_Raycast.h"
#include "game/washer/WM_Sound.h"
#include "game/washer/WM_Spray.h"
#include "game/washing/AimMark.h"
#include "game/washing/ObjectiveChecklist.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "game/washing/Paint3D_Activation.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "paint/HitParticlesPainter.h"
#include "paint/PaintTexture.h"
#include "paint/Paintable.h"
#include "paint/SpherePainter.h"
#include "paint/TexelSurfaceMap.h"
#include "tests/engine/core/TestRuntime.h"

namespace content::test {

// The game classes under test.
using namespace game;
namespace {

const std::filesystem::path kContent = KORVANE_TEST_CONTENT;

// Binary mode keeps line endings untranslated, so the comparison with the generator is byte for
// byte. A file that cannot be opened gives an empty string, not an exception.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds a scene of the content's build list without running it: what the file says, before
// any level has switched its objects.
class ContentScene {
  public:
    // Throws when the name is not in the build list, and lets the loader's own exceptions through;
    // the test that loads every scene relies on both.
    explicit ContentScene(const std::string& name) {
        // Runs again for each scene built in the same process, so registration has to tolerate
        // being repeated.
        app::registerComponents();
        engine::RuntimeConfig config;
        config.contentFolder = kContent;
        config.buildList = engine::BuildListFile::read(kContent);
        runtime_ = std::make_unique<engine::test::TestRuntime>(std::move(config));
        const int index = rt().buildIndexOf(name);
        // Has to come before the cast below: an index of -1 turned into a size_t would be a huge
        // subscript into the build list.
        if (index < 0)
            throw std::runtime_error("no scene " + name + " in the build list");
        const auto& entry = rt().buildList()[static_cast<std::size_t>(index)];
        // The scene is made on the runtime, so the runtime must already exist here and must
        // outlive the scene.
        scene_ = std::make_unique<engine::Scene>(rt(), name, index);
        const auto file = kContent / entry.file;
        engine::SceneLoader(kContent, rt().layers())
            .build(engine::SceneLoader::readDocument(file), file, *scene_);
    }
    // Scene first, then the runtime it was built on. When the constructor throws, this body does
    // not run and the members' declaration order gives the same sequence.
    ~ContentScene() {
        scene_.reset();
        runtime_.reset();
    }

    engine::Runtime& rt() { return runtime_->rt(); }
    engine::Scene& scene() { return *scene_; }

    // The pointers follow the scene's object order and stay owned by the scene, so they are valid
    // only as long as this ContentScene lives.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> found;
        for (std::size_t i = 0; i < scene_->objectCount(); ++i) {
            for (T* c : scene_->objectAt(i)->getComponents<T>())
                found.push_back(c);
        }
        return found;
    }

  private:
    // Keep the runtime declared before the scene: members are destroyed in reverse order, which is
    // what tears down a half-built ContentScene correctly.
    std::unique_ptr<engine::test::TestRuntime> runtime_;
    std::unique_ptr<engine::Scene> scene_;
};

// Each scene is a temporary that is destroyed before the next one is built, so only one runtime of
// this loop exists at a time.
TEST(ContentFilesTest, EverySceneOfTheBuildListLoadsWithAllItsReferences) {
    app::registerComponents();
    const auto list = engine::BuildListFile::read(kContent);
    // With an empty list the loop would check nothing, so that case is made a failure of its own.
    ASSERT_FALSE(list.empty());
    std::set<std::string> names;
    for (const auto& entry : list) {
        names.insert(entry.name);
        SCOPED_TRACE(entry.name);
        // Unknown classes, fields and ids all throw, naming file, object, component and field.
        EXPECT_NO_THROW(ContentScene{entry.name});
    }
    EXPECT_TRUE(names.count("GamePlay"));
}

TEST(ContentFilesTest, TheCommittedGameplaySceneIsWhatTheGeneratorWrites) {
    // Compared inside EXPECT_TRUE so that a mismatch prints the short hint below and not two whole
    // scene texts. A scene file edited by hand fails here too; changes have to be made in the
    // generator and written out again.
    EXPECT_TRUE(readFile(kContent / "scenes" / "GamePlay.json") ==
                app::contentgen::gamePlaySceneText())
        << "content/scenes/GamePlay.json is out of date: run korvane-contentgen";
}

// One ContentScene serves all tests of the suite. They mostly read it; a test that writes to it,
// as the objective list test does with the plate's height, does not put the old value back.
class GamePlaySceneTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { scene_ = new ContentScene("GamePlay"); }
    static void TearDownTestSuite() {
        delete scene_;
        scene_ = nullptr;
    }
    static ContentScene& content() { return *scene_; }
    GamePlayHandler& handler() {
        auto handlers = content().all<GamePlayHandler>();
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used
        // in a function that returns a reference. With two handlers the failure is recorded and
        // the test goes on with the first.
        EXPECT_EQ(handlers.size(), 1u);
        return *handlers.front();
    }

    static inline ContentScene* scene_ = nullptr;
};

TEST_F(GamePlaySceneTest, HasTenLevelsInOrderWithStartPointsAndTwoOrMoreIntros) {
    GamePlayHandler& h = handler();
    ASSERT_EQ(h.AllLevels.size(), 10u);
    int intros = 0;
    for (std::size_t i = 0; i < h.AllLevels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        LevelBase* level = h.AllLevels[i].get();
        ASSERT_NE(level, nullptr);
        // Ties the order of the list to the class names, which count from one: entry 0 must be
        // Level1Handler and entry 9 Level10Handler. Two levels swapped in the scene fail here.
        EXPECT_EQ(level->type().name(), "Level" + std::to_string(i + 1) + "Handler");
        EXPECT_NE(level->object().getComponent<LevelAdapter>(), nullptr);
        ASSERT_TRUE(level->PlayerPos);
        // The camera's start pitch is the start point's first child.
        EXPECT_GE(level->PlayerPos->transform().childCount(), 1u);
        EXPECT_FALSE(level->m_GameObjective.m_WashingObjects.empty());
        // The timeline is optional. A level without one simply has no intro, so the duration is
        // checked only where a timeline is set.
        if (level->TimeLine) {
            ++intros;
            EXPECT_GT(level->TimeLine->duration, 0.0f);
        }
    }
    EXPECT_GE(intros, 2);
    EXPECT_TRUE(h.Player);
    EXPECT_TRUE(h.CutCam);
    EXPECT_TRUE(h.MachineSpray);
    EXPECT_TRUE(h.Preview_RemainingAlpha);
}

TEST_F(GamePlaySceneTest, EveryObjectiveListsOnlyObjectsItsLevelMakesWashable) {
    for (LevelBase* level : content().all<LevelBase>()) {
        SCOPED_TRACE(level->object().name());
        const LevelAdapter* adapter = level->object().getComponent<LevelAdapter>();
        ASSERT_NE(adapter, nullptr);
        // What the level's adapter does to each washable, keyed by the washable's switch
        // component. The objective is then checked against this table.
        std::map<const Paint3D_Activation*, WashableStatus> status;
        for (const ActivationType& entry : adapter->WashablesActivation) {
            // Fatal, since the next lines follow the reference for the key and for the failure
            // message.
            ASSERT_TRUE(entry.Washable);
            // The second member of emplace's result is false when the key is already there, so a
            // washable listed twice is caught even if both entries carry the same status.
            EXPECT_TRUE(status.emplace(entry.Washable.get(), entry.Status).second)
                << "listed twice: " << entry.Washable->object().name();
        }
        for (const auto& ref : level->m_GameObjective.m_WashingObjects) {
            ASSERT_TRUE(ref);
            // The adapter refers to the switch and the objective to another component, so the two
            // are matched through the object that carries both.
            const auto* activation = ref->object().getComponent<Paint3D_Activation>();
            ASSERT_NE(activation, nullptr);
            // Must stay ahead of the subscript below, which would insert a default status for an
            // unlisted washable and compare that.
            ASSERT_TRUE(status.count(activation)) << ref->object().name() << " is not switched";
            EXPECT_EQ(status[activation], WashableStatus::NeedsToBeWashed) << ref->object().name();
        }
    }
}

TEST_F(GamePlaySceneTest, LevelsGrowFromAShortFirstWashToTheLargestLast) {
    GamePlayHandler& h = handler();
    std::vector<float> area;
    for (const auto& level : h.AllLevels) {
        float total = 0.0f;
        for (const auto& w : level->m_GameObjective.m_WashingObjects) {
            const auto* filter = w->object().getComponent<engine::MeshFilter>();
            // World scale with the parents' scales included, so a washable under a scaled parent
            // counts at its real size.
            const engine::Vec3 scale = w->transform().lossyScale();
            // Planes: area of the mesh's bounds in its own plane.
            const engine::Vec3 size = filter->mesh->boundsMax() - filter->mesh->boundsMin();
            // Only x and z count; y is the plane's normal. A mesh 10 by 10 scaled by 0.5 in x and
            // 0.2 in z adds 5 * 2 = 10.
            total += size.x * scale.x * size.z * scale.z;
        }
        area.push_back(total);
    }
    // Compares each middle level with the first and the last only; the middle ones may come in any
    // order of size among themselves. For ten levels i runs from 1 to 8. Writing i + 1 < size()
    // and not i < size() - 1 avoids unsigned wrap-around on an empty list.
    for (std::size_t i = 1; i + 1 < area.size(); ++i) {
        EXPECT_LT(area.front(), area[i]) << "level " << i + 1;
        EXPECT_LT(area[i], area.back()) << "level " << i + 1;
    }
}

TEST_F(GamePlaySceneTest, EveryWashableCarriesItsComponentSetAndAFullyReachableDirtMask) {
    const auto washables = content().all<Paint3D_Activation>();
    ASSERT_GE(washables.size(), 10u);
    // Fingerprints of the masks seen so far; a failed insert means two washables carry the same
    // mask.
    std::set<std::uint64_t> masks;
    for (Paint3D_Activation* a : washables) {
        engine::SceneObject& o = a->object();
        SCOPED_TRACE(o.name());
        // The switch names the parts on its own object.
        for (engine::Component* part : std::initializer_list<engine::Component*>{
                 a->p3DPaintable.get(), a->p3DCounter.get(), a->performance.get(),
                 a->p3DTexture.get(), a->objToBeWashed.get(), a->channelCounter.get()}) {
            // Fatal, because the next line dereferences the part to compare its object with the
            // switch's own.
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(&part->object(), &o);
        }
        // The counter and the washable must both refer to the very paint texture that the switch
        // names. A reference to another object's texture would be set, but to the wrong one.
        EXPECT_EQ(a->p3DCounter->PaintableTexture.get(), a->p3DTexture.get());
        EXPECT_EQ(a->objToBeWashed->alphaP3dTexture.get(), a->p3DTexture.get());
        EXPECT_NE(o.getComponent<engine::MeshCollider>(), nullptr);
        EXPECT_NE(a->objToBeWashed->ObjectName, "Use Object Name Here!");

        // A dirt mask made from a seed, different on every object.
        const auto* renderer = o.getComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_FALSE(renderer->sharedMaterials.empty());
        // The mask is looked up under the shader property that the paint texture itself names, so
        // a wrong slotProperty shows up as a missing mask.
        const auto mask = renderer->sharedMaterials[0]->getTexture(a->p3DTexture->slotProperty);
        ASSERT_NE(mask, nullptr);
        // A running hash in which the order of the bytes matters: bytes 1, 2 give 1099511628213,
        // while 2, 1 give 2199023256423. Overflow wraps, which is well defined for unsigned
        // integers.
        std::uint64_t fingerprint = 0;
        for (std::uint8_t v : mask->data())
            fingerprint = fingerprint * 1099511628211ull + v;
        EXPECT_TRUE(masks.insert(fingerprint).second) << "same dirt as another washable";

        // Every texel of the mask lies on the surface, so all the dirt can be washed off.
        const auto* filter = o.getComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        // Built at a fixed 64 by 64, whatever the size of the mask, so the limits below do not
        // depend on the texture.
        const auto map = paint::TexelSurfaceMap::build(*filter->mesh, 64, 64);
        // Integer arithmetic from left to right: 4096 * 99 / 100 = 4055, so up to 41 texels may
        // miss the surface.
        EXPECT_GE(map->coveredTexelCount(), 64u * 64u * 99 / 100);
        // A texel shared by two places on the mesh would be washed at both when the water hits
        // only one.
        EXPECT_FALSE(map->hasSharedTexels());
    }
}

TEST_F(GamePlaySceneTest, LaterLevelsStartWithTheVanAtItsAfterWashPlace) {
    const auto refs = content().all<LevelReferences>();
    ASSERT_EQ(refs.size(), 1u);
    ASSERT_TRUE(refs[0]->WashableVan);
    ASSERT_TRUE(refs[0]->NewPosAfterClean);
    EXPECT_GT(glm::length(refs[0]->WashableVan->transform().position() -
                          refs[0]->NewPosAfterClean->transform().position()),
              3.0f);
    // The van's panels are washables under it, so they move along.
    int panels = 0;
    // Counts direct children of the van only; a washable nested deeper does not add to the number.
    for (Paint3D_Activation* a : content().all<Paint3D_Activation>())
        panels += a->transform().parent() == &refs[0]->WashableVan->transform() ? 1 : 0;
    EXPECT_GE(panels, 2);
}

TEST_F(GamePlaySceneTest, TheWasherHasAJetATurningFanAndAConeThatWashOnlyWashables) {
    WM_Spray* spray = handler().MachineSpray.get();
    ASSERT_GE(spray->m_Attachments.size(), 3u);
    // Layers are looked up by name in the runtime's table, so the test does not depend on their
    // numbers.
    const int washable = content().rt().layers().nameToLayer("Washable");
    const int environment = content().rt().layers().nameToLayer("Environment");
    int rotating = 0;
    for (std::size_t i = 0; i < spray->m_Attachments.size(); ++i) {
        WM_Attachment* nozzle = spray->m_Attachments[i].get();
        ASSERT_NE(nozzle, nullptr);
        SCOPED_TRACE(nozzle->object().name());
        // Only the first nozzle starts in hand.
        EXPECT_EQ(nozzle->object().activeSelf(), i == 0);
        // An empty list would let the loop below pass without checking a single water effect.
        ASSERT_FALSE(nozzle->waterFx.empty());
        for (const WaterFx& fx : nozzle->waterFx) {
            ASSERT_TRUE(fx.FX);
            EXPECT_TRUE(fx.FX->collision.enabled);
            const auto* painter = fx.FX->object().getComponent<paint::HitParticlesPainter>();
            ASSERT_NE(painter, nullptr);
            // Asked both ways on purpose: a mask holding all layers would pass this line and fail
            // the next.
            EXPECT_TRUE(painter->layers.contains(washable));
            EXPECT_FALSE(painter->layers.contains(environment));
            EXPECT_NE(fx.FX->object().getComponent<paint::SpherePainter>(), nullptr);
        }
        const auto* ray = nozzle->object().getComponent<WM_Raycast>();
        ASSERT_NE(ray, nullptr);
        EXPECT_TRUE(ray->m_ParticleEndPoint);
        EXPECT_TRUE(ray->m_PlayerCam);
        const auto* sound = nozzle->object().getComponent<WM_Sound>();
        ASSERT_NE(sound, nullptr);
        EXPECT_NE(sound->m_SprayClip, nullptr);
        const auto* turn = nozzle->object().getComponent<WM_NozzleRotation>();
        ASSERT_NE(turn, nullptr);
        // The moving parts and the duration are required only of nozzles that can turn; the count
        // afterwards makes sure that at least one does.
        if (turn->CanRotate) {
            ++rotating;
            EXPECT_TRUE(turn->m_Nozzle);
            EXPECT_TRUE(turn->m_ParticleBase);
            EXPECT_GT(turn->m_Duration, 0.0f);
        }
    }
    EXPECT_GE(rotating, 1);
}

TEST_F(GamePlaySceneTest, TheGameplayUiIsWiredToItsController) {
    const auto managers = content().all<UIManager>();
    ASSERT_EQ(managers.size(), 1u);
    const UIManager& ui = *managers[0];
    EXPECT_TRUE(ui.FastCanvas);
    // Both panels are asserted because the checks after this dereference them.
    ASSERT_TRUE(ui.PausePanel);
    ASSERT_TRUE(ui.LevelCompletePanel);
    EXPECT_FALSE(ui.PausePanel->activeSelf());
    EXPECT_FALSE(ui.LevelCompletePanel->activeSelf());
    EXPECT_TRUE(ui.PauseBtn);
    EXPECT_TRUE(ui.RotateNozzleBtn);
    EXPECT_TRUE(ui.NextLevelBtn);
    ASSERT_TRUE(ui.paint3D_Output);
    // The panels are not on the overlay that they switch off.
    EXPECT_NE(ui.PausePanel->transform().parent(), &ui.FastCanvas->transform());
    // Next is bound in the scene to the controller's NextBtn.
    ASSERT_EQ(ui.NextLevelBtn->onClick.bindings().size(), 1u);
    // Compared by address, so a binding to some other component fails even if that one has an
    // operation of the same name.
    EXPECT_EQ(ui.NextLevelBtn->onClick.bindings()[0].component.get(), &ui);
    // The scene binds the click by the operation's name as text, so renaming the operation means
    // changing the scene and this string as well.
    EXPECT_EQ(ui.NextLevelBtn->onClick.bindings()[0].operation, "NextBtn");
}

TEST_F(GamePlaySceneTest, EverySurfaceThePlayerWalksOnOrSpraysSoundsUnderFootAndUnderTheWater) {
    const auto steps = content().all<Footsteps>();
    ASSERT_EQ(steps.size(), 1u);
    const auto washers = content().all<WM_Sound>();
    ASSERT_GE(washers.size(), 3u);
    // The layers neither the feet's ray nor the aim's ever stops on.
    const auto& layers = content().rt().layers();
    const std::set<int> passedThrough = {layers.nameToLayer("Ignore Raycast"),
                                         layers.nameToLayer("Water"), layers.nameToLayer("UI"),
                                         layers.nameToLayer("Player")};
    // Counts the colliders that get past the filter, so the test cannot pass by skipping them all;
    // the floor is at the end.
    int surfaces = 0;
    for (const engine::Collider* collider : content().all<engine::Collider>()) {
        if (collider->isTrigger || passedThrough.count(collider->object().layer()))
            continue;
        ++surfaces;
        SCOPED_TRACE(collider->object().name());
        // Fatal, as the material's name is read next. The trace above names the collider in the
        // failure message.
        ASSERT_NE(collider->physicMaterial, nullptr) << "a collider without a physical material";
        SCOPED_TRACE(collider->physicMaterial->name());
        // The footsteps take the first row of the material, and need two clips in it.
        const auto& rows = steps[0]->dynamicFootsteps;
        // Stops at the first row with this material, so a later duplicate row is never looked at.
        const auto step = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
            return row.physicMaterial == collider->physicMaterial;
        });
        ASSERT_NE(step, rows.end()) << "no footstep row";
        EXPECT_GE(step->m_FootstepSounds.size(), 2u);
        for (const auto& clip : step->m_FootstepSounds)
            EXPECT_NE(clip, nullptr);
        EXPECT_GT(step->volume, 0.0f);
        // Each nozzle has its own table of surface sounds, so a material missing from just one of
        // them fails, and the message names that nozzle.
        for (const WM_Sound* washer : washers) {
            const auto& sounds = washer->DynamicSounds;
            const auto sound = std::find_if(sounds.begin(), sounds.end(), [&](const auto& row) {
                return row.MatType == collider->physicMaterial;
            });
            ASSERT_NE(sound, sounds.end()) << "no surface sound on " << washer->object().name();
            EXPECT_NE(sound->Clip, nullptr);
            EXPECT_GT(sound->Volume, 0.0f);
        }
    }
    // The ground, the house, the garage, the scenery and every washable.
    EXPECT_GE(surfaces, 30);
}

TEST_F(GamePlaySceneTest, RunningIsLimitedByStaminaThatTheOverlayShows) {
    const auto stamina = content().all<PlayerStamina>();
    ASSERT_EQ(stamina.size(), 1u);
    EXPECT_TRUE(stamina[0]->UseStamina);
    EXPECT_GT(stamina[0]->MaxStamina, 0.0f);
    EXPECT_TRUE(stamina[0]->firstPerson);
    const auto bars = content().all<StaminaBar>();
    ASSERT_EQ(bars.size(), 1u);
    // Compares addresses, so the bar must show the very stamina component found above.
    EXPECT_EQ(bars[0]->Stamina.get(), stamina[0]);
    ASSERT_TRUE(bars[0]->Fill);
    EXPECT_EQ(bars[0]->Fill->imageType, engine::ImageType::Filled);
    ASSERT_TRUE(bars[0]->Bar);
    // Hidden at the start, when the stamina is full; it sits on the in-play overlay, which
    // the pause and level-complete screens switch off.
    EXPECT_FALSE(bars[0]->Bar->activeSelf());
    const auto managers = content().all<UIManager>();
    ASSERT_EQ(managers.size(), 1u);
    ASSERT_TRUE(managers[0]->FastCanvas);
    bool onOverlay = false;
    // Climbs from the bar's object to the root, where parent() is null, and accepts the overlay at
    // any depth above it. Comparing only the direct parent would reject a bar placed inside a
    // group.
    for (const engine::Transform* t = &bars[0]->object().transform(); t; t = t->parent())
        onOverlay = onOverlay || &t->object() == &managers[0]->FastCanvas->object();
    EXPECT_TRUE(onOverlay);
}

// The aim mark follows the aim ray's own camera and reach and lies under everything else of the
// overlay; the objective list, at its longest (the level with the most objects), keeps clear of
// the pause, turn and nozzle buttons and of the progress display with its object panel.
TEST_F(GamePlaySceneTest, TheAimMarkAndTheObjectiveListSitOnTheOverlayClearOfItsButtons) {
    const auto managers = content().all<UIManager>();
    ASSERT_EQ(managers.size(), 1u);
    const UIManager& ui = *managers[0];
    const engine::SceneObject& overlay = ui.FastCanvas->object();

    const auto marks = content().all<AimMark>();
    const auto aims = content().all<PlayerRaycasting>();
    ASSERT_EQ(marks.size(), 1u);
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_EQ(marks[0]->playerCamera.get(), aims[0]->m_PlayerCam.get());
    EXPECT_FLOAT_EQ(marks[0]->reach, aims[0]->m_InteractionLength);
    EXPECT_EQ(marks[0]->object().transform().parent(), &overlay.transform());
    // Child 0 comes before all its siblings, which is what puts the mark under the rest of the
    // overlay. An object inserted ahead of it fails here.
    EXPECT_EQ(overlay.transform().child(0), &marks[0]->object().transform());

    const auto lists = content().all<ObjectiveChecklist>();
    ASSERT_EQ(lists.size(), 1u);
    ObjectiveChecklist& list = *lists[0];
    ASSERT_TRUE(list.plate && list.levelText && list.listText);
    // Finds the longest objective list of all the levels, which decides how tall the plate can
    // get.
    std::size_t mostRows = 0;
    for (const auto& level : handler().AllLevels) {
        ASSERT_TRUE(level);
        mostRows = std::max(mostRows, level->m_GameObjective.m_WashingObjects.size());
    }
    // An exact count, not a limit: adding an object to the largest level fails here and calls for
    // a new number.
    EXPECT_EQ(mostRows, 15u);
    // Gives the plate the height of the longest list before its rectangle is read. With a header
    // of 40, rows of 20 and a footer of 10, fifteen rows make 40 + 300 + 10 = 350.
    list.plate->sizeDelta.y =
        list.headerHeight + static_cast<float>(mostRows) * list.rowHeight + list.footerHeight;
    const engine::Rect listRect = list.plate->rect();

    const auto rectOf = [](const engine::SceneObject& o) {
        return o.getComponent<engine::RectTransform>()->rect();
    };
    // Two rectangles are apart when a gap or a shared edge separates them on at least one axis.
    // Spans of 0 to 100 and 100 to 150 in x only touch and count as apart; an overlap needs both x
    // and y to intersect.
    const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() ||
               b.yMax() <= a.yMin();
    };
    const engine::SceneObject& progress = ui.paint3D_Output->object();
    const engine::SceneObject* panel = ui.paint3D_Output->ObjectsStatsPanel.get();
    ASSERT_NE(panel, nullptr);
    // Found by its full path from the root, so renaming or moving any object along that path gives
    // null and stops the test at the next line.
    const engine::SceneObject* nozzles =
        content().scene().find("Gameplay UI/Fast Canvas/Nozzle Buttons");
    ASSERT_NE(nozzles, nullptr);
    const std::pair<const char*, engine::Rect> others[] = {
        {"pause button", rectOf(*ui.PauseBtn)}, {"turn button", rectOf(*ui.RotateNozzleBtn)},
        {"nozzle buttons", rectOf(*nozzles)},   {"progress display", rectOf(progress)},
        {"object panel", rectOf(*panel)},
    };
    for (const auto& [name, rect] : others) {
        // Not fatal, so one run reports each part that the list overlaps, by name and with both
        // rectangles.
        EXPECT_TRUE(apart(listRect, rect))
            << "the objective list (" << listRect.x << ", " << listRect.y << ", " << listRect.width
            << " x " << listRect.height << ") overlaps the " << name << " (" << rect.x << ", "
            << rect.y << ", " << rect.width << " x " << rect.height << ")";
    }
}

}  // namespace
}  // namespace content::test
