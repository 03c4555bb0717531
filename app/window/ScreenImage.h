#pragma once

#include <filesystem>

#include "engine/services/ScreenImage.h"

namespace app::window {

// A captured frame: 8-bit RGBA, rows from the top of the screen down.
using ScreenImage = engine::ScreenImage;

// A new file name for a screenshot in `folder`: "screenshot-YYYYMMDD-HHMMSS.png", with a
// number added when that name is taken.
std::filesystem::path nextScreenshotPath(const std::filesystem::path& folder);

}  // namespace app::window
