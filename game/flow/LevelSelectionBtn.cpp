/*
 * Dresses a level button as unlocked: it activates the number and star objects, writes the status
 * line and swaps the picture on the button's own image. Each part is optional, so an empty
 * reference or an absent image is skipped and the others are still updated.
 */
#include "game/flow/LevelSelectionBtn.h"

#include <utility>

namespace game {

void LevelSelectionBtn::describe(engine::ComponentTypeBuilder<LevelSelectionBtn>& t) {
    t.field("LevelNum", &LevelSelectionBtn::LevelNum)
        .field("StarsParent", &LevelSelectionBtn::StarsParent)
        .field("m_Status", &LevelSelectionBtn::m_Status)
        .field("m_Stars", &LevelSelectionBtn::m_Stars);
}

void LevelSelectionBtn::UnlockLevel(std::shared_ptr<engine::Texture> displaySp,
                                    bool isLastLastUnlocked) {
    if (engine::SceneObject* number = LevelNum.get())
        number->setActive(true);
    if (engine::SceneObject* stars = StarsParent.get())
        stars->setActive(true);
    if (engine::Text* status = m_Status.get())
        status->text = isLastLastUnlocked ? kNewStatus : kCompletedStatus;
    if (engine::Image* image = getComponent<engine::Image>())
        image->sprite = std::move(displaySp);
}

}  // namespace game
