/*
 * Prepares a run and checks that it began. planStart() picks the first scene, and for a
 * straight-to-level run the analytics, kit and resume helpers supply what the skipped scenes would
 * have done, so they belong before the first load. firstSceneStarted() comes after that scene's
 * first frame. Failures are reported by a line on the error stream and an empty or false result.
 */
#include "app/GameStart.h"

#include <ostream>
#include <string_view>

#include "app/FpsOverlay.h"

#include "engine/core/Scene.h"
#include "game/core/AllScenes.h"
#include "game/engagement/StartGameAnalytics.h"
#include "game/performance/PerformanceSettings.h"
#include "game/persistence/GameData.h"
#include "game/resume/LevelResume.h"

using game::AllScenes;
using game::GameData;
using game::PerformanceSettings;
using game::SceneNameOf;
using game::StartGameAnalytics;

namespace app {

bool loadInputScript(const CommandLine& line, std::optional<InputScript>& script,
                     std::ostream& err) {
    if (line.scriptFile.empty())
        return true;
    std::string error;
    script = InputScript::load(line.scriptFile, error);
    if (!script) {
        err << "korvane-wash: " << error << "\n";
        return false;
    }
    return true;
}

std::optional<StartPlan> planStart(engine::Runtime& runtime, std::optional<int> level,
                                   std::ostream& err) {
    // Loaded on both paths, and before a level is selected in the record below.
    GameData::Load();
    StartPlan plan;
    if (level) {
        const std::string_view gamePlay = SceneNameOf(AllScenes::GamePlay);
        // A negative index means the build list lacks the scene, so the run is refused before any
        // load is tried.
        if (runtime.buildIndexOf(gamePlay) < 0) {
            err << "korvane-wash: the content's build list has no scene '" << gamePlay << "'\n";
            return std::nullopt;
        }
        // The command line counts levels from 1 and the record from 0: level 3 is stored as 2.
        GameData::Instance().SelectedLevel = *level - 1;
        // The main menu sets the device profile's quality level on its way to the levels; a
        // run straight to a level has not passed it.
        runtime.time().setQualityLevel(PerformanceSettings::CurrentProfile().QualityIndex);
        plan.firstScene = gamePlay;
        plan.straightToLevel = true;
        return plan;
    }
    // front() below needs at least one entry.
    if (runtime.buildList().empty()) {
        err << "korvane-wash: the content's build list is empty\n";
        return std::nullopt;
    }
    plan.firstScene = runtime.buildList().front().name;
    return plan;
}

void requestResumeIfAsked(engine::Runtime& runtime, const CommandLine& line) {
    // Without a level number there is nothing to resume. The index is zero-based, as SelectedLevel
    // is.
    if (line.resume && line.level)
        game::LevelResume::RequestResume(runtime, *line.level - 1);
}

bool firstSceneStarted(engine::Runtime& runtime, const StartPlan& plan, const CommandLine& line,
                       std::ostream& err) {
    // A failed load shows as some other scene still being active; the runtime keeps the reason.
    if (runtime.activeScene().name() != plan.firstScene) {
        err << "korvane-wash: " << runtime.lastSceneError() << "\n";
        return false;
    }
    if (line.fps)
        addFpsOverlay(runtime);
    return true;
}

bool addKitBeforeLevel(engine::Runtime& runtime, std::ostream& err) {
    std::string error;
    if (!runtime.instantiate(kKitTemplate, error)) {
        err << "korvane-wash: " << error << "\n";
        return false;
    }
    return true;
}

void startAnalyticsBeforeLevel(engine::Runtime& runtime) {
    runtime.activeScene().createObject("Analytics Start").addComponent<StartGameAnalytics>();
}

}  // namespace app
