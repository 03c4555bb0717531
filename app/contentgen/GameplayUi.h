#pragma once

#include "engine/reflect/Json.h"

namespace app::contentgen {

// The gameplay UI: the in-play overlay (pause button, the fan's turn button, the progress
// display, the nozzle buttons) and, on a canvas of their own, the pause and level-complete
// panels and the intros' skip button.
engine::Json gameplayUi();

}  // namespace app::contentgen
