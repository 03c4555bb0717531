/*
 * Turns the player's progress and the saved level states into the buttons of the level screen, and
 * a click on one of them into a level start. The first frame enables the buttons, attaches the
 * listeners and then shows the resume rows. Resume and restart first act on the level's saved
 * state and then go through SelectLevel, which checks the index, writes SelectedLevel and hands
 * over to the loading screen. The loading screen's IsLoading guards these three entries against a
 * second tap.
 */
#include "game/flow/LevelSelectionHandler.h"

#include <string>

#include "engine/services/Log.h"
#include "engine/ui/ButtonStateObjects.h"
#include "game/flow/SceneHandler.h"
#include "game/flow/UiClick.h"
#include "game/persistence/GameData.h"
#include "game/resume/LevelResume.h"

namespace game {

void LevelSelectionHandler::describe(engine::ComponentTypeBuilder<LevelSelectionHandler>& t) {
    t.field("loadingHandler", &LevelSelectionHandler::loadingHandler)
        .field("levelBtns", &LevelSelectionHandler::levelBtns)
        .field("resumeRows", &LevelSelectionHandler::resumeRows)
        .operation("UnlockLevels", &LevelSelectionHandler::UnlockLevels)
        .operation("SelectLevel", &LevelSelectionHandler::SelectLevel)
        .operation("ResumeLevel", &LevelSelectionHandler::ResumeLevel)
        .operation("RestartLevel", &LevelSelectionHandler::RestartLevel)
        .operation("BackBtn", &LevelSelectionHandler::BackBtn);
}

void LevelSelectionHandler::onStart() {
    UnlockLevels();
    SubscribeLevels();
    ShowResumeRows();
}

void LevelSelectionHandler::UnlockLevels() {
    const int unlocked = GameData::Instance().UnlockedLevels;
    for (std::size_t i = 0; i < levelBtns.size(); ++i) {
        // UnlockedLevels works as the highest open index, not as a count: with 2, buttons 0, 1 and
        // 2 can be clicked and button 3 cannot. An empty slot is skipped but keeps its index.
        if (engine::Button* button = levelBtns[i].get())
            button->interactable = static_cast<int>(i) <= unlocked;
    }
}

// Runs once, from onStart. Unlike UnlockLevels it must not be repeated, since each run adds
// further listeners and one click would then be handled twice.
void LevelSelectionHandler::SubscribeLevels() {
    for (std::size_t i = 0; i < levelBtns.size(); ++i) {
        engine::Button* button = levelBtns[i].get();
        if (!button)
            continue;
        // A level left part-way goes on where it was left.
        button->onClick.addListener([self = engine::refTo(this), level = static_cast<int>(i)] {
            // The listener holds a reference instead of a bare pointer, so a click that arrives
            // after the handler is gone does nothing.
            LevelSelectionHandler* handler = self.get();
            if (!handler)
                return;
            // Asked at the time of the click, not when the listener is attached, so a state saved
            // or discarded in between counts.
            if (LevelResume::HasSavedState(handler->runtime(), level))
                handler->ResumeLevel(level);
            else
                handler->SelectLevel(level);
        });
    }
    for (std::size_t i = 0; i < resumeRows.size(); ++i) {
        const auto level = static_cast<int>(i);
        const auto self = engine::refTo(this);
        if (engine::Button* resume = resumeRows[i].resumeBtn.get()) {
            resume->onClick.addListener([self, level] {
                if (LevelSelectionHandler* handler = self.get())
                    handler->ResumeLevel(level);
            });
        }
        if (engine::Button* restart = resumeRows[i].restartBtn.get()) {
            restart->onClick.addListener([self, level] {
                if (LevelSelectionHandler* handler = self.get())
                    handler->RestartLevel(level);
            });
        }
    }
}

void LevelSelectionHandler::ShowResumeRows() {
    const int unlocked = GameData::Instance().UnlockedLevels;
    for (std::size_t i = 0; i < resumeRows.size(); ++i) {
        const LevelResumeRow& entry = resumeRows[i];
        engine::SceneObject* row = entry.row.get();
        if (!row)
            continue;
        const auto level = static_cast<int>(i);
        // A saved state alone is not enough: a level above the unlocked ones keeps its row hidden,
        // even if a state for it exists.
        const bool offered = level <= unlocked && LevelResume::HasSavedState(runtime(), level);
        row->setActive(offered);
        engine::SceneObject* caption = entry.caption.get();
        if (!offered || !caption)
            continue;
        // The row takes the caption's place: the button's state no longer shows it.
        engine::Button* button = i < levelBtns.size() ? levelBtns[i].get() : nullptr;
        // With more rows than level buttons, the extra rows have no button to adjust and only
        // their caption is hidden.
        if (auto* states = button ? button->getComponent<engine::ButtonStateObjects>() : nullptr)
            std::erase(states->shownWhenInteractable, entry.caption);
        caption->setActive(false);
    }
}

void LevelSelectionHandler::ResumeLevel(int levelIndex) {
    LoadingHandler* loading = loadingHandler.get();
    if (loading && loading->IsLoading())
        return;  // a second tap while the first choice loads
    // The request has to be made before SelectLevel starts the load. An index outside the levels
    // requests nothing; SelectLevel below then logs the refusal.
    if (levelIndex >= 0 && levelIndex < GameData::Instance().MAX_LEVELS())
        LevelResume::RequestResume(runtime(), levelIndex);
    SelectLevel(levelIndex);
}

void LevelSelectionHandler::RestartLevel(int levelIndex) {
    LoadingHandler* loading = loadingHandler.get();
    // Checked here as well as in SelectLevel, because the discard comes first: without it, tapping
    // Restart on level 4 while level 2 loads would drop level 4's state and start nothing.
    if (loading && loading->IsLoading())
        return;
    if (levelIndex >= 0 && levelIndex < GameData::Instance().MAX_LEVELS())
        LevelResume::DiscardSavedState(runtime(), levelIndex);
    SelectLevel(levelIndex);
}

void LevelSelectionHandler::SelectLevel(int levelIndex) {
    LoadingHandler* loading = loadingHandler.get();
    if (loading && loading->IsLoading())
        return;  // a second tap while the first choice loads
    GameData& data = GameData::Instance();
    // Indices count from zero: if MAX_LEVELS were 10, 0 to 9 would pass and 10 would be refused,
    // leaving SelectedLevel as it was.
    if (levelIndex < 0 || levelIndex >= data.MAX_LEVELS()) {
        engine::Log::get().warning("LevelSelectionHandler: there is no level " +
                                   std::to_string(levelIndex));
        return;
    }
    flow::PlayUiClick();
    // In memory: progress is saved only when a level is completed.
    data.SelectedLevel = levelIndex;
    // Without a loading screen the choice is still recorded and the click still played, but no
    // scene opens.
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
