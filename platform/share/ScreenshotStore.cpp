/*
 * Encodes a screen image as PNG and looks for a place for it in the store's folder. save() takes
 * its base name from nameFor() and tries numbered variants until one is free or already holds the
 * same bytes.
 */
#include "platform/share/ScreenshotStore.h"

#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/services/AtomicFile.h"
#include "engine/services/PngEncoder.h"

namespace platform {

ScreenshotStore::ScreenshotStore(std::filesystem::path persistentDataFolder)
    : folder_(std::move(persistentDataFolder) / kFolderName) {}

// tm_year counts from 1900 and tm_mon from 0. 5 March 2024 at 01:11:05 gives
// "TempImages202435_1115", and so does 11:01:05 that day.
std::string ScreenshotStore::nameFor(const std::tm& t) {
    return kNamePrefix + std::to_string(t.tm_year + 1900) + std::to_string(t.tm_mon + 1) +
           std::to_string(t.tm_mday) + "_" + std::to_string(t.tm_hour) + std::to_string(t.tm_min) +
           std::to_string(t.tm_sec);
}

std::optional<std::filesystem::path> ScreenshotStore::save(const engine::ScreenImage& image,
                                                           const std::tm& localTime,
                                                           std::string* error) const {
    const std::vector<std::uint8_t> png = engine::PngEncoder::encode(image);
    if (png.empty()) {
        if (error)
            *error = "the screenshot is empty";
        return std::nullopt;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    const std::string name = nameFor(localTime);
    // The first try has no suffix, the second gets "-2"; the loop ends only by a return.
    for (int n = 1;; ++n) {
        const std::filesystem::path file =
            folder_ / (name + (n == 1 ? "" : "-" + std::to_string(n)) + ".png");
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            const std::optional<std::string> there = engine::AtomicFile::read(file);
            if (there && *there == bytes)
                return file;  // the same picture is already kept under this name
            // A file that exists but cannot be read also lands here, so it is left alone and the
            // next number is tried.
            continue;
        }
        if (!engine::AtomicFile::write(file, bytes, error))
            return std::nullopt;
        return file;
    }
}

}  // namespace platform
