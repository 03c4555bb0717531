/*
 * Runs the privacy panel: the personalised-ads switch, the acceptance of the policy and the link
 * to its text. The start step loads the stored ads choice into yesFlag, has the ad settings
 * applied, and then shows the panel or, after an earlier acceptance, fires OnAcceptPolicy and
 * hides it. The buttons later flip the choice or store the acceptance, while ShowSwitch keeps the
 * switch picture in line with yesFlag.
 */
#include "game/engagement/panels/PrivacyPanel_RZ.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextureCodec.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsInitilizer.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/FailureGuard.h"

namespace game {

void PrivacyPanel_RZ::describe(engine::ComponentTypeBuilder<PrivacyPanel_RZ>& t) {
    t.field("yes", &PrivacyPanel_RZ::yes)
        .field("no", &PrivacyPanel_RZ::no)
        .field("AdsButton", &PrivacyPanel_RZ::AdsButton)
        .field("PPPanel", &PrivacyPanel_RZ::PPPanel)
        .field("yesFlag", &PrivacyPanel_RZ::yesFlag)
        .field("OnAcceptPolicy", &PrivacyPanel_RZ::OnAcceptPolicy)
        .operation("VisitWebsite", &PrivacyPanel_RZ::VisitWebsite)
        .operation("Ads", &PrivacyPanel_RZ::Ads)
        .operation("AcceptOurPrivacyPolicy", &PrivacyPanel_RZ::AcceptOurPrivacyPolicy);
}

void PrivacyPanel_RZ::onStart() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        const engine::Preferences& prefs = runtime().prefs();
        // The key's presence is tested separately because a stored refusal and no choice at all
        // must be told apart. With no choice, yesFlag keeps the value it already has.
        const bool chosen = prefs.hasKey(AdsInitilizer::kPersonalisedKey);
        if (chosen)
            yesFlag = prefs.getInt(AdsInitilizer::kPersonalisedKey) == 1;
        // What the networks get: the stored choice (never personalised for families), and
        // non-personalised while the player has not chosen, whatever the switch shows.
        AdsInitilizer::ApplyStoredPersonlizedAds();
        if (prefs.getInt(kPolicyKey) == 1) {
            // The listeners also run on each later start, not just at the moment of acceptance.
            // They come before the panel lookup, so a missing panel does not hold them back.
            OnAcceptPolicy.invoke();
            Panel().setActive(false);
        } else {
            Panel().setActive(true);
        }
        // Last, so that a switch missing from the scene does not keep the panel away.
        ShowSwitch();
    });
}

void PrivacyPanel_RZ::Ads() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        // Flips what the switch shows, even if that was not yet a stored choice: with yesFlag
        // true, the first press hands over false.
        yesFlag = !yesFlag;
        AdsInitilizer::SetPersonlizedAds(yesFlag);
        ShowSwitch();
    });
}

void PrivacyPanel_RZ::AcceptOurPrivacyPolicy() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        // Listeners run before the acceptance is stored, so one that reads kPolicyKey here still
        // sees the earlier value.
        OnAcceptPolicy.invoke();
        engine::Preferences& prefs = runtime().prefs();
        prefs.setInt(kPolicyKey, 1);
        // Saved at once and before the panel lookup, so the acceptance does not depend on a later
        // save or on PPPanel being set.
        prefs.save();
        Panel().setActive(false);
    });
}

void PrivacyPanel_RZ::VisitWebsite() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
        if (!ids)
            FailureGuard::Missing("AssignAdIds_RZ.instance");
        runtime().app().openURL(ids->privacypolicy);
    });
}

// Call it inside a guard, as both callers do, and after yesFlag has changed, since nothing else
// updates the picture.
void PrivacyPanel_RZ::ShowSwitch() {
    engine::Image* image = AdsButton.get();
    if (!image)
        FailureGuard::Missing("PrivacyPanel_RZ.AdsButton");
    image->sprite = yesFlag ? yes : no;
}

// Looks the panel up at each call and reports a missing one; Missing must not return, as the
// reference is formed right after it.
engine::SceneObject& PrivacyPanel_RZ::Panel() {
    engine::SceneObject* panel = PPPanel.get();
    if (!panel)
        FailureGuard::Missing("PrivacyPanel_RZ.PPPanel");
    return *panel;
}

}  // namespace game
