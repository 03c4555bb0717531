/*
 * Answers the main menu's buttons and starts its music and quality level. Buttons that stay within
 * the game load a scene or play the click, while the link buttons find an address and pass it to
 * Open, which refuses an empty one with a warning. The store address is built from the
 * application's own data; the privacy and more-games links come from the shared ad configuration,
 * which may be absent.
 */
#include "game/flow/MainMenuHandler.h"

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/audio/AudioClipSources.h"
#include "game/audio/AudioManager.h"
#include "game/flow/SceneHandler.h"
#include "game/flow/UiClick.h"
#include "game/performance/PerformanceSettings.h"

namespace game {

namespace {

// Tests plain ASCII ranges instead of std::isalnum, whose answer depends on the locale.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Works byte by byte: "a b" becomes "a%20b", and a character of several UTF-8 bytes becomes one
// escape for each byte.
std::string percentEncoded(const std::string& value) {
    std::string encoded;
    for (const char ch : value) {
        // Where char is signed, a byte such as 0xE9 would otherwise widen to a negative value and
        // print as FFFFFFE9 instead of E9.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            encoded += ch;
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned>(c));
            encoded += escape;
        }
    }
    return encoded;
}

}  // namespace

void MainMenuHandler::describe(engine::ComponentTypeBuilder<MainMenuHandler>& t) {
    t.operation("PlayBtn", &MainMenuHandler::PlayBtn)
        .operation("ExitGame", &MainMenuHandler::ExitGame)
        .operation("RateUsBtn", &MainMenuHandler::RateUsBtn)
        .operation("PrivacyPolicyBtn", &MainMenuHandler::PrivacyPolicyBtn)
        .operation("MoreGamesBtn", &MainMenuHandler::MoreGamesBtn)
        .operation("OpenCloseSettings", &MainMenuHandler::OpenCloseSettings)
        .operation("GenericClick", &MainMenuHandler::GenericClick);
}

void MainMenuHandler::onStart() {
    startRoutine(MenuStart());
}

engine::Routine MainMenuHandler::MenuStart() {
    // Back from the level selection the menu music is still playing and goes on; back from
    // gameplay it replaces the gameplay music.
    AudioManager* audio = AudioManager::Instance.get();
    AudioClipSources* clips = AudioClipSources::Instance.get();
    if (audio && clips)
        audio->PlayMusic(clips->MMMusic, AudioClipSources::kMMMusicVolume, true);
    co_await engine::WaitEndOfFrame{};
    // Applied only after the wait, so the frame that starts the menu still runs at the earlier
    // quality level.
    runtime().time().setQualityLevel(PerformanceSettings::CurrentProfile().QualityIndex);
}

void MainMenuHandler::GenericClick() {
    flow::PlayUiClick();
}

void MainMenuHandler::PlayBtn() {
    SceneHandler::LoadNewScene(AllScenes::LevelSelection);
    GenericClick();
}

void MainMenuHandler::ExitGame() {
    runtime().app().quit();
}

// The click is the same for opening and closing, so the value the binding passes is not used.
void MainMenuHandler::OpenCloseSettings(bool /*value*/) {
    GenericClick();
}

std::string MainMenuHandler::StoreAppAddress(const std::string& storeAddress,
                                             const std::string& bundleIdentifier) {
    std::string address = storeAddress;
    // Trailing slashes are dropped so that a store address set with or without them gives the same
    // result. Checking for empty first matters, as back() on an empty string is undefined.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address + kStoreDetailsPath + percentEncoded(bundleIdentifier);
}

void MainMenuHandler::RateUsBtn() {
    engine::Application& app = runtime().app();
    Open(StoreAppAddress(app.storeAddress(), app.bundleIdentifier()), "store page");
}

void MainMenuHandler::PrivacyPolicyBtn() {
    if (const AssignAdIds_RZ* ids = Links())
        Open(ids->privacypolicy, "privacy policy");
}

void MainMenuHandler::MoreGamesBtn() {
    if (const AssignAdIds_RZ* ids = Links())
        Open(ids->moreGames, "more games");
}

// Logs the missing configuration itself, so callers need only skip their work when the result is
// null.
const AssignAdIds_RZ* MainMenuHandler::Links() {
    const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
    if (!ids)
        engine::Log::get().warning("MainMenuHandler: no ad configuration holds the links");
    return ids;
}

// `what` serves only to name the missing link in the warning.
void MainMenuHandler::Open(const std::string& address, const char* what) {
    if (address.empty()) {
        engine::Log::get().warning(std::string("MainMenuHandler: no ") + what + " address is set");
        return;
    }
    runtime().app().openURL(address);
}

}  // namespace game
