/*
 * Passes the share button's press on to the GeneralScript held in _instance, or sends an exception
 * report when there is none.
 */
#include "game/engagement/ShareScreenScript_RZ.h"

#include "game/engagement/GeneralScript.h"

namespace game {

void ShareScreenScript_RZ::describe(engine::ComponentTypeBuilder<ShareScreenScript_RZ>& t) {
    t.operation("ShareScreenShot", &ShareScreenScript_RZ::ShareScreenShot);
}

void ShareScreenScript_RZ::ShareScreenShot() {
    // Looked up at each press, so no pointer is kept between presses.
    GeneralScript* general = GeneralScript::_instance.get();
    if (!general) {
        GeneralScript::SendExceptionEmail(runtime(), "GeneralScript._instance is missing",
                                          kContext);
        return;
    }
    general->TakeScreenShot({}, {});
}

}  // namespace game
