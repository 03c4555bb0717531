/*
 * Recolours the renderer's material through its _Color property as the aim arrives and leaves;
 * without a MeshRenderer both handlers do nothing.
 */
#include "game/player/TestInteraction.h"

namespace game {

void TestInteraction::OnRaycastEnter() {
    if (engine::MeshRenderer* r = renderer.get())
        r->material()->setColor("_Color", {0, 1, 0, 1});
}

void TestInteraction::OnRaycastExit() {
    if (engine::MeshRenderer* r = renderer.get())
        r->material()->setColor("_Color", {1, 0, 0, 1});
}

}  // namespace game
