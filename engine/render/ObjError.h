#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A Wavefront OBJ file that cannot be read. The message names the file and, where there is
// one, the line: "meshes/car.obj:12: face index 9 is past the 8 vertices read so far".
class ObjError : public std::runtime_error {
  public:
    // line 0: the problem is with the file as a whole.
    ObjError(std::string file, int line, std::string detail);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& detail() const { return detail_; }

  private:
    std::string file_;
    int line_;
    std::string detail_;
};

}  // namespace engine
