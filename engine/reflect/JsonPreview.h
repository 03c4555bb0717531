#pragma once
// A short, one-line rendering of a JSON value for error messages: the compact JSON text,
// cut to a few dozen characters so a misplaced array of a thousand numbers does not flood
// the log.

#include <cstddef>
#include <string>

#include "engine/reflect/Json.h"

namespace engine {

inline constexpr std::size_t kJsonPreviewLength = 40;

std::string previewJson(const Json& value, std::size_t maxLength = kJsonPreviewLength);

}  // namespace engine
