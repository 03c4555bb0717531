#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodecs.h"
#include "game/washer/WM_Events.h"
#include "game/washer/WM_NozzleRotation.h"
#include "game/washer/WM_Raycast.h"
#include "game/washer/WM_Sound.h"
#include "game/washer/WaterFx.h"

namespace game {

// One interchangeable nozzle of the washer: its water effects and its sibling components
// (turning, reach, events, sounds), which it requires on its object.
class WM_Attachment : public engine::Component {
    KORVANE_COMPONENT(WM_Attachment)

    std::vector<WaterFx> waterFx;
    // Siblings, found when the nozzle object is created.
    engine::Ref<WM_NozzleRotation> m_NozzleRot;
    engine::Ref<WM_Raycast> m_Raycast;
    engine::Ref<WM_Events> m_Events;
    engine::Ref<WM_Sound> m_SoundFx;

    static void describe(engine::ComponentTypeBuilder<WM_Attachment>& t);

    // Plays (true) or stops (false) every water effect, in order.
    void UseWaterFX(bool value);

    // The siblings; looked up on the spot while the nozzle has not been created yet.
    WM_NozzleRotation* NozzleRot();
    WM_Raycast* Raycast();
    WM_Events* Events();
    WM_Sound* SoundFx();

  protected:
    void onCreate() override;

  private:
    void FindSiblings();
};

}  // namespace game
