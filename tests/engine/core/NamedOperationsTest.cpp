/*
 * Registers operations by name on small components and checks the three ways they get called:
 * after a delay with invoke, across an object with sendMessage, and from a SceneEvent's bindings.
 * Each test builds its objects in the fixture's own TestRuntime, makes the calls, steps frames
 * where time matters, and then reads the counters that the operations changed. Time moves only
 * through rt.frames, so delays can be checked to the exact frame.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/core/SceneEvent.h"
#include "engine/services/LogCapture.h"

namespace engine::test {
namespace {

// Offers two operations without an argument and one that takes a float, so both call shapes can be
// tested by name.
class Counter : public Component {
    KORVANE_COMPONENT(Counter)
    int hits = 0;
    float lastAmount = 0;
    std::vector<std::string> order;

    static void describe(ComponentTypeBuilder<Counter>& t) {
        t.operation("Hit", &Counter::hit)
            .operation("Add", &Counter::add)
            .operation("Reset", &Counter::reset);
    }
    void hit() { ++hits; }
    // Stores the amount instead of summing it, so a test reads what the last call delivered.
    void add(float amount) { lastAmount = amount; }
    void reset() { hits = 0; }
};

// Describes no operations, so a message sent to its object has to pass it by without counting it.
class Silent : public Component {
    KORVANE_COMPONENT(Silent)
};

class NamedOperationsTest : public ::testing::Test {
  protected:
    TestRuntime rt;
};

TEST_F(NamedOperationsTest, DelayedCallRunsAfterGameSecondsAndCanBeCancelled) {
    auto* c = rt.scene().createObject("C").addComponent<Counter>();
    c->invoke("Hit", 0.5);
    c->invoke("Reset", 0.25);
    // Cancelling goes by operation name: the pending Hit has to survive it.
    c->cancelInvoke("Reset");
    EXPECT_TRUE(c->isInvoking("Hit"));
    EXPECT_FALSE(c->isInvoking("Reset"));
    rt.frames(29);
    EXPECT_EQ(c->hits, 0);
    rt.frames(1);  // 30 frames = 0.5 s
    EXPECT_EQ(c->hits, 1);
    // A delayed call fires once and is then forgotten.
    EXPECT_FALSE(c->isInvoking("Hit"));
}

TEST_F(NamedOperationsTest, DelayedCallsWaitWhilePausedRunWhileDisabledAndDieWithTheirComponent) {
    auto* c = rt.scene().createObject("C").addComponent<Counter>();
    c->invoke("Hit", 0.1);
    // At scale 0 the 100 frames add no game time, so the 0.1 s delay does not shrink.
    rt->time().setTimeScale(0.0);
    rt.frames(100);
    EXPECT_EQ(c->hits, 0);
    rt->time().setTimeScale(1.0);
    // Ten frames are about 0.17 s, past the 0.1 s delay, so the call has to fire although the
    // component is disabled.
    c->setEnabled(false);
    rt.frames(10);
    EXPECT_EQ(c->hits, 1);

    auto* d = rt.scene().createObject("D").addComponent<Counter>();
    d->invoke("Hit", 0.1);
    // Destroyed before the call is due at 0.1 s; the 20 frames that follow run well past that
    // time.
    rt->destroy(d->object());
    rt.frames(20);  // nothing runs on a destroyed component (ASan would catch it)
    EXPECT_EQ(rt.scene().objectCount(), 1u);
}

TEST_F(NamedOperationsTest, InvokingAnUnknownOperationWarns) {
    LogCapture log;
    auto* c = rt.scene().createObject("C").addComponent<Counter>();
    c->invoke("Explode", 1.0);
    c->invoke("Add", 1.0);  // takes an argument: not for delayed calls
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_FALSE(c->isInvoking("Explode"));
}

TEST_F(NamedOperationsTest, MessagesReachEveryComponentThatHasTheOperationAndNoOther) {
    auto& o = rt.scene().createObject("O");
    auto* a = o.addComponent<Counter>();
    o.addComponent<Silent>();
    auto* b = o.addComponent<Counter>();
    // The result counts the components that ran the operation: two Counters, not the Silent
    // between them.
    EXPECT_EQ(o.sendMessage("Hit"), 2);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);
    EXPECT_EQ(o.sendMessage("VideoWatches"), 0);
    EXPECT_EQ(o.sendMessage("Add", 2), 2);  // an int fits a float operation
    EXPECT_FLOAT_EQ(a->lastAmount, 2.0f);

    LogCapture log;
    // Unlike the int above, a string is not converted, so neither Counter is called and the result
    // is 0.
    EXPECT_EQ(o.sendMessage("Add", std::string("lots")), 0);
    EXPECT_TRUE(log.contains("Counter.Add takes a float, not a string"));

    o.setActive(false);
    EXPECT_EQ(o.sendMessage("Hit"), 0);
    EXPECT_EQ(a->hits, 1);
}

TEST_F(NamedOperationsTest, EventsRunSceneBoundListenersFirstAndKeepThemApartFromCodeOnes) {
    auto& o = rt.scene().createObject("O");
    auto* counter = o.addComponent<Counter>();
    auto& lamp = rt.scene().createObject("Lamp");
    std::vector<std::string> order;

    SceneEvent event;
    event.invoke();  // empty: nothing happens
    event.addListener([&] { order.push_back("code:" + std::to_string(counter->hits)); });
    // A binding names a component or an object as its target, then the operation and its argument;
    // the unused target stays empty.
    event.addBinding({counter->ref(), {}, "Hit", {}});
    event.addBinding({{}, lamp.ref(), "SetActive", false});
    event.invoke();
    EXPECT_EQ(order, std::vector<std::string>{"code:1"});  // after the scene-bound Hit
    EXPECT_FALSE(lamp.activeSelf());

    // Drops the code listeners only. Both bindings stay, so the next invoke raises hits to 2 while
    // order keeps its one entry.
    event.removeAllListeners();
    event.invoke();
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(event.bindings().size(), 2u);

    const auto id = event.addListener([&] { order.push_back("again"); });
    event.removeListener(id);
    // After the next frame counter dangles, so the checks below read order alone.
    rt->destroy(o);
    rt.frames(1);
    event.invoke();  // its target is gone: skipped
    EXPECT_EQ(order.size(), 1u);
}

}  // namespace
}  // namespace engine::test
