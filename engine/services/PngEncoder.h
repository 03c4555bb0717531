#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/ScreenImage.h"

namespace engine {

// PNG encoding of RGBA images, with no display or graphics device needed.
class PngEncoder {
  public:
    // The image as PNG file content (RGBA, 8 bits per channel); empty for an empty image or
    // one whose texels do not fill its size.
    static std::vector<std::uint8_t> encode(const ScreenImage& image);

    // Encodes and writes the file through AtomicFile (missing folders are made; a crash
    // leaves the previous file or the new one, never half of one). On failure returns false
    // and, if `error` is given, stores the reason there.
    static bool write(const std::filesystem::path& file, const ScreenImage& image,
                      std::string* error = nullptr);
};

}  // namespace engine
