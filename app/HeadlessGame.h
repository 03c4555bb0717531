#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game without a window at a fixed 1/60 s per frame, until the game quits or the
// frame limit is reached. Returns the process exit status.
int runHeadless(const CommandLine& line);

}  // namespace app
