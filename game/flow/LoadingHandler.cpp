/*
 * Runs the change from the selection panel to another scene as one routine: it swaps the panels,
 * starts a background load that is held back, fills the bar by elapsed time and then lets the
 * scene activate. StartLoading keeps the routine's id, which lets IsLoading refuse a second start
 * while the first runs. A load that cannot start and one that fails later both bring the selection
 * panel back and end the routine, so the player can choose again.
 */
#include "game/flow/LoadingHandler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/services/Log.h"
#include "game/persistence/GameData.h"
#include "game/washing/ObjectiveChecklist.h"

namespace game {

void LoadingHandler::describe(engine::ComponentTypeBuilder<LoadingHandler>& t) {
    t.field("SelectionPanel", &LoadingHandler::SelectionPanel)
        .field("LoadingPanel", &LoadingHandler::LoadingPanel)
        .field("loadingImg", &LoadingHandler::loadingImg)
        .field("loadDuration", &LoadingHandler::loadDuration)
        .field("levelText", &LoadingHandler::levelText)
        .field("tipText", &LoadingHandler::tipText)
        .field("tips", &LoadingHandler::tips)
        .operation("LoadGamePlay", &LoadingHandler::LoadGamePlay);
}

void LoadingHandler::onStart() {
    if (engine::SceneObject* panel = LoadingPanel.get())
        panel->setActive(false);
}

float LoadingHandler::EffectiveLoadDuration() const {
    // NaN would pass through std::clamp unchanged and make the bar's progress NaN too; that never
    // reaches 1, so the loop in LoadRoutine would not end.
    if (std::isnan(loadDuration))
        return kDefaultLoadDuration;
    return std::clamp(loadDuration, kMinLoadDuration, kMaxLoadDuration);
}

std::string LoadingHandler::TipFor(int levelIndex) const {
    if (tips.empty())
        return {};
    const auto count = static_cast<long long>(tips.size());
    // The second remainder keeps the position in range for a negative index, since % keeps the
    // sign in C++. With 3 tips, index 4 gives 1, and index -1 gives (-1 + 3) % 3 = 2.
    const long long at = ((static_cast<long long>(levelIndex) % count) + count) % count;
    return tips[static_cast<std::size_t>(at)];
}

void LoadingHandler::ShowLevel() {
    const GameData& data = GameData::Instance();
    if (engine::Text* caption = levelText.get())
        caption->text = ObjectiveChecklist::LevelCaption(data.SelectedLevel + 1);
    if (engine::Text* tip = tipText.get())
        tip->text = TipFor(data.SelectedLevel);
}

void LoadingHandler::LoadGamePlay() {
    StartLoading(AllScenes::GamePlay);
}

bool LoadingHandler::StartLoading(AllScenes scene) {
    if (IsLoading())
        return false;
    loading_ = startRoutine(LoadRoutine(scene));
    return static_cast<bool>(loading_);
}

void LoadingHandler::SetFill(float amount) {
    if (engine::Image* bar = loadingImg.get())
        bar->setFillAmount(amount);
}

void LoadingHandler::ShowSelection(bool selection) {
    if (engine::SceneObject* panel = LoadingPanel.get())
        panel->setActive(!selection);
    if (engine::SceneObject* panel = SelectionPanel.get())
        panel->setActive(selection);
}

engine::Routine LoadingHandler::LoadRoutine(AllScenes scene) {
    SetFill(0.0f);
    if (scene == AllScenes::GamePlay)
        ShowLevel();
    ShowSelection(false);
    // Two frames with the loading panel on screen before the load starts.
    co_await engine::WaitEndOfFrame{};
    co_await engine::WaitEndOfFrame{};

    const std::string name(SceneNameOf(scene));
    std::shared_ptr<engine::SceneLoadOperation> load = runtime().loadSceneAsync(name);
    if (!load) {
        engine::Log::get().warning("LoadingHandler: cannot load '" + name +
                                   "', back to the selection");
        ShowSelection(true);
        co_return;
    }
    // Set before the routine waits again; otherwise a quick load could replace this scene while
    // the bar is still filling.
    load->setAllowSceneActivation(false);

    const float duration = EffectiveLoadDuration();
    float progress = 0.0f;
    while (true) {
        // Real time: the bar fills at the same pace while the game is paused.
        const float step = static_cast<float>(runtime().time().unscaledDeltaTime()) / duration;
        // With a duration of 5 seconds, a frame of 0.02 seconds adds 0.004, so the bar takes about
        // 250 frames. The clamp stops a long last frame from overshooting 1, and the minimum
        // duration keeps the divisor above zero.
        progress = std::clamp(progress + step, 0.0f, 1.0f);
        SetFill(progress);
        co_await engine::NextFrame{};
        // Tested after the wait, not before it, so the full bar gets its frame before the scene
        // may activate.
        if (progress >= 1.0f)
            break;
    }
    load->setAllowSceneActivation(true);

    // On success the new scene replaces this one and this routine ends with it; it only goes
    // on when the load failed.
    engine::WaitUntil finished{[load] { return load->isDone(); }};
    co_await std::move(finished);
    if (load->failed()) {
        engine::Log::get().warning("LoadingHandler: '" + name + "' failed to load (" +
                                   load->error() + "), back to the selection");
        ShowSelection(true);
    }
}

}  // namespace game
