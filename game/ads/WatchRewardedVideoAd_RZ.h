#pragma once
// The rewarded-video service the requesters call. CallRewardedAd runs the network choice at
// once with the ad configuration's TestingInEditor; otherwise, when the device reports the
// internet reachable, it starts the connectivity check and runs the choice when the check
// answers, whatever the answer, then reports the Request ad event; offline it sends
// "RewardedVideoFailed" and shows the toast "Sorry,No Internet Connection". While a check
// runs, another request is dropped without an answer.
//
// The network choice (CallRewardedAdPerLovin, also CallToRewardedAd and CallAdmobeRewarded):
// with the remote switch on (AdsInitilizer::RemoteValueAds) it reports "MaxRequested" and
// shows the mediation network's video ("MaxShow"), else reports "MaxFailed" and shows the
// fallback network's ("AdmobShow"), else reports "AdmobFailed", sends "RewardedVideoFailed"
// and shows the toast "Sorry,No Video Available"; with the switch off it asks the fallback
// network only, without reports. The reports are EventReporting::MaxOrAdmob with the ad type
// RewardedVideo. Toasts are long.
//
// The outcome goes to the callback object (`callBackObject`, the last requester's object, a
// weak handle kept for the run) as the message "VideoWatches" or "RewardedVideoFailed"; a
// gone or unset callback object receives nothing. CallRewardedAd and the network choice run
// inside the kit's failure guard ("function not set"). `instance` is registered at the
// service's first frame.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/core/SessionInstance.h"

namespace platform {
struct PingResult;
}

namespace game {

class WatchRewardedVideoAd_RZ : public engine::Component {
    KORVANE_COMPONENT(WatchRewardedVideoAd_RZ)

  public:
    static constexpr const char* kNoInternet = "Sorry,No Internet Connection";
    static constexpr const char* kNoVideo = "Sorry,No Video Available";

    static inline SessionInstance<WatchRewardedVideoAd_RZ> instance;
    // The object the outcome messages of the current request go to.
    static inline SessionInstance<engine::SceneObject> callBackObject;

    // Sends the message to the callback object, if it is set and still there.
    static void SendToCallBackObject(const std::string& message);

    static void describe(engine::ComponentTypeBuilder<WatchRewardedVideoAd_RZ>& t);

    void CallRewardedAd();
    void InternetResponce(bool reachable, const platform::PingResult& ping);
    void CallRewardedAdPerLovin();
    void CallToRewardedAd() { CallRewardedAdPerLovin(); }
    void CallAdmobeRewarded() { CallRewardedAdPerLovin(); }

  protected:
    void onStart() override;

  private:
    bool Online();
    void Toast(const std::string& text);
};

}  // namespace game
