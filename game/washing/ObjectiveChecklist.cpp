/*
 * Keeps a text list of the level's washing objects, a level caption and a backing plate up to
 * date. Each late update first adopts an objective if it holds none, then rebuilds the texts and
 * writes them only when they differ, so a new objective shows in the same frame. The objective is
 * a plain pointer that may be read only through Objective(), which ties it to the life of its
 * owner.
 */
#include "game/washing/ObjectiveChecklist.h"

#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameSession.h"
#include "game/persistence/GameData.h"
#include "game/washing/LevelInPlay.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "game/washing/Paint3D_OurMainObjective.h"

namespace game {

void ObjectiveChecklist::describe(engine::ComponentTypeBuilder<ObjectiveChecklist>& t) {
    t.field("levelText", &ObjectiveChecklist::levelText)
        .field("listText", &ObjectiveChecklist::listText)
        .field("plate", &ObjectiveChecklist::plate)
        .field("headerHeight", &ObjectiveChecklist::headerHeight)
        .field("rowHeight", &ObjectiveChecklist::rowHeight)
        .field("footerHeight", &ObjectiveChecklist::footerHeight);
}

std::string ObjectiveChecklist::LevelCaption(int levelNumber) {
    return "Level " + std::to_string(levelNumber);
}

void ObjectiveChecklist::SetObjective(Paint3D_OurMainObjective* objective,
                                      engine::Component* owner) {
    objective_ = objective;
    // A null owner leaves the reference empty, so Objective() then returns null even if an
    // objective was passed.
    owner_ = owner ? owner->ref() : engine::Ref<engine::Component>{};
}

Paint3D_OurMainObjective* ObjectiveChecklist::Objective() const {
    return owner_ ? objective_ : nullptr;
}

std::string ObjectiveChecklist::ListText() const {
    std::string list;
    const Paint3D_OurMainObjective* objective = Objective();
    if (!objective)
        return list;
    for (const auto& entry : objective->m_WashingObjects) {
        const Paint3D_ObjectToBeWashed* washable = entry.get();
        if (!washable)
            continue;  // an object gone from the scene has no row
        if (!list.empty())
            list += '\n';
        list += washable->isCleaned ? kCleanMark : kDirtyMark;
        list += ' ';
        list += washable->ObjectName;
    }
    return list;
}

void ObjectiveChecklist::onLateUpdate() {
    // True again once the owner is gone, which makes the list look for the next level's objective
    // by itself.
    if (!Objective()) {
        if (const auto* level = GameSession::of(runtime()).provider<LevelInPlay>()) {
            engine::Component* owner = nullptr;
            if (Paint3D_OurMainObjective* objective = level->PlayedObjective(owner))
                SetObjective(objective, owner);
        }
    }
    Show();
}

void ObjectiveChecklist::Show() {
    if (engine::Text* caption = levelText.get()) {
        std::string wanted = LevelCaption(GameData::CURRENT_LEVEL());
        if (caption->text != wanted)
            caption->text = std::move(wanted);
    }
    engine::Text* list = listText.get();
    if (!list)
        return;
    std::string wanted = ListText();
    // The plate is resized only past this point, so changing the heights alone has no effect until
    // a row changes.
    if (list->text == wanted)
        return;
    list->text = std::move(wanted);
    if (engine::RectTransform* rect = plate.get()) {
        int rows = list->text.empty() ? 0 : 1;
        for (const char c : list->text)
            rows += c == '\n' ? 1 : 0;
        // With the default heights, three rows give 40 + 3 x 20 + 10 = 110, and an empty list
        // gives 50.
        rect->sizeDelta.y = headerHeight + static_cast<float>(rows) * rowHeight + footerHeight;
    }
}

}  // namespace game
