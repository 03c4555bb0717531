#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/play/Autoplayer.h"
#include "app/play/FlowPlayer.h"

namespace app {

// The --autoplay player of both front ends: straight into a level it answers the panels over
// the level (the privacy panel on a first start) and then plays just that level; from the
// first scene it clicks through the menus to level 1 and plays it and the next.
class ScriptedPlayer {
  public:
    ScriptedPlayer(engine::Runtime& runtime, engine::ScriptedInput& input, std::ostream& out,
                   bool straightToLevel);

    void beforeFrame();
    void afterFrame();
    // The level (or, through the menus, the last level) is complete.
    bool finished() const;
    // What it is doing or waiting for, for a message when a run ends early ("" for a level).
    std::string doing() const;

  private:
    std::optional<Autoplayer> level_;
    std::optional<FlowPlayer> flow_;
    // Straight into a level: the panels over it, answered first.
    std::optional<FlowPlayer> covers_;
};

}  // namespace app
