#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelSelectionHandler.h"

namespace game {

// The level selection's rewarded-video offer: a watched video unlocks the next locked level.
// The offer (the video button) shows only while a level is still locked, and its caption
// names the level it unlocks. Grant is wired to the video requester's success event.
class UnlockNextLevelReward : public engine::Component {
    KORVANE_COMPONENT(UnlockNextLevelReward)

    engine::Ref<LevelSelectionHandler> selection;
    engine::Ref<engine::SceneObject> offer;
    engine::Ref<engine::Text> caption;
    // The caption before the level's number.
    std::string captionPrefix = "Unlock level ";

    // Unlocks the next level, saves the record, enables its button and says so in a toast.
    // With every level unlocked it does nothing.
    void Grant();
    // Shows or hides the offer and names the level it unlocks.
    void Refresh();

    static void describe(engine::ComponentTypeBuilder<UnlockNextLevelReward>& t);

  protected:
    void onStart() override;
};

}  // namespace game
