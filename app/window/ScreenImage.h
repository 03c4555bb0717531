#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app::window {

// A captured frame: 8-bit RGBA, rows from the top of the screen down.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The texel at (x, y), y counted from the top; x and y must be inside.
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

// The image as PNG file content; empty for an empty image.
std::vector<std::uint8_t> encodePng(const ScreenImage& image);
// Writes the PNG (through a temporary file and a rename, so a crash leaves no half file);
// false with the reason in `error`.
bool writePng(const std::filesystem::path& file, const ScreenImage& image, std::string& error);
// A new file name for a screenshot in `folder`: "screenshot-YYYYMMDD-HHMMSS.png", with a
// number added when that name is taken.
std::filesystem::path nextScreenshotPath(const std::filesystem::path& folder);

}  // namespace app::window
