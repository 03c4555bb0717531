#pragma once
// Catches what a command prints to std::cout and std::cerr while it lives, by swapping the
// streams' buffers. The log writes through C stdio, so log lines are not caught here.

#include <iostream>
#include <sstream>
#include <string>

namespace app::test {

class ConsoleCapture {
  public:
    ConsoleCapture()
        : oldOut_(std::cout.rdbuf(out_.rdbuf())), oldErr_(std::cerr.rdbuf(err_.rdbuf())) {}
    ~ConsoleCapture() {
        std::cout.rdbuf(oldOut_);
        std::cerr.rdbuf(oldErr_);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

  private:
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* oldOut_;
    std::streambuf* oldErr_;
};

}  // namespace app::test
