#include "app/window/WindowGame.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/AppSetup.h"
#include "app/GameStart.h"
#include "app/play/ScriptedPlayer.h"
#include "app/window/GlRenderer.h"
#include "app/window/OpenAlAudioBackend.h"
#include "app/window/SdlInputSource.h"
#include "app/window/SdlWindow.h"
#include "engine/audio/AudioSystem.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/PngEncoder.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiNavigation.h"
#include "game/flow/AllScenes.h"

namespace app::window {

namespace {

// Frames shorter than this are not timed (a stall is not a frame rate), and longer ones are
// cut to it so a stall does not make the game jump.
constexpr double kLongestFrame = 0.25;
// The benchmark takes turns between the quality levels in blocks of this many frames, and
// leaves the first frames of each block out of the timing (the previous level's last frame
// may still be finishing in them).
constexpr long long kBenchBlock = 20;
constexpr long long kBenchSettle = 3;
// Frames left out at the start (shader builds, first uploads).
constexpr long long kBenchWarmup = 30;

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

void saveScreenshot(const engine::ScreenCaptureResult& shot, const std::filesystem::path& file) {
    std::string error = shot.error;
    if (shot.ok && engine::PngEncoder::write(file, shot.image, &error))
        engine::Log::get().info("screenshot saved to " + file.string());
    else
        engine::Log::get().warning("screenshot not saved: " + error);
}

void resize(Session& s) {
    const int w = std::max(1, s.window->drawableWidth());
    const int h = std::max(1, s.window->drawableHeight());
    s.renderer->setOutputSize(w, h);
    s.runtime->app().setScreenSize(w, h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(s.window->handle(), &ww, &wh);
    if (s.devices)
        s.devices->setScreen(w, h, ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f);
}

// Window events: closing, resizing, focus, the front end's own keys (F11, F12, Escape) and
// everything else to the input devices.
void pumpEvents(Session& s, const WindowOptions& options) {
    engine::Runtime& rt = *s.runtime;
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
                if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F12) {
                    // Saved once the next frame has been drawn.
                    rt.screenCapture().request(
                        [file = nextScreenshotPath(rt.app().persistentDataPath())](
                            const engine::ScreenCaptureResult& shot) {
                            saveScreenshot(shot, file);
                        });
                }
                if (event.key.keysym.sym == SDLK_ESCAPE)
                    s.userReleasedMouse = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A click into the world (not on a button) takes the mouse back for looking.
                if (event.button.button == SDL_BUTTON_LEFT && !s.window->mouseCaptured() &&
                    s.userReleasedMouse && !options.touch) {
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
        if (s.devices)
            s.devices->handleEvent(event);
    }
}

// Looking needs the mouse: captured while a level is being played, given back on the pause
// and level-complete screens (the game stands still), in the menus, with touch controls and
// when the player pressed Escape.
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
    const bool capture =
        s.devices && !touchOn && playing && !s.userReleasedMouse && s.window->hasFocus();
    s.window->setMouseCaptured(capture);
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

struct FrameTimes {
    std::vector<double> samples;
    void print(std::ostream& out, const std::string& label) {
        if (samples.empty())
            return;
        std::sort(samples.begin(), samples.end());
        const auto pct = [&](double p) {
            const std::size_t i = static_cast<std::size_t>(
                std::min<double>(static_cast<double>(samples.size() - 1),
                                 p * static_cast<double>(samples.size() - 1) + 0.5));
            return samples[i] * 1000.0;
        };
        double sum = 0.0;
        for (double v : samples)
            sum += v;
        char line[256];
        std::snprintf(line, sizeof line,
                      "korvane-wash: bench %s: %zu frames, p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, "
                      "mean %.2f ms",
                      label.c_str(), samples.size(), pct(0.5), pct(0.95), pct(0.99),
                      sum / static_cast<double>(samples.size()) * 1000.0);
        out << line << "\n";
    }
};

}  // namespace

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
    std::cout << "korvane-wash: window " << s.window->drawableWidth() << "x"
              << s.window->drawableHeight() << (s.window->isGles() ? " (OpenGL ES 3.0)" : "")
              << ", data in " << rt.app().persistentDataPath().string() << "\n";

    const bool autoplay = line.autoplay || bench;
    // The benchmark, and a scripted run in a hidden window (a test), step 1/60 s a frame
    // whatever the clock says: the same frames on every machine.
    const bool fixedFrames = bench || (options.hidden && (autoplay || script));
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
        const bool touchOn = options.touch || SDL_GetNumTouchDevices() > 0;
        s.touch->setEnabled(touchOn);
        s.devices->setTouch(s.touch, touchOn);
        rt.setInputSource(std::move(touch));
    }
    s.audio = &engine::AudioSystem::of(rt).useBackend<OpenAlAudioBackend>();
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
    long long frames = 0;
    Clock::time_point last = Clock::now();
    // For the benchmark: when the frame's drawing was done (the GPU included), before the swap.
    Clock::time_point ranAt{};
    Clock::time_point drawnAt{};
    const auto frame = [&](double dt) {
        rt.runFrame(dt);
        if (bench) {
            ranAt = Clock::now();
            glFinish();
            drawnAt = Clock::now();
        }
        s.window->swap();
        ++frames;
    };
    if (plan->straightToLevel) {
        startAnalyticsBeforeLevel(rt);
        frame(1.0 / 60.0);
    }
    rt.loadScene(plan->firstScene);
    const long long firstSceneFrame = frames + 1;

    std::optional<ScriptedPlayer> player;
    if (autoplay)
        player.emplace(rt, *s.scripted, std::cout, plan->straightToLevel);
    const auto played = [&] { return player && player->finished(); };

    // Benchmark: one stretch of play (the level from its start, the scripted player walking
    // and spraying) with the quality levels taking turns in short blocks of frames, so every
    // level is timed over much the same views and the same load of the machine.
    const int qualities[] = {2, 1, 0};
    long long benchFrame = 0;
    FrameTimes times[3];
    FrameTimes renderTimes[3];

    int status = 0;
    bool scriptQuit = false;
    while (!rt.app().quitRequested()) {
        if (line.frames && frames >= *line.frames)
            break;
        if (bench &&
            std::min({times[0].samples.size(), times[1].samples.size(), times[2].samples.size()}) >=
                static_cast<std::size_t>(*options.benchFrames))
            break;
        pumpEvents(s, options);
        if (rt.app().quitRequested())
            break;
        if (script && script->apply(frames + 1, rt.time().time(), *s.scripted)) {
            scriptQuit = true;
            break;
        }
        updateMouseCapture(s, options);
        const long long benchSlot = benchFrame < kBenchWarmup ? 0 : benchFrame - kBenchWarmup;
        const std::size_t benchLevel = static_cast<std::size_t>((benchSlot / kBenchBlock) % 3);
        const int quality = qualities[benchLevel];
        if (bench)
            rt.time().setQualityLevel(quality);
        if (player)
            player->beforeFrame();

        const Clock::time_point start = Clock::now();
        const double dt = std::clamp(seconds(start - last), 0.0, kLongestFrame);
        last = start;
        frame(fixedFrames ? 1.0 / 60.0 : dt);
        if (bench) {
            glFinish();
            const Clock::time_point finished = Clock::now();
            const bool timed =
                benchFrame >= kBenchWarmup && benchSlot % kBenchBlock >= kBenchSettle &&
                times[benchLevel].samples.size() < static_cast<std::size_t>(*options.benchFrames);
            if (timed) {
                const std::size_t k = benchLevel;
                times[k].samples.push_back(seconds(finished - start));
                // The renderer's work and the GPU finishing it, without the game's frame
                // work and the swap.
                renderTimes[k].samples.push_back(s.renderer->lastRenderSeconds() +
                                                 seconds(drawnAt - ranAt));
            }
            ++benchFrame;
        }
        if (frames == firstSceneFrame && !firstSceneStarted(rt, *plan, line, std::cerr))
            return 2;
        if (player) {
            player->afterFrame();
            if (played() && !bench)
                break;
            if (!bench && rt.time().time() > line.maxGameTime) {
                std::cout << "korvane-wash: autoplay gave up after " << line.maxGameTime
                          << " s of game time\n";
                status = 1;
                break;
            }
        }
        // The game's frame-rate target, when the display's refresh does not pace us already.
        const int target = rt.time().targetFrameRate();
        if (!bench && target > 0 && !settings.vsync) {
            const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(due);
        }
    }
    if (line.autoplay && !bench && !played() && status == 0 && !line.frames) {
        std::cout << "korvane-wash: autoplay stopped after " << frames
                  << " frames without completing the level\n";
        status = 1;
    }
    if (bench) {
        const std::string at = " at " + std::to_string(s.renderer->outputWidth()) + "x" +
                               std::to_string(s.renderer->outputHeight());
        for (std::size_t k = 0; k < 3; ++k) {
            const std::string level = "quality " + std::to_string(qualities[k]) + at;
            times[k].print(std::cout, level + ", whole frame");
            renderTimes[k].print(std::cout, level + ", drawing");
        }
    }
    if (!options.screenshotFile.empty())
        saveScreenshot(rt.screenCapture().lastFrame(), options.screenshotFile);
    s.window->setMouseCaptured(false);
    rt.shutdown();
    std::cout << "korvane-wash: ran " << frames << " frames (" << rt.time().time()
              << " s of game time)" << (rt.app().quitRequested() ? ", the game quit" : "")
              << (scriptQuit ? ", the script ended the run" : "") << "\n";
    return status;
}

}  // namespace app::window
