#include "app/window/WindowGame.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/AppSetup.h"
#include "app/FrameBenchmark.h"
#include "app/GameLoop.h"
#include "app/GameStart.h"
#include "app/window/GlRenderer.h"
#include "app/window/OpenAlAudioBackend.h"
#include "app/window/OverlayInput.h"
#include "app/window/ScreenImage.h"
#include "app/window/SdlClipboard.h"
#include "app/window/SdlInputSource.h"
#include "app/window/SdlWindow.h"
#include "app/window/SoftwareGlThreads.h"
#include "app/window/WindowToastSink.h"
#include "engine/audio/AudioSystem.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/Application.h"
#include "engine/services/DeviceCapabilities.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiNavigation.h"
#include "game/core/AllScenes.h"
#include "game/core/GameSession.h"
#include "game/player/ComfortSettings.h"
#include "platform/ads/AdNetworks.h"
#include "platform/haptics/Haptics.h"
#include "platform/share/Sharing.h"
#include "platform/toast/Toasts.h"

using game::AllScenes;
using game::SceneNameOf;

namespace app::window {

namespace {

// Frames shorter than this are not timed (a stall is not a frame rate), and longer ones are
// cut to it so a stall does not make the game jump.
constexpr double kLongestFrame = 0.25;

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Everything the window run holds, in the order it must be torn down (the renderer needs the
// window's GL context, the runtime must go before the audio device it talks to).
struct Session {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<engine::Runtime> runtime;
    SdlInputSource* devices = nullptr;          // owned by the runtime when used
    engine::TouchControls* touch = nullptr;     // owned by the runtime when used
    engine::ScriptedInput* scripted = nullptr;  // owned by the runtime when used
    OpenAlAudioBackend* audio = nullptr;        // owned by the runtime's audio system
    // The runtime's toasts go to this sink until the runtime is gone (the destructor ends it
    // first). The overlays' input is used while the runtime runs.
    WindowToastSink toasts;
    std::unique_ptr<OverlayInput> overlays;
    bool userReleasedMouse = false;
    bool wasPlaying = false;

    ~Session() {
        if (runtime)
            runtime->setRenderer(nullptr);
        runtime.reset();
        renderer.reset();
        window.reset();
    }
};

void resize(Session& s) {
    const int w = std::max(1, s.window->drawableWidth());
    const int h = std::max(1, s.window->drawableHeight());
    s.renderer->setOutputSize(w, h);
    s.runtime->app().setScreenSize(w, h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(s.window->handle(), &ww, &wh);
    const float ratio = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    if (s.devices)
        s.devices->setScreen(w, h, ratio);
    s.overlays->setScreen(w, h, ratio);
}

// Window events: closing, resizing, focus, the front end's own keys (F11, F12, Escape) and
// everything else to the input devices, or to the overlay that holds the game's input while it
// shows (a rewarded video, the share panel).
void pumpEvents(Session& s, const WindowOptions& options) {
    engine::Runtime& rt = *s.runtime;
    s.overlays->beginEvents(s.devices);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                rt.app().quit();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        resize(s);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        rt.setApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        rt.setApplicationFocus(false);
                        if (s.devices)
                            s.devices->releaseAll();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        rt.setApplicationPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        rt.setApplicationPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11)
                    s.window->toggleFullscreen();
                // Saved once the next frame has been drawn, each press in a file of its own.
                if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F12)
                    requestScreenshot(rt.screenCapture(), rt.app().persistentDataPath());
                // Escape frees the pointer: in a level the game also pauses on it (PauseKey),
                // and resuming takes the mouse back at once (updateMouseCapture). Escape on an
                // overlay closes it (OverlayInput) and leaves the mouse as it was.
                if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0 &&
                    !s.overlays->modal())
                    s.userReleasedMouse = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A click into the world (not on a button) takes the mouse back for looking.
                if (event.button.button == SDL_BUTTON_LEFT && !s.window->mouseCaptured() &&
                    s.userReleasedMouse && !options.touch && !s.overlays->modal()) {
                    const engine::Vec2 at{
                        static_cast<float>(event.button.x),
                        static_cast<float>(s.window->drawableHeight() - event.button.y)};
                    if (!engine::UiEvents::of(rt).buttonAt(at))
                        s.userReleasedMouse = false;
                }
                break;
            default:
                break;
        }
        s.overlays->route(event, s.devices);
    }
}

// Looking needs the mouse: captured while a level is being played, given back on the pause
// and level-complete screens (the game stands still), in the menus, with touch controls, while
// an overlay takes the input and when the player pressed Escape. Only a captured mouse turns
// the view. Play starting again (a resume, the next level) captures it again at once.
void updateMouseCapture(Session& s, const WindowOptions& options) {
    engine::Runtime& rt = *s.runtime;
    const bool playing =
        rt.activeScene().name() == SceneNameOf(AllScenes::GamePlay) && rt.time().timeScale() > 0.0;
    if (playing && !s.wasPlaying)
        s.userReleasedMouse = false;
    s.wasPlaying = playing;
    // The on-screen touch controls, with the mouse as one more finger: with --touch or on a
    // device with a touch screen (also one plugged in later).
    const bool touchOn = options.touch || SDL_GetNumTouchDevices() > 0;
    if (s.touch && s.touch->enabled() != touchOn) {
        s.touch->setEnabled(touchOn);
        s.devices->setTouch(s.touch, touchOn);
    }
    const bool capture = s.devices && !touchOn && playing && !s.userReleasedMouse &&
                         s.window->hasFocus() && !s.overlays->modal();
    s.window->setMouseCaptured(capture);
    if (s.devices)
        s.devices->setMouseLooks(s.window->mouseCaptured());
    // A mouse that acts as a finger reaches the UI through the touch controls (which also
    // hold Mouse0 for spraying: that must not click at the pointer).
    engine::UiEvents::of(rt).setFollowsMouse(!capture && !touchOn);
    // Keys and the controller drive the menus wherever a level is not being played; there the
    // controller's buttons play the game.
    engine::UiNavigation& navigation = engine::UiNavigation::of(rt);
    navigation.setPlayScene(std::string(SceneNameOf(AllScenes::GamePlay)));
    if (s.devices)
        s.devices->setNavigating(navigation.isActive());
}

// The window's side of the run loop: its events and mouse capture around each frame, real
// frame times (or a fixed 1/60 s), the frame shown with a buffer swap, pacing to the game's
// frame-rate target, and the benchmark's timing.
class WindowFrames : public FrameHost {
  public:
    WindowFrames(Session& session, const WindowOptions& options, bool fixedFrames, bool vsync)
        : s_(session), options_(options), fixedFrames_(fixedFrames), vsync_(vsync) {
        if (options.benchFrames)
            bench_.emplace(*options.benchFrames);
    }

    void runOpeningFrame() override { frame(1.0 / 60.0); }

    void runFrame() override {
        start_ = Clock::now();
        const double dt = std::clamp(seconds(start_ - last_), 0.0, kLongestFrame);
        last_ = start_;
        frame(fixedFrames_ ? 1.0 / 60.0 : dt);
        if (bench_) {
            glFinish();
            const Clock::time_point finished = Clock::now();
            // The drawing: the renderer's work and the GPU finishing it, without the game's
            // frame work and the swap.
            bench_->record(seconds(finished - start_),
                           s_.renderer->lastRenderSeconds() + seconds(drawnAt_ - ranAt_));
        }
    }

    bool finished() const override { return bench_ && bench_->done(); }

    void beforeFrame() override { pumpEvents(s_, options_); }

    void prepareFrame() override {
        updateMouseCapture(s_, options_);
        if (bench_)
            s_.runtime->time().setQualityLevel(bench_->quality());
        else if (options_.quality)
            s_.runtime->time().setQualityLevel(*options_.quality);
    }

    void afterFrame() override {
        // The game's frame-rate target, when the display's refresh does not pace us already.
        const int target = s_.runtime->time().targetFrameRate();
        if (!bench_ && target > 0 && !vsync_) {
            const auto due = start_ + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(due);
        }
    }

    void beforeShutdown() override {
        if (bench_)
            bench_->print(std::cout, s_.renderer->outputWidth(), s_.renderer->outputHeight());
        engine::Runtime& rt = *s_.runtime;
        if (!options_.screenshotFile.empty())
            saveScreenshot(rt.screenCapture().lastFrame(), options_.screenshotFile);
        s_.window->setMouseCaptured(false);
    }

  private:
    void frame(double dt) {
        s_.runtime->runFrame(dt);
        if (bench_) {
            ranAt_ = Clock::now();
            glFinish();
            drawnAt_ = Clock::now();
        }
        s_.window->swap();
    }

    Session& s_;
    const WindowOptions& options_;
    const bool fixedFrames_;
    const bool vsync_;
    std::optional<FrameBenchmark> bench_;
    Clock::time_point last_ = Clock::now();
    Clock::time_point start_{};
    // For the benchmark: when the frame's drawing was done (the GPU included), before the swap.
    Clock::time_point ranAt_{};
    Clock::time_point drawnAt_{};
};

}  // namespace

int deviceRefreshRate(std::optional<int> commandLine, int displayHz) {
    if (commandLine)
        return *commandLine;
    if (displayHz > 0 && displayHz <= engine::DeviceCapabilities::kMaxRefreshRate)
        return displayHz;
    return engine::DeviceCapabilities::kDefaultRefreshRate;
}

int runWindowGame(const CommandLine& line, const WindowOptions& options) {
    const bool bench = options.benchFrames.has_value();
    std::optional<InputScript> script;
    if (!loadInputScript(line, script, std::cerr))
        return 2;

    Session s;
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    settings.hidden = options.hidden;
    settings.vsync = !bench;
    // Before the GL context: the software renderer reads it when it starts.
    setDefaultSoftwareGlThreads(std::thread::hardware_concurrency());
    std::string error;
    s.window = SdlWindow::open(settings, error);
    if (!s.window) {
        std::cerr << "korvane-wash: " << error << "\n";
        return kNoWindowStatus;
    }
    try {
        s.renderer = std::make_unique<GlRenderer>(s.window->isGles() ? GlslDialect::Es300
                                                                     : GlslDialect::Core330);
    } catch (const std::exception& e) {
        std::cerr << "korvane-wash: the renderer cannot start: " << e.what() << "\n";
        return kNoWindowStatus;
    }
    try {
        s.runtime = makeRuntime(line, true);
    } catch (const engine::SceneFileError& e) {
        std::cerr << "korvane-wash: " << e.what() << "\n";
        return 2;
    }
    engine::Runtime& rt = *s.runtime;
    // The device profile is chosen for the display's refresh rate (built on first use, later).
    rt.app().device().setScreenRefreshRate(
        deviceRefreshRate(line.refreshRate, s.window->displayRefreshRate()));
    std::cout << "korvane-wash: window " << s.window->drawableWidth() << "x"
              << s.window->drawableHeight() << (s.window->isGles() ? " (OpenGL ES 3.0)" : "")
              << " at " << rt.app().device().screenRefreshRate() << " Hz, data in "
              << rt.app().persistentDataPath().string() << "\n";

    const bool autoplay = line.autoplay || bench;
    // The benchmark, and a scripted run in a hidden window (a test) or one that saves a
    // screenshot, step 1/60 s a frame whatever the clock says: the same frames on every
    // machine, so a screenshot shows the same moment every time.
    const bool fixedFrames =
        bench || ((options.hidden || !options.screenshotFile.empty()) && (autoplay || script));
    if (script || autoplay) {
        auto source = std::make_unique<engine::ScriptedInput>();
        s.scripted = source.get();
        rt.setInputSource(std::move(source));
    } else {
        auto source = std::make_unique<SdlInputSource>();
        s.devices = source.get();
        // The touch controls wrap the devices: what both report is combined.
        auto touch = std::make_unique<engine::TouchControls>(rt, std::move(source));
        s.touch = touch.get();
        s.touch->setSceneName(std::string(SceneNameOf(AllScenes::GamePlay)));
        // Only while there is someone to move: not during a level's intro, when the player
        // is switched off and the camera flies.
        engine::Runtime* runtime = &rt;
        s.touch->setShownWhen([runtime] {
            return runtime->findObjectOfType<engine::FirstPersonController>() != nullptr;
        });
        s.touch->setLeftHandedWhen([runtime] {
            return game::ComfortSettings::Get(runtime->prefs(),
                                              game::ComfortSettings::kLeftHandedTouchKey);
        });
        const bool touchOn = options.touch || SDL_GetNumTouchDevices() > 0;
        s.touch->setEnabled(touchOn);
        s.devices->setTouch(s.touch, touchOn);
        // The speck cue's rumbles go to the controller the devices have open.
        game::GameSession::of(rt).state<platform::Haptics>().setDevice(s.devices);
        rt.setInputSource(std::move(touch));
    }
    s.audio = &engine::AudioSystem::of(rt).useBackend<OpenAlAudioBackend>();
    // The share panel copies to the desktop's clipboard rather than keeping the text.
    platform::Sharing::of(rt).setClipboard(std::make_unique<SdlClipboard>());
    // Toasts are drawn over the game (GlOverlayRenderer), and the player closes a finished
    // video with the overlay's close control. Scripted runs have nobody to press it: there a
    // video closes itself when it ends, as headless.
    platform::Toasts::of(rt).setSink(&s.toasts);
    if (!script && !autoplay)
        platform::AdNetworks::of(rt).setVideosWaitForClose(true);
    s.overlays = std::make_unique<OverlayInput>(rt);
    // Drawing straight into the window is fastest; a run that must save its last frame keeps
    // every frame readable instead.
    s.renderer->setKeepFrame(!options.screenshotFile.empty() || options.hidden);
    rt.setRenderer(s.renderer.get());
    resize(s);

    // The benchmark plays level 1 unless told another.
    const std::optional<int> level = bench && !line.level ? std::optional<int>(1) : line.level;
    const std::optional<StartPlan> plan = planStart(rt, level, std::cerr);
    if (!plan)
        return 2;

    // No frame limit but --frames: a window is played until it is closed. The benchmark keeps
    // the scripted player going until its frames are timed, and a run for a given number of
    // frames is not a failure when the level is not done by then.
    GameLoopRules rules;
    rules.frameLimit = line.frames;
    rules.playerEndsRun = !bench;
    rules.unfinishedPlayFails = !bench && !line.frames;
    rules.saysWhatThePlayerWasDoing = false;
    WindowFrames frames(s, options, fixedFrames, settings.vsync);
    GameLoop loop(rt, line, *plan, script, s.scripted, autoplay, rules, std::cout, std::cerr);
    return loop.run(frames);
}

}  // namespace app::window
