#pragma once

#include <filesystem>

#include "engine/services/ScreenCapture.h"
#include "engine/services/ScreenImage.h"

namespace app::window {

// A captured frame: 8-bit RGBA, rows from the top of the screen down.
using ScreenImage = engine::ScreenImage;

// A new file name for a screenshot in `folder`: "screenshot-YYYYMMDD-HHMMSS.png", with a
// number added when that name is taken.
std::filesystem::path nextScreenshotPath(const std::filesystem::path& folder);

// Writes a captured frame as a PNG file and logs where it went ("screenshot saved to ...") or
// why it was not saved.
void saveScreenshot(const engine::ScreenCaptureResult& shot, const std::filesystem::path& file);

// A screenshot of the next frame drawn, saved in `folder` under a name of its own
// (nextScreenshotPath): the F12 key.
void requestScreenshot(engine::ScreenCapture& capture, const std::filesystem::path& folder);

}  // namespace app::window
