#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class Button;
}

namespace game {

// UI usage events for a panel or a button, sent as design events with the value 0 once the
// design-event service has been initialised. A panel (no Button on the object) reports
// "UI: <scene>: <panel>: Opens" when it becomes active and "...: close" when it becomes
// inactive; a button reports "UI: <scene>: <panel>: <button>_ButtonClick" on each click, its
// panel part being the TempPanelname of the nearest ancestor with a GAEvents.
class GAEvents : public engine::Component {
    KORVANE_COMPONENT(GAEvents)

    std::string EventString;
    bool customSceen = false;
    bool customPanel = false;
    bool customButton = false;
    std::string CustomSceenName;
    std::string customPanelName;
    std::string customButtonName;
    std::string TempPanelname;
    std::string OpenString = "Opens";
    std::string closeString = "close";
    std::string clickString = "ButtonClick";

    // Computes the id prefix for the next event, stores it in EventString and returns it.
    std::string GetEventString();
    // The TempPanelname of the nearest ancestor carrying a GAEvents, or "Main Scene".
    std::string getParent() const;
    // Sends the click event of a button.
    void ButtonEvent();

    static void describe(engine::ComponentTypeBuilder<GAEvents>& t);

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    bool serviceReady() const;
    void send(const std::string& id);

    engine::Ref<engine::Button> listenedButton_;
    std::optional<engine::SceneEvent::ListenerId> listener_;
};

}  // namespace game
