#pragma once
// The popup that asks the player to confirm a rewarded video. It hides itself at its first
// frame (logging "Going to Deactive Object"), so it must be active when its scene loads; the
// requester shows it again. Its confirm button calls ShowRewardedAd, which asks the
// rewarded-video service for the video: `watchVideoScript`, or when that is empty the first
// service found in the scene. ShowRewardedAd runs inside the kit's failure guard with the
// context "RewardedVideoConfirmationPopup_RZ : ShowRewardedAd()".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class WatchRewardedVideoAd_RZ;

class RewardedVideoConfirmationPopup_RZ : public engine::Component {
    KORVANE_COMPONENT(RewardedVideoConfirmationPopup_RZ)

  public:
    static constexpr const char* kShowContext =
        "RewardedVideoConfirmationPopup_RZ : ShowRewardedAd()";

    engine::Ref<WatchRewardedVideoAd_RZ> watchVideoScript;

    static void describe(engine::ComponentTypeBuilder<RewardedVideoConfirmationPopup_RZ>& t);

    void ShowRewardedAd();

  protected:
    void onStart() override;
};

}  // namespace game
