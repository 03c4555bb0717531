#pragma once
// The JSON type used for every content and data file. The ordered form keeps members in the
// order they were written, so files we write read back and diff the way they were authored.

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
