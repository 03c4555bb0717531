/*
 * Hides the popup at its first frame and, on confirmation, passes the player's request to the
 * rewarded-video service.
 */
#include "game/ads/RewardedVideoConfirmationPopup_RZ.h"

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/ads/FailureGuard.h"
#include "game/ads/WatchRewardedVideoAd_RZ.h"

namespace game {

void RewardedVideoConfirmationPopup_RZ::describe(
    engine::ComponentTypeBuilder<RewardedVideoConfirmationPopup_RZ>& t) {
    t.field("watchVideoScript", &RewardedVideoConfirmationPopup_RZ::watchVideoScript)
        .operation("ShowRewardedAd", &RewardedVideoConfirmationPopup_RZ::ShowRewardedAd);
}

void RewardedVideoConfirmationPopup_RZ::onStart() {
    engine::Log::get().info("Going to Deactive Object");
    object().setActive(false);
}

void RewardedVideoConfirmationPopup_RZ::ShowRewardedAd() {
    FailureGuard::Run(runtime(), kShowContext, [this] {
        // A service found by the search is kept in the field, so later calls search again only if
        // the handle has become empty.
        if (!watchVideoScript)
            watchVideoScript = engine::refTo(runtime().findObjectOfType<WatchRewardedVideoAd_RZ>());
        WatchRewardedVideoAd_RZ* service = watchVideoScript.get();
        // Missing must not return normally, because the call below uses the pointer unchecked.
        if (!service)
            FailureGuard::Missing("WatchRewardedVideoAd_RZ");
        service->CallRewardedAd();
    });
}

}  // namespace game
