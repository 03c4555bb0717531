/*
 * Sets up the ad configuration when its object is created and refreshes the stored copy from
 * remote settings a little later. Creation publishes the instance, overlays stored values on the
 * scene's settings, reports the days since the first start and builds the store link. The delayed
 * routine then writes newer remote values to preferences, where the next creation picks them up.
 * Preferences are thus the link between one run and the next, while the SDK key in use sits in the
 * game session.
 */
#include "game/ads/AssignAdIds_RZ.h"

#include <charconv>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "game/ads/FailureGuard.h"
#include "game/ads/StartDate.h"
#include "game/core/GameSession.h"
#include "platform/analytics/Analytics.h"

namespace game {

namespace {

// The mediation SDK key read at creation, for the whole run.
struct LovinKey {
    // Kept apart from the component's LovinID field, so the key can be read through the session
    // without going through the instance.
    std::string key;
};

// Gives the shortest text that reads back as the same double, with a point whatever the locale,
// such as "0.5". The buffer is not null-terminated, so the string's end comes from result.ptr.
std::string decimalText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string AssignAdIds_RZ::_lovinid() {
    GameSession* session = GameSession::current();
    return session ? session->state<LovinKey>().key : std::string{};
}

// Values set for these fields serve as the fallbacks when storage has no entry. The store link and
// the two dates are left out because creation computes them.
void AssignAdIds_RZ::describe(engine::ComponentTypeBuilder<AssignAdIds_RZ>& t) {
    t.field("TestingInEditor", &AssignAdIds_RZ::TestingInEditor)
        .field("IsForFamily", &AssignAdIds_RZ::IsForFamily)
        .field("AdmobTestIds", &AssignAdIds_RZ::AdmobTestIds)
        .field("admobRewarded", &AssignAdIds_RZ::admobRewarded)
        .field("LovinID", &AssignAdIds_RZ::LovinID)
        .field("LovinRewarded", &AssignAdIds_RZ::LovinRewarded)
        .field("moreGames", &AssignAdIds_RZ::moreGames)
        .field("privacypolicy", &AssignAdIds_RZ::privacypolicy)
        .field("textToShare", &AssignAdIds_RZ::textToShare)
        .field("admobBanner", &AssignAdIds_RZ::admobBanner)
        .field("showBanner", &AssignAdIds_RZ::showBanner)
        .field("bannerType", &AssignAdIds_RZ::bannerType);
}

void AssignAdIds_RZ::onCreate() {
    // The steps run as one guarded body, so one that throws also skips those after it.
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] { Create(); });
}

void AssignAdIds_RZ::Create() {
    instance = engine::refTo(this);
    engine::Runtime& rt = runtime();
    GameSession::of(rt).provide<ShareTextSource>(*this);
    rt.app().setSleepTimeout(engine::Application::kSleepNever);
    rt.keepAcrossLoads(object());

    engine::Preferences& prefs = rt.prefs();
    // A stored value wins over the scene's setting and replaces it in the field, which later
    // serves as the fallback for the remote update.
    admobBanner = prefs.getString("admobBanner", admobBanner);
    showBanner =
        static_cast<ShowBannerEnum>(prefs.getInt("show_banner", static_cast<int>(showBanner)));
    bannerType = static_cast<BannerType>(prefs.getInt("banner_type", static_cast<int>(bannerType)));
    // The LovinID field keeps its configured value; the stored key, if there is one, goes to the
    // session alone.
    GameSession::of(rt).state<LovinKey>().key = prefs.getString("LovinID", LovinID);

    SendRetention();
    // For the bundle identifier com.korvane.wash, the link is the store address followed by
    // /store/apps/details?id=com.korvane.wash.
    rates_us = rt.app().storeAddress() + kStorePath + rt.app().bundleIdentifier();
    startRoutine(UpdateRemoteValuesLater());
}

void AssignAdIds_RZ::SendRetention() {
    engine::Preferences& prefs = runtime().prefs();
    // On a first run the date is written and then read back below, so first and later runs take
    // the same path.
    if (!prefs.hasKey("StartDate"))
        prefs.setString("StartDate", StartDate::Encode(clock()));
    std::optional<StartDate::Clock::time_point> stored =
        StartDate::Decode(prefs.getString("StartDate"));
    if (!stored) {
        // A damaged first-start time would stop the retention, the store link and the remote
        // update in every later run: start counting afresh from now instead.
        engine::Log::get().warning("AssignAdIds_RZ: the stored \"StartDate\" \"" +
                                   prefs.getString("StartDate") +
                                   "\" is not a date; it is set to now");
        prefs.setString("StartDate", StartDate::Encode(clock()));
        // The dereference below relies on Decode accepting what Encode writes.
        stored = StartDate::Decode(prefs.getString("StartDate"));
    }
    oldDate = *stored;
    currentDate = clock();
    SendAnalytics("Self Retention", "AssignAdIds",
                  decimalText(StartDate::DaysBetween(oldDate, currentDate)));
}

void AssignAdIds_RZ::SendAnalytics(const std::string& eventName, const std::string& key,
                                   const std::string& value) {
    platform::Analytics::of(runtime()).engineAnalytics().customEvent(eventName, {{key, value}});
}

engine::Routine AssignAdIds_RZ::UpdateRemoteValuesLater() {
    co_await engine::WaitRealSeconds{kRemoteUpdateDelay};
    // The routine resumes after the guard around Create has ended, so it needs a guard of its own.
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] { UpdateRemoteValues(); });
}

void AssignAdIds_RZ::UpdateRemoteValues() {
    const platform::RemoteSettings& remote = platform::Analytics::of(runtime()).remoteSettings();
    engine::Preferences& prefs = runtime().prefs();
    const int counter = remote.getInt("updateCounter", 0);
    // Values are copied just when the remote counter is higher: with 3 stored, a remote 3 changes
    // nothing and a remote 4 updates. With no counter on either side, both read 0 and nothing is
    // written.
    if (counter <= prefs.getInt("updateCounter", 0))
        return;
    prefs.setInt("updateCounter", counter);
    // A setting the remote side lacks is stored with the field's present value. The fields
    // themselves are not changed here, so this run keeps its banner settings.
    prefs.setInt("show_banner", remote.getInt("show_banner", static_cast<int>(showBanner)));
    prefs.setInt("banner_type", remote.getInt("banner_type", static_cast<int>(bannerType)));
    // No field backs this setting, so an absent remote value is stored as 0.
    prefs.setInt("Show_RZ", remote.getInt("Show_RZ", 0));
    prefs.setString("admobBanner", remote.getString("admobBanner", admobBanner));
    prefs.setString("LovinID", remote.getString("LovinID", LovinID));
}

}  // namespace game
