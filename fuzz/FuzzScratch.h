#pragma once
// A folder of the fuzz entry points' own, under the system temp folder, emptied for each input
// and removed at exit. One per process: the entry points run one input at a time.

#include <filesystem>
#include <string_view>

namespace fuzz {

class FuzzScratch {
  public:
    // The folder, emptied of what the previous input left.
    static const std::filesystem::path& fresh();
    // Writes `contents` to `relative` under the folder, making parent folders.
    static void write(const std::filesystem::path& relative, std::string_view contents);
};

}  // namespace fuzz
