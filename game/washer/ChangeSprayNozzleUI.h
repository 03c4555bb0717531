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
// selection marker to itself.
class ChangeSprayNozzleUI : public engine::Component {
    KORVANE_COMPONENT(ChangeSprayNozzleUI)

    std::vector<NozzleBtns> nozzleBtns;
    int prevIndex = 0;

    static void describe(engine::ComponentTypeBuilder<ChangeSprayNozzleUI>& t);

    // What a click on entry j does.
    void SelectNozzle(int j);

  protected:
    void onStart() override;
    void onDestroy() override;

  private:
    struct Attached {
        engine::Ref<engine::Button> button;
        engine::SceneEvent::ListenerId id = 0;
    };
    std::vector<Attached> attached_;
};

}  // namespace game
