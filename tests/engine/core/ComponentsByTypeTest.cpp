// The runtime's per-type lists of components hand out exactly what a full scan of the scenes
// finds (findObjectsOfType), in creation order, after components and objects come, go, are
// disabled and deactivated; whether the list was made before the changes or after them.

#include "engine/core/ComponentsByType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Probes.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

// A scene of five objects: "a" (a Probe), "b" (a Probe and an EarlyProbe), "c" (a MidProbe)
// with the child "d" (a Probe), and "e" with nothing.
struct Yard {
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    SceneObject* c = nullptr;
    SceneObject* d = nullptr;
    SceneObject* e = nullptr;
};

struct ListCase {
    std::string name;
    // What happens to the yard; frames may run in between.
    std::function<void(TestRuntime&, Yard&)> change;
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

Yard makeYard(TestRuntime& rt) {
    Yard y;
    y.a = &rt.scene().createObject("a");
    y.a->addComponent<Probe>();
    y.b = &rt.scene().createObject("b");
    y.b->addComponent<Probe>();
    y.b->addComponent<EarlyProbe>();
    y.c = &rt.scene().createObject("c");
    y.c->addComponent<MidProbe>();
    y.d = &rt.scene().createObject("d", &y.c->transform());
    y.d->addComponent<Probe>();
    y.e = &rt.scene().createObject("e");
    return y;
}

template <class T>
std::vector<T*> scanned(TestRuntime& rt) {
    std::vector<T*> found = rt->findObjectsOfType<T>();
    std::sort(found.begin(), found.end(),
              [](const T* x, const T* y) { return x->sequence() < y->sequence(); });
    return found;
}

template <class T>
void expectListMatchesScan(TestRuntime& rt, const std::string& when) {
    const std::vector<T*> listed = rt->componentsOfType<T>();
    EXPECT_EQ(listed, scanned<T>(rt)) << when;
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(), [](const T* x, const T* y) {
        return x->sequence() < y->sequence();
    })) << when;
}

void expectAllListsMatch(TestRuntime& rt, const std::string& when) {
    expectListMatchesScan<Probe>(rt, when + ", Probe");
    expectListMatchesScan<EarlyProbe>(rt, when + ", EarlyProbe");
    expectListMatchesScan<MidProbe>(rt, when + ", MidProbe");
    expectListMatchesScan<Component>(rt, when + ", Component");
}

// The case, and whether the lists are made before the change (then kept up to date) or only
// asked for after it (then made from what is there).
class ComponentsByTypeTest : public ::testing::TestWithParam<std::tuple<ListCase, bool>> {};

TEST_P(ComponentsByTypeTest, ListsMatchAFullScanOfTheScenes) {
    const auto& [c, askedBefore] = GetParam();
    TestRuntime rt;
    rt.frames(1);
    Yard yard = makeYard(rt);
    rt.frames(1);
    if (askedBefore)
        expectAllListsMatch(rt, "before the change");
    c.change(rt, yard);
    expectAllListsMatch(rt, "right after the change");
    rt.frames(2);
    expectAllListsMatch(rt, "frames later");
}

const ListCase kCases[] = {
    {"nothing changes", [](TestRuntime&, Yard&) {}},
    {"a component added to an earlier object",
     [](TestRuntime&, Yard& y) { y.a->addComponent<EarlyProbe>(); }},
    {"new objects",
     [](TestRuntime& rt, Yard& y) {
         rt.scene().createObject("f").addComponent<Probe>();
         rt.scene().createObject("g", &y.e->transform()).addComponent<MidProbe>();
     }},
    {"a component destroyed",
     [](TestRuntime& rt, Yard& y) { rt->destroy(*y.b->getComponent<EarlyProbe>()); }},
    {"an object destroyed with its child", [](TestRuntime& rt, Yard& y) { rt->destroy(*y.c); }},
    {"destroyed then replaced",
     [](TestRuntime& rt, Yard& y) {
         rt->destroy(*y.a);
         rt.frames(1);
         rt.scene().createObject("a2").addComponent<Probe>();
     }},
    {"a component disabled",
     [](TestRuntime&, Yard& y) {
         y.b->getComponent<EarlyProbe>()->setEnabled(false);
         y.a->getComponent<Probe>()->setEnabled(false);
     }},
    {"an object deactivated", [](TestRuntime&, Yard& y) { y.b->setActive(false); }},
    {"a parent deactivated", [](TestRuntime&, Yard& y) { y.c->setActive(false); }},
    {"deactivated and back",
     [](TestRuntime& rt, Yard& y) {
         y.c->setActive(false);
         rt.frames(1);
         y.c->setActive(true);
     }},
    {"added to an inactive object",
     [](TestRuntime&, Yard& y) {
         y.e->setActive(false);
         y.e->addComponent<Probe>();
     }},
    {"kept across loads", [](TestRuntime& rt, Yard& y) { rt->keepAcrossLoads(*y.b); }},
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<ListCase, bool>>& info) {
    return engine::test::caseName(std::get<0>(info.param).name +
                                  (std::get<1>(info.param) ? " asked before" : " asked after"));
}

INSTANTIATE_TEST_SUITE_P(Changes, ComponentsByTypeTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         caseName);

// A walk needs no allocation once the list's vector has its size, and a list is made once.
TEST(ComponentsByTypeListTest, RepeatedWalksReuseTheListsVector) {
    TestRuntime rt;
    Yard yard = makeYard(rt);
    rt.frames(1);
    const std::vector<Probe*>& first = rt->componentsOfType<Probe>();
    const Probe* const* storage = first.data();
    const std::size_t count = first.size();
    for (int i = 0; i < 5; ++i) {
        const std::vector<Probe*>& again = rt->componentsOfType<Probe>();
        EXPECT_EQ(&again, &first);
        EXPECT_EQ(again.data(), storage);
        EXPECT_EQ(again.size(), count);
    }
    (void)yard;
}

}  // namespace
}  // namespace engine::test
