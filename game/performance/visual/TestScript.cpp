/*
 * Searches the object's hierarchy for particle renderers drawn with a chosen shader and collects
 * their owners, and separately stores a reference to a counter component. Both steps are exposed
 * as operations through describe, and their results stay in described fields.
 */
#include "game/performance/visual/TestScript.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/services/Log.h"
#include "game/washing/P3dChannelCounter_Optimized.h"

namespace game {

void TestScript::describe(engine::ComponentTypeBuilder<TestScript>& t) {
    t.field("opt", &TestScript::opt)
        .field("shaderName", &TestScript::shaderName)
        .field("trees", &TestScript::trees)
        .operation("GetNatureTrees", &TestScript::GetNatureTrees)
        .operation("Gett", &TestScript::Gett);
}

void TestScript::GetNatureTrees() {
    const engine::Shader* shader = engine::Shader::Find(shaderName);
    // An unknown shader name only logs an error here; the loop still runs, but its null check then
    // rejects every material.
    if (shader)
        engine::Log::get().info("Shader Found!");
    else
        engine::Log::get().error("Wrong Shader!");

    for (engine::MeshRenderer* renderer :
         object().getComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::SceneObject& owner = renderer->object();
        if (!owner.getComponent<engine::ParticleSystem>())
            continue;
        for (const auto& material : renderer->sharedMaterials) {
            if (!material || !shader || material->shader() != shader->name())
                continue;
            // One object can match through several materials, and trees is not cleared between
            // runs, so the list is searched before adding.
            const bool listed = std::any_of(trees.begin(), trees.end(),
                                            [&](const auto& tree) { return tree.get() == &owner; });
            if (!listed)
                trees.push_back(owner.ref());
        }
    }
}

void TestScript::Gett() {
    opt = engine::refTo(getComponent<P3dChannelCounter_Optimized>());
}

}  // namespace game
