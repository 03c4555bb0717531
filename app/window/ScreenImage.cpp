#include "app/window/ScreenImage.h"

#include <chrono>
#include <ctime>
#include <string>

#include "engine/services/Log.h"
#include "engine/services/PngEncoder.h"

namespace app::window {

std::filesystem::path nextScreenshotPath(const std::filesystem::path& folder) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder / (std::string("screenshot-") + stamp + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
    return path;
}

}  // namespace app::window

namespace app::window {

void saveScreenshot(const engine::ScreenCaptureResult& shot, const std::filesystem::path& file) {
    std::string error = shot.error;
    if (shot.ok && engine::PngEncoder::write(file, shot.image, &error))
        engine::Log::get().info("screenshot saved to " + file.string());
    else
        engine::Log::get().warning("screenshot not saved: " + error);
}

void requestScreenshot(engine::ScreenCapture& capture, const std::filesystem::path& folder) {
    // The name is taken when the picture is written, not when it is asked for: requests
    // answered by one frame, or within one second, then each see the files written before.
    capture.request([folder](const engine::ScreenCaptureResult& shot) {
        saveScreenshot(shot, nextScreenshotPath(folder));
    });
}

}  // namespace app::window
