/*
 * Applies ShowLogs once, in onStart, so changing the field later does not move the switch.
 */
#include "game/engagement/DisableLogs.h"

#include "engine/services/Log.h"

namespace game {

void DisableLogs::describe(engine::ComponentTypeBuilder<DisableLogs>& t) {
    t.field("ShowLogs", &DisableLogs::ShowLogs);
}

void DisableLogs::onStart() {
    engine::Log::get().setEnabled(ShowLogs);
}

}  // namespace game
