#pragma once
// The logging switch: at its first frame turns the engine's log on or off as ShowLogs says.
// Off, no line of the game is printed or delivered from then on (the switch is the engine's
// one log switch, shared by the whole process).

#include "engine/core/Component.h"

namespace game {

class DisableLogs : public engine::Component {
    KORVANE_COMPONENT(DisableLogs)

  public:
    bool ShowLogs = true;

    static void describe(engine::ComponentTypeBuilder<DisableLogs>& t);

  protected:
    void onStart() override;
};

}  // namespace game
