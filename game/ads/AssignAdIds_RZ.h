#pragma once
// The app's ad configuration for the whole run: the ad unit identifiers, the mediation SDK
// key and the links (store page, privacy policy, more games, share text), all settings of its
// object. At creation it registers as `instance` (and as the session's ShareTextSource),
// keeps the screen awake, keeps its object across scene loads, reads the remotely updated
// values from storage, sends the retention event "Self Retention" and builds the store link;
// 3 s of real time later it copies newer remote values into storage. The creation steps run inside
// the kit's failure guard.
//
// The SDK key read at creation (`_lovinid`) is the one in effect for the run: a key the
// remote update stores is used from the next start.

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/ads/BannerSettings.h"
#include "game/core/SessionInstance.h"
#include "game/engagement/ShareTextSource.h"

namespace game {

class AssignAdIds_RZ : public engine::Component, public ShareTextSource {
    KORVANE_COMPONENT(AssignAdIds_RZ)

  public:
    static constexpr double kRemoteUpdateDelay = 3.0;
    static constexpr const char* kStorePath = "/store/apps/details?id=";

    static inline SessionInstance<AssignAdIds_RZ> instance;
    // The mediation SDK key in effect for this run ("" before any creation).
    static std::string _lovinid();

    bool TestingInEditor = false;
    bool IsForFamily = false;
    bool AdmobTestIds = false;
    std::string admobRewarded = "korvane-wash/rewarded/level-unlock";
    std::string LovinID = "korvane-wash-mediation-key";
    std::string LovinRewarded = "korvane-wash/mediation/rewarded";
    std::string moreGames = "https://play.google.com/store/apps/developer?id=Korvane+Games";
    std::string privacypolicy = "https://github.com/korvane/korvane-wash/blob/main/PRIVACY.md";
    std::string textToShare =
        "I just cleaned this in Korvane Wash! "
        "https://play.google.com/store/apps/details?id=com.korvane.wash";
    std::string admobBanner = "korvane-wash/banner/main";
    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    BannerType bannerType = BannerType::Simple_Banner;

    // Set at creation.
    std::string rates_us;
    std::chrono::system_clock::time_point oldDate;
    std::chrono::system_clock::time_point currentDate;

    // The wall clock the retention is measured with; a test may set another before the
    // object is first active.
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };

    static void describe(engine::ComponentTypeBuilder<AssignAdIds_RZ>& t);

    // The engine-analytics custom event `eventName` with { key: value }.
    void SendAnalytics(const std::string& eventName, const std::string& key,
                       const std::string& value);

    // The share text (textToShare), for the screenshot share of the engagement kit.
    std::string TextToShare() const override { return textToShare; }

  protected:
    void onCreate() override;

  private:
    void Create();
    void SendRetention();
    engine::Routine UpdateRemoteValuesLater();
    void UpdateRemoteValues();
};

}  // namespace game
