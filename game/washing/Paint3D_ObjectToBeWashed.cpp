/*
 * Takes a washable from dirty to clean and handles everything visible about that change. onStart
 * hands the target to the counter, onLateUpdate compares the counter's figures with it, and the
 * first success sets isCleaned and starts the ShineObject routine. ResumeClean reaches the same
 * end state in one step. isCleaned is the shared signal: the progress display and the
 * remaining-dirt preview read it to tell when the object is finished. Material changes go through
 * ObjectMaterial, and aim events are passed to the progress display.
 */
#include "game/washing/Paint3D_ObjectToBeWashed.h"

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/routine/Waits.h"
#include "game/audio/AudioClipSources.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameConstants.h"
#include "game/core/GameSession.h"
#include "game/player/ComfortSettings.h"
#include "game/player/SoundCaptions.h"
#include "game/washing/EmissionBlend.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"
#include "game/washing/ProgressDisplayHost.h"
#include "paint/MaterialCloner.h"
#include "paint/PaintTexture.h"

namespace game {

namespace {

// On while the dirt is drawn. KeepHighContrastDirt tests it, and both ways of becoming clean
// switch it off.
constexpr std::string_view kDirtTexKeyword = "DIRT_TEX";

}  // namespace

// The property names are resolved to ids once here, because the shine sets both colours on every
// frame.
Paint3D_ObjectToBeWashed::Paint3D_ObjectToBeWashed()
    : ColorID(engine::ShaderProperty::toId("_Color")),
      ColorEmissionID(engine::ShaderProperty::toId("_EmissionColor")) {
    IsInteractable = true;
}

void Paint3D_ObjectToBeWashed::describe(engine::ComponentTypeBuilder<Paint3D_ObjectToBeWashed>& t) {
    t.field("ObjectName", &Paint3D_ObjectToBeWashed::ObjectName)
        .field("TargetWashPercentage", &Paint3D_ObjectToBeWashed::TargetWashPercentage)
        .field("alphaP3dTexture", &Paint3D_ObjectToBeWashed::alphaP3dTexture)
        .field("solidCloner", &Paint3D_ObjectToBeWashed::solidCloner)
        .field("startEmission", &Paint3D_ObjectToBeWashed::startEmission)
        .field("endEmission", &Paint3D_ObjectToBeWashed::endEmission)
        .field("previewEmission", &Paint3D_ObjectToBeWashed::previewEmission)
        .field("EmissionKey", &Paint3D_ObjectToBeWashed::EmissionKey)
        .field("Dirt_EmissionKey", &Paint3D_ObjectToBeWashed::Dirt_EmissionKey);
}

void Paint3D_ObjectToBeWashed::onStart() {
    // The target is copied to the counter once, so a change to TargetWashPercentage, such as the
    // device profile's scaling, has to happen before this runs to have an effect.
    alphaCounter = engine::refTo(getComponent<Paint3D_AlphaChannelCounter>());
    // The counter reads its target only once it has its totals, which is later than this.
    if (Paint3D_AlphaChannelCounter* counter = alphaCounter.get())
        counter->TargetPercentage = TargetWashPercentage;
    isActivated = true;
    // The dirt left glows in the high-contrast colour, drawn only where dirt remains; the
    // remaining-dirt preview rises from it and falls back to it.
    highContrast = ComfortSettings::Get(runtime().prefs(), ComfortSettings::kHighContrastDirtKey);
    // Replacing startEmission itself, instead of keeping a second colour, makes the preview, the
    // shine and ResumeClean all start from or return to the high-contrast colour.
    if (highContrast)
        startEmission = ComfortSettings::kHighContrastDirtColor;
}

void Paint3D_ObjectToBeWashed::KeepHighContrastDirt() {
    engine::Material* material = ObjectMaterial();
    // Only where the dirt is drawn, and again once the preview has switched the glow off.
    if (!material || !material->isKeywordEnabled(kDirtTexKeyword) ||
        material->isKeywordEnabled(EmissionKey))
        return;
    // Once this keyword is on, the check above returns early on later frames, so a preview in
    // progress keeps control of the colour.
    material->enableKeyword(EmissionKey);
    material->enableKeyword(Dirt_EmissionKey);
    material->setColor(ColorEmissionID, startEmission);
}

void Paint3D_ObjectToBeWashed::onLateUpdate() {
    // Keeps the shine from starting twice and stops the high-contrast upkeep from working against
    // it.
    if (isCleaned)
        return;
    if (highContrast)
        KeepHighContrastDirt();
    // The counter's figures count only after P3d_HasAssigned is set; before that, a comparison
    // could pass on values that mean nothing yet. Reaching the target exactly is enough: 90
    // against 90 is clean.
    const Paint3D_AlphaChannelCounter* counter = alphaCounter.get();
    // False while either figure is not a number.
    if (counter && counter->P3d_HasAssigned &&
        counter->WashedPercentage >= counter->TargetPercentage) {
        // The flags are set before the routine starts, so the preview already leaves the material
        // alone when the shine begins to change it.
        isCleaned = true;
        IsInteractable = false;
        startRoutine(ShineObject(kShineDuration));
    }
}

engine::Material* Paint3D_ObjectToBeWashed::ObjectMaterial() const {
    if (const paint::MaterialCloner* cloner = solidCloner.get()) {
        if (engine::Material* copy = cloner->current())
            return copy;
    }
    // The renderer's own copy, so a material shared with other objects is never changed.
    engine::MeshRenderer* renderer = getComponent<engine::MeshRenderer>();
    return renderer ? renderer->material() : nullptr;
}

engine::Routine Paint3D_ObjectToBeWashed::ShineObject(float duration,
                                                      std::function<void()> onComplete) {
    // Without the scene's clip sources the shared clip is played instead. Without an audio manager
    // there is no sound, but the caption below still appears.
    if (AudioManager* audio = AudioManager::Instance.get()) {
        const AudioClipSources* clips = AudioClipSources::Instance.get();
        audio->PlaySFXOneShot(
            clips ? clips->ObjectiveComplete : AudioClipSources::sharedClip("ObjectiveComplete"),
            AudioClipSources::kObjectiveCompleteVolume);
    }
    SoundCaptions::Show(runtime(), SoundCaptions::kObjectClean);

    float timer = 0.0f;
    engine::Color initialColor = engine::Color::white();
    if (engine::Material* material = ObjectMaterial()) {
        material->enableKeyword(EmissionKey);
        material->disableKeyword(Dirt_EmissionKey);
        // The tint must be read before the first SetShineColors call overwrites it, because the
        // fall blends back to it. If there is no material yet, white stands in and the tint blend
        // changes nothing.
        initialColor = material->getColor(ColorID);
    }

    // The timer is a blend position, not seconds: 0 is the resting look and 1 the peak. The last
    // step may carry it slightly past 1, and the fall then starts from there.
    while (timer < 1.0f) {
        timer += EmissionBlend::Step(runtime().time().deltaTime(), duration);
        SetShineColors(timer, initialColor);
        co_await engine::NextFrame{};
    }

    // At the peak the water stops reaching the object and its dirt stops being drawn.
    object().setLayer(GameConstants::Env_Layer());
    if (engine::Material* material = ObjectMaterial())
        material->disableKeyword(kDirtTexKeyword);

    while (timer > 0.0f) {
        timer -= EmissionBlend::Step(runtime().time().deltaTime(), duration);
        SetShineColors(timer, initialColor);
        co_await engine::NextFrame{};
    }

    // The glow keyword goes off only after the fall has brought the emission back to
    // startEmission, so the light does not cut out abruptly.
    if (engine::Material* material = ObjectMaterial())
        material->disableKeyword(EmissionKey);
    // The texture can go now because its dirt stopped being drawn at the peak.
    if (paint::PaintTexture* texture = alphaP3dTexture.get()) {
        texture->deactivate();
        runtime().destroy(*texture);
    }
    if (onComplete)
        onComplete();
}

// Setting isCleaned makes onLateUpdate return at once, so the shine never starts for a resumed
// object.
void Paint3D_ObjectToBeWashed::ResumeClean() {
    isCleaned = true;
    IsInteractable = false;
    object().setLayer(GameConstants::Env_Layer());
    if (engine::Material* material = ObjectMaterial()) {
        // All three keywords are cleared, since a high-contrast glow or a preview may have left
        // the emission ones on. The emission colour is set to where a finished shine would have
        // left it.
        material->disableKeyword(kDirtTexKeyword);
        material->disableKeyword(EmissionKey);
        material->disableKeyword(Dirt_EmissionKey);
        material->setColor(ColorEmissionID, startEmission);
    }
    if (paint::PaintTexture* texture = alphaP3dTexture.get()) {
        texture->deactivate();
        runtime().destroy(*texture);
    }
}

void Paint3D_ObjectToBeWashed::SetShineColors(float at, const engine::Color& initialColor) {
    // Looked up every frame: the material pointer is borrowed for one frame only.
    if (engine::Material* material = ObjectMaterial()) {
        // Both blends use the same position, so glow and tint peak together and return together.
        material->setColor(ColorEmissionID, EmissionBlend::Lerp(startEmission, endEmission, at));
        material->setColor(ColorID, EmissionBlend::Lerp(initialColor, engine::Color::white(), at));
    }
}

paint::PaintTexture* Paint3D_ObjectToBeWashed::DirtTexture() const {
    // Null once the texture has been destroyed, so callers have to check.
    return alphaP3dTexture.get();
}

paint::MaterialCloner* Paint3D_ObjectToBeWashed::DirtCloner() const {
    return solidCloner.get();
}

Paint3D_AlphaChannelOutput* Paint3D_ObjectToBeWashed::progressDisplay() const {
    // The host is looked up on every call and nothing is cached; with no host, aiming at the
    // object shows no panel.
    const auto* host = game::GameSession::of(runtime()).provider<ProgressDisplayHost>();
    return host ? host->ProgressDisplay() : nullptr;
}

void Paint3D_ObjectToBeWashed::OnRaycastEnter() {
    if (Paint3D_AlphaChannelOutput* display = progressDisplay())
        display->SetObjectToBeWashed(true, this);
}

// Passing null also drops the display's reference to this object, which ends any tick flash.
void Paint3D_ObjectToBeWashed::OnRaycastExit() {
    if (Paint3D_AlphaChannelOutput* display = progressDisplay())
        display->SetObjectToBeWashed(false, nullptr);
}

}  // namespace game
