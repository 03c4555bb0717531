#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/play/InputScript.h"
#include "engine/core/Runtime.h"

namespace app {

// Where a run begins: the build list's first scene as a player's run does, or the gameplay
// scene with a level already selected.
struct StartPlan {
    std::string firstScene;
    bool straightToLevel = false;
};

// Reads the --script file when one is given. False, with the reason on `err`, when it cannot
// be read.
bool loadInputScript(const CommandLine& line, std::optional<InputScript>& script,
                     std::ostream& err);

// Loads the saved record and decides the first scene. With `level` (1-based) the run goes
// straight to the gameplay scene with that level selected, in memory only as the level
// selection does, and at the device profile's quality level, as the main menu sets it.
// Nothing, with the reason on `err`, when the content cannot start that way.
std::optional<StartPlan> planStart(engine::Runtime& runtime, std::optional<int> level,
                                   std::ostream& err);

// With --level N --resume, the level's next start (this run's first) resumes its saved state;
// without --resume it starts afresh, as the gameplay scene does on its own.
void requestResumeIfAsked(engine::Runtime& runtime, const CommandLine& line);

// Checks, after the first frame of the first scene, that the scene did load (false, with the
// loader's reason on `err`, when it did not) and adds the frame-time overlay when --fps asks.
bool firstSceneStarted(engine::Runtime& runtime, const StartPlan& plan, const CommandLine& line,
                       std::ostream& err);

// The first scene starts the analytics before any level is played; a run that goes straight
// to a level takes that step itself, in the scene that is there before the first load. Run
// one frame after it.
void startAnalyticsBeforeLevel(engine::Runtime& runtime);

// The engagement kit (ads, reminders, the privacy panel and the rate-us prompt), which the
// first scene holds for the whole run.
inline constexpr const char* kKitTemplate = "templates/KorvaneKit.json";

// A run that goes straight to a level builds the kit the first scene would have brought, from
// the same template, in the scene that is there before the first load; the kit keeps itself
// across loads. False, with the reason on `err`, when the template cannot be built.
bool addKitBeforeLevel(engine::Runtime& runtime, std::ostream& err);

}  // namespace app
