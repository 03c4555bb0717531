/*
 * Walks a level's list of washables and activates each one with its listed status; an entry
 * without a washable is logged by its zero-based index and does not stop the rest.
 */
#include "game/gameplay/LevelAdapter.h"

#include <string>

#include "engine/services/Log.h"

namespace game {

void LevelAdapter::describe(engine::ComponentTypeBuilder<LevelAdapter>& t) {
    t.field("WashablesActivation", &LevelAdapter::WashablesActivation)
        .operation("Initialize", &LevelAdapter::Initialize);
}

void LevelAdapter::Initialize() {
    for (std::size_t i = 0; i < WashablesActivation.size(); ++i) {
        const ActivationType& entry = WashablesActivation[i];
        Paint3D_Activation* washable = entry.Washable.get();
        if (!washable) {
            engine::Log::get().warning("LevelAdapter on '" + object().name() +
                                       "': WashablesActivation[" + std::to_string(i) +
                                       "] names no washable, skipped");
            continue;
        }
        // The status goes in first because ActivateObject() takes no argument to say which state
        // is wanted.
        washable->objStatus = entry.Status;
        washable->ActivateObject();
    }
}

}  // namespace game
