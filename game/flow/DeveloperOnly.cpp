/*
 * Switches the target object on or off once, at creation, to match the application's developer
 * mode; an unset target is skipped.
 */
#include "game/flow/DeveloperOnly.h"

#include "engine/core/Runtime.h"
#include "engine/services/Application.h"

namespace game {

void DeveloperOnly::describe(engine::ComponentTypeBuilder<DeveloperOnly>& t) {
    t.field("target", &DeveloperOnly::target);
}

void DeveloperOnly::onCreate() {
    if (engine::SceneObject* shown = target.get())
        shown->setActive(runtime().app().developerMode());
}

}  // namespace game
