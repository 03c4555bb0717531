/*
 * Grants the next locked level as a reward and keeps the offer in step with the saved record.
 * Grant and Refresh both take the level from NextLocked, so the caption and the level unlocked
 * agree. UnlockedLevels serves as the index of the last open level; the player sees an index plus
 * one.
 */
#include "game/flow/UnlockNextLevelReward.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "game/persistence/GameData.h"
#include "platform/toast/Toasts.h"

namespace game {

namespace {

// The zero-based index of the next locked level, or -1 when every level is unlocked.
int NextLocked() {
    // With 10 levels and UnlockedLevels at 3, next is 4, shown as level 5; at 9, next is 10,
    // outside the range, and the result is -1.
    const GameData& data = GameData::Instance();
    const int next = data.UnlockedLevels + 1;
    return next < data.MAX_LEVELS() ? next : -1;
}

}  // namespace

void UnlockNextLevelReward::describe(engine::ComponentTypeBuilder<UnlockNextLevelReward>& t) {
    t.field("selection", &UnlockNextLevelReward::selection)
        .field("offer", &UnlockNextLevelReward::offer)
        .field("caption", &UnlockNextLevelReward::caption)
        .field("captionPrefix", &UnlockNextLevelReward::captionPrefix)
        .operation("Grant", &UnlockNextLevelReward::Grant)
        .operation("Refresh", &UnlockNextLevelReward::Refresh);
}

void UnlockNextLevelReward::onStart() {
    Refresh();
}

void UnlockNextLevelReward::Grant() {
    const int level = NextLocked();
    if (level < 0)
        return;
    // The record changes before the Refresh below, which then offers the level after this one.
    GameData::Instance().UnlockedLevels = level;
    GameData::Save();
    if (LevelSelectionHandler* handler = selection.get())
        handler->UnlockLevels();
    const std::string message = "Level " + std::to_string(level + 1) + " unlocked";
    engine::Log::get().info("UnlockNextLevelReward: " + message);
    platform::Toasts::of(runtime()).show(message, platform::ToastLength::Short);
    Refresh();
}

void UnlockNextLevelReward::Refresh() {
    const int level = NextLocked();
    if (engine::SceneObject* shown = offer.get())
        shown->setActive(level >= 0);
    if (engine::Text* text = caption.get(); text && level >= 0)
        text->text = captionPrefix + std::to_string(level + 1);
}

}  // namespace game
