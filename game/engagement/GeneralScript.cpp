/*
 * Collects failure reports for the run and takes and shares screenshots. Reports end in SendEmail,
 * which logs them and appends them to a list in the game session, so they outlast the component
 * that made them. A screenshot runs as a routine over several frames: TakeScreenShot fixes the
 * time and starts Capture, which waits for the picture and hands it to SaveAndShare. A failure on
 * that path is reported and ends the share at that step.
 */
#include "game/engagement/GeneralScript.h"

#include <cstring>
#include <exception>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/services/ScreenCapture.h"
#include "game/core/GameSession.h"
#include "game/engagement/ShareTextSource.h"
#include "platform/share/ScreenshotStore.h"
#include "platform/share/Sharing.h"

namespace game {

namespace {

struct ErrorReports {
    std::vector<std::string> reports;
};

std::tm localTimeOf(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // localtime_r fills the caller's own struct, whereas localtime would return a buffer shared by
    // the whole process.
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.get())
        target->setActive(active);
}

}  // namespace

void GeneralScript::SendExceptionEmail(const std::string& message, const std::string& context) {
    if (engine::Runtime* runtime = engine::Runtime::current())
        SendExceptionEmail(*runtime, message, context);
}

void GeneralScript::SendExceptionEmail(engine::Runtime& runtime, const std::string& message,
                                       const std::string& context) {
    SendEmail(runtime, context + ": " + message);
}

void GeneralScript::SendEmail(engine::Runtime& runtime, const std::string& report) {
    engine::Log::get().warning(report);
    GameSession::of(runtime).state<ErrorReports>().reports.push_back(report);
}

// The reference points into the session's state, so later reports show up in it and it must not be
// kept beyond the run.
const std::vector<std::string>& GeneralScript::Reports(engine::Runtime& runtime) {
    return GameSession::of(runtime).state<ErrorReports>().reports;
}

// A warning written by SendEmail can arrive here as well, so reporting or logging from this
// handler could call it again without end.
void GeneralScript::HandleException(engine::LogLevel, const std::string&) {}

void GeneralScript::onCreate() {
    // A failed registration is only logged, so it does not stop the object from being created.
    try {
        Register();
    } catch (const std::exception& failure) {
        engine::Log::get().info(std::string(kCreationFailure) + failure.what());
    }
}

void GeneralScript::Register() {
    // An instance that was destroyed reads as nullptr, so the next one created can take the place.
    GeneralScript* registered = _instance.get();
    if (!registered || registered == this)
        _instance = engine::refTo(this);
}

void GeneralScript::onStart() {
    nativeShare.emplace();
    isExceptionHandlingSetup = false;
    SetupExceptionHandling();
}

void GeneralScript::SetupExceptionHandling() {
    if (isExceptionHandlingSetup)
        return;
    isExceptionHandlingSetup = true;
    // The callback holds a bare `this`, so the subscription must not outlive the component;
    // onDisable ends it. The flag stays set after that, so SetupExceptionHandling would not
    // subscribe a second time.
    logSubscription_ = engine::Log::get().subscribe(
        [this](engine::LogLevel level, const std::string& line) { HandleException(level, line); });
}

void GeneralScript::onDisable() {
    logSubscription_.reset();
}

void GeneralScript::TakeScreenShot(engine::Ref<engine::SceneObject> objectToTempHide,
                                   engine::Ref<engine::SceneObject> objectToShowOnScreenShot) {
    // The clock is read once, so fileNameByDate and the name given to the store come from the same
    // moment, however many frames the capture takes.
    currentDateTime = clock();
    const std::tm local = localTimeOf(currentDateTime);
    fileNameByDate = platform::ScreenshotStore::nameFor(local).substr(
        std::strlen(platform::ScreenshotStore::kNamePrefix));
    startRoutine(Capture(std::move(objectToTempHide), std::move(objectToShowOnScreenShot), local));
}

// The arguments are taken by value because the routine goes on after TakeScreenShot has returned,
// when references to its locals would be dangling.
engine::Routine GeneralScript::Capture(engine::Ref<engine::SceneObject> objectToTempHide,
                                       engine::Ref<engine::SceneObject> objectToShowOnScreenShot,
                                       std::tm localTime) {
    setActive(objectToTempHide, false);
    setActive(objectToShowOnScreenShot, true);
    co_await engine::WaitEndOfFrame{};
    // The next frame drawn is the one with the objects as set above.
    const std::shared_ptr<const engine::ScreenCaptureRequest> shot =
        runtime().screenCapture().request();
    // The capture finishes in a later frame, so the routine looks again at each frame's end and
    // lets the game run meanwhile.
    while (!shot->done()) {
        co_await engine::WaitEndOfFrame{};
    }
    // Done before the result is checked, so a failed capture puts the objects back too. They are
    // set to shown and hidden whatever they were before, so callers should pass a visible object
    // first and a hidden one second.
    setActive(objectToTempHide, true);
    setActive(objectToShowOnScreenShot, false);
    if (!shot->succeeded()) {
        SendExceptionEmail(runtime(), "the screen could not be captured: " + shot->result().error,
                           kShareContext);
        co_return;
    }
    textureToSave = shot->result().image;
    SaveAndShare(localTime);
}

void GeneralScript::SaveAndShare(const std::tm& localTime) {
    engine::Runtime& rt = runtime();
    const platform::ScreenshotStore store(rt.app().persistentDataPath());
    std::string error;
    // The picture is saved before the share text is looked up: without a ShareTextSource the file
    // stays on disk and imageFinalPath names it, but no panel opens.
    const std::optional<std::filesystem::path> saved = store.save(textureToSave, localTime, &error);
    if (!saved) {
        SendExceptionEmail(rt, "the screenshot could not be saved: " + error, kShareContext);
        return;
    }
    imageFinalPath = *saved;

    const ShareTextSource* text = GameSession::of(rt).provider<ShareTextSource>();
    if (!text) {
        SendExceptionEmail(rt, "ShareTextSource is missing", kShareContext);
        return;
    }
    // Only this screenshot: the request is emptied before the new picture goes in.
    nativeShare.emplace();
    nativeShare->setText(text->TextToShare()).addFile(imageFinalPath);
    nativeShare->share(platform::Sharing::of(rt).panel());
}

}  // namespace game
