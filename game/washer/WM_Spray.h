#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodecs.h"
#include "game/washer/WM_Animation.h"
#include "game/washer/WM_Attachment.h"

namespace game {

// The washer's controller. Every frame it reads the turn (Mouse1), change-nozzle (C) and spray
// (Mouse0) inputs, keeps exactly one nozzle of its set active, and lets that nozzle's water
// run while spraying. The washer is in one of four conditions, derived each frame:
//   turning     the nozzle turns: nothing else happens this frame;
//   too close   the aimed-at surface is nearer than the nozzle's hide length: the washer is
//               pulled back and does not spray;
//   spraying    Mouse0 held (with the "SprayToggle" setting: since a press of Mouse0, until
//               the next): water, spray sound, surface sound while in reach, shaking;
//   idle        at rest.
class WM_Spray : public engine::Component {
    KORVANE_COMPONENT(WM_Spray)

    std::vector<engine::Ref<WM_Attachment>> m_Attachments;
    engine::Ref<WM_Animation> m_Animation;
    bool isSpraying = false;
    int index = 0;
    // Toggle mode: spray is on between one press and the next.
    bool sprayLatched = false;
    // The aimed-at surface was too close last frame (its caption shows on the way in).
    bool tooClose = false;

    static void describe(engine::ComponentTypeBuilder<WM_Spray>& t);

    // Selects nozzle nozzleIndex (the nozzle buttons); the current one changes nothing.
    void ChangeNozzle(int nozzleIndex);
    // The spray part of the frame: start, keep up or stop spraying with Mouse0.
    void DynamicWashing();

    // The active nozzle; null when the set is empty or its entry is missing.
    WM_Attachment* Nozzle() const;

  protected:
    void onStart() override;
    void onUpdate() override;
    // A washer put away stops spraying, so it starts afresh when it comes back.
    void onDisable() override;

  private:
    // Turns the nozzle on Mouse1; true while a turn is running.
    bool NozzleRotation();
    // Cycles to the next nozzle (C), wrapping to the first.
    void ChangeNozzle();
    void StopSpraying();
    // Whether spray is asked for this frame: Mouse0 held, or latched in toggle mode.
    bool SprayHeld();
    void SetAnimation(AnimState state);
    void ChangeNozzleNumber(int nozzleIndex) { ChangeNozzle(nozzleIndex); }
};

}  // namespace game
