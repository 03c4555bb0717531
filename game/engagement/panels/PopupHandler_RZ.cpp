/*
 * Counts starts, shows the rating prompt on every third one, and stops both once the player has
 * followed the link. The two methods meet only in the preferences: RateUs stores the flag that
 * onStart tests first. The link is a store address built from the bundle identifier or, on other
 * platforms, the configured one.
 */
#include "game/engagement/panels/PopupHandler_RZ.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/FailureGuard.h"

namespace game {

void PopupHandler_RZ::describe(engine::ComponentTypeBuilder<PopupHandler_RZ>& t) {
    t.field("rateUsPopUp", &PopupHandler_RZ::rateUsPopUp)
        .operation("RateUs", &PopupHandler_RZ::RateUs);
}

void PopupHandler_RZ::onStart() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        engine::Preferences& prefs = runtime().prefs();
        // After a rating the stored count is neither read nor advanced.
        if (prefs.getInt(kAppRateKey) == 1)
            return;
        // The first start reads 1 and stores 2, the second reads 2 and stores 3, and the third
        // reads 3, stores 4 and prompts because 3 % 3 is 0.
        ratePopupCount = prefs.getInt(kCountKey, 1);
        // Counted before the prompt is shown, so a prompt missing from the scene does not
        // hold the count at a multiple of 3.
        prefs.setInt(kCountKey, ratePopupCount + 1);
        if (ratePopupCount % 3 == 0) {
            engine::SceneObject* popup = rateUsPopUp.get();
            if (!popup)
                FailureGuard::Missing("PopupHandler_RZ.rateUsPopUp");
            popup->setActive(true);
        }
    });
}

void PopupHandler_RZ::RateUs() {
    FailureGuard::Run(runtime(), kRateUsContext, [this] {
        engine::Application& app = runtime().app();
        const engine::PlatformKind platform = app.platform();
        if (platform == engine::PlatformKind::Android || platform == engine::PlatformKind::Editor) {
            // The parts are joined with no separator, so they must bring their own slashes.
            app.openURL(app.storeAddress() + AssignAdIds_RZ::kStorePath + app.bundleIdentifier());
        } else {
            const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
            if (!ids)
                FailureGuard::Missing("AssignAdIds_RZ.instance");
            app.openURL(ids->rates_us);
        }
        // Comes last, so a missing configuration leaves the flag unset and the prompt keeps
        // returning.
        runtime().prefs().setInt(kAppRateKey, 1);
    });
}

}  // namespace game
