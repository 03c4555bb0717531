#include "game/flow/SplashLoading.h"

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "game/flow/SceneHandler.h"
#include "game/performance/PerformanceSettings.h"
#include "game/persistence/GameData.h"

namespace game {

void SplashLoading::describe(engine::ComponentTypeBuilder<SplashLoading>& t) {
    t.field("LoadPanel", &SplashLoading::LoadPanel)
        .field("loadingImg", &SplashLoading::loadingImg)
        .operation("LoadLevel", &SplashLoading::LoadLevel);
}

void SplashLoading::onCreate() {
    // Only the frame rate here; the main menu applies the quality level.
    const int targetFps = PerformanceSettings::CurrentProfile().TargetFPS;
    if (targetFps != -1)
        runtime().time().setTargetFrameRate(targetFps);
}

void SplashLoading::LoadLevel() {
    if (IsLoading())
        return;
    splash_ = startRoutine(SplashRoutine());
}

engine::Routine SplashLoading::SplashRoutine() {
    if (engine::SceneObject* panel = LoadPanel.get())
        panel->setActive(true);
    float progress = 0.0f;
    while (true) {
        // Scaled time: the bar stands still while the game is paused.
        progress += static_cast<float>(runtime().time().deltaTime()) / kSplashSeconds;
        if (engine::Image* bar = loadingImg.get())
            bar->setFillAmount(progress);
        co_await engine::NextFrame{};
        if (progress >= 1.0f)
            break;
    }
    // The menu and everything after it read the record; it is there before they exist.
    GameData::Load();
    SceneHandler::LoadNewScene(AllScenes::MainMenu);
}

}  // namespace game
