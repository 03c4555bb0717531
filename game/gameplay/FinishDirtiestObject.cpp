/*
 * Finishes one object for the player by clearing its dirt mask. Dirtiest chooses among the played
 * objective's objects, reached through the session's LevelInPlay provider, and Grant wipes the
 * chosen one's mask. Only the mask is written here: isCleaned and WashedPercentage are read but
 * not set.
 */
#include "game/gameplay/FinishDirtiestObject.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "game/core/GameSession.h"
#include "game/washing/LevelInPlay.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "game/washing/Paint3D_OurMainObjective.h"
#include "paint/PaintTexture.h"
#include "platform/toast/Toasts.h"

namespace game {

void FinishDirtiestObject::describe(engine::ComponentTypeBuilder<FinishDirtiestObject>& t) {
    t.field("washedSuffix", &FinishDirtiestObject::washedSuffix)
        .field("nothingLeft", &FinishDirtiestObject::nothingLeft)
        .operation("Grant", &FinishDirtiestObject::Grant);
}

Paint3D_ObjectToBeWashed* FinishDirtiestObject::Dirtiest() const {
    const auto* level = GameSession::of(runtime()).provider<LevelInPlay>();
    engine::Component* owner = nullptr;
    Paint3D_OurMainObjective* objective = level ? level->PlayedObjective(owner) : nullptr;
    if (!objective)
        return nullptr;
    Paint3D_ObjectToBeWashed* dirtiest = nullptr;
    float lowest = 0.0f;
    for (const auto& entry : objective->m_WashingObjects) {
        Paint3D_ObjectToBeWashed* washable = entry.get();
        // An object whose mask is missing or not activated is passed over, so Grant can use the
        // returned object's mask without checking it again.
        if (!washable || washable->isCleaned || !washable->DirtTexture() ||
            !washable->DirtTexture()->isActivated())
            continue;
        const Paint3D_AlphaChannelCounter* counter = washable->alphaCounter.get();
        // With no counter the washed share is taken as 0, so such an object counts as fully dirty.
        const float washed = counter ? counter->WashedPercentage : 0.0f;
        // The first candidate is taken whatever its share, and the strict comparison keeps the
        // earlier of two equals: shares of 40, 15 and 15 give the second object.
        if (!dirtiest || washed < lowest) {
            dirtiest = washable;
            lowest = washed;
        }
    }
    return dirtiest;
}

void FinishDirtiestObject::Grant() {
    platform::Toasts& toasts = platform::Toasts::of(runtime());
    Paint3D_ObjectToBeWashed* washable = Dirtiest();
    if (!washable) {
        toasts.show(nothingLeft, platform::ToastLength::Short);
        return;
    }
    paint::PaintTexture* mask = washable->DirtTexture();
    const std::shared_ptr<engine::Texture> texels = mask->current();
    // The dirt is the mask's alpha: clear it everywhere, as a spray that reached every texel.
    std::vector<std::uint8_t>& rgba = texels->data();
    // Four bytes make a texel, with alpha last: indices 3, 7, 11 and so on are cleared and the
    // colour bytes are kept.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 0;
    // The loop wrote straight into the bytes, so the texture and the mask each have to be told of
    // the change.
    texels->markAllChanged();
    mask->markModified();
    engine::Log::get().info("FinishDirtiestObject: " + washable->ObjectName +
                            " washed by the reward");
    toasts.show(washable->ObjectName + washedSuffix, platform::ToastLength::Short);
}

}  // namespace game
