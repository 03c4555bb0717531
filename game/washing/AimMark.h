#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
class Collider;
class Image;
}  // namespace engine

namespace game {

// The HUD's aim mark: a small ring on screen where the player's aim passes, i.e. at the
// active nozzle's jet end seen through the player's camera, the point the aim ray is cast
// through. After the ordinary per-frame work it moves its own rect there (anchored at that
// share of the canvas) and shows whether the aim rests on something the water still has to
// wash: over a washable with dirt left, within `reach`, it takes `dirtColor`, grows to
// `dirtSize` and shows its centre dot; over anything else (scenery, a clean object, the sky)
// it is the small `idleColor` ring. With no aim point, one behind the camera, or the player's
// camera switched off (while a level's intro plays), the visual is hidden.
class AimMark : public engine::Component {
    KORVANE_COMPONENT(AimMark)

    engine::Ref<engine::Camera> playerCamera;
    // The drawn parts: `visual` holds them all (hidden without an aim point); `ring` takes the
    // colour; `dot` shows only over dirt.
    engine::Ref<engine::SceneObject> visual;
    engine::Ref<engine::Image> ring;
    engine::Ref<engine::SceneObject> dot;
    engine::Color idleColor{1.0f, 1.0f, 1.0f, 0.8f};
    engine::Color dirtColor{1.0f, 0.82f, 0.1f, 1.0f};
    float idleSize = 26.0f;  // canvas units, the mark's side
    float dirtSize = 40.0f;
    // Metres: the aim's reach for aimable objects, as the aim ray's interaction length.
    float reach = 50.0f;

    // Whether the mark showed dirt to wash at its last update.
    bool OverDirt() const { return overDirt_; }
    // Whether `collider` belongs to a washable that is being washed and still has dirt: its
    // Paint3D_ObjectToBeWashed is live, not yet clean, on the "Washable" layer.
    static bool IsDirtyWashable(const engine::Collider* collider);

    static void describe(engine::ComponentTypeBuilder<AimMark>& t);

  protected:
    void onLateUpdate() override;

  private:
    void ShowVisual(bool shown);
    void SetOverDirt(bool overDirt);

    bool overDirt_ = false;
};

}  // namespace game
