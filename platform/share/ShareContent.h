#pragma once
// What a share offers: the text and the files, in the order they were added, and the subject
// line a sheet that sends mail or messages puts above them (empty: none).

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct ShareContent {
    std::string text;
    std::vector<std::filesystem::path> files;
    std::string subject{};
};

}  // namespace platform
