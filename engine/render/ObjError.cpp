/*
 * Builds the exception's message as file, line and detail, leaving the line out when it is 0 or
 * less.
 */
#include "engine/render/ObjError.h"

namespace engine {

namespace {

std::string describe(const std::string& file, int line, const std::string& detail) {
    std::string text = file;
    if (line > 0)
        text += ":" + std::to_string(line);
    return text + ": " + detail;
}

}  // namespace

// The base class is initialised first, so describe reads the strings before they are moved into
// members.
ObjError::ObjError(std::string file, int line, std::string detail)
    : std::runtime_error(describe(file, line, detail)),
      file_(std::move(file)),
      line_(line),
      detail_(std::move(detail)) {}

}  // namespace engine
