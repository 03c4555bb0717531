#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/flow/LevelResumeRow.h"
#include "game/flow/LoadingHandler.h"

namespace game {

// The level selection: on its first frame enables the buttons of the unlocked levels and
// attaches their clicks; a chosen level becomes SelectedLevel (in memory only) and opens the
// gameplay scene behind the loading screen.
//
// An unlocked level with a saved state (a level left part-way) shows its resume row: the
// level button and "Resume" start it where it was left, "Restart" discards that state and
// starts it afresh.
class LevelSelectionHandler : public engine::Component {
    KORVANE_COMPONENT(LevelSelectionHandler)

    engine::Ref<LoadingHandler> loadingHandler;
    // Entry i starts the level with zero-based index i.
    std::vector<engine::Ref<engine::Button>> levelBtns;
    // Entry i is level i's resume row.
    std::vector<LevelResumeRow> resumeRows;

    // Button i can be clicked when i <= UnlockedLevels of the saved record.
    void UnlockLevels();
    // Attaches to button i a click that selects level i.
    void SubscribeLevels();
    // Starts level `levelIndex`. Ignored while a level is already loading, and refused with a
    // warning for an index that is not a level.
    void SelectLevel(int levelIndex);
    // Starts level `levelIndex` from its saved state (afresh when it has none).
    void ResumeLevel(int levelIndex);
    // Discards level `levelIndex`'s saved state and starts it afresh.
    void RestartLevel(int levelIndex);
    // Shows the resume row of each unlocked level that has a saved state, hides the others.
    void ShowResumeRows();
    void BackBtn();

    static void describe(engine::ComponentTypeBuilder<LevelSelectionHandler>& t);

  protected:
    void onStart() override;
};

}  // namespace game
