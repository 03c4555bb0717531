#pragma once
// The button side of a rewarded video. CallRewardedVideo (and CallRewardedVideoLovin, the
// same), from a button: offline it shows the long toast "No, Network Available" and raises
// OnWatchVideoFailed; otherwise it makes its object the rewarded-video service's callback
// object and either shows `confirmationPopup` (with `showPopup`; the popup's confirm button
// goes on) or calls the service at once.
//
// The service's answer arrives as a message to this object: "VideoWatches" raises
// OnWatchVideoSuccess (and logs "Set rewarded here for index 0" for RewardInteger 0) and
// hides the popup when there is one; "RewardedVideoFailed" raises OnWatchVideoFailed. The
// scene wires the two events to the reward and to the reaction to a failure.
//
// CallRewardedVideo and VideoWatches run inside the kit's failure guard ("function not set").

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class SceneObject;
}

namespace game {

class RewardVideoAdCaller_RZ : public engine::Component {
    KORVANE_COMPONENT(RewardVideoAdCaller_RZ)

  public:
    static constexpr const char* kNoNetwork = "No, Network Available";

    bool showPopup = false;
    engine::Ref<engine::SceneObject> confirmationPopup;
    int RewardInteger = 0;
    engine::SceneEvent OnWatchVideoSuccess;
    engine::SceneEvent OnWatchVideoFailed;

    static void describe(engine::ComponentTypeBuilder<RewardVideoAdCaller_RZ>& t);

    void CallRewardedVideo();
    void CallRewardedVideoLovin() { CallRewardedVideo(); }
    void VideoWatches();
    void RewardedVideoFailed();

  private:
    engine::SceneObject& Popup();
};

}  // namespace game
