#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The look of a level button: its number, its stars and a status line.
class LevelSelectionBtn : public engine::Component {
    KORVANE_COMPONENT(LevelSelectionBtn)

    static constexpr const char* kNewStatus = "New";
    static constexpr const char* kCompletedStatus = "Completed";

    engine::Ref<engine::SceneObject> LevelNum;
    engine::Ref<engine::SceneObject> StarsParent;
    engine::Ref<engine::Text> m_Status;
    std::vector<engine::Ref<engine::Image>> m_Stars;

    // Shows the number and the stars, says "New" for the last unlocked level and "Completed"
    // otherwise, and gives the button's own image the sprite.
    void UnlockLevel(std::shared_ptr<engine::Texture> displaySp, bool isLastLastUnlocked);

    static void describe(engine::ComponentTypeBuilder<LevelSelectionBtn>& t);
};

}  // namespace game
