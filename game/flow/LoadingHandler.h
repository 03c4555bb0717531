#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineId.h"
#include "engine/ui/Image.h"
#include "game/core/AllScenes.h"

namespace game {

// The level selection's loading screen. While the next scene loads in the background, held
// back, the bar fills over `loadDuration` seconds of real time (also while the game is
// paused); the scene is shown once the bar is full and the load has finished, whichever comes
// later. The bar does not follow the load's own progress.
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

    static void describe(engine::ComponentTypeBuilder<LoadingHandler>& t);

  protected:
    void onStart() override;

  private:
    void SetFill(float amount);
    void ShowSelection(bool selection);

    engine::RoutineId loading_;
};

}  // namespace game
