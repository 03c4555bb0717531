#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class P3dChannelCounter_Optimized;

// Developer tool: lists the particle renderers under its object whose materials use a given
// shader, and grabs the object's dirt counter for inspection. Nothing in the game calls it;
// scene files and the debug tools run its operations.
//
// A particle renderer here is the MeshRenderer on an object that carries a ParticleSystem:
// the materials the particles are drawn with.
class TestScript : public engine::Component {
    KORVANE_COMPONENT(TestScript)

    engine::Ref<P3dChannelCounter_Optimized> opt;
    std::string shaderName = "Standard";
    std::vector<engine::Ref<engine::SceneObject>> trees;

    // Adds to `trees` every particle renderer's object (inactive ones included) at or below
    // this one with a material of the shader `shaderName`, each object once.
    void GetNatureTrees();
    // Stores the dirt counter of this object in `opt`.
    void Gett();

    static void describe(engine::ComponentTypeBuilder<TestScript>& t);
};

}  // namespace game
