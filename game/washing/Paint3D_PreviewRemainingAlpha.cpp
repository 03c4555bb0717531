/*
 * Makes the remaining dirt glow briefly, on Tab or on an automatic repeat. onStart takes the
 * level's list of washables, onUpdate decides when to begin, and Preview lets one PreviewRoutine
 * run at a time, guarded by isWorking. The routine switches the keywords on, moves the emission up
 * and back down through SetGlow, then switches them off. Objects that are gone or already clean
 * are skipped at each step.
 */
#include "game/washing/Paint3D_PreviewRemainingAlpha.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "engine/routine/Waits.h"
#include "game/core/GameSession.h"
#include "game/washing/EmissionBlend.h"
#include "game/washing/LevelInPlay.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "game/washing/Paint3D_OurMainObjective.h"

namespace game {

namespace {

// The preview a key press or the automatic repeat starts: 0.5 s up, 0.5 s down.
constexpr float kShortPreview = 0.5f;

}  // namespace

Paint3D_PreviewRemainingAlpha::Paint3D_PreviewRemainingAlpha()
    : ColorEmissionID(engine::ShaderProperty::toId("_EmissionColor")) {}

void Paint3D_PreviewRemainingAlpha::describe(
    engine::ComponentTypeBuilder<Paint3D_PreviewRemainingAlpha>& t) {
    t.field("previewAuto", &Paint3D_PreviewRemainingAlpha::previewAuto)
        .field("previewDelay", &Paint3D_PreviewRemainingAlpha::previewDelay)
        .field("EmissionKey", &Paint3D_PreviewRemainingAlpha::EmissionKey)
        .field("DirtKey", &Paint3D_PreviewRemainingAlpha::DirtKey);
}

void Paint3D_PreviewRemainingAlpha::onStart() {
    // The list is taken once. Without a level or an objective it stays unset, and Preview then
    // does nothing.
    if (const auto* level = game::GameSession::of(runtime()).provider<LevelInPlay>()) {
        engine::Component* owner = nullptr;
        if (const Paint3D_OurMainObjective* objective = level->PlayedObjective(owner))
            m_WashingObjects = objective->m_WashingObjects;
    }
}

void Paint3D_PreviewRemainingAlpha::onUpdate() {
    // Tab works whether or not previewAuto is set, and a press during a running preview is
    // ignored.
    if (runtime().input().getKeyDown(engine::KeyCode::Tab))
        Preview(kShortPreview, 0.0f);
    if (!previewAuto)
        return;
    // The timer restarts when a preview begins, manual ones included, and keeps counting while it
    // runs, so the delay is measured from start to start. With a delay of 10 and a preview of
    // about 1 s, roughly 9 s pass without a glow.
    if (!isWorking && autoTimer > previewDelay)
        Preview(kShortPreview, 0.0f);
    autoTimer += static_cast<float>(runtime().time().deltaTime());
}

void Paint3D_PreviewRemainingAlpha::Preview(float duration, float delay) {
    if (isWorking || !m_WashingObjects)
        return;
    autoTimer = 0.0f;
    // Set before the routine starts, so a Tab press and the automatic repeat falling in the same
    // frame cannot start two. It also stays set through the initial delay.
    isWorking = true;
    startRoutine(PreviewRoutine(duration, delay));
}

engine::Routine Paint3D_PreviewRemainingAlpha::PreviewRoutine(float duration, float delay) {
    if (delay > 0.0f)
        co_await engine::WaitSeconds{delay};
    float timer = 0.0f;
    EnableKeywords(true);
    while (timer < 1.0f) {
        timer += EmissionBlend::Step(runtime().time().deltaTime(), duration);
        SetGlow(timer);
        co_await engine::NextFrame{};
    }
    // Falls from wherever the rise ended, so a slight overshoot past 1 causes no jump.
    while (timer > 0.0f) {
        timer -= EmissionBlend::Step(runtime().time().deltaTime(), duration);
        SetGlow(timer);
        co_await engine::NextFrame{};
    }
    isWorking = false;
    // The colour is back near startEmission by now. A washable with the high-contrast setting
    // turns its own glow on again in its late update.
    EnableKeywords(false);
}

void Paint3D_PreviewRemainingAlpha::SetGlow(float timer) {
    if (!m_WashingObjects)
        return;
    // Washedness is tested at every step: an object washed meanwhile is left to its shine.
    for (const engine::Ref<Paint3D_ObjectToBeWashed>& entry : *m_WashingObjects) {
        const Paint3D_ObjectToBeWashed* washable = entry.get();
        if (!washable || washable->isCleaned)
            continue;
        // Both ends of the blend belong to the washable, so objects with different colours can
        // glow side by side.
        if (engine::Material* material = washable->ObjectMaterial())
            material->setColor(
                ColorEmissionID,
                EmissionBlend::Lerp(washable->startEmission, washable->previewEmission, timer));
    }
}

void Paint3D_PreviewRemainingAlpha::EnableKeywords(bool value) {
    if (!m_WashingObjects)
        return;
    for (const engine::Ref<Paint3D_ObjectToBeWashed>& entry : *m_WashingObjects) {
        const Paint3D_ObjectToBeWashed* washable = entry.get();
        // An object that became clean during the preview is skipped when the keywords go off too.
        // Its shine manages them itself, and clearing them here would cut that glow short.
        if (!washable || washable->isCleaned)
            continue;
        engine::Material* material = washable->ObjectMaterial();
        if (!material)
            continue;
        if (value) {
            material->enableKeyword(EmissionKey);
            material->enableKeyword(DirtKey);
        } else {
            material->disableKeyword(EmissionKey);
            material->disableKeyword(DirtKey);
        }
    }
}

}  // namespace game
