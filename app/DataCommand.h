#pragma once

#include "app/CommandLine.h"

namespace app {

// `data show` prints the stored record exactly as stored; `data override` stores a record
// read from JSON text the way loading reads it. Returns the process exit status.
int runDataCommand(const CommandLine& line);

}  // namespace app
