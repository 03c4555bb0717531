#pragma once
// The main menu's back key, consent panel, quit and link buttons.
//
// At the first frame, while the consent panel has never been closed ("privacy" 0), it shows
// GDPRPanel and sets ispanel. Every frame in which the back key (Escape) is released: with
// ispanel set it runs ClosePanel; otherwise it sets ispanel and shows ExistPanel when the
// stored "rateus" is non-zero, else the RateUs panel. CloseGDPRPanel stores "privacy" 1 and
// hides the consent panel but leaves ispanel set, so the next back key only closes.
//
// The first-frame step, ClosePanel and CloseGDPRPanel and the link buttons run inside the
// kit's failure guard; a missing panel or ad configuration is reported, never dereferenced.
// The links (rates_us, privacypolicy, moreGames) come from AssignAdIds_RZ.instance.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class MainMenuButtons_RZ : public engine::Component {
    KORVANE_COMPONENT(MainMenuButtons_RZ)

  public:
    static constexpr const char* kPrivacyKey = "privacy";
    static constexpr const char* kRateUsKey = "rateus";

    engine::Ref<engine::SceneObject> ExistPanel;
    engine::Ref<engine::SceneObject> RateUs;
    engine::Ref<engine::SceneObject> GDPRPanel;
    bool ispanel = false;

    void ClosePanel();
    void ExitApplication();
    void CloseGDPRPanel();
    void MoreGames();
    void RateUsLink();
    void PrivacyPolicyLink();

    static void describe(engine::ComponentTypeBuilder<MainMenuButtons_RZ>& t);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    void BackKey();
    // Opens the link `pick` chooses from the ad configuration.
    template <class Pick>
    void OpenLink(Pick pick);
};

}  // namespace game
