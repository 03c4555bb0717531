#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "app/window/GlProgram.h"
#include "app/window/ScreenImage.h"
#include "engine/core/Runtime.h"

namespace app::window {

class GlEdgeSmoother;
class GlOverlayRenderer;
class GlSceneRenderer;
class GlTextCache;
class GlTouchRenderer;
class GlUiRenderer;

// The runtime's frame renderer on OpenGL 3.3 core (or ES 3.0). The world is drawn at a
// resolution that follows the quality level (0.4, half or all of the output's width
// and height for levels 0, 1 and 2 and above; below full size into a buffer of its own that
// is then scaled up with linear filtering), its edges smoothed at the higher levels
// (GlEdgeSmoother, at the size it was drawn, before the UI), the UI canvases and the
// immediate-mode labels over it at full resolution, the on-screen touch controls over them,
// and the window's own overlays (a rewarded video, the share panel, the toast;
// GlOverlayRenderer) over everything.
//
// Where the frame goes: with a kept frame (the default) into a frame buffer of the renderer's
// own, which stays readable for capture() and is copied into the window when presenting;
// otherwise straight into the window's back buffer (the fastest way), and a frame is read
// back only when requestCapture() or the runtime's ScreenCapture asked for it.
//
// Needs a current GL context for its whole life.
class GlRenderer : public engine::FrameRenderer {
  public:
    explicit GlRenderer(GlslDialect dialect);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The size of the window's drawable; frames are drawn at this size.
    void setOutputSize(int width, int height);
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }
    void setKeepFrame(bool keep) { keepFrame_ = keep; }
    bool keepsFrame() const { return keepFrame_; }
    // With a kept frame: whether render() also copies it into the window (off for tests that
    // only read frames back).
    void setPresentToWindow(bool present) { present_ = present; }
    // The next frame is read back for capture() (needed without a kept frame).
    void requestCapture() { captureRequested_ = true; }

    // Also answers the runtime's screen-capture requests with the frame, UI included.
    void render(engine::Runtime& runtime) override;
    // With a kept frame, the last one drawn; empty otherwise.
    ScreenImage lastFrame() override;

    // The last frame drawn (kept frame), or the last one read back on request; empty before.
    ScreenImage capture() const;

    // The share of the output's width and height the world is drawn at for a quality level.
    static float renderScaleFor(int qualityLevel);
    // Whether the world's edges are smoothed at a quality level.
    static bool smoothsEdgesAt(int qualityLevel);
    GlSceneRenderer& scene() { return *scene_; }
    GlOverlayRenderer& overlays() { return *overlay_; }
    GlUiRenderer& ui() { return *ui_; }
    std::int64_t framesRendered() const { return frames_; }
    // Seconds the last render() took on this thread (the GPU may still be drawing).
    double lastRenderSeconds() const { return lastRenderSeconds_; }

  private:
    struct Target {
        GLuint fbo = 0;
        GLuint color = 0;  // a texture for scene buffers, a render buffer for the frame
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        int slot = 0;  // scene buffers: 0 drawn into, 1 smoothed into
        bool texture = false;
    };
    static void ensure(Target& target, int width, int height, bool colorTexture);
    static void release(Target& target);
    const Target& sceneTarget(int width, int height, int slot);
    // Reads the bound read frame buffer's colour, rows from the top down.
    ScreenImage readBack(int width, int height) const;

    std::unique_ptr<GlSceneRenderer> scene_;
    std::unique_ptr<GlTextCache> texts_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::unique_ptr<GlTouchRenderer> touch_;
    std::unique_ptr<GlOverlayRenderer> overlay_;
    std::unique_ptr<GlEdgeSmoother> smoother_;
    // Scene buffers by size and slot, the newest last: one or two per quality level in use
    // (the one drawn into and the one smoothed into), so switching levels (the benchmark
    // does every few frames) does not reallocate.
    std::vector<Target> sceneTargets_;
    Target frameTarget_;
    int width_ = 1280;
    int height_ = 720;
    bool keepFrame_ = true;
    bool present_ = true;
    bool captureRequested_ = false;
    ScreenImage captured_;
    std::int64_t frames_ = 0;
    double lastRenderSeconds_ = 0.0;
};

}  // namespace app::window
