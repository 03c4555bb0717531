#pragma once
// The privacy-policy panel and the personalised-ads switch.
//
// At its first frame the switch shows the player's stored choice (AdsInitilizer's
// "PersonlizedAds": yesFlag from it when there is one, else the scene's yesFlag) with the
// matching picture on AdsButton, and the networks get that choice: personalised only when
// the player chose so, never when the app is for families (AssignAdIds_RZ.IsForFamily), and
// not while no choice is known. Then, if the policy was accepted earlier ("PrivacyPolicy" 1)
// it raises OnAcceptPolicy and hides PPPanel; otherwise it shows PPPanel.
//
// Buttons: Ads toggles the switch (picture, yesFlag, and the choice stored through
// AdsInitilizer::SetPersonlizedAds so later starts keep it); AcceptOurPrivacyPolicy raises
// OnAcceptPolicy, stores "PrivacyPolicy" 1, writes the preferences to disk at once and hides
// PPPanel; VisitWebsite opens the privacy-policy link. Each runs inside the kit's failure
// guard; a missing panel, picture target or ad configuration is reported, never dereferenced.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class Image;
class SceneObject;
class Texture;
}  // namespace engine

namespace game {

class PrivacyPanel_RZ : public engine::Component {
    KORVANE_COMPONENT(PrivacyPanel_RZ)

  public:
    static constexpr const char* kPolicyKey = "PrivacyPolicy";

    std::shared_ptr<engine::Texture> yes;
    std::shared_ptr<engine::Texture> no;
    engine::Ref<engine::Image> AdsButton;
    engine::Ref<engine::SceneObject> PPPanel;
    bool yesFlag = false;
    engine::SceneEvent OnAcceptPolicy;

    void VisitWebsite();
    void Ads();
    void AcceptOurPrivacyPolicy();

    static void describe(engine::ComponentTypeBuilder<PrivacyPanel_RZ>& t);

  protected:
    void onStart() override;

  private:
    void ShowSwitch();
    engine::SceneObject& Panel();
};

}  // namespace game
