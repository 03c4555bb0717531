#pragma once

#include <memory>
#include <optional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace app::window {

// How the window opens.
struct WindowSettings {
    std::string title = "Korvane Wash";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Not shown on screen (tests): the renderer still draws into its own frame buffer.
    bool hidden = false;
    // Wait for the display's refresh on every swap.
    bool vsync = true;
    // Ask for OpenGL ES 3.0 first (what phones have), OpenGL 3.3 core only if there is none.
    bool preferGles = false;
};

// An SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 where only that is offered).
// One per process: SDL's video system lives as long as the window.
class SdlWindow {
  public:
    // Nothing (and the reason in `error`) when there is no display or no suitable GL context.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The size of the GL drawable in pixels.
    int drawableWidth() const;
    int drawableHeight() const;
    bool isGles() const { return gles_; }
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen();
    // Hides the cursor and reports relative motion (looking around), or gives the cursor back.
    void setMouseCaptured(bool captured);
    bool mouseCaptured() const { return captured_; }
    bool hasFocus() const;
    // The refresh rate of the display mode the window is on, in Hz, as SDL reports it; 0 when
    // SDL does not know it.
    int displayRefreshRate() const;
    void swap();
    SDL_Window* handle() const { return window_; }

  private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = false;
    bool fullscreen_ = false;
    bool captured_ = false;
};

}  // namespace app::window
