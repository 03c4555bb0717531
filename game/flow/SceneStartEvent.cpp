#include "game/flow/SceneStartEvent.h"

void SceneStartEvent::describe(engine::ComponentTypeBuilder<SceneStartEvent>& t) {
    t.field("OnSceneStart", &SceneStartEvent::OnSceneStart);
}

void SceneStartEvent::onStart() {
    OnSceneStart.invoke();
}
