#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class AssignAdIds_RZ;

// The main menu: starts the menu music and applies the device profile's quality level on its
// first frames, and serves the menu's buttons. Exit and the three links play no click; play
// and settings do. The privacy-policy and more-games pages are the ad configuration's
// (AssignAdIds_RZ, kept for the whole run); the store page is built from the app's settings.
class MainMenuHandler : public engine::Component {
    KORVANE_COMPONENT(MainMenuHandler)

    // Path and query key of the store's app page; the address is the store's, from the
    // application settings, and the value the bundle identifier.
    static constexpr const char* kStoreDetailsPath = "/store/apps/details?id=";

    void PlayBtn();
    void ExitGame();
    void RateUsBtn();
    void PrivacyPolicyBtn();
    void MoreGamesBtn();
    // Clicks; the value is not used.
    void OpenCloseSettings(bool value);
    void GenericClick();

    // The store page of the app with that bundle identifier (percent-encoded as a query
    // value) in the store at `storeAddress`.
    static std::string StoreAppAddress(const std::string& storeAddress,
                                       const std::string& bundleIdentifier);

    static void describe(engine::ComponentTypeBuilder<MainMenuHandler>& t);

  protected:
    void onStart() override;

  private:
    engine::Routine MenuStart();
    // The run's ad configuration, or null with a warning.
    static const AssignAdIds_RZ* Links();
    // Hands the address to the system browser; refused addresses are logged by the runtime.
    void Open(const std::string& address, const char* what);
};

}  // namespace game
