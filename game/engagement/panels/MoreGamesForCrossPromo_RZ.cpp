/*
 * Rotates the promotion pictures while the panel is active and keeps the parent object's
 * visibility in step with it. Enabling shows the first picture and starts the Rotate routine, or
 * hides the parent when there are no pictures; disabling hides the parent as well. Show and
 * HideParent report missing references through FailureGuard, so their callers run them under a
 * guard or after a guarded call has succeeded.
 */
#include "game/engagement/panels/MoreGamesForCrossPromo_RZ.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextureCodec.h"
#include "engine/routine/Waits.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "game/ads/AssignAdIds_RZ.h"
#include "game/ads/FailureGuard.h"

namespace game {

void MoreGamesForCrossPromo_RZ::describe(
    engine::ComponentTypeBuilder<MoreGamesForCrossPromo_RZ>& t) {
    t.field("moreImages", &MoreGamesForCrossPromo_RZ::moreImages)
        .field("rawImage", &MoreGamesForCrossPromo_RZ::rawImage)
        .operation("MoreGames", &MoreGamesForCrossPromo_RZ::MoreGames);
}

void MoreGamesForCrossPromo_RZ::onEnable() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        if (moreImages.empty()) {
            engine::Log::get().error(kNoImages);
            HideParent();
            return;
        }
        // Comes before the routine so that a missing rawImage ends the step here and no rotation
        // starts.
        Show(0);
        startRoutine(Rotate());
    });
}

void MoreGamesForCrossPromo_RZ::onDisable() {
    // A scene being unloaded takes the parent with it; nothing to hide then.
    if (isDestroyPending() || object().isDestroyPending())
        return;
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] { HideParent(); });
}

engine::Routine MoreGamesForCrossPromo_RZ::Rotate() {
    std::size_t index = 0;
    Show(index);
    while (object().activeInHierarchy()) {
        co_await engine::WaitRealSeconds{kImageSeconds};
        // The list is public and may have been emptied during the wait; the modulo below would
        // then divide by zero.
        if (moreImages.empty())
            co_return;
        // The size is read afresh each round. With 3 images the index goes 0, 1, 2, then (2 + 1) %
        // 3 = 0.
        index = (index + 1) % moreImages.size();
        // Each change gets its own guard, because rawImage may have been lost during the wait.
        FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this, index] { Show(index); });
    }
}

void MoreGamesForCrossPromo_RZ::Show(std::size_t index) {
    engine::Image* image = rawImage.get();
    if (!image)
        FailureGuard::Missing("MoreGamesForCrossPromo_RZ.rawImage");
    // at() throws std::out_of_range for a bad index instead of reading past the end.
    image->sprite = moreImages.at(index);
}

void MoreGamesForCrossPromo_RZ::HideParent() {
    // A top-level object has no parent, so this component has to sit below the object it hides.
    engine::Transform* parent = transform().parent();
    if (!parent)
        FailureGuard::Missing("the parent of MoreGamesForCrossPromo_RZ");
    parent->object().setActive(false);
}

void MoreGamesForCrossPromo_RZ::MoreGames() {
    FailureGuard::Run(runtime(), FailureGuard::kFunctionNotSet, [this] {
        const AssignAdIds_RZ* ids = AssignAdIds_RZ::instance.get();
        if (!ids)
            FailureGuard::Missing("AssignAdIds_RZ.instance");
        runtime().app().openURL(ids->moreGames);
    });
}

}  // namespace game
