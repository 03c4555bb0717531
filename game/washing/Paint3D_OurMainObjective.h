#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/reflect/ContainerCodecs.h"
#include "engine/reflect/FieldList.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"

namespace game {

// A level's main objective: the washables whose combined cleaning decides when the level is
// complete. Every listed object is one the level makes washable.
class Paint3D_OurMainObjective {
  public:
    std::vector<engine::Ref<Paint3D_ObjectToBeWashed>> m_WashingObjects;
    // Installed by the level script when the level loads; fired at most once.
    std::function<void()> OnComplete;
    float totalFilled = 0.0f;   // last sum of cleaned texels, each object capped at its need
    float totalPercent = 0.0f;  // last sum of the objects' needed texels
    float finalPercent = 0.0f;  // last overall percentage, 0..100
    bool isCompleted = false;

    // The overall percentage, 0..100, recomputed at every read: exactly 100 once every object
    // has cleaned what it needs. The first reading of 100 fires OnComplete. Objects without
    // totals yet count for nothing; with no totals at all the result is 0.
    float Overall_Percentage();

    static void describeFields(engine::FieldList<Paint3D_OurMainObjective>& fields) {
        fields.field("m_WashingObjects", &Paint3D_OurMainObjective::m_WashingObjects);
    }
};

}  // namespace game
