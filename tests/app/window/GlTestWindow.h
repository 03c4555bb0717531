#pragma once
// A hidden window with the game's renderer for tests that draw. Tests call open() first and
// skip when no display can be opened (no X server, no OpenGL 3.3 / ES 3.0).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/window/GlRenderer.h"
#include "app/window/SdlWindow.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"

namespace app::window::test {

class GlTestWindow {
  public:
    // False with the reason in `reason` when there is no display to draw on.
    bool open(int width, int height, std::string& reason) {
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.hidden = true;
        settings.vsync = false;
        window_ = SdlWindow::open(settings, reason);
        if (!window_)
            return false;
        renderer_ = std::make_unique<GlRenderer>(window_->isGles() ? GlslDialect::Es300
                                                                   : GlslDialect::Core330);
        renderer_->setOutputSize(width, height);
        renderer_->setPresentToWindow(false);
        return true;
    }
    ~GlTestWindow() {
        if (attached_)
            attached_->setRenderer(nullptr);
        renderer_.reset();
        window_.reset();
    }
    // Draws the runtime's frames from now on, at the window's size.
    void attach(engine::Runtime& runtime) {
        attached_ = &runtime;
        runtime.app().setScreenSize(renderer_->outputWidth(), renderer_->outputHeight());
        runtime.setRenderer(renderer_.get());
    }
    // Stops drawing the runtime's frames (before a runtime the test owns goes away).
    void detach() {
        if (attached_)
            attached_->setRenderer(nullptr);
        attached_ = nullptr;
    }
    GlRenderer& renderer() { return *renderer_; }

  private:
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    engine::Runtime* attached_ = nullptr;
};

}  // namespace app::window::test

// Opens `window` or skips the test with the reason.
#define KORVANE_OPEN_GL_WINDOW(window, width, height)                   \
    do {                                                                \
        std::string korvaneReason;                                      \
        if (!(window).open((width), (height), korvaneReason))           \
            GTEST_SKIP() << "no display to draw on: " << korvaneReason; \
    } while (false)
