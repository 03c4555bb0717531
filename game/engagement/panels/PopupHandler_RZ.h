#pragma once
// The rate-us prompt. At the first frame of its object, unless the player has rated
// ("AppRate" 1): reads the start count "ratePopupCount" (1 when absent), shows rateUsPopUp
// when the count is a multiple of 3 and stores the count + 1. A fresh install therefore sees
// the prompt at its 3rd, 6th, 9th ... start until the player rates.
//
// RateUs (a button) opens the app's store page and stores "AppRate" 1; the prompt stays on
// screen. It runs inside the kit's failure guard ("PopupHandler_RZ : RateUs()"); a missing
// prompt panel or ad configuration is reported there, never dereferenced.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class PopupHandler_RZ : public engine::Component {
    KORVANE_COMPONENT(PopupHandler_RZ)

  public:
    static constexpr const char* kAppRateKey = "AppRate";
    static constexpr const char* kCountKey = "ratePopupCount";
    static constexpr const char* kRateUsContext = "PopupHandler_RZ : RateUs()";

    int ratePopupCount = 0;
    engine::Ref<engine::SceneObject> rateUsPopUp;

    void RateUs();

    static void describe(engine::ComponentTypeBuilder<PopupHandler_RZ>& t);

  protected:
    void onStart() override;
};

}  // namespace game
