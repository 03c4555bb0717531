#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/flow/LoadingHandler.h"

namespace game {

// The level selection: on its first frame enables the buttons of the unlocked levels and
// attaches their clicks; a chosen level becomes SelectedLevel (in memory only) and opens the
// gameplay scene behind the loading screen.
class LevelSelectionHandler : public engine::Component {
    KORVANE_COMPONENT(LevelSelectionHandler)

    engine::Ref<LoadingHandler> loadingHandler;
    // Entry i starts the level with zero-based index i.
    std::vector<engine::Ref<engine::Button>> levelBtns;

    // Button i can be clicked when i <= UnlockedLevels of the saved record.
    void UnlockLevels();
    // Attaches to button i a click that selects level i.
    void SubscribeLevels();
    // Starts level `levelIndex`. Ignored while a level is already loading, and refused with a
    // warning for an index that is not a level.
    void SelectLevel(int levelIndex);
    void BackBtn();

    static void describe(engine::ComponentTypeBuilder<LevelSelectionHandler>& t);

  protected:
    void onStart() override;
};

}  // namespace game
