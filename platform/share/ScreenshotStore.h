#pragma once
// Keeps the game's shared screenshots as PNG files in the "Korvane" folder of the persistent
// data folder. A picture is named from the local date and time of the shot, "TempImages"
// followed by year, month, day, "_", hour, minute and second without leading zeros. Those
// names can collide (01:11:05 and 11:01:05 give the same digits), so a name already taken by
// a different picture gets "-2", "-3", ... before ".png": an earlier screenshot is never
// overwritten. Saving the same picture again under its name finds the file that is there.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/ScreenImage.h"

namespace platform {

class ScreenshotStore {
  public:
    static constexpr const char* kFolderName = "Korvane";
    static constexpr const char* kNamePrefix = "TempImages";

    explicit ScreenshotStore(std::filesystem::path persistentDataFolder);

    const std::filesystem::path& folder() const { return folder_; }
    // "TempImages" + the digits of the date and time (a local broken-down time).
    static std::string nameFor(const std::tm& localTime);

    // Writes the picture (atomically; the folder is made when missing) and gives its path;
    // nothing, with the reason in `error`, when the picture is empty or cannot be written.
    std::optional<std::filesystem::path> save(const engine::ScreenImage& image,
                                              const std::tm& localTime,
                                              std::string* error = nullptr) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace platform
