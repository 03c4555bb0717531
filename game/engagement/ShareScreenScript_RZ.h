#pragma once
// The share button's entry point: ShareScreenShot (wired to a button in the scene) asks the
// registered GeneralScript for a screenshot share with nothing hidden or shown for the shot.
// Without a registered GeneralScript the press is reported to the error reporter and does
// nothing else.

#include "engine/core/Component.h"

namespace game {

class ShareScreenScript_RZ : public engine::Component {
    KORVANE_COMPONENT(ShareScreenScript_RZ)

  public:
    static constexpr const char* kContext = "ShareScreenScript_RZ : ShareScreenShot()";

    void ShareScreenShot();

    static void describe(engine::ComponentTypeBuilder<ShareScreenScript_RZ>& t);
};

}  // namespace game
