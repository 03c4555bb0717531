#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace game {

// Raises its scene-bound event once, on the first frame of its object: lets a scene start
// something of its own (the splash bar) without code naming it.
class SceneStartEvent : public engine::Component {
    KORVANE_COMPONENT(SceneStartEvent)

    engine::SceneEvent OnSceneStart;

    static void describe(engine::ComponentTypeBuilder<SceneStartEvent>& t);

  protected:
    void onStart() override;
};

}  // namespace game
