#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/reflect/FieldList.h"
#include "engine/ui/Button.h"

namespace game {

// One on-screen nozzle button and the marker shown while its nozzle is selected.
struct NozzleBtns {
    engine::Ref<engine::Button> nozzleBtn;
    engine::Ref<engine::SceneObject> selectedBtn;

    static void describeFields(engine::FieldList<NozzleBtns>& fields) {
        fields.field("nozzleBtn", &NozzleBtns::nozzleBtn)
            .field("selectedBtn", &NozzleBtns::selectedBtn);
    }
};

// The nozzle buttons of the gameplay UI: entry j selects nozzle j of the washer and moves the
// selection marker to itself. The marker also follows the washer's active nozzle however else
// it changes (C and the controller cycle through the nozzles), checked after every frame's
// work, so it never points at a nozzle that is not in hand.
class ChangeSprayNozzleUI : public engine::Component {
    KORVANE_COMPONENT(ChangeSprayNozzleUI)

    std::vector<NozzleBtns> nozzleBtns;
    int prevIndex = 0;

    static void describe(engine::ComponentTypeBuilder<ChangeSprayNozzleUI>& t);

    // What a click on entry j does.
    void SelectNozzle(int j);

  protected:
    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

  private:
    // Hides entry prevIndex's marker, shows entry j's and makes j the marked entry.
    void moveMarker(int j);

    struct Attached {
        engine::Ref<engine::Button> button;
        engine::SceneEvent::ListenerId id = 0;
    };
    std::vector<Attached> attached_;
};

}  // namespace game
