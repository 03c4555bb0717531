#pragma once
// A placeholder on a loading screen where a native ad would go: it hides its object at its
// first frame and does nothing else.

#include "engine/core/Component.h"

namespace game {

class LoadScreenWithNativeAd_RZ : public engine::Component {
    KORVANE_COMPONENT(LoadScreenWithNativeAd_RZ)

  protected:
    void onStart() override;
};

}  // namespace game
