#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace app {

// Walks through what the runtime can do and says so in the log: waits in game and real
// time, a pause, a delayed call, a message and a scene-bound event; then asks to quit.
class DemoNarrator : public engine::Component {
    KORVANE_COMPONENT(DemoNarrator)

    engine::Ref<engine::SceneObject> spinner;
    engine::SceneEvent onFinished;
    bool quitWhenDone = true;

    static void describe(engine::ComponentTypeBuilder<DemoNarrator>& t) {
        t.field("spinner", &DemoNarrator::spinner)
            .field("onFinished", &DemoNarrator::onFinished)
            .field("quitWhenDone", &DemoNarrator::quitWhenDone)
            .operation("Announce", &DemoNarrator::Announce);
    }
    void Announce();

  protected:
    void onStart() override;

  private:
    engine::Routine tour();
    void say(const std::string& text) const;
};

}  // namespace app
