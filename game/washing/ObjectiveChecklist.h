#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Paint3D_OurMainObjective;

// The HUD's objective list: the number of the level being played ("Level 3") and one row per
// object of its main objective, in the objective's order, with the object's name behind a
// tick once it is clean ("✓ Front Door") and behind a ring while it is not ("○ Mailbox").
// It takes the objective of the level in play as soon as there is one, and after the ordinary
// per-frame work rewrites the list when a row has changed, so a row ticks in the frame its
// object turns clean, paused or not. The plate behind the list is sized to its rows.
class ObjectiveChecklist : public engine::Component {
    KORVANE_COMPONENT(ObjectiveChecklist)

    static constexpr std::string_view kCleanMark = "\u2713";
    static constexpr std::string_view kDirtyMark = "\u25cb";

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> listText;
    // Optional: resized to headerHeight + rows x rowHeight + footerHeight canvas units.
    engine::Ref<engine::RectTransform> plate;
    float headerHeight = 40.0f;
    float rowHeight = 20.0f;
    float footerHeight = 10.0f;

    // Reads `objective`, held by `owner` (a level script), while that owner lives.
    void SetObjective(Paint3D_OurMainObjective* objective, engine::Component* owner);
    // The objective, while the level script that holds it lives.
    Paint3D_OurMainObjective* Objective() const;
    // The list as it reads now: one row per listed object, a line break between rows.
    std::string ListText() const;
    // "Level " and the level's number.
    static std::string LevelCaption(int levelNumber);

    static void describe(engine::ComponentTypeBuilder<ObjectiveChecklist>& t);

  protected:
    void onLateUpdate() override;

  private:
    void Show();

    Paint3D_OurMainObjective* objective_ = nullptr;
    engine::Ref<engine::Component> owner_;
};

}  // namespace game
