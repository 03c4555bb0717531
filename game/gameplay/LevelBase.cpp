/*
 * Holds the steps the level scripts share: applying start states on load, showing the remaining
 * dirt when control is handed over, and opening the level-complete screen. The handler, UI
 * controller and vehicle references are looked up through their Instance at each call, and a
 * missing one is tolerated.
 */
#include "game/gameplay/LevelBase.h"

#include "engine/routine/Waits.h"
#include "engine/services/Log.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/LevelReferences.h"
#include "game/gameplay/UIManager.h"
#include "game/washing/Paint3D_PreviewRemainingAlpha.h"

namespace game {

void LevelBase::OnSceneLoad() {
    if (LevelAdapter* adapter = getComponent<LevelAdapter>())
        adapter->Initialize();
}

// Does nothing when the scene has no handler or the handler names no preview.
void LevelBase::OnPlayerActivate() {
    GamePlayHandler* handler = GamePlayHandler::Instance.get();
    Paint3D_PreviewRemainingAlpha* preview =
        handler ? handler->Preview_RemainingAlpha.get() : nullptr;
    if (!preview)
        return;
    if (preview->hasStarted()) {
        preview->Preview(1.0f, 1.0f);
        return;
    }
    // Control can come in the gameplay handler's first frame, before the preview has taken the
    // level's objects at its own start; it would drop the request then. Ask once it has.
    startRoutine(PreviewOnceStarted(engine::refTo(preview)));
}

engine::Routine LevelBase::PreviewOnceStarted(engine::Ref<Paint3D_PreviewRemainingAlpha> preview) {
    // The wait also ends when the preview is gone, so the routine cannot hang on it; hence the
    // second check after resuming.
    engine::WaitUntil started{[preview] { return !preview || preview->hasStarted(); }};
    co_await std::move(started);
    if (Paint3D_PreviewRemainingAlpha* live = preview.get())
        live->Preview(1.0f, 1.0f);
}

void LevelBase::CompleteLevel() {
    if (GamePlayHandler* handler = GamePlayHandler::Instance.get())
        handler->OpenLevelComplete();
}

void LevelBase::InstallCompletionRule() {
    // The callback captures nothing and finds the UI controller only when the objective completes,
    // so it keeps no pointer that could go stale.
    m_GameObjective.OnComplete = [] {
        if (UIManager* ui = UIManager::Instance.get())
            ui->OpenLevelComplete(1.5f);
    };
}

void LevelBase::PlaceVehicleAfterWash() {
    if (LevelReferences* references = LevelReferences::Instance.get()) {
        references->SetVehiclePos();
        return;
    }
    engine::Log::get().warning(
        "the level starts with the vehicle washed, but the scene has no LevelReferences");
}

}  // namespace game
