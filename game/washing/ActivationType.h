#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneFieldCodecs.h"
#include "engine/reflect/EnumCodec.h"
#include "engine/reflect/FieldList.h"
#include "game/washing/Paint3D_Activation.h"
#include "game/washing/WashableStatus.h"

namespace game {

// One entry of a level's activation list: a washable and the state it starts the level in.
struct ActivationType {
    engine::Ref<Paint3D_Activation> Washable;
    WashableStatus Status = WashableStatus::RemainsDirty;

    static void describeFields(engine::FieldList<ActivationType>& fields) {
        fields.field("Washable", &ActivationType::Washable)
            .field("Status", &ActivationType::Status);
    }
};

}  // namespace game
