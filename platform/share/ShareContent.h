#pragma once
// What a share offers: the text and the files, in the order they were added.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct ShareContent {
    std::string text;
    std::vector<std::filesystem::path> files;
};

}  // namespace platform
