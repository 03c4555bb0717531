#include "game/gameplay/PauseKey.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"

namespace game {

void PauseKey::describe(engine::ComponentTypeBuilder<PauseKey>& t) {
    t.field("pauseButton", &PauseKey::pauseButton).field("resumeButton", &PauseKey::resumeButton);
}

void PauseKey::onUpdate() {
    if (!runtime().input().getKeyDown(engine::KeyCode::Escape))
        return;
    // One press, one step: resuming first, so the press that paused cannot also resume.
    for (engine::Button* button : {resumeButton.get(), pauseButton.get()}) {
        if (button && button->canClick()) {
            button->click();
            return;
        }
    }
}

}  // namespace game
