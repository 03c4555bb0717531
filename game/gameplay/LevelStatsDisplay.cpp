/*
 * Turns the figures of an attempt into the texts of the pause and level-complete panels. The two
 * Show methods write the texts, and the static helpers build the lines from their arguments alone,
 * so both panels format time alike.
 */
#include "game/gameplay/LevelStatsDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Utf8.h"

namespace game {

using engine::setText;

void LevelStatsDisplay::describe(engine::ComponentTypeBuilder<LevelStatsDisplay>& t) {
    t.field("completeTimeText", &LevelStatsDisplay::completeTimeText)
        .field("completeObjectsText", &LevelStatsDisplay::completeObjectsText)
        .field("completeBestText", &LevelStatsDisplay::completeBestText)
        .field("pauseLevelText", &LevelStatsDisplay::pauseLevelText)
        .field("pauseTimeText", &LevelStatsDisplay::pauseTimeText);
}

std::string LevelStatsDisplay::ClockTime(float seconds) {
    // Negative, infinite and NaN times become 0 before the cast, since converting NaN or infinity
    // to an integer is undefined.
    const double whole = std::isfinite(seconds) && seconds > 0.0f ? std::floor(seconds) : 0.0;
    const long long total = static_cast<long long>(whole);
    char buffer[32];
    // For example, 3725.4 s is floored to 3725, which gives 62 and 5, so "62:05".
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", total / 60, total % 60);
    return buffer;
}

std::string LevelStatsDisplay::WashedLine(const std::vector<std::string>& names,
                                          std::size_t maxChars) {
    std::string line =
        "Washed " + std::to_string(names.size()) + (names.size() == 1 ? " object" : " objects");
    if (names.empty())
        return line;
    std::string named = line + ": ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            named += ", ";
        named += names[i];
    }
    // The length is counted in decoded characters, not UTF-8 bytes, so accented names are not
    // penalised. A line of exactly maxChars still keeps its names.
    return engine::decodeUtf8(named).size() <= maxChars ? named : line;
}

// A new best wins over the previous one; with neither, the line is empty.
std::string LevelStatsDisplay::BestLine(const LevelResult& result) {
    if (result.newBest)
        return "New best time!";
    if (result.previousBest)
        return "Best time " + ClockTime(*result.previousBest);
    return {};
}

void LevelStatsDisplay::ShowLevelComplete(const LevelResult& result) {
    setText(completeTimeText,
            "Level " + std::to_string(result.level) + " in " + ClockTime(result.seconds));
    setText(completeObjectsText, WashedLine(result.washedNames));
    setText(completeBestText, BestLine(result));
}

void LevelStatsDisplay::ShowPause(int level, float seconds) {
    setText(pauseLevelText, "Level " + std::to_string(level));
    setText(pauseTimeText, "Time so far " + ClockTime(seconds));
}

}  // namespace game
