/*
 * Draws one frame in three stages: the world, then the UI, touch controls and overlays at output
 * size, then read-back and presenting. The world goes straight into the output when it is drawn at
 * full size without smoothing; otherwise it goes into a scene buffer from sceneTarget(), is
 * smoothed if the level asks for it, and is blitted up if it is smaller. The output is the kept
 * frame's buffer or the window's own. Targets are made on demand by ensure() and freed by
 * release(), so these calls need the context current.
 */
#include "app/window/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/window/GlEdgeSmoother.h"
#include "app/window/GlOverlayRenderer.h"
#include "app/window/GlSceneRenderer.h"
#include "app/window/GlTextCache.h"
#include "app/window/GlTouchRenderer.h"
#include "app/window/GlUiRenderer.h"

namespace app::window {

// Members are built in the order the class declares them, so scene_ and texts_ exist before the
// renderers that borrow the scene's texture cache and the text cache. They are destroyed in
// reverse, so the borrowers go first.
GlRenderer::GlRenderer(GlslDialect dialect)
    : scene_(std::make_unique<GlSceneRenderer>(dialect)),
      texts_(std::make_unique<GlTextCache>()),
      ui_(std::make_unique<GlUiRenderer>(dialect, scene_->textures(), *texts_)),
      touch_(std::make_unique<GlTouchRenderer>(dialect, scene_->textures())),
      overlay_(std::make_unique<GlOverlayRenderer>(dialect, scene_->textures(), *texts_)),
      smoother_(std::make_unique<GlEdgeSmoother>(dialect)) {}

// Target holds plain GL names with no destructor of its own, so the buffers must be freed here by
// hand.
GlRenderer::~GlRenderer() {
    for (Target& t : sceneTargets_)
        release(t);
    release(frameTarget_);
}

// The factor applies to each side, so the pixel count falls with its square: 0.5 draws a quarter
// of the pixels and 0.4 draws 16 percent. Negative levels count as level 0.
float GlRenderer::renderScaleFor(int qualityLevel) {
    if (qualityLevel <= 0)
        return 0.4f;
    if (qualityLevel == 1)
        return 0.5f;
    return 1.0f;
}

bool GlRenderer::smoothsEdgesAt(int qualityLevel) {
    return qualityLevel >= 1;
}

// Sizes are kept at 1 or more, so a window reported as 0 x 0 still gives buffers and blits a valid
// size.
void GlRenderer::setOutputSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// The texture flag records which kind of GL object the colour name is, and so which delete call
// fits it. The reset to Target{} makes a second release harmless and clears the slot as well.
void GlRenderer::release(Target& target) {
    if (target.fbo)
        glDeleteFramebuffers(1, &target.fbo);
    if (target.color) {
        if (target.texture)
            glDeleteTextures(1, &target.color);
        else
            glDeleteRenderbuffers(1, &target.color);
    }
    if (target.depth)
        glDeleteRenderbuffers(1, &target.depth);
    target = Target{};
}

// Rebuilds the target when its size changes and leaves the new frame buffer bound; when the size
// matches it binds nothing, so callers bind the target themselves. The colour kind is not
// compared, so one target must be asked for with the same colorTexture each time.
void GlRenderer::ensure(Target& target, int width, int height, bool colorTexture) {
    if (target.fbo && target.width == width && target.height == height)
        return;
    release(target);
    target.width = width;
    target.height = height;
    target.texture = colorTexture;
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    if (target.texture) {
        glGenTextures(1, &target.color);
        glBindTexture(GL_TEXTURE_2D, target.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The texture has a single level, so the minifying filter must be one without mip maps;
        // the default filter would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color,
                               0);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        glGenRenderbuffers(1, &target.color);
        glBindRenderbuffer(GL_RENDERBUFFER, target.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  target.color);
    }
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// The returned reference lasts only until the next call, which may grow the vector or erase from
// it.
const GlRenderer::Target& GlRenderer::sceneTarget(int width, int height, int slot) {
    for (const Target& t : sceneTargets_) {
        if (t.width == width && t.height == height && t.slot == slot)
            return t;
    }
    // Slots are 0 and 1, so at most two of the six entries share the wanted size and the search
    // below always finds another. It also means that fetching slot 1 cannot free the slot 0 buffer
    // just drawn.
    if (sceneTargets_.size() >= 6) {
        // The oldest of another size goes (a frame uses both slots of one size).
        const auto old =
            std::find_if(sceneTargets_.begin(), sceneTargets_.end(),
                         [&](const Target& t) { return t.width != width || t.height != height; });
        release(*old);
        sceneTargets_.erase(old);
    }
    sceneTargets_.emplace_back();
    ensure(sceneTargets_.back(), width, height, true);
    // Set after ensure(), whose release() resets the whole struct, slot included.
    sceneTargets_.back().slot = slot;
    return sceneTargets_.back();
}

void GlRenderer::render(engine::Runtime& runtime) {
    const auto started = std::chrono::steady_clock::now();
    const int quality = runtime.time().qualityLevel();
    const float scale = renderScaleFor(quality);
    const bool smooth = smoothsEdgesAt(quality);
    // A 1280 x 720 output gives 512 x 288 at level 0 and 640 x 360 at level 1. The lower bound of
    // 1 keeps tiny outputs from rounding to nothing.
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(width_ * scale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(height_ * scale)));

    GLuint output = 0;
    if (keepFrame_) {
        ensure(frameTarget_, width_, height_, false);
        output = frameTarget_.fbo;
    }
    const bool fullSize = sceneWidth == width_ && sceneHeight == height_;
    if (fullSize && !smooth) {
        glBindFramebuffer(GL_FRAMEBUFFER, output);
        scene_->render(runtime, width_, height_);
    } else {
        // (Values, not references: a new buffer may move the others.)
        const Target drawn = sceneTarget(sceneWidth, sceneHeight, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, drawn.fbo);
        scene_->render(runtime, sceneWidth, sceneHeight);
        GLuint finished = drawn.fbo;
        if (smooth) {
            // Smoothed at the size it was drawn: into the output when that is full size, or
            // into a second buffer that is scaled up below (a quarter of the pixels to smooth).
            finished = fullSize ? output : sceneTarget(sceneWidth, sceneHeight, 1).fbo;
            glBindFramebuffer(GL_FRAMEBUFFER, finished);
            smoother_->apply(drawn.color, sceneWidth, sceneHeight);
        }
        if (!fullSize) {
            // Scaled up with linear filtering by a blit: the driver's own copy of a rectangle,
            // which a software renderer runs on its fast path for plain copies, where a shader
            // pass over a screen-covering triangle cost several milliseconds a frame.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, finished);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output);
            glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width_, height_,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, output);
    glViewport(0, 0, width_, height_);
    ui_->render(runtime, width_, height_);
    touch_->render(runtime, width_, height_);
    overlay_->render(runtime, width_, height_);
    texts_->endFrame();

    engine::ScreenCapture& service = runtime.screenCapture();
    // Read before presenting, while the finished frame is still in the output. GL_BACK names a
    // buffer of the window only, so it is chosen just when the output is 0.
    if (captureRequested_ || service.wanted()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, output);
        if (!output)
            glReadBuffer(GL_BACK);
        ScreenImage image = readBack(width_, height_);
        if (captureRequested_)
            captured_ = image;
        captureRequested_ = false;
        service.provide(std::move(image));
    }
    if (keepFrame_ && present_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++frames_;
    lastRenderSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

ScreenImage GlRenderer::readBack(int width, int height) const {
    ScreenImage image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(image.width) *
                                       static_cast<std::size_t>(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, row 0 of
    // the image comes from row 2 of the read data.
    for (int y = 0; y < image.height; ++y) {
        const std::size_t from = static_cast<std::size_t>(image.height - 1 - y) * row;
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(from), row,
            image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    }
    // The frame is opaque however the UI blended into it.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

ScreenImage GlRenderer::lastFrame() {
    if (!keepFrame_ || !frameTarget_.fbo || frames_ == 0)
        return {};
    return capture();
}

// A kept frame is read afresh on each call, at the size it was drawn even if the output size has
// changed since. Without one, the result is the copy render() stored for the last
// requestCapture().
ScreenImage GlRenderer::capture() const {
    if (!keepFrame_ || !frameTarget_.fbo || frames_ == 0)
        return captured_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_.fbo);
    ScreenImage image = readBack(frameTarget_.width, frameTarget_.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

}  // namespace app::window
