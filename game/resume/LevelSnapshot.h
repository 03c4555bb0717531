#pragma once
// One level in play as it stood in one frame: what a resumed level starts from. Written beside
// the saved record by LevelStateFile (never into the record's text), read back by LevelResume.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace game {

// One washable of the level.
struct WashableSnapshot {
    // The object's path from its scene root ("Yard/Car/Body"): how the resumed level finds it.
    std::string path;
    // Counted clean (it shone, or was shining): it resumes clean, without shining again.
    bool clean = false;
    // Its dirt counter had taken the initial dirt; the two counts below are its figures.
    bool counted = false;
    int totalDirt = 0;  // the initial dirt, in full-resolution texels
    int dirtLeft = 0;   // the dirt left at the last count
    // The dirt mask's alpha, row by row (width x height bytes); empty when the object had no
    // live mask (not yet made, or already retired when it came clean).
    int maskWidth = 0;
    int maskHeight = 0;
    std::vector<std::uint8_t> maskAlpha;

    bool hasMask() const { return !maskAlpha.empty(); }
    bool operator==(const WashableSnapshot&) const = default;
};

struct LevelSnapshot {
    int level = 0;          // zero-based, as GameData::SelectedLevel
    float playTime = 0.0f;  // game seconds played in the level (the handler's play time)
    // The player: where the body stands, its heading (the body's rotation) and the camera's
    // pitch (its local rotation under the body).
    engine::Vec3 position{0.0f};
    engine::Quat heading{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quat pitch{1.0f, 0.0f, 0.0f, 0.0f};
    int nozzle = 0;  // the washer's active nozzle (WM_Spray::index)
    std::vector<WashableSnapshot> washables;

    bool operator==(const LevelSnapshot&) const = default;
};

}  // namespace game
