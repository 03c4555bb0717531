#pragma once
// The engagement kit's general services: the error reporter every failure guard of the kit
// hands its failures to, and the screenshot share.
//
// Error reporter (class-wide, works without a GeneralScript in the scene):
// SendExceptionEmail(message, context) writes one warning line "context: message" and keeps
// it in the run's game session (Reports()), so nothing is shown to the player and a test or a
// tool can read what failed.
//
// The component registers as `_instance` at creation (an existing different live instance
// stays registered), listens to the engine's log from its first frame until it becomes
// inactive, and takes screenshots: TakeScreenShot hides one object and shows another for
// the shot, captures the next drawn frame, puts them back, saves the picture as a PNG in the
// "Korvane" folder of the persistent data folder (ScreenshotStore: named from the local date
// and time, never overwriting an earlier, different picture) and opens the share panel with
// that one picture and the share text (ShareTextSource). Each share offers only its own
// screenshot: the request is emptied before the new picture is added, so the player never
// sends earlier screenshots of the run without meaning to.

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/services/LogLevel.h"
#include "engine/services/LogSubscription.h"
#include "engine/services/ScreenImage.h"
#include "game/core/SessionInstance.h"
#include "platform/share/ShareRequest.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace game {

class GeneralScript : public engine::Component {
    KORVANE_COMPONENT(GeneralScript)

  public:
    static constexpr const char* kCreationFailure = "Exception Occour : ";
    static constexpr const char* kShareContext = "GeneralScript : TakeScreenShot()";

    static inline SessionInstance<GeneralScript> _instance;

    // The error reporter of the current runtime's run (nothing without a running engine).
    static void SendExceptionEmail(const std::string& message, const std::string& context);
    // The same for a given runtime.
    static void SendExceptionEmail(engine::Runtime& runtime, const std::string& message,
                                   const std::string& context);
    // Hands one composed report on: logged as a warning and kept in the run's session.
    static void SendEmail(engine::Runtime& runtime, const std::string& report);
    // What the reporter received in this run, oldest first: "context: message".
    static const std::vector<std::string>& Reports(engine::Runtime& runtime);

    // The engine's log lines while the component listens. The kit keeps no crash mail of its
    // own, so a line is received and let go; the reports that matter come through
    // SendExceptionEmail.
    void HandleException(engine::LogLevel level, const std::string& logString);
    bool ListeningToLogs() const { return logSubscription_.active(); }

    // Either object may be empty.
    void TakeScreenShot(engine::Ref<engine::SceneObject> objectToTempHide,
                        engine::Ref<engine::SceneObject> objectToShowOnScreenShot);

    // The share request of this component, made at its first frame (or by the first share).
    std::optional<platform::ShareRequest> nativeShare;
    engine::ScreenImage textureToSave;
    std::chrono::system_clock::time_point currentDateTime;
    std::string fileNameByDate;
    std::filesystem::path imageFinalPath;
    bool isExceptionHandlingSetup = false;

    // The wall clock screenshots are named by; a test may set another.
    std::function<std::chrono::system_clock::time_point()> clock = [] {
        return std::chrono::system_clock::now();
    };

  protected:
    void onCreate() override;
    void onStart() override;
    void onDisable() override;

  private:
    void Register();
    void SetupExceptionHandling();
    engine::Routine Capture(engine::Ref<engine::SceneObject> objectToTempHide,
                            engine::Ref<engine::SceneObject> objectToShowOnScreenShot,
                            std::tm localTime);
    void SaveAndShare(const std::tm& localTime);

    engine::LogSubscription logSubscription_;
};

}  // namespace game
