#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/reflect/FieldList.h"
#include "engine/ui/Button.h"

namespace game {

// The part of a level button shown while the level has a saved state: "Resume" (start it
// where it was left) beside "Restart" (drop that state and start afresh), in the place of
// the button's caption.
struct LevelResumeRow {
    engine::Ref<engine::SceneObject> row;
    engine::Ref<engine::Button> resumeBtn;
    engine::Ref<engine::Button> restartBtn;
    // What the row hides while it shows.
    engine::Ref<engine::SceneObject> caption;

    static void describeFields(engine::FieldList<LevelResumeRow>& fields) {
        fields.field("row", &LevelResumeRow::row)
            .field("resumeBtn", &LevelResumeRow::resumeBtn)
            .field("restartBtn", &LevelResumeRow::restartBtn)
            .field("caption", &LevelResumeRow::caption);
    }
};

}  // namespace game
