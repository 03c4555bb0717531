#pragma once
// The error thrown when an authored value cannot be read. The message names where the value
// sits in the file, e.g. "field 'wheels[2].radius': expected a number, got "big"", so the
// author can find it without a debugger.

#include <stdexcept>
#include <string>

namespace engine {

class FieldError : public std::runtime_error {
  public:
    // path: where the value sits ("wheels[2].radius"), empty for the value at the top.
    // detail: what is wrong with it.
    FieldError(std::string path, std::string detail);

    const std::string& path() const { return path_; }
    const std::string& detail() const { return detail_; }

  private:
    std::string path_;
    std::string detail_;
};

}  // namespace engine
