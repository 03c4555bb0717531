#pragma once

#include <filesystem>
#include <optional>

#include "app/CommandLine.h"

namespace app::window {

// What the window run takes beyond the shared command line.
struct WindowOptions {
    // --screenshot FILE: a PNG of the last frame, written when the run ends.
    std::filesystem::path screenshotFile;
    // --bench-frames N: plays the gameplay scene with the scripted player spraying, the quality
    // levels 2, 1 and 0 taking turns, until N frames of each are timed; prints the frame-time
    // percentiles of each level (whole frames, and the drawing alone).
    std::optional<long long> benchFrames;
    // --quality Q: every frame is drawn at this quality level.
    std::optional<int> quality;
    // --touch: the pointer acts as a finger (no captured mouse), as on a touch device.
    bool touch = false;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Draw without showing the window (tests).
    bool hidden = false;
};

// Returned when no window can be opened (no display, no OpenGL 3.3 / ES 3.0): nothing has
// been run yet, so the caller may go on headless.
inline constexpr int kNoWindowStatus = 3;

// The screen refresh rate the device profile is chosen for: --refresh-rate when given, else
// what the display reports (displayHz), else (0: unknown, or beyond what a display does)
// engine::DeviceCapabilities::kDefaultRefreshRate.
int deviceRefreshRate(std::optional<int> commandLine, int displayHz);

// Plays the game in a window with real frame times, sound on the default OpenAL device (or
// silent without one), keyboard, mouse and controller input, until the window is closed, the
// game quits or --frames is reached. F11 toggles fullscreen, F12 saves a screenshot in the
// data folder. Returns the process exit status: 0, 1 when --autoplay did not finish the
// level, 2 for bad content, kNoWindowStatus when no window could be opened.
int runWindowGame(const CommandLine& line, const WindowOptions& options);

}  // namespace app::window
