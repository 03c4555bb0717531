#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineId.h"
#include "engine/ui/Image.h"

namespace game {

// The first scene's splash: applies the device profile's frame-rate target when created;
// LoadLevel (started by a binding of the scene) fills the bar over 3 seconds of game time,
// loads the saved record and opens the main menu.
class SplashLoading : public engine::Component {
    KORVANE_COMPONENT(SplashLoading)

    static constexpr float kSplashSeconds = 3.0f;

    // Shown when the bar starts.
    engine::Ref<engine::SceneObject> LoadPanel;
    // The bar; filled from 0 to 1.
    engine::Ref<engine::Image> loadingImg;

    // Starts the splash routine; a second call while it runs is ignored, so the record is
    // loaded and the menu requested once.
    void LoadLevel();
    bool IsLoading() const { return isRoutineRunning(splash_); }

    static void describe(engine::ComponentTypeBuilder<SplashLoading>& t);

  protected:
    void onCreate() override;

  private:
    engine::Routine SplashRoutine();

    engine::RoutineId splash_;
};

}  // namespace game
