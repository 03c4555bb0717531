#include "game/flow/LevelSelectionHandler.h"

#include <string>

#include "engine/services/Log.h"
#include "game/flow/SceneHandler.h"
#include "game/flow/UiClick.h"
#include "game/persistence/GameData.h"

namespace game {

void LevelSelectionHandler::describe(engine::ComponentTypeBuilder<LevelSelectionHandler>& t) {
    t.field("loadingHandler", &LevelSelectionHandler::loadingHandler)
        .field("levelBtns", &LevelSelectionHandler::levelBtns)
        .operation("UnlockLevels", &LevelSelectionHandler::UnlockLevels)
        .operation("SelectLevel", &LevelSelectionHandler::SelectLevel)
        .operation("BackBtn", &LevelSelectionHandler::BackBtn);
}

void LevelSelectionHandler::onStart() {
    UnlockLevels();
    SubscribeLevels();
}

void LevelSelectionHandler::UnlockLevels() {
    const int unlocked = GameData::Instance().UnlockedLevels;
    for (std::size_t i = 0; i < levelBtns.size(); ++i) {
        if (engine::Button* button = levelBtns[i].get())
            button->interactable = static_cast<int>(i) <= unlocked;
    }
}

void LevelSelectionHandler::SubscribeLevels() {
    for (std::size_t i = 0; i < levelBtns.size(); ++i) {
        engine::Button* button = levelBtns[i].get();
        if (!button)
            continue;
        button->onClick.addListener([self = engine::refTo(this), level = static_cast<int>(i)] {
            if (LevelSelectionHandler* handler = self.get())
                handler->SelectLevel(level);
        });
    }
}

void LevelSelectionHandler::SelectLevel(int levelIndex) {
    LoadingHandler* loading = loadingHandler.get();
    if (loading && loading->IsLoading())
        return;  // a second tap while the first choice loads
    GameData& data = GameData::Instance();
    if (levelIndex < 0 || levelIndex >= data.MAX_LEVELS()) {
        engine::Log::get().warning("LevelSelectionHandler: there is no level " +
                                   std::to_string(levelIndex));
        return;
    }
    flow::PlayUiClick();
    // In memory: progress is saved only when a level is completed.
    data.SelectedLevel = levelIndex;
    if (!loading) {
        engine::Log::get().warning("LevelSelectionHandler: no loading screen is set");
        return;
    }
    loading->StartLoading(AllScenes::GamePlay);
}

void LevelSelectionHandler::BackBtn() {
    flow::PlayUiClick();
    SceneHandler::LoadNewScene(AllScenes::MainMenu);
}

}  // namespace game
