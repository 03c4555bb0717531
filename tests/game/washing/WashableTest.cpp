#include <gtest/gtest.h>
#include "engine/services/Preferences.h"
#include "game/player/ComfortSettings.h"
#include "platform/toast/Toasts.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/ShaderProperty.h"
#include "engine/services/LogCapture.h"
#include "game/audio/AudioManager.h"
#include "game/gameplay/UIManager.h"
#include "game/persistence/GameData.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"
#include "tests/game/washing/WashableRig.h"
#include "tests/support/CaseName.h"

namespace washing_test {

// The game classes under test.
using namespace game;
namespace {

class WashableTest : public ::testing::Test {
  protected:
    // The audio manager with a recording backend; its one-shots are what the washables play.
    engine::RecordingAudioBackend& withAudio() {
        auto& backend =
            engine::AudioSystem::of(rt.rt()).useBackend<engine::RecordingAudioBackend>();
        rt.scene().createObject("Audio").addComponent<AudioManager>();
        return backend;
    }

    static int objectiveSounds(const engine::RecordingAudioBackend& backend) {
        int n = 0;
        for (const auto& e : backend.events(engine::AudioEventKind::OneShot))
            n += e.clip == "ObjectiveComplete" ? 1 : 0;
        return n;
    }

    // Switches `w` to washable and runs until its counter has its totals.
    void startWashing(const FullWashable& w) {
        w.activate(WashableStatus::NeedsToBeWashed);
        rt.frames(2);
        ASSERT_TRUE(w.counter->P3d_HasAssigned);
    }

    TestRuntime rt;
};

// --- start states -------------------------------------------------------------------------

struct StartCase {
    WashableStatus status;
    enum Layer { AsAuthored, Environment, Washable } layer;
    bool partsEnabled;
    bool keepsWashable;
    bool dirtDrawn;
    bool textureMade;
};
// The status's name; one outside the enumeration reads "NotAStatus" and its number.
std::string statusName(WashableStatus status) {
    const std::string name = engine::test::enumName(status);
    return name == std::to_string(static_cast<int>(status)) ? "NotAStatus" + name : name;
}
void PrintTo(const StartCase& c, std::ostream* os) {
    static constexpr const char* kLayers[] = {"as authored", "on Environment", "on Washable"};
    *os << "status " << statusName(c.status) << ": " << kLayers[c.layer]
        << (c.partsEnabled ? ", parts enabled" : ", parts disabled")
        << (c.keepsWashable ? ", washable kept" : ", washable dropped")
        << (c.dirtDrawn ? ", dirt drawn" : ", dirt not drawn")
        << (c.textureMade ? ", texture made" : ", no texture");
}

class StartStateTest : public WashableTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartStateTest, ActivationPutsTheObjectInItsStartState) {
    const StartCase c = GetParam();
    FullWashable w = makeFullWashable(rt);
    w.activate(c.status);
    rt.frames(2);

    const int layer = c.layer == StartCase::Washable      ? GameConstants::Washable_Layer()
                      : c.layer == StartCase::Environment ? GameConstants::Env_Layer()
                                                          : 0;
    EXPECT_EQ(w.object->layer(), layer);
    EXPECT_EQ(w.paintable->enabled(), c.partsEnabled);
    EXPECT_EQ(w.texture->enabled(), c.partsEnabled);
    EXPECT_EQ(w.pixels->enabled(), c.partsEnabled);
    EXPECT_EQ(w.counter->enabled(), c.partsEnabled);
    EXPECT_EQ(static_cast<bool>(w.washable), c.keepsWashable);
    EXPECT_EQ(w.renderer->material()->isKeywordEnabled("DIRT_TEX"), c.dirtDrawn);
    EXPECT_EQ(w.texture->isActivated(), c.textureMade);
    if (c.status == WashableStatus::NeedsToBeWashed) {
        EXPECT_EQ(w.texture->format, GameConstants::RTFormat());
        EXPECT_EQ(w.paintable->activation, paint::Paintable::ActivationMoment::AtStart);
        EXPECT_TRUE(w.washable->isActivated);
        EXPECT_FLOAT_EQ(w.counter->TargetPercentage, 90.0f);  // profile accuracy 1
        EXPECT_TRUE(w.counter->P3d_HasAssigned);
    } else if (c.status != static_cast<WashableStatus>(7)) {
        EXPECT_EQ(w.paintable->activation, paint::Paintable::ActivationMoment::OnFirstUse);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, StartStateTest,
    ::testing::Values(
        StartCase{WashableStatus::NeedsToBeWashed, StartCase::Washable, true, true, true, true},
        StartCase{WashableStatus::RemainsDirty, StartCase::Environment, false, false, true, false},
        StartCase{WashableStatus::IsClean, StartCase::Environment, false, false, false, false},
        // Not a state: nothing changes (authored parts are enabled and activate at start).
        StartCase{static_cast<WashableStatus>(7), StartCase::AsAuthored, true, true, true, true}),
    [](const auto& info) { return statusName(info.param.status); });

// A clean start that fails part way (no paintable set, or no renderer on the object because
// the paintable sits on a child) is logged and leaves the layer and the washable as they were.
class FailedCleanTest : public WashableTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedCleanTest, IsLoggedAndKeepsLayerAndWashable) {
    const bool paintableSet = GetParam();
    auto& bin = rt.scene().createObject("Bin");
    auto& mesh = rt.scene().createObject("BinMesh", &bin.transform());
    auto* paintable = mesh.addComponent<paint::Paintable>();
    auto* washable = bin.addComponent<Paint3D_ObjectToBeWashed>();
    auto* activation = bin.addComponent<Paint3D_Activation>();
    if (paintableSet)
        activation->p3DPaintable = engine::refTo(paintable);
    activation->objToBeWashed = engine::refTo(washable);
    activation->objStatus = WashableStatus::IsClean;

    engine::LogCapture log;
    activation->ActivateObject();
    rt.frames(1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Bin"));
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Error, paintableSet ? "no MeshRenderer" : "no Paintable"));
    EXPECT_EQ(bin.layer(), 0);
    EXPECT_TRUE(activation->objToBeWashed);
    EXPECT_TRUE(washable->enabled());
    // The step before the failure has been made.
    EXPECT_EQ(paintable->activation, paintableSet ? paint::Paintable::ActivationMoment::OnFirstUse
                                                  : paint::Paintable::ActivationMoment::AtStart);
}

INSTANTIATE_TEST_SUITE_P(Missing, FailedCleanTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "NoRendererOnTheObject" : "NoPaintableSet";
});

TEST_F(WashableTest, DirtyScenerySprayedStaysAsItIs) {
    FullWashable w = makeFullWashable(rt);
    w.activate(WashableStatus::RemainsDirty);
    rt.frames(2);
    // The spray's layer mask holds "Washable" only, and an inert paint texture takes no paint.
    EXPECT_FALSE(w.texture->canReceivePaint());
    EXPECT_EQ(w.pixels->TotalAlpha, 0);
}

// --- washed test and shine ----------------------------------------------------------------

TEST_F(WashableTest, ReachingTheTargetCleansOnceWithSoundShineAndLayerMove) {
    auto& audio = withAudio();
    FullWashable w = makeFullWashable(rt);
    startWashing(w);
    const int color = engine::ShaderProperty::toId("_Color");
    const int emission = engine::ShaderProperty::toId("_EmissionColor");

    w.leaveDirtyBlocks(101);  // 90.1 % washed: at the target
    rt.frames(1);             // counted after this frame's updates
    EXPECT_FALSE(w.washable->isCleaned);
    rt.frames(1);  // seen by the counter, tested after the updates of the same frame
    ASSERT_TRUE(w.washable->isCleaned);
    EXPECT_FALSE(w.washable->IsInteractable);
    EXPECT_EQ(objectiveSounds(audio), 1);
    engine::Material* m = w.material();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isKeywordEnabled("EMISSION"));
    EXPECT_FALSE(m->isKeywordEnabled("DIRT_EMISSION"));
    EXPECT_GT(m->getColor(emission).r, 0.0f);  // the first blend step is in the starting frame

    // Rise: 0.35 s are 21 frames of 1/60 s; the object changes layer at the peak.
    rt.frames(19);
    EXPECT_EQ(w.object->layer(), GameConstants::Washable_Layer());
    EXPECT_TRUE(w.material()->isKeywordEnabled("DIRT_TEX"));
    rt.frames(3);
    EXPECT_EQ(w.object->layer(), GameConstants::Env_Layer());
    EXPECT_FALSE(w.material()->isKeywordEnabled("DIRT_TEX"));
    EXPECT_NEAR(w.material()->getColor(color).r, 1.0f, 0.1f);  // brightest: near white

    // Fall: another 0.35 s, then the dirt texture is retired.
    rt.frames(18);
    EXPECT_TRUE(w.texture);
    EXPECT_TRUE(w.material()->isKeywordEnabled("EMISSION"));
    rt.frames(5);
    EXPECT_FALSE(w.texture);
    m = w.material();
    EXPECT_FALSE(m->isKeywordEnabled("EMISSION"));
    EXPECT_FALSE(m->isKeywordEnabled("DIRT_TEX"));
    EXPECT_EQ(m->getColor(color), kInitialTint);
    EXPECT_EQ(m->getColor(emission), w.washable->startEmission);

    rt.frames(60);  // never again
    EXPECT_EQ(objectiveSounds(audio), 1);
    EXPECT_TRUE(w.washable->isCleaned);
    EXPECT_EQ(w.object->layer(), GameConstants::Env_Layer());
}

TEST_F(WashableTest, HighContrastDirtGlowsInItsColourWhereDirtIsLeftUntilClean) {
    const int emission = engine::ShaderProperty::toId("_EmissionColor");
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        TestRuntime run;
        run->prefs().setInt("HighContrastDirt", on ? 1 : 0);
        FullWashable w = makeFullWashable(run);
        w.activate(WashableStatus::NeedsToBeWashed);
        run.frames(3);
        engine::Material* m = w.material();
        ASSERT_NE(m, nullptr);
        // The glow is limited to the dirt left, and is there at all times, not only in a preview.
        EXPECT_EQ(m->isKeywordEnabled("EMISSION"), on);
        EXPECT_EQ(m->isKeywordEnabled("DIRT_EMISSION"), on);
        if (on) {
            EXPECT_EQ(m->getColor(emission), ComfortSettings::kHighContrastDirtColor);
            // Switched off by something else (the remaining-dirt preview ends so), it is back
            // by the next frame.
            m->disableKeyword("EMISSION");
            m->disableKeyword("DIRT_EMISSION");
            run.frames(1);
            EXPECT_TRUE(w.material()->isKeywordEnabled("DIRT_EMISSION"));
        }
        w.leaveDirtyBlocks(0);
        run.frames(60);  // washed: shine, then no dirt and no glow
        ASSERT_TRUE(w.washable->isCleaned);
        EXPECT_FALSE(w.material()->isKeywordEnabled("EMISSION"));
        EXPECT_FALSE(w.material()->isKeywordEnabled("DIRT_TEX"));
    }
}

TEST_F(WashableTest, CleaningShowsItsCaptionWhileCaptionsAreOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        TestRuntime run;
        run->prefs().setInt("Captions", on ? 1 : 0);
        FullWashable w = makeFullWashable(run);
        w.activate(WashableStatus::NeedsToBeWashed);
        run.frames(2);
        const platform::ToastQueue& toasts = platform::Toasts::of(run.rt()).queue();
        EXPECT_EQ(toasts.current(), nullptr);
        w.leaveDirtyBlocks(0);
        run.frames(2);
        ASSERT_TRUE(w.washable->isCleaned);
        if (on) {
            ASSERT_NE(toasts.current(), nullptr);
            EXPECT_EQ(toasts.current()->text, "[chime] Object clean");
        } else {
            EXPECT_EQ(toasts.current(), nullptr);
        }
    }
}

TEST_F(WashableTest, JustBelowTheTargetIsNotWashed) {
    FullWashable w = makeFullWashable(rt);
    startWashing(w);
    w.leaveDirtyBlocks(103);  // 89.9 % washed
    rt.frames(3);
    EXPECT_NEAR(w.counter->WashedPercentage, 89.94f, 0.01f);
    EXPECT_FALSE(w.washable->isCleaned);
}

TEST_F(WashableTest, NeverWashedBeforeTheCounterHasItsTotals) {
    CountedWashable w = makeCountedWashable(rt, "Crate", 0);  // no totals ever
    rt.frames(1);
    w.counter->WashedPercentage = 100.0f;  // whatever the percentage says
    rt.frames(5);
    EXPECT_FALSE(w.washable->isCleaned);
}

TEST_F(WashableTest, PauseHoldsTheShineUntilPlayResumes) {
    auto& audio = withAudio();
    FullWashable w = makeFullWashable(rt);
    startWashing(w);
    w.leaveDirtyBlocks(0);
    rt.frames(2);
    ASSERT_TRUE(w.washable->isCleaned);
    rt.frames(5);
    const int emission = engine::ShaderProperty::toId("_EmissionColor");
    const engine::Color glow = w.material()->getColor(emission);

    rt->time().setTimeScale(0.0);
    rt.frames(300);
    EXPECT_EQ(w.material()->getColor(emission), glow);
    EXPECT_EQ(w.object->layer(), GameConstants::Washable_Layer());
    EXPECT_TRUE(w.texture);

    rt->time().setTimeScale(1.0);
    rt.frames(50);
    EXPECT_FALSE(w.texture);
    EXPECT_EQ(w.object->layer(), GameConstants::Env_Layer());
    EXPECT_EQ(objectiveSounds(audio), 1);
}

TEST_F(WashableTest, ShineCallsItsCompletionAfterRetiringTheTexture) {
    FullWashable w = makeFullWashable(rt);
    startWashing(w);
    int calls = 0;
    bool textureGoneAtCall = false;
    w.washable->startRoutine(w.washable->ShineObject(0.1f, [&] {
        ++calls;
        textureGoneAtCall = !w.texture->isActivated();
    }));
    rt.frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(textureGoneAtCall);
}

TEST_F(WashableTest, SoundSwitchedOffMakesTheCleanSilent) {
    auto& audio = withAudio();
    GameData::Instance().SoundOn = false;
    FullWashable w = makeFullWashable(rt);
    startWashing(w);
    w.leaveDirtyBlocks(0);
    rt.frames(2);
    EXPECT_TRUE(w.washable->isCleaned);
    EXPECT_EQ(objectiveSounds(audio), 0);
}

// --- aim ------------------------------------------------------------------------------------

TEST_F(WashableTest, AimOpensAndClosesTheObjectPanelEvenWhenWashed) {
    auto& panel = rt.scene().createObject("Panel");
    panel.setActive(false);
    auto& uiObject = rt.scene().createObject("UI");
    auto* display = uiObject.addComponent<Paint3D_AlphaChannelOutput>();
    display->ObjectsStatsPanel = panel.ref();
    uiObject.addComponent<UIManager>()->paint3D_Output = engine::refTo(display);

    FullWashable w = makeFullWashable(rt);
    startWashing(w);
    w.washable->OnRaycastEnter();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(display->objectToBeWashed.get(), w.washable.get());
    w.washable->OnRaycastExit();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(display->objectToBeWashed);

    w.leaveDirtyBlocks(0);
    rt.frames(2);
    ASSERT_TRUE(w.washable->isCleaned);
    w.washable->OnRaycastEnter();
    EXPECT_TRUE(panel.activeSelf());
}

// The aim reaches the object panel only through the gameplay UI: without a UIManager, or with
// one that holds no display, a display elsewhere in the scene stays shut and learns of no
// object, nothing is logged and the wash goes on as before.
TEST_F(WashableTest, AimWithoutGameplayUiDoesNothing) {
    auto& panel = rt.scene().createObject("Panel");
    panel.setActive(false);
    auto* display = rt.scene().createObject("Stats").addComponent<Paint3D_AlphaChannelOutput>();
    display->ObjectsStatsPanel = panel.ref();
    FullWashable w = makeFullWashable(rt);
    startWashing(w);

    const auto aimReachesNothing = [&](const char* setup) {
        SCOPED_TRACE(setup);
        engine::LogCapture log;
        w.washable->OnRaycastEnter();
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_FALSE(display->objectToBeWashed);
        w.washable->OnRaycastExit();
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_TRUE(log.lines().empty());
    };
    ASSERT_FALSE(UIManager::Instance);
    aimReachesNothing("no UIManager");
    auto* ui = rt.scene().createObject("UI").addComponent<UIManager>();
    ASSERT_TRUE(UIManager::Instance);
    aimReachesNothing("a UIManager without a display");

    EXPECT_TRUE(w.washable->isActivated);
    EXPECT_FALSE(w.washable->isCleaned);
    // The same aim once the gameplay UI holds the display: the panel opens on this object.
    ui->paint3D_Output = engine::refTo(display);
    w.washable->OnRaycastEnter();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(display->objectToBeWashed.get(), w.washable.get());
}

}  // namespace
}  // namespace washing_test
