#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/ContainerCodecs.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AllScenes.h"

namespace game {

// The level selection's loading screen. While the next scene loads in the background, held
// back, the bar fills over `loadDuration` seconds of real time (also while the game is
// paused); the scene is shown once the bar is full and the load has finished, whichever comes
// later. The bar does not follow the load's own progress. Loading the gameplay scene, the
// screen names the level chosen ("Level 3") and shows one tip of `tips`, the level's own:
// tip i mod n for the level of index i, so a player meets them one after another.
class LoadingHandler : public engine::Component {
    KORVANE_COMPONENT(LoadingHandler)

    static constexpr float kMinLoadDuration = 1.0f;
    static constexpr float kMaxLoadDuration = 15.0f;
    static constexpr float kDefaultLoadDuration = 5.0f;

    // Hidden when loading starts.
    engine::Ref<engine::SceneObject> SelectionPanel;
    // Hidden on the first frame, shown when loading starts.
    engine::Ref<engine::SceneObject> LoadingPanel;
    engine::Ref<engine::Image> loadingImg;
    // Seconds of real time the bar takes; used within 1 ... 15.
    float loadDuration = kDefaultLoadDuration;
    // Optional: the level's caption and its tip, written when the gameplay scene starts
    // loading.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> tipText;
    std::vector<std::string> tips;

    // The loading-screen routine, run on this handler. A scene that cannot be loaded brings
    // the selection panel back, with the reason in the log.
    engine::Routine LoadRoutine(AllScenes scene);
    // Runs LoadRoutine(scene) on this handler unless a load is already under way; whether it
    // started.
    bool StartLoading(AllScenes scene);
    // For a binding of the scene: StartLoading(GamePlay).
    void LoadGamePlay();
    bool IsLoading() const { return isRoutineRunning(loading_); }
    // loadDuration as the bar uses it.
    float EffectiveLoadDuration() const;
    // The tip shown for the level of zero-based index `levelIndex`; empty without tips.
    std::string TipFor(int levelIndex) const;

    static void describe(engine::ComponentTypeBuilder<LoadingHandler>& t);

  protected:
    void onStart() override;

  private:
    void SetFill(float amount);
    void ShowSelection(bool selection);
    // Names the selected level and its tip.
    void ShowLevel();

    engine::RoutineId loading_;
};

}  // namespace game
