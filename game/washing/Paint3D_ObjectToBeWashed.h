#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "game/performance/ProfiledWashable.h"
#include "game/player/Interaction.h"

namespace engine {
class Material;
}
namespace paint {
class MaterialCloner;
class PaintTexture;
}  // namespace paint

namespace game {

class Paint3D_AlphaChannelCounter;
class Paint3D_AlphaChannelOutput;

// A washable object proper. Once its clean-fraction counter has its totals and the washed
// percentage reaches the target, the object counts as clean (for good), plays the objective
// sound and shines: it glows up to its end emission while its tint goes to white, moves to the
// "Environment" layer at the peak so the water no longer reaches it, stops drawing its dirt,
// glows back down and retires its dirt texture. Aiming at it opens its panel on the progress
// display.
class Paint3D_ObjectToBeWashed : public Interaction, public ProfiledWashable {
    KORVANE_COMPONENT(Paint3D_ObjectToBeWashed)

    static constexpr float kShineDuration = 0.35f;

    std::string ObjectName = "Use Object Name Here!";
    // Percentage of the initial dirt to remove; the device profile scales it.
    float TargetWashPercentage = 90.0f;
    engine::Ref<paint::PaintTexture> alphaP3dTexture;
    engine::Ref<paint::MaterialCloner> solidCloner;
    engine::Color startEmission{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color endEmission{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color previewEmission{1.0f, 0.88f, 1.0f, 1.0f};
    bool isCleaned = false;    // set once, never cleared
    bool isActivated = false;  // set at start
    // The "HighContrastDirt" setting as read at start: the dirt left glows in its colour.
    bool highContrast = false;
    std::string EmissionKey = "EMISSION";
    std::string Dirt_EmissionKey = "DIRT_EMISSION";
    int ColorID;
    int ColorEmissionID;
    engine::Ref<Paint3D_AlphaChannelCounter> alphaCounter;

    Paint3D_ObjectToBeWashed();

    // The shine: rise and fall each take `duration` seconds of game time; `onComplete` runs
    // once the dirt texture is gone. Start it with startRoutine.
    engine::Routine ShineObject(float duration, std::function<void()> onComplete = {});

    // Makes the object clean as a resumed level found it: counted clean at once, without the
    // sound or the shine, and left as a finished shine leaves it (on the "Environment" layer,
    // no dirt drawn, the dirt texture retired).
    void ResumeClean();

    // The object's own material copy (the cloner's; the renderer's own copy if the cloner has
    // none); null without a renderer.
    engine::Material* ObjectMaterial() const;

    void OnRaycastEnter() override;
    void OnRaycastExit() override;

    // What the device profile tunes.
    float& TargetPercentage() override { return TargetWashPercentage; }
    paint::PaintTexture* DirtTexture() const override;
    paint::MaterialCloner* DirtCloner() const override;

    static void describe(engine::ComponentTypeBuilder<Paint3D_ObjectToBeWashed>& t);

  protected:
    void onStart() override;
    // Keeps the high-contrast glow on the dirt left while the object is not clean.
    void KeepHighContrastDirt();
    void onLateUpdate() override;

  private:
    // The progress display of the scene's UI, or nullptr.
    Paint3D_AlphaChannelOutput* progressDisplay() const;
    // The shine's colours at blend position `at`: emission from start to end, tint from the
    // initial colour to white.
    void SetShineColors(float at, const engine::Color& initialColor);
};

}  // namespace game
