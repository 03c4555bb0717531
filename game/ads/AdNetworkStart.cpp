/*
 * Hands the run's ad settings to the fallback and mediation networks and then initialises them.
 * Each entry point does its work inside the failure guard, and sets its options before the
 * initialise call so that the network starts with them.
 */
#include "game/ads/AdNetworkStart.h"

#include "engine/core/Runtime.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/FailureGuard.h"
#include "platform/ads/AdNetworks.h"

namespace game {

void AdNetworkStart::Fallback(engine::Runtime& runtime) {
    FailureGuard::Run(runtime, FailureGuard::kFunctionNotSet, [&runtime] {
        AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
        if (!ids)
            FailureGuard::Missing("AssignAdIds_RZ.instance");
        platform::FallbackNetwork& network = platform::AdNetworks::of(runtime).fallback();
        // Starts from a copy of the network's present configuration, so the options not touched
        // here are written back unchanged.
        platform::RequestConfiguration configuration = network.requestConfiguration();
        // The tag is raised but not cleared here: for other apps it keeps the value it had.
        if (ids->IsForFamily)
            configuration.tagForUnderAgeOfConsent = true;
        network.setRequestConfiguration(configuration);
        network.initialize([] {});
    });
}

void AdNetworkStart::Mediation(engine::Runtime& runtime) {
    FailureGuard::Run(runtime, FailureGuard::kFunctionNotSet, [&runtime] {
        AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
        if (!ids)
            FailureGuard::Missing("AssignAdIds_RZ.instance");
        platform::MediationNetwork& network = platform::AdNetworks::of(runtime).mediation();
        network.setHasUserConsent(AdsInitilizer::PersonlizedAds());
        network.setIsAgeRestrictedUser(ids->IsForFamily);
        // This is the key held in the session, which may differ from the LovinID field of ids.
        network.setSdkKey(AssignAdIds_RZ::_lovinid());
        network.initializeSdk();
    });
}

}  // namespace game
