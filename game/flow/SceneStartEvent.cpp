/*
 * Exposes one event to the component description and invokes it when onStart runs.
 */
#include "game/flow/SceneStartEvent.h"

namespace game {

void SceneStartEvent::describe(engine::ComponentTypeBuilder<SceneStartEvent>& t) {
    t.field("OnSceneStart", &SceneStartEvent::OnSceneStart);
}

void SceneStartEvent::onStart() {
    OnSceneStart.invoke();
}

}  // namespace game
