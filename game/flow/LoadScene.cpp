/*
 * Offers LoadMe to scene bindings and loads by build index, not by scene name.
 */
#include "game/flow/LoadScene.h"

#include "engine/core/Runtime.h"

namespace game {

void LoadScene::describe(engine::ComponentTypeBuilder<LoadScene>& t) {
    t.operation("LoadMe", &LoadScene::LoadMe);
}

void LoadScene::LoadMe() {
    runtime().loadScene(kNextSceneIndex);
}

}  // namespace game
