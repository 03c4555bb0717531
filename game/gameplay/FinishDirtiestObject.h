#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class Paint3D_ObjectToBeWashed;

// The pause screen's rewarded-video prize: the objective object with the most dirt left is
// washed for the player. Its whole dirt mask is cleared, so the usual count, shine and
// objective progress follow as if it had been sprayed clean (once the game runs again).
// Grant is wired to the video requester's success event.
class FinishDirtiestObject : public engine::Component {
    KORVANE_COMPONENT(FinishDirtiestObject)

    // The toast after a grant, after the object's name.
    std::string washedSuffix = " washed for you";
    std::string nothingLeft = "Nothing left to wash";

    void Grant();
    // The played objective's object that is not clean yet and has the lowest washed share,
    // or nullptr.
    Paint3D_ObjectToBeWashed* Dirtiest() const;

    static void describe(engine::ComponentTypeBuilder<FinishDirtiestObject>& t);
};

}  // namespace game
