#pragma once
// Starts the two ad networks for rewarded videos, with the run's ad configuration
// (AssignAdIds_RZ.instance) and the personalised-ads choice (AdsInitilizer): the fallback
// network gets its request configuration (the under-age tag when the app is for families)
// and is initialised; the mediation network gets consent, the age restriction and the SDK
// key in effect for the run, and is initialised. Both go to the runtime's AdNetworks.
//
// This is the start-up part of the network adapters only; loading and showing videos belong
// to the adapters themselves. A missing ad configuration is reported through the failure
// guard, never dereferenced.

namespace engine {
class Runtime;
}

namespace game {

class AdNetworkStart {
  public:
    static void Fallback(engine::Runtime& runtime);
    static void Mediation(engine::Runtime& runtime);
};

}  // namespace game
