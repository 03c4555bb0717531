#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/ui/Button.h"

namespace game {

// The back key of the gameplay screen: Escape (which a controller's Start also is) opens the
// pause panel while a level is played and, on the pause panel, resumes. It presses the screen's
// own buttons, so the key does exactly what a click on them does (clicks, music, time scale):
// the resume button when it can be clicked (the pause panel is open), else the pause button
// when it can (the overlay is on and the level is being played, not during an intro, which
// hides it). On the level-complete screen neither can, and the key does nothing.
class PauseKey : public engine::Component {
    KORVANE_COMPONENT(PauseKey)

    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> resumeButton;

    static void describe(engine::ComponentTypeBuilder<PauseKey>& t);

  protected:
    void onUpdate() override;
};

}  // namespace game
