/*
 * Checks when a component's lifecycle steps run, in which order, and what survives activation,
 * destruction, exceptions and shutdown. Probe components write "label:step" entries to one journal
 * shared by the whole program, and the tests compare it whole or by step after running frames.
 * Because it is shared, each test that reads it must start from an empty journal. Some effects,
 * such as creation on an active object, show up at once, while start, update and destruction need
 * a frame to run; many tests check both sides of that line.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Probes.h"
#include "TestRuntime.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"

namespace engine::test {
namespace {

// Fixed steps follow accumulated time and not the frame count, so a test that compares whole
// journals over several frames drops them with this.
Labels withoutFixedSteps(const Labels& entries) {
    Labels out;
    for (const auto& e : entries) {
        if (!e.ends_with(":fixed"))
            out.push_back(e);
    }
    return out;
}

// The label is set only after addComponent returns. On an active object onCreate and onEnable have
// already run by then and were noted under the default label, "probe"; to see the given label in
// those steps, add the component while the object is inactive.
template <class T>
T* addProbe(SceneObject& o, const std::string& label) {
    auto* p = o.addComponent<T>();
    p->label = label;
    return p;
}

class LifecycleTest : public ::testing::Test {
  protected:
    // Removes what earlier tests left in the shared journal, and anything noted while the runtime
    // member was built, since members are constructed before SetUp runs.
    void SetUp() override { journal().clear(); }
    TestRuntime rt;
};

// Builds a scene by code with probes whose classes have different execution orders, in an
// order that differs from the execution order.
RuntimeConfig orderedSceneConfig() {
    RuntimeConfig config;
    // The entry has no file; the function builds the scene when it is loaded. Objects come in the
    // order a, b, c, d, but the expected run order is b, d, a, c.
    config.buildList.push_back(
        SceneEntry{"Ordered", {}, [](Scene& s) {
                       // Labels are set before the scene runs, so they show in onCreate.
                       s.createObject("A").addComponent<Probe>()->label = "a";
                       s.createObject("B").addComponent<EarlyProbe>()->label = "b";
                       s.createObject("C").addComponent<Probe>()->label = "c";
                       s.createObject("D").addComponent<MidProbe>()->label = "d";
                   }});
    return config;
}

// The two plain probes, a and c, share an execution order, so they show that scene order decides
// between equals. Four components with two steps each make up the eight entries compared.
TEST(LifecycleOrder, CreationFollowsExecutionOrderThenSceneOrder) {
    journal().clear();
    TestRuntime rt(orderedSceneConfig());
    ASSERT_TRUE(rt->loadScene("Ordered"));
    rt.frames(1);
    // onEnable follows each component's own onCreate at once.
    EXPECT_EQ(Labels(journal().entries.begin(), journal().entries.begin() + 8),
              (Labels{"b:create", "b:enable", "d:create", "d:enable", "a:create", "a:enable",
                      "c:create", "c:enable"}));
    EXPECT_EQ(journal().of("start"), (Labels{"b", "d", "a", "c"}));
    EXPECT_EQ(journal().of("update"), (Labels{"b", "d", "a", "c"}));
    EXPECT_EQ(journal().of("late"), (Labels{"b", "d", "a", "c"}));
}

// Given the run order b, d, a, c, the last start is c's and the first update is b's, so comparing
// these two covers all the others.
TEST(LifecycleOrder, EveryStartOfAFrameRunsBeforeAnyUpdate) {
    journal().clear();
    TestRuntime rt(orderedSceneConfig());
    rt->loadScene("Ordered");
    rt.frames(1);
    const auto& e = journal().entries;
    const auto lastStart = std::find(e.rbegin(), e.rend(), "c:start");
    const auto firstUpdate = std::find(e.begin(), e.end(), "b:update");
    ASSERT_NE(lastStart, e.rend());
    ASSERT_NE(firstUpdate, e.end());
    // The base() of a reverse iterator points one past the element found, so both sides are index
    // plus one. With "c:start" at 11 and "b:update" at 12, this compares 12 < 13.
    EXPECT_LT(std::distance(e.begin(), lastStart.base()),
              std::distance(e.begin(), firstUpdate) + 1);
}

TEST_F(LifecycleTest, ComponentAddedToActiveObjectIsCreatedAtOnceAndStartsBeforeItsFirstUpdate) {
    auto& o = rt.scene().createObject("O");
    auto* p = o.addComponent<Probe>();
    // Read before any frame runs: both steps happened inside addComponent. The label is the
    // default one because none was set.
    EXPECT_EQ(journal().entries, (Labels{"probe:create", "probe:enable"}));
    EXPECT_TRUE(p->isLive());
    rt.frames(1);
    EXPECT_EQ(journal().entries, (Labels{"probe:create", "probe:enable", "probe:start",
                                         "probe:update", "probe:late"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesItsComponentsWhenFirstActivatedAndOnlyOnce) {
    auto& parent = rt.scene().createObject("Parent");
    // Deactivated before the child exists, so the child's component has no active moment in which
    // it could be created.
    parent.setActive(false);
    auto& child = rt.scene().createObject("Child", &parent.transform());
    addProbe<Probe>(child, "p");
    rt.frames(2);
    EXPECT_TRUE(journal().entries.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent; only the state that takes ancestors into
    // account is false.
    EXPECT_TRUE(child.activeSelf());

    parent.setActive(true);
    // Activation works inside setActive, down through the children, without waiting for a frame.
    EXPECT_EQ(journal().entries, (Labels{"p:create", "p:enable"}));
    parent.setActive(false);
    // The second activation enables again but does not create again; onCreate runs once in a
    // component's life.
    parent.setActive(true);
    EXPECT_EQ(journal().of("create"), Labels{"p"});
    EXPECT_EQ(journal().of("enable"), (Labels{"p", "p"}));
    EXPECT_EQ(journal().of("disable"), Labels{"p"});
    // Although it was enabled twice before its first frame, the component starts once.
    rt.frames(1);
    EXPECT_EQ(journal().of("start"), Labels{"p"});
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledNorStartedNorUpdated) {
    auto& o = rt.scene().createObject("O");
    // The object is inactive while the component is added and disabled; otherwise addComponent
    // would have enabled it before setEnabled(false) could be called.
    o.setActive(false);
    auto* p = addProbe<Probe>(o, "p");
    p->setEnabled(false);
    o.setActive(true);
    rt.frames(2);
    EXPECT_EQ(journal().entries, Labels{"p:create"});

    p->setEnabled(true);
    rt.frames(1);
    EXPECT_EQ(journal().entries, (Labels{"p:create", "p:enable", "p:start", "p:update", "p:late"}));
    // Disabling and enabling take effect at once and bring no second start. The disable count is
    // one because the first setEnabled(false) came before the component had ever been enabled.
    p->setEnabled(false);
    p->setEnabled(true);
    EXPECT_EQ(journal().of("start"), Labels{"p"});
    EXPECT_EQ(journal().of("disable"), Labels{"p"});
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndEmptiesHandles) {
    auto& a = rt.scene().createObject("A");
    auto& b = rt.scene().createObject("B");
    auto* pa = addProbe<Probe>(a, "a");
    addProbe<Probe>(b, "b");
    rt.frames(1);
    // Drops the entries of setup and the first frame, so that only the frame with the destruction
    // is compared.
    journal().clear();

    Ref<SceneObject> refA = a.ref();
    Ref<Probe> refProbe = refTo(pa);
    rt->destroy(a);
    EXPECT_TRUE(refA);  // still there until the frame ends
    EXPECT_TRUE(a.isDestroyPending());
    rt.frames(1);
    // The doomed object still gets its update and late step. Its onDisable and onDestroy follow
    // only when every object's late step is done.
    EXPECT_EQ(withoutFixedSteps(journal().entries),
              (Labels{"a:update", "b:update", "a:late", "b:late", "a:disable", "a:destroy"}));
    EXPECT_FALSE(refA);
    // A handle to a component empties together with the object that owned it.
    EXPECT_EQ(refProbe.get(), nullptr);
    EXPECT_EQ(rt.scene().objectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsSubtreeAndDestroyingAComponentLeavesTheObject) {
    auto& root = rt.scene().createObject("Root");
    auto& child = rt.scene().createObject("Child", &root.transform());
    auto& grandchild = rt.scene().createObject("Grandchild", &child.transform());
    auto& other = rt.scene().createObject("Other");
    addProbe<Probe>(grandchild, "g");
    auto* lone = addProbe<Probe>(other, "lone");
    auto childRef = child.ref();
    auto grandRef = grandchild.ref();
    Ref<Probe> loneRef = refTo(lone);

    // The probe sits on the grandchild, two levels below the root, so its destruction shows that
    // the whole subtree goes and not just direct children.
    rt->destroy(child);
    rt->destroy(*lone);
    rt.frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(loneRef);
    EXPECT_EQ(root.transform().childCount(), 0u);
    EXPECT_EQ(other.componentCount(), 0u);
    // Root and Other remain: the first lost a child and the second only its component.
    EXPECT_EQ(rt.scene().objectCount(), 2u);
    EXPECT_EQ(journal().of("destroy"), (Labels{"g", "lone"}));
}

// Asks for destruction from inside its own onUpdate, of another object and, if told to, of its
// own. Destroying itself here relies on the removal being put off to the end of the frame, as the
// step is still running.
class Destroyer : public Component {
    KORVANE_COMPONENT(Destroyer)
    Ref<SceneObject> victim;
    bool selfDestruct = false;

  protected:
    void onUpdate() override {
        // The handle gives null once the victim is gone, so later updates do not ask again.
        if (auto* v = victim.get())
            runtime().destroy(*v);
        if (selfDestruct)
            runtime().destroy(object());
    }
    void onDestroy() override { journal().add("destroyer:destroy"); }
};

TEST_F(LifecycleTest, DestroyDuringUpdateLetsTheFrameFinishForEveryone) {
    // The killer must be created before the target so that it updates first; the other way round,
    // the target's update would prove nothing.
    auto& killer = rt.scene().createObject("Killer");
    auto& target = rt.scene().createObject("Target");
    addProbe<Probe>(target, "t");
    auto* d = killer.addComponent<Destroyer>();
    d->victim = target.ref();
    d->selfDestruct = true;
    rt.frames(1);
    // The target's update ran after the destroyer's in the same frame.
    EXPECT_EQ(journal().of("update"), Labels{"t"});
    // The order matches the requests made in onUpdate: first the victim, then the destroyer
    // itself.
    EXPECT_EQ(journal().of("destroy"), (Labels{"t", "destroyer"}));
    EXPECT_EQ(rt.scene().objectCount(), 0u);
}

class NeedsProbe : public Component {
    KORVANE_COMPONENT(NeedsProbe)
    static void describe(ComponentTypeBuilder<NeedsProbe>& t) { t.require<Probe>(); }
    bool sawProbeOnCreate = false;

  protected:
    // Looks for the other component at the earliest step, so it is true only if the required one
    // was already there by then.
    void onCreate() override { sawProbeOnCreate = getComponent<Probe>() != nullptr; }
};

TEST_F(LifecycleTest, RequiredComponentsAreAddedFirstAndNotDuplicated) {
    auto& o = rt.scene().createObject("O");
    auto* n = o.addComponent<NeedsProbe>();
    EXPECT_TRUE(n->sawProbeOnCreate);
    ASSERT_EQ(o.componentCount(), 2u);
    // The required component takes index 0, ahead of the one that asked for it.
    EXPECT_NE(dynamic_cast<Probe*>(o.componentAt(0)), nullptr);

    auto& p = rt.scene().createObject("P");
    // An existing probe satisfies the requirement, so adding the second component must not bring
    // another.
    p.addComponent<Probe>();
    p.addComponent<NeedsProbe>();
    EXPECT_EQ(p.getComponents<Probe>().size(), 1u);
}

TEST_F(LifecycleTest, LookupsRespectHierarchyAndActiveState) {
    auto& root = rt.scene().createObject("Root");
    auto& mid = rt.scene().createObject("Mid", &root.transform());
    auto& leaf = rt.scene().createObject("Leaf", &mid.transform());
    auto* leafProbe = addProbe<Probe>(leaf, "leaf");
    // An EarlyProbe also counts as a Probe, which is why searches for Probe below can find this
    // one too.
    auto* rootProbe = addProbe<EarlyProbe>(root, "root");

    EXPECT_EQ(root.getComponentInChildren<MidProbe>(), nullptr);
    EXPECT_EQ(mid.getComponentInChildren<Probe>(), leafProbe);
    EXPECT_EQ(leaf.getComponentInParent<EarlyProbe>(), rootProbe);
    EXPECT_EQ(leaf.getComponentInParent<Probe>(), leafProbe);  // itself first
    EXPECT_EQ(rt->findObjectsOfType<Probe>().size(), 2u);

    // The leaf's own flag stays true, but it is now inactive through its parent, so searches skip
    // it unless they are passed true.
    mid.setActive(false);
    EXPECT_EQ(mid.getComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(mid.getComponentInChildren<Probe>(true), leafProbe);
    // Inactive objects on the way up are skipped, active ones above them still count.
    EXPECT_EQ(leaf.getComponentInParent<Probe>(), rootProbe);
    EXPECT_EQ(leaf.getComponentInParent<Probe>(true), leafProbe);
    // Only the root's probe is left for the plain search; passing true brings the leaf's back.
    EXPECT_EQ(rt->findObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(rt->findObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(rt->findObject("Root/Mid/Leaf"), nullptr);  // inactive
    mid.setActive(true);
    EXPECT_EQ(rt->findObject("Root/Mid/Leaf"), &leaf);
}

class Thrower : public Component {
    KORVANE_COMPONENT(Thrower)

  protected:
    void onUpdate() override { throw std::runtime_error("boom"); }
};

// The throwing object comes first in the scene, so the probe's two updates in two frames show that
// the exception ended neither the frame nor the following one.
TEST_F(LifecycleTest, AnExceptionInOneStepIsLoggedAndTheOthersRun) {
    LogCapture log;
    rt.scene().createObject("T").addComponent<Thrower>();
    addProbe<Probe>(rt.scene().createObject("P"), "p");
    rt.frames(2);
    EXPECT_EQ(journal().of("update").size(), 2u);
    EXPECT_TRUE(log.contains("Thrower.onUpdate on 'T' failed: boom"));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    auto* p = addProbe<Probe>(rt.scene().createObject("P"), "p");
    (void)p;
    rt.frames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(journal().of("fixed").size(), 50u);
    journal().clear();
    // At scale zero no game time passes, so no fixed step comes due, yet updates still run once
    // per frame.
    rt->time().setTimeScale(0.0);
    rt.frames(60);
    EXPECT_TRUE(journal().of("fixed").empty());
    EXPECT_EQ(journal().of("update").size(), 60u);
    rt->time().setTimeScale(2.0);
    // Thirty frames are half a second of real time; doubled, that is one second of game time and
    // again 50 steps.
    rt.frames(30);
    EXPECT_EQ(journal().of("fixed").size(), 50u);
}

TEST_F(LifecycleTest, ScaledFrameTimeIsCappedBeforeScaling) {
    rt.driver().setFrameTime(1.0);
    rt->time().setTimeScale(0.5);
    rt.frames(1);
    EXPECT_DOUBLE_EQ(rt->time().unscaledDeltaTime(), 1.0);
    // The one-second frame is cut to 1/3 s and then halved, giving about 0.167. Scaling first
    // would give 0.5, cut to 0.333. The unscaled time keeps the full second.
    EXPECT_NEAR(rt->time().deltaTime(), (1.0 / 3.0) * 0.5, 1e-12);
    EXPECT_EQ(rt->time().frameCount(), 1);
}

// Writes a preference when the game closes, and counts how often it was told.
class QuitProbe : public Component {
    KORVANE_COMPONENT(QuitProbe)
    int quits = 0;
    static void describe(ComponentTypeBuilder<QuitProbe>&) {}

  protected:
    void onApplicationQuit() override {
        ++quits;
        // Stores the running count, so the value in the file also tells how many quits had been
        // heard when it was written.
        runtime().prefs().setInt("closedBy", quits);
    }
};

TEST_F(LifecycleTest, LiveComponentsHearTheQuitOnceBeforeThePreferencesAreWritten) {
    auto& live = rt.scene().createObject("Live");
    auto* heard = live.addComponent<QuitProbe>();
    auto& off = rt.scene().createObject("Off");
    auto* unheard = off.addComponent<QuitProbe>();
    // This component was created while its object was active, so it is being inactive at shutdown
    // that keeps the quit from it.
    off.setActive(false);
    rt.frames(1);
    rt->shutdown();
    // Repeating the shutdown must not tell components again; otherwise the count below would be 2.
    rt->shutdown();
    EXPECT_EQ(heard->quits, 1);
    EXPECT_EQ(unheard->quits, 0);
    // What the quit stored reached the file.
    EXPECT_FALSE(rt->prefs().hasUnsavedChanges());
    // A second Preferences object on the same file reads what was really written, not the values
    // the first one holds in memory.
    Preferences reread(rt->prefs().file());
    EXPECT_EQ(reread.getInt("closedBy"), 1);
}

TEST_F(LifecycleTest, ASceneDroppedWithoutRunningLeavesNothingBehindForTheQuit) {
    auto dropped = std::make_unique<Scene>(rt.rt(), "Built", -1);
    dropped->createObject("Never Run").addComponent<QuitProbe>();
    // Destroys the scene and its component before any frame has run, so the runtime must hold no
    // pointer to that component when shutdown goes looking for listeners.
    dropped.reset();
    auto* heard = rt.scene().createObject("Live").addComponent<QuitProbe>();
    rt.frames(1);
    rt->shutdown();  // under the address sanitizer, touching the dropped one would stop here
    EXPECT_EQ(heard->quits, 1);
}

}  // namespace
}  // namespace engine::test
