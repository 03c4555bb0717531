/*
 * Loads JSON scene files, templates and build lists and checks either the objects that result or
 * the error text. FixtureScene registers the components, loads one fixture file in SetUp and runs
 * a frame; its subclasses only pick the file, and the test bodies inspect the finished scene. The
 * error tests write small broken files into a temporary folder instead and check that the scene
 * loaded before them stays. Lifecycle steps go into one list shared by all tests, so each test
 * that reads it clears it first. Components must be registered before a load, because files name
 * them by class name.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TestRuntime.h"
#include "engine/core/BuildListFile.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/math/Math.h"
#include "engine/services/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {
// The namespaces close right after this enum because the specialization of engine::EnumNames
// cannot be written inside engine::test.
enum class Gait { Walk, Run };
}  // namespace
}  // namespace engine::test

// Gives the names by which a scene file sets a Gait field. The array size is written out, so a new
// enumerator needs both a new row and a larger count.
template <>
struct engine::EnumNames<engine::test::Gait> {
    static constexpr std::array<std::pair<engine::test::Gait, std::string_view>, 2> values{{
        {engine::test::Gait::Walk, "Walk"},
        {engine::test::Gait::Run, "Run"},
    }};
};

namespace engine::test {
namespace {

// ---- components the scene files name -------------------------------------------------------

// "label:step" for every lifecycle step of every FileProbe, across a test.
std::vector<std::string>& steps() {
    // Lives for the whole test program, so entries from an earlier test remain until someone
    // clears them.
    static std::vector<std::string> entries;
    return entries;
}

// Used for failure messages: "a:start" and "b:start" become "a:start, b:start", and an empty list
// gives an empty text.
std::string joined(const std::vector<std::string>& entries) {
    std::string text;
    for (const auto& e : entries)
        text += (text.empty() ? "" : ", ") + e;
    return text;
}

// Returns the labels in the order in which the step ran, repeats included. With "hub:create",
// "hub:enable", "lamp:create", asking for "create" gives "hub", "lamp".
std::vector<std::string> stepsOf(const std::string& step) {
    std::vector<std::string> labels;
    for (const auto& e : steps()) {
        // The first colon separates label and step, so a label in a fixture must not contain one.
        const auto colon = e.find(':');
        if (e.substr(colon + 1) == step)
            labels.push_back(e.substr(0, colon));
    }
    return labels;
}

// The basic test component: it records its lifecycle under a label the file can set, and counts
// the calls that events make to it.
class FileProbe : public Component {
    KORVANE_COMPONENT(FileProbe)
    std::string label = "probe";
    int pings = 0;
    int added = 0;

    // Only label can be set from a file. The two counters are left out, so they change through the
    // operations alone.
    static void describe(ComponentTypeBuilder<FileProbe>& t) {
        t.field("label", &FileProbe::label)
            .operation("Ping", &FileProbe::ping)
            .operation("Add", &FileProbe::add);
    }
    void ping() { ++pings; }
    // Sums the amounts, so an event that fired twice would show as a doubled total.
    void add(int amount) { added += amount; }

  protected:
    // Reads label at creation time, so a recorded "hub:create" instead of "probe:create" proves
    // that the file's fields were in place before this hook ran.
    void onCreate() override { record("create"); }
    void onEnable() override { record("enable"); }
    void onStart() override { record("start"); }
    void onUpdate() override { record("update"); }
    void onDisable() override { record("disable"); }
    void onDestroy() override { record("destroy"); }

  private:
    void record(const std::string& step) { steps().push_back(label + ":" + step); }
};

// Runs before every FileProbe, whatever its place in the file.
class EarlyFileProbe : public FileProbe {
    KORVANE_COMPONENT(EarlyFileProbe)
    static void describe(ComponentTypeBuilder<EarlyFileProbe>& t) {
        // Lower numbers run earlier. The hooks and counters are inherited; only the order and the
        // label are described here.
        t.executionOrder(-50).field("label", &FileProbe::label);
    }
};

// An authored field that happens to be called "enabled": the file's value belongs to it, not
// to the component's own enabled flag.
class FileSwitch : public Component {
    KORVANE_COMPONENT(FileSwitch)
    bool on = false;
    static void describe(ComponentTypeBuilder<FileSwitch>& t) {
        t.field("enabled", &FileSwitch::on);
    }
};

// One field of each kind a scene file can set.
class FileMover : public Component {
    // The names given in describe, not the C++ member names, are the keys a file uses, and a key
    // that is not described there is refused as an unknown field.
    KORVANE_COMPONENT(FileMover)
    float speed = 0.0f;
    int laps = 0;
    bool loop = false;
    std::string title;
    Vec3 offset{0.0f};
    Gait gait = Gait::Walk;
    std::vector<int> waypoints;
    // In a file a reference is written as an id. An id that names nothing stops the load with an
    // error instead of leaving the reference null.
    Ref<SceneObject> target;
    Ref<SceneObject> home;
    // A reference to a component accepts the id of a component of that class, or the id of an
    // object, in which case it takes the first such component on it. The next field has the same
    // type so that one file can show both forms.
    Ref<FileProbe> probe;
    Ref<FileProbe> firstProbe;
    SceneEvent onArrive;

    static void describe(ComponentTypeBuilder<FileMover>& t) {
        t.field("speed", &FileMover::speed)
            .field("laps", &FileMover::laps)
            .field("loop", &FileMover::loop)
            .field("title", &FileMover::title)
            .field("offset", &FileMover::offset)
            .field("gait", &FileMover::gait)
            .field("waypoints", &FileMover::waypoints)
            .field("target", &FileMover::target)
            .field("home", &FileMover::home)
            .field("probe", &FileMover::probe)
            .field("firstProbe", &FileMover::firstProbe)
            .field("onArrive", &FileMover::onArrive)
            .operation("Arrive", &FileMover::arrive);
    }
    // Lets a test fire the event by name, as a scene would, and then look at what its bindings
    // did.
    void arrive() { onArrive.invoke(); }
};

// The default mass of 1 is what tells an automatically added body from one whose mass the file set
// to something else.
class FileBody : public Component {
    KORVANE_COMPONENT(FileBody)
    float mass = 1.0f;
    static void describe(ComponentTypeBuilder<FileBody>& t) { t.field("mass", &FileBody::mass); }
};

// Adding this component makes sure that its object has a FileBody. The reference shows which body
// an id in the file leads to.
class FileNeedsBody : public Component {
    KORVANE_COMPONENT(FileNeedsBody)
    Ref<FileBody> body;
    static void describe(ComponentTypeBuilder<FileNeedsBody>& t) {
        t.require<FileBody>().field("body", &FileNeedsBody::body);
    }
};

// Runs at the start of many tests against one global registry, so within one program the same
// classes are added again and again.
void registerFileComponents() {
    auto& registry = ComponentRegistry::global();
    registry.add<FileProbe>();
    registry.add<EarlyFileProbe>();
    registry.add<FileSwitch>();
    registry.add<FileMover>();
    registry.add<FileBody>();
    registry.add<FileNeedsBody>();
}

// ---- helpers -------------------------------------------------------------------------------

std::filesystem::path fixturesFolder() {
    return KORVANE_TEST_FIXTURES;
}

// A temporary content folder that files can be written into; removed with the object.
class ContentFolder {
  public:
    // The folders are made first because a stream does not create them. Binary mode writes the
    // text byte for byte, which keeps the line and column numbers in expected errors valid.
    void write(const std::filesystem::path& relative, const std::string& text) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return root_.path(); }

  private:
    TempFolder root_{"scenefile"};
};

// Both error tests and fixture tests go through this, differing only in the content folder and the
// scene list.
RuntimeConfig sceneConfig(const std::filesystem::path& contentFolder,
                          std::vector<SceneEntry> scenes) {
    RuntimeConfig config;
    config.contentFolder = contentFolder;
    config.buildList = std::move(scenes);
    return config;
}

// Compares with a small tolerance because world positions are computed through rotations and
// scales, which round.
void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Same rotation: q and -q count as equal.
void expectSameRotation(const Quat& actual, const Quat& expected) {
    // For unit quaternions this product is the cosine of half the angle between the two rotations:
    // 1 when they agree, about 0.707 when they are 90 degrees apart.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// Throws when the child is not there, so the test fails with both names in the message instead of
// following a null pointer.
SceneObject& childNamed(SceneObject& parent, std::string_view name) {
    Transform* child = parent.transform().find(name);
    if (!child)
        throw std::runtime_error("no child '" + std::string(name) + "' under " + parent.name());
    return child->object();
}

// A runtime that has loaded one scene file of the fixtures folder. Loading happens in SetUp,
// so a failed load stops the test before its body runs.
class FixtureScene : public ::testing::Test {
  protected:
    // Takes the file's name inside the scenes folder; SetUp adds the folder.
    explicit FixtureScene(std::string file) : file_(std::move(file)) {}

    // The order matters: classes are registered before the load that needs them, and the steps are
    // cleared before it, so the list holds just what this scene did in its first frame.
    void SetUp() override {
        registerFileComponents();
        steps().clear();
        runtime_ = std::make_unique<TestRuntime>(
            sceneConfig(fixturesFolder(), {SceneEntry{"Fixture", "scenes/" + file_, {}}}));
        // A true result only means that the load was accepted; a broken scene gets one too.
        // Whether it worked shows after the frame, in the active scene's name.
        ASSERT_TRUE(rt()->loadScene("Fixture"));
        rt().frames(1);
        ASSERT_EQ(rt()->activeScene().name(), "Fixture") << rt()->lastSceneError();
    }
    TestRuntime& rt() { return *runtime_; }
    // Returns a reference so that test bodies need no null checks; an unknown name ends the test
    // with an exception.
    SceneObject& object(std::string_view name) {
        SceneObject* o = rt().scene().find(name);
        if (!o)
            throw std::runtime_error("no object '" + std::string(name) + "'");
        return *o;
    }

  private:
    std::string file_;
    // Held by pointer because the runtime can only be made in SetUp, once the configuration is
    // known.
    std::unique_ptr<TestRuntime> runtime_;
};

// ---- a scene without templates -------------------------------------------------------------

class SceneFileScene : public FixtureScene {
  protected:
    SceneFileScene() : FixtureScene("Good.json") {}
};

TEST_F(SceneFileScene, BuildsObjectsHierarchyLayersAndTransforms) {
    Scene& scene = rt().scene();
    EXPECT_EQ(scene.objectCount(), 8u);
    // Collected into a set because the order of the roots is not what is being tested.
    std::set<std::string> roots;
    for (SceneObject* o : scene.rootObjects())
        roots.insert(o->name());
    EXPECT_EQ(roots, (std::set<std::string>{"World", "Muted", "Asleep"}));

    SceneObject& world = object("World");
    SceneObject& hud = object("Hud");
    SceneObject& lamp = childNamed(world, "Lamp");
    // Parents by id: "hud" names an object further down, "badge" one nested earlier.
    EXPECT_EQ(hud.transform().parent(), &world.transform());
    EXPECT_EQ(object("Badge").transform().parent(), &lamp.transform());
    EXPECT_EQ(childNamed(world, "Cart").transform().parent(), &world.transform());

    // The file gives a layer by name, and it arrives as the layer's number.
    EXPECT_EQ(hud.layer(), 5);  // "UI"
    EXPECT_EQ(world.layer(), 9);
    EXPECT_EQ(lamp.layer(), 0);
    EXPECT_EQ(world.tag(), "Respawn");
    EXPECT_EQ(lamp.tag(), "Untagged");

    expectNear(world.transform().localPosition(), {1, 2, 3});
    expectSameRotation(world.transform().localRotation(), quatFromEulerDegrees({0, 90, 0}));
    expectNear(world.transform().localScale(), {2, 2, 2});
    expectSameRotation(lamp.transform().localRotation(),
                       glm::angleAxis(glm::radians(90.0f), Vec3{0, 0, 1}));
    // World sits at y 2 with scale 2, so a lamp one unit above it locally ends at 2 + 2 * 1 = 4.
    // World's turn about the y axis does not move a point on that axis, so x and z stay 1 and 3.
    expectNear(lamp.transform().position(), {1, 4, 3});
    // Linking by id keeps the local values written in the file.
    expectNear(hud.transform().localPosition(), {5, 0, 0});

    SceneObject& asleep = object("Asleep");
    SceneObject& asleepChild = childNamed(asleep, "AsleepChild");
    EXPECT_FALSE(asleep.activeSelf());
    // The child's own flag stays on; it is inactive only through its parent, which is why both
    // values are checked.
    EXPECT_TRUE(asleepChild.activeSelf());
    EXPECT_FALSE(asleepChild.activeInHierarchy());
    EXPECT_FALSE(object("Muted").getComponent<FileProbe>()->enabled());
}

TEST_F(SceneFileScene, RunsLifecycleStepsInExecutionOrderForLiveComponentsOnly) {
    // The early probe sits last in the file but runs first; the disabled one is created but
    // never enabled; the inactive ones are not even created.
    EXPECT_EQ(stepsOf("create"),
              (std::vector<std::string>{"early", "hud", "world", "lamp", "muted"}));
    EXPECT_EQ(stepsOf("enable"), (std::vector<std::string>{"early", "hud", "world", "lamp"}));
    EXPECT_EQ(stepsOf("start"), (std::vector<std::string>{"early", "hud", "world", "lamp"}));
    // SetUp ran a single frame, so each live probe appears once here.
    EXPECT_EQ(stepsOf("update"), (std::vector<std::string>{"early", "hud", "world", "lamp"}));
}

TEST_F(SceneFileScene, ReadsFieldsReferencesAndSceneBoundEvents) {
    SceneObject& world = object("World");
    SceneObject& lamp = childNamed(world, "Lamp");
    auto* mover = childNamed(world, "Cart").getComponent<FileMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->laps, 3);
    EXPECT_TRUE(mover->loop);
    EXPECT_EQ(mover->title, "Cart");
    expectNear(mover->offset, {0, 0.5f, -1});
    EXPECT_EQ(mover->gait, Gait::Run);
    EXPECT_EQ(mover->waypoints, (std::vector<int>{4, 8, 15}));
    EXPECT_EQ(lamp.getComponent<FileSwitch>()->on, true);
    EXPECT_TRUE(lamp.getComponent<FileSwitch>()->enabled());

    auto* worldProbe = world.getComponent<FileProbe>();
    // References are compared by address, which shows that they lead to the objects in this scene
    // and not to equal copies.
    EXPECT_EQ(mover->target.get(), &lamp);
    EXPECT_EQ(mover->probe.get(), worldProbe);  // by component id
    // By object id: the first FileProbe on the lamp, which is not its first component.
    EXPECT_EQ(mover->firstProbe.get(), lamp.getComponent<FileProbe>());
    EXPECT_EQ(mover->firstProbe->label, "lamp");

    // Firing the event by hand runs its bindings at once, with no further frame: one pings the
    // world's probe, one adds 5 to it and one turns the lamp off.
    ASSERT_TRUE(mover->call("Arrive"));
    EXPECT_EQ(worldProbe->pings, 1);
    EXPECT_EQ(worldProbe->added, 5);
    EXPECT_FALSE(lamp.activeSelf());
    // Turning the lamp off disables its probe on the spot, while the world's probe is untouched.
    EXPECT_EQ(stepsOf("disable"), std::vector<std::string>{"lamp"});
}

// ---- templates -----------------------------------------------------------------------------

class SceneFileTemplates : public FixtureScene {
  protected:
    // The fixture has two instances of one car template, which in turn nests a wheel template, so
    // values can come from three levels.
    SceneFileTemplates() : FixtureScene("Templates.json") {}
};

TEST_F(SceneFileTemplates, InstancePropertiesApplyToTheTemplateRootAndOverridesWin) {
    SceneObject& red = object("Red Car");
    SceneObject& blue = object("Blue Car");
    EXPECT_EQ(rt().scene().objectCount(), 8u);  // decoy, garage and three per car
    EXPECT_EQ(red.layer(), 11);                 // from the template
    expectNear(red.transform().localPosition(), {10, 0, 0});
    expectNear(blue.transform().localPosition(), {-10, 0, 0});
    // Quat takes w first, so this is the identity: the red car has no rotation of its own.
    expectSameRotation(red.transform().localRotation(), Quat{1, 0, 0, 0});
    expectSameRotation(blue.transform().localRotation(), quatFromEulerDegrees({0, 180, 0}));

    SceneObject& redFront = childNamed(red, "Front Wheel");
    expectNear(redFront.transform().localPosition(), {0, 0, 1});
    // This is the blue car's front wheel, which overrides have renamed, moved and relabelled. The
    // red car's wheel keeps the template's name and its position at z 1, so an override does not
    // leak into the other instance.
    SceneObject& spare = childNamed(blue, "Spare");
    expectNear(spare.transform().localPosition(), {0, 0, 2});

    // Labels: template default, the car template's override of its rear wheel, and the
    // scene's override of a wheel nested two templates deep.
    EXPECT_EQ(redFront.getComponent<FileProbe>()->label, "hub");
    EXPECT_EQ(childNamed(red, "Rear Wheel").getComponent<FileProbe>()->label, "rear hub");
    EXPECT_EQ(childNamed(blue, "Rear Wheel").getComponent<FileProbe>()->label, "rear hub");
    EXPECT_EQ(spare.getComponent<FileProbe>()->label, "blue front hub");

    auto* blueBody = blue.getComponent<FileProbe>();
    EXPECT_EQ(blueBody->label, "blue body");
    EXPECT_FALSE(blueBody->enabled());
    // Six probes; the blue body's is created but stays disabled.
    EXPECT_EQ(stepsOf("create").size(), 6u);
    EXPECT_EQ(stepsOf("enable").size(), 5u);
}

TEST_F(SceneFileTemplates, EachInstanceHasItsOwnComponentsAndResolvesItsOwnIdsFirst) {
    SceneObject& red = object("Red Car");
    SceneObject& blue = object("Blue Car");
    SceneObject& garage = object("Garage");
    auto* redDrive = red.getComponent<FileMover>();
    auto* blueDrive = blue.getComponent<FileMover>();
    ASSERT_NE(redDrive, nullptr);
    ASSERT_NE(blueDrive, nullptr);
    // Were components shared between instances, the speed override on the blue car would change
    // the red one too.
    ASSERT_NE(redDrive, blueDrive);

    EXPECT_FLOAT_EQ(redDrive->speed, 1.0f);
    EXPECT_FLOAT_EQ(blueDrive->speed, 7.0f);
    // "frontWheel" inside the template is the car's own wheel, not the scene's decoy.
    EXPECT_EQ(redDrive->target.get(), &childNamed(red, "Front Wheel"));
    // An override's reference is read in the scene's scope: there "frontWheel" is the decoy.
    EXPECT_EQ(blueDrive->target.get(), &object("Decoy"));
    // An id the template lacks is looked up in the scene that uses it.
    EXPECT_EQ(redDrive->home.get(), &garage);
    EXPECT_EQ(redDrive->probe.get(), red.getComponent<FileProbe>());
    EXPECT_EQ(blueDrive->probe.get(), blue.getComponent<FileProbe>());
    EXPECT_EQ(redDrive->firstProbe.get(), childNamed(red, "Front Wheel").getComponent<FileProbe>());
    // The reference goes by id, so it still finds the wheel although an override changed the
    // wheel's name.
    EXPECT_EQ(blueDrive->firstProbe.get(), childNamed(blue, "Spare").getComponent<FileProbe>());
}

TEST_F(SceneFileTemplates, ReferencesFromOutsideNameObjectsInsideInstances) {
    auto* outside = object("Garage").getComponent<FileMover>();
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->target.get(), &object("Red Car"));
    // The scene can point at a wheel inside an instance, and gets the one in the blue car and not
    // its twin in the red car.
    EXPECT_EQ(outside->probe.get(),
              childNamed(object("Blue Car"), "Spare").getComponent<FileProbe>());
    EXPECT_EQ(outside->firstProbe.get(),
              childNamed(object("Red Car"), "Rear Wheel").getComponent<FileProbe>());
}

TEST_F(SceneFileTemplates, ATemplateBuiltIntoTheRunningSceneStartsWithItsFieldsInPlace) {
    const std::size_t before = rt().scene().objectCount();
    // Drops the steps from loading the fixture, so the full list can be compared exactly further
    // down.
    steps().clear();
    std::string error;
    // Returns the new root object, or null with the reason in error. The object joins the active
    // scene, which already runs.
    SceneObject* wheel = rt()->instantiate("scenes/templates/Wheel.json", error);
    ASSERT_NE(wheel, nullptr) << error;
    // No instance entry surrounds it here, so the root keeps the name written in the template
    // itself.
    EXPECT_EQ(wheel->name(), "Hub");
    EXPECT_EQ(&wheel->scene(), &rt().scene());
    EXPECT_EQ(rt().scene().objectCount(), before + 1);
    // Created at once, with the template's label already set; started in the next frame.
    EXPECT_EQ(steps(), (std::vector<std::string>{"hub:create", "hub:enable"}));
    rt().frames(1);
    EXPECT_EQ(stepsOf("start"), std::vector<std::string>{"hub"});
}

// Building a template on its own is all or nothing: the failure may leave neither objects nor
// recorded steps behind.
TEST_F(SceneFileTemplates, ATemplateThatFailsToBuildLeavesTheRunningSceneAsItWas) {
    const std::size_t before = rt().scene().objectCount();
    steps().clear();
    std::string error;
    // The car names "garage", which only the scene that uses it has.
    EXPECT_EQ(rt()->instantiate("scenes/templates/Car.json", error), nullptr);
    EXPECT_NE(error.find("scenes/templates/Car.json"), std::string::npos) << error;
    EXPECT_NE(error.find("garage"), std::string::npos) << error;
    // Same count and no steps: the unresolved id was found before any probe of the car was
    // created.
    EXPECT_EQ(rt().scene().objectCount(), before);
    EXPECT_TRUE(steps().empty());
    // The same string is passed in again, and afterwards it has to name the new file.
    EXPECT_EQ(rt()->instantiate("scenes/templates/None.json", error), nullptr);
    EXPECT_NE(error.find("None.json"), std::string::npos) << error;
}

// ---- required components -------------------------------------------------------------------

class SceneFileRequired : public FixtureScene {
  protected:
    SceneFileRequired() : FixtureScene("Required.json") {}
};

// A dependent should use the FileBody that the file lists and get one added only when there is
// none, so the table checks the masses as well as the number of components.
TEST_F(SceneFileRequired, AListedRequiredComponentIsTheOneAddedForItsDependent) {
    struct Expected {
        const char* object;
        std::vector<float> masses;  // FileBody masses in component order
        std::size_t components;
    };
    // A mass of 5 or 3 with two components means that the listed body and its value were used and
    // no extra one was added. A mass of 1 in "Implicit" is the default. "Twice" has two bodies
    // plus the dependent, hence three components.
    const std::vector<Expected> table{
        {"After", {5}, 2},
        {"Before", {3}, 2},
        {"Implicit", {1}, 2},
        {"Twice", {1, 2}, 3},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.object);
        SceneObject& o = object(e.object);
        EXPECT_EQ(o.componentCount(), e.components);
        std::vector<float> masses;
        for (FileBody* body : o.getComponents<FileBody>())
            masses.push_back(body->mass);
        EXPECT_EQ(masses, e.masses);
    }
    // The id of the listed FileBody names the component that the dependent got.
    SceneObject& after = object("After");
    // The reference must lead to the body that is really on the object, since the dependent and
    // the file's entry share it.
    EXPECT_EQ(after.getComponent<FileNeedsBody>()->body.get(), after.getComponent<FileBody>());
}

// ---- errors --------------------------------------------------------------------------------

struct ErrorCase {
    // Used in the generated test name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string scene;  // scenes/Broken.json; empty: no such file
    // Pairs of a path inside the content folder and the text to write there, mostly the templates
    // that the scene uses.
    std::vector<std::pair<std::string, std::string>> otherFiles;
    std::vector<std::string> fragments;  // all of them appear in the error
};

// Failing rows show their name rather than their bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

// A scene whose first object has a probe, so each case shows that a half-built scene's
// components never run.
std::string afterAProbe(const std::string& objects) {
    // The argument goes straight after a comma inside the array, so it must hold at least one
    // object entry, without brackets around it. Two entries are passed as one text with a comma
    // between them.
    return R"({"objects": [{"name": "Early", "components": [{"class": "FileProbe", "label": "early"}]}, )" +
           objects + "]}";
}

// A valid template for the override rows, which reach its object and its component through the ids
// 'part' and 'partProbe'. It must stand above the table, because globals in one file are
// initialized from top to bottom.
const std::string kPart =
    R"({"objects": [{"id": "part", "name": "Part",
        "components": [{"class": "FileProbe", "id": "partProbe", "label": "part"}]}]})";

// Each row breaks one rule. Its fragments usually go from the file to the object, the component,
// the field and the reason, but each is searched for separately, so their order in the message is
// not checked. In BadJson the place is 3:18: the third line starts with four spaces, the comma
// after "A" is column 17, and the brace that may not follow it is column 18.
const std::vector<ErrorCase> kErrorCases{
    {"UnknownClass",
     afterAProbe(R"({"id": "bad", "name": "Bad", "components": [{"class": "Nonesuch"}]})"),
     {},
     {"scenes/Broken.json", "object 'Bad' (id 'bad')", "component Nonesuch",
      "unknown component class 'Nonesuch'"}},
    {"UnknownField",
     afterAProbe(
         R"({"name": "Bad", "components": [{"class": "FileMover", "id": "m", "sped": 1}]})"),
     {},
     {"scenes/Broken.json", "object 'Bad'", "component FileMover (id 'm')", "unknown field 'sped'",
      "speed"}},
    {"WrongFieldType",
     afterAProbe(R"({"name": "Bad", "components": [{"class": "FileMover", "speed": "fast"}]})"),
     {},
     {"scenes/Broken.json", "object 'Bad'", "component FileMover", "field 'speed'",
      "expected a number"}},
    {"WrongElementType",
     afterAProbe(
         R"({"name": "Bad", "components": [{"class": "FileMover", "waypoints": [1, "two"]}]})"),
     {},
     {"scenes/Broken.json", "object 'Bad'", "component FileMover", "field 'waypoints[1]'"}},
    {"DanglingReference",
     afterAProbe(R"({"name": "Bad", "components": [{"class": "FileMover", "target": "ghost"}]})"),
     {},
     {"scenes/Broken.json", "object 'Bad'", "component FileMover", "field 'target'",
      "no object with id 'ghost'"}},
    {"DanglingParent",
     afterAProbe(R"({"name": "Bad", "parent": "ghost"})"),
     {},
     {"scenes/Broken.json", "object 'Bad'", "parent: no object with id 'ghost'"}},
    {"ReferenceToComponentOfWrongClass",
     afterAProbe(R"({"name": "Bad", "components": [{"class": "FileMover", "probe": "sw"},
                                                   {"class": "FileSwitch", "id": "sw"}]})"),
     {},
     {"scenes/Broken.json", "object 'Bad'", "component FileMover", "field 'probe'",
      "'sw' is a FileSwitch, not a FileProbe"}},
    {"ReferenceToObjectWithoutThatClass",
     afterAProbe(
         R"({"id": "plain"}, {"name": "Bad", "components": [{"class": "FileMover", "probe": "plain"}]})"),
     {},
     {"scenes/Broken.json", "object 'Bad'", "field 'probe'", "object 'plain' has no FileProbe"}},
    {"DuplicateId",
     afterAProbe(R"({"id": "twin", "name": "One"}, {"id": "twin", "name": "Two"})"),
     {},
     {"scenes/Broken.json", "object 'Two' (id 'twin')", "id 'twin' is used twice"}},
    {"MissingSceneFile", "", {}, {"scenes/Broken.json", "cannot open the file"}},
    {"MissingTemplate",
     afterAProbe(R"({"template": "templates/Nowhere.json", "id": "inst"})"),
     {},
     {"scenes/Broken.json", "(id 'inst')", "templates/Nowhere.json", "cannot open the file"}},
    {"TemplateThatIncludesItself",
     afterAProbe(R"({"template": "templates/Loop.json", "id": "loop"})"),
     {{"templates/Loop.json",
       R"({"objects": [{"name": "Looper", "components": [{"class": "FileProbe"}],
           "children": [{"template": "templates/Loop.json", "id": "again"}]}]})"}},
     {"templates/Loop.json", "(id 'again')", "includes itself"}},
    {"BadJson",
     "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n",
     {},
     {"scenes/Broken.json:3:18:", "not valid JSON"}},
    {"UnknownKeyInObjectEntry",
     afterAProbe(R"({"name": "Bad", "postion": [0, 0, 0]})"),
     {},
     {"scenes/Broken.json", "object 'Bad'", "unknown key 'postion'"}},
    {"BadLayerName",
     afterAProbe(R"({"name": "Bad", "layer": "Lava"})"),
     {},
     {"scenes/Broken.json", "object 'Bad'", "unknown layer 'Lava'"}},
    {"ErrorInsideTemplateNamesTheTemplate",
     afterAProbe(R"({"template": "templates/Part.json", "id": "p"})"),
     {{"templates/Part.json",
       R"({"objects": [{"name": "Part", "components": [
           {"class": "FileProbe", "id": "partProbe"},
           {"class": "FileMover", "onArrive": [{"target": "partProbe", "call": "Explode"}]}]}]})"}},
     {"templates/Part.json", "object 'Part'", "component FileMover", "field 'onArrive[0]'",
      "FileProbe has no operation 'Explode' (it has: Add, Ping)"}},
    {"OverrideOfUnknownObject",
     afterAProbe(
         R"({"template": "templates/Part.json", "id": "p", "overrides": {"wheel": {"name": "W"}}})"),
     {{"templates/Part.json", kPart}},
     {"scenes/Broken.json", "(id 'p'), override 'wheel'",
      "the template has no object with id 'wheel'"}},
    {"BadOverrideField",
     afterAProbe(R"({"template": "templates/Part.json", "id": "p",
                     "overrides": {"part": {"components": {"partProbe": {"label": 5}}}}})"),
     {{"templates/Part.json", kPart}},
     {"scenes/Broken.json", "(id 'p'), override 'part'", "component FileProbe (id 'partProbe')",
      "field 'label'", "expected a string"}},
};

class SceneFileErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SceneFileErrors, NameWhereTheyAreAndKeepThePreviousScene) {
    registerFileComponents();
    steps().clear();
    const ErrorCase& c = GetParam();
    ContentFolder content;
    // A row with an empty text leaves the file out altogether, which is how a scene file that
    // cannot be opened is tested.
    if (!c.scene.empty())
        content.write("scenes/Broken.json", c.scene);
    for (const auto& [file, text] : c.otherFiles)
        content.write(file, text);
    // Builds the fallback scene in code, so it needs no file and cannot fail for the reason under
    // test.
    auto previous = [](Scene& s) {
        s.createObject("Keeper").addComponent<FileProbe>()->label = "previous";
    };
    TestRuntime rt(sceneConfig(content.root(), {SceneEntry{"Previous", {}, previous},
                                                SceneEntry{"Broken", "scenes/Broken.json", {}}}));
    rt->loadScene("Previous");
    rt.frames(1);
    // Removes the creation and start steps of the previous scene's probe, leaving room for an
    // exact count after the failed load.
    steps().clear();

    LogCapture log;
    // Accepted even though the scene is broken: the file's faults come out in the frames that
    // follow.
    ASSERT_TRUE(rt->loadScene("Broken"));
    rt.frames(2);

    const std::string& error = rt->lastSceneError();
    // Tests the start of the message, and the fragments then test the details behind it.
    EXPECT_TRUE(error.starts_with("scene 'Broken' failed to load: ")) << error;
    for (const auto& fragment : c.fragments)
        EXPECT_NE(error.find(fragment), std::string::npos)
            << "'" << fragment << "' not in: " << error;
    // The same text has to reach the log as an error, for those who never ask for lastSceneError.
    EXPECT_TRUE(log.contains(LogLevel::Error, error));
    EXPECT_EQ(rt->activeScene().name(), "Previous");
    EXPECT_NE(rt->findObject("Keeper"), nullptr);
    // Only the previous scene's probe ran; nothing of the broken one was created or destroyed.
    EXPECT_EQ(stepsOf("update"), (std::vector<std::string>{"previous", "previous"}));
    // Two frames give two updates of the old probe. A third entry, such as "early:create" or
    // "previous:disable", would mean that the broken scene ran or that the old one was disturbed.
    EXPECT_EQ(steps().size(), 2u) << "lifecycle steps: " << joined(steps());
}

// Names each test after its row, so a failure points at the case and not at an index.
INSTANTIATE_TEST_SUITE_P(SceneFileErrorTable, SceneFileErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- build list file -----------------------------------------------------------------------

TEST(SceneFileBuildList, ReadsScenesInOrderAsBuildIndices) {
    ContentFolder content;
    content.write("build.json", R"({"scenes": [
        {"name": "Menu", "file": "scenes/Menu.json"},
        {"name": "Yard", "file": "scenes/yards/Yard.json"}]})");
    // The position in the returned list is the scene's build index, so the order of the file must
    // be kept.
    const auto entries = BuildListFile::read(content.root());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Menu");
    // Compared as paths; they stay relative to the content folder, as written in the file.
    EXPECT_EQ(entries[0].file, std::filesystem::path("scenes/Menu.json"));
    EXPECT_EQ(entries[1].name, "Yard");
    EXPECT_EQ(entries[1].file, std::filesystem::path("scenes/yards/Yard.json"));
}

TEST(SceneFileBuildList, RefusesBadListsWithTheReason) {
    struct Case {
        const char* name;
        std::string text;  // build.json; empty: no file
        std::string fragment;
    };
    // The fourth row shows why looking at the start of a path is not enough: in
    // "scenes/../../outside.json" the first ".." cancels "scenes", and the second then leaves the
    // content folder.
    const std::vector<Case> table{
        {"missing", "", "cannot open the file"},
        {"duplicate names",
         R"({"scenes": [{"name": "Menu", "file": "a.json"}, {"name": "Menu", "file": "b.json"}]})",
         "scene 'Menu' is listed twice"},
        {"parent folder", R"({"scenes": [{"name": "Out", "file": "../outside.json"}]})",
         "must lie inside the content folder"},
        {"parent folder after a subfolder",
         R"({"scenes": [{"name": "Out", "file": "scenes/../../outside.json"}]})",
         "must lie inside the content folder"},
        {"absolute path", R"({"scenes": [{"name": "Out", "file": "/etc/outside.json"}]})",
         "must lie inside the content folder"},
        {"no file", R"({"scenes": [{"name": "Menu"}]})",
         "each scene needs a \"name\" and a \"file\""},
        {"empty", R"({"scenes": []})", "the build list is empty"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so the row without a file cannot find the build.json of
        // another.
        ContentFolder content;
        if (!c.text.empty())
            content.write("build.json", c.text);
        // Caught by hand because the message is needed too. Reaching ADD_FAILURE means that the
        // list was accepted, and an exception of another type is not caught here, so it fails the
        // test as well.
        try {
            BuildListFile::read(content.root());
            ADD_FAILURE() << "read a bad build list";
        } catch (const SceneFileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("build.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace engine::test
