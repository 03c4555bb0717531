/*
 * Checks a component that lists the particle objects below it whose materials use a named shader,
 * and that can fetch a counter from its own object. A test sets shaderName, builds children with
 * chosen materials, runs GetNatureTrees and reads the outcome from `trees` and the log. The scan
 * first looks the name up among the known shaders and matches nothing when it is missing there.
 * The last test covers that lookup by itself.
 */
#include "game/performance/visual/TestScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/services/LogCapture.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "tests/engine/core/TestRuntime.h"

namespace game::test {
namespace {

// A forest under the script's object: particle renderers with various materials, one of them
// inactive, and a plain mesh that is no particle renderer.
class TestScriptTest : public ::testing::Test {
  protected:
    TestScriptTest() {
        root = &runtime.scene().createObject("Forest");
        script = root->addComponent<TestScript>();
    }
    // Each child gets a MeshRenderer, with or without particles, so just the ParticleSystem tells
    // a tree from a plain mesh.
    engine::SceneObject& child(const char* name, engine::SceneObject& parent, bool particles,
                               std::vector<std::shared_ptr<engine::Material>> materials) {
        engine::SceneObject& o = runtime.scene().createObject(name);
        o.transform().setParent(&parent.transform());
        if (particles)
            o.addComponent<engine::ParticleSystem>();
        o.addComponent<engine::MeshRenderer>()->setSharedMaterials(std::move(materials));
        return o;
    }
    static std::shared_ptr<engine::Material> material(const char* shader) {
        return std::make_shared<engine::Material>(shader);
    }
    // Keeps the list's order, so comparisons check the order of the scan too. An entry whose
    // object is gone gets a placeholder, as it has no name to read.
    std::vector<std::string> treeNames() const {
        std::vector<std::string> names;
        for (const auto& tree : script->trees)
            names.push_back(tree ? tree->name() : "<gone>");
        return names;
    }

    engine::LogCapture log;
    engine::test::TestRuntime runtime;
    engine::SceneObject* root = nullptr;
    TestScript* script = nullptr;
};

TEST_F(TestScriptTest, ListsEachParticleRendererOfTheShaderOnce) {
    EXPECT_EQ(script->shaderName, "Standard");
    // Two matching materials on one renderer must still give one entry.
    engine::SceneObject& pine =
        child("Pine", *root, true, {material("Standard"), material("Standard")});
    // Sits a level deeper and has an empty slot before the match, so the scan must go below the
    // direct children and step over null materials.
    child("Leaves", pine, true, {nullptr, material("Standard")});
    engine::SceneObject& sleeping = child("Sleeping", *root, true, {material("Standard")});
    // Inactive objects are listed as well.
    sleeping.setActive(false);
    child("Rock", *root, false, {material("Standard")});
    child("Mist", *root, true, {material("Korvane/Legacy/Dirt/Alpha"), nullptr});

    // Called by name, so the method has to stay reachable under this string.
    ASSERT_TRUE(script->call("GetNatureTrees"));
    EXPECT_EQ(treeNames(), (std::vector<std::string>{"Pine", "Leaves", "Sleeping"}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Shader Found!"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);

    // Asking again adds nothing new.
    script->GetNatureTrees();
    EXPECT_EQ(treeNames(), (std::vector<std::string>{"Pine", "Leaves", "Sleeping"}));
}

TEST_F(TestScriptTest, FindsOtherShadersByName) {
    script->shaderName = "Korvane/Legacy/Dirt/Alpha";
    child("Pine", *root, true, {material("Standard")});
    // A match in any slot is enough, here the second.
    child("Mist", *root, true, {material("Standard"), material("Korvane/Legacy/Dirt/Alpha")});
    script->GetNatureTrees();
    EXPECT_EQ(treeNames(), (std::vector<std::string>{"Mist"}));
}

TEST_F(TestScriptTest, AnUnknownShaderIsReportedAndMatchesNothing) {
    script->shaderName = "Nature/Tree Soft Occlusion";
    // The material carries the very name asked for, so the empty list comes from the failed lookup
    // and not from a mismatch.
    child("Pine", *root, true, {material("Nature/Tree Soft Occlusion")});
    script->GetNatureTrees();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Wrong Shader!"));
    EXPECT_FALSE(log.contains("Shader Found!"));
    EXPECT_TRUE(script->trees.empty());

    // Once the renderer knows the shader, the same scan finds the tree.
    engine::Shader::Add("Nature/Tree Soft Occlusion");
    script->GetNatureTrees();
    EXPECT_EQ(treeNames(), (std::vector<std::string>{"Pine"}));
}

TEST_F(TestScriptTest, GettTakesTheCounterOfItsObject) {
    ASSERT_TRUE(script->call("Gett"));
    // The forest's root has no counter, so the call succeeds and leaves the reference empty.
    EXPECT_FALSE(script->opt);

    engine::SceneObject& washable = runtime.scene().createObject("Van");
    // Neither component wakes here, so Gett has to work on a sleeping object.
    washable.setActive(false);
    auto* counter = washable.addComponent<P3dChannelCounter_Optimized>();
    auto* own = washable.addComponent<TestScript>();
    own->Gett();
    EXPECT_EQ(own->opt.get(), counter);
}

TEST(ShaderTest, KnownShadersAreFoundByName) {
    const engine::Shader* standard = engine::Shader::Find("Standard");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->name(), "Standard");
    EXPECT_NE(engine::Shader::Find("Korvane/Legacy/Dirt/Solid"), nullptr);
    // The lookup is case-sensitive.
    EXPECT_EQ(engine::Shader::Find("standard"), nullptr);
    EXPECT_EQ(engine::Shader::Find(""), nullptr);

    const engine::Shader* added = engine::Shader::Add("Test/Added Once");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(engine::Shader::Find("Test/Added Once"), added);
    // Adding a known name returns the shader already there, so one name keeps one address and
    // shaders can be compared by pointer.
    EXPECT_EQ(engine::Shader::Add("Test/Added Once"), added);
    EXPECT_EQ(engine::Shader::Add("Standard"), standard);
    EXPECT_EQ(engine::Shader::Add(""), nullptr);
}

}  // namespace
}  // namespace game::test
