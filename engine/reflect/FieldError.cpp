/*
 * Carries a decode error's path and detail separately beside the combined message.
 */
#include "engine/reflect/FieldError.h"

#include <utility>

namespace engine {

namespace {
std::string composeMessage(const std::string& path, const std::string& detail) {
    if (path.empty())
        return detail;
    return "field '" + path + "': " + detail;
}
}  // namespace

// The base is initialised first, so the message is composed before the strings are moved.
FieldError::FieldError(std::string path, std::string detail)
    : std::runtime_error(composeMessage(path, detail)),
      path_(std::move(path)),
      detail_(std::move(detail)) {}

}  // namespace engine
