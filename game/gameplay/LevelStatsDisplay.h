#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

// What the level-complete screen says about the finished attempt.
struct LevelResult {
    int level = 1;         // one-based
    float seconds = 0.0f;  // game seconds played
    // The best time stored before this finish, if there was one.
    std::optional<float> previousBest;
    // This finish was stored as the level's new best.
    bool newBest = false;
    // The names of the objective objects washed, in objective order.
    std::vector<std::string> washedNames;
};

// The texts of the pause and level-complete panels that describe the attempt: the level and
// the time so far while paused; the finish time, the objects washed and the best time once
// the level is complete. The UI controller fills them when it opens a panel; any text left
// unset is skipped.
class LevelStatsDisplay : public engine::Component {
    KORVANE_COMPONENT(LevelStatsDisplay)

    // The longest objects line that still names the objects (two lines of the panel's
    // text); longer ones give the count only.
    static constexpr std::size_t kMaxObjectsLine = 64;

    engine::Ref<engine::Text> completeTimeText;
    engine::Ref<engine::Text> completeObjectsText;
    engine::Ref<engine::Text> completeBestText;
    engine::Ref<engine::Text> pauseLevelText;
    engine::Ref<engine::Text> pauseTimeText;

    void ShowLevelComplete(const LevelResult& result);
    void ShowPause(int level, float seconds);

    // Whole seconds as "mm:ss" (minutes do not wrap at an hour): 83.9 s gives "01:23".
    static std::string ClockTime(float seconds);
    // "Washed 1 object: Car", "Washed 3 objects: Car, Van, Shed", or without the names when
    // that line would pass `maxChars`; "Washed 0 objects" with none.
    static std::string WashedLine(const std::vector<std::string>& names,
                                  std::size_t maxChars = kMaxObjectsLine);
    // "New best time!" for a new best, "Best time 01:10" otherwise (the stored best).
    static std::string BestLine(const LevelResult& result);

    static void describe(engine::ComponentTypeBuilder<LevelStatsDisplay>& t);
};

}  // namespace game
