#pragma once

#include <string>

#include "engine/reflect/Json.h"

namespace app::contentgen {

// Writes JSON for people to read and diff: two-space indents, with lists of plain values and
// small records of plain values (up to four members) kept on one line.
std::string layoutJson(const engine::Json& value);

}  // namespace app::contentgen
