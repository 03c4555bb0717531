/*
 * Drives the main menu's panels from the back key and the buttons, and opens the configured links.
 * The flag ispanel decides whether a back press closes or opens something: the start step sets it
 * for the consent panel, BackKey sets it for the other two, and ClosePanel clears it. Panel
 * lookups go through required() inside FailureGuard::Run, so a missing reference ends the step at
 * that point.
 */
#include "game/engagement/panels/MainMenuButtons_RZ.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/FailureGuard.h"

namespace game {

namespace {

// Missing must not return, because the line after it dereferences target with no other check.
engine::SceneObject& required(const engine::Ref<engine::SceneObject>& object, const char* what) {
    engine::SceneObject* target = object.get();
    if (!target)
        FailureGuard::Missing(what);
    return *target;
}

}  // namespace

void MainMenuButtons_RZ::describe(engine::ComponentTypeBuilder<MainMenuButtons_RZ>& t) {
    t.field("ExistPanel", &MainMenuButtons_RZ::ExistPanel)
        .field("RateUs", &MainMenuButtons_RZ::RateUs)
        .field("GDPRPanel", &MainMenuButtons_RZ::GDPRPanel)
        .operation("ClosePanel", &MainMenuButtons_RZ::ClosePanel)
        .operation("ExitApplication", &MainMenuButtons_RZ::ExitApplication)
        .operation("CloseGDPRPanel", &MainMenuButtons_RZ::CloseGDPRPanel)
        .operation("MoreGames", &MainMenuButtons_RZ::MoreGames)
        .operation("RateUsLink", &MainMenuButtons_RZ::RateUsLink)
        .operation("PrivacyPolicyLink", &MainMenuButtons_RZ::PrivacyPolicyLink);
}

void MainMenuButtons_RZ::onStart() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        if (runtime().prefs().getInt(kPrivacyKey) == 0) {
            required(GDPRPanel, "MainMenuButtons_RZ.GDPRPanel").setActive(true);
            // Reached only once the consent panel was found, so a missing one does not turn the
            // first back press into a close.
            ispanel = true;
        }
    });
}

void MainMenuButtons_RZ::onUpdate() {
    // Reacts to the release, so holding the key down counts as one press.
    if (runtime().input().getKeyUp(engine::KeyCode::Escape))
        BackKey();
}

void MainMenuButtons_RZ::BackKey() {
    if (ispanel) {
        ClosePanel();
        return;
    }
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        // Set before the panel is looked up: if that lookup fails, the next back press still goes
        // to ClosePanel.
        ispanel = true;
        // This class only reads the "rateus" value; RateUsLink opens the link without storing it.
        if (runtime().prefs().getInt(kRateUsKey) != 0)
            required(ExistPanel, "MainMenuButtons_RZ.ExistPanel").setActive(true);
        else
            required(RateUs, "MainMenuButtons_RZ.RateUs").setActive(true);
    });
}

void MainMenuButtons_RZ::ClosePanel() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        // Hides both panels without asking which one is open, and leaves the consent panel alone.
        // If either is missing, the step ends before ispanel is cleared.
        required(RateUs, "MainMenuButtons_RZ.RateUs").setActive(false);
        required(ExistPanel, "MainMenuButtons_RZ.ExistPanel").setActive(false);
        ispanel = false;
    });
}

void MainMenuButtons_RZ::ExitApplication() {
    runtime().app().quit();
}

void MainMenuButtons_RZ::CloseGDPRPanel() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        // Stored before the panel is looked up, so the answer is kept even when GDPRPanel is
        // missing.
        runtime().prefs().setInt(kPrivacyKey, 1);
        required(GDPRPanel, "MainMenuButtons_RZ.GDPRPanel").setActive(false);
    });
}

// The three link buttons share this and differ only in the field their lambda returns. The
// template is defined here and not in the header, so other source files cannot instantiate it.
template <class Pick>
void MainMenuButtons_RZ::OpenLink(Pick pick) {
    // `pick` is captured by reference, so the guard has to run the lambda before OpenLink returns.
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this, &pick] {
        const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
        if (!ids)
            FailureGuard::Missing("AssignAdIds_RZ.instance");
        runtime().app().openURL(pick(*ids));
    });
}

void MainMenuButtons_RZ::MoreGames() {
    OpenLink([](const AssignAdIds_RZ& ids) { return ids.moreGames; });
}

void MainMenuButtons_RZ::RateUsLink() {
    OpenLink([](const AssignAdIds_RZ& ids) { return ids.rates_us; });
}

void MainMenuButtons_RZ::PrivacyPolicyLink() {
    OpenLink([](const AssignAdIds_RZ& ids) { return ids.privacypolicy; });
}

}  // namespace game
