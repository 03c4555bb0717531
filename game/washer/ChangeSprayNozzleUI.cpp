/*
 * Ties the nozzle buttons to the held washer in both directions. A click goes through SelectNozzle
 * to the spray and moves the marker at once, while onLateUpdate compares the spray's index with
 * prevIndex and moves the marker when they differ. Both paths end in moveMarker, the one place
 * that changes prevIndex.
 */
#include "game/washer/ChangeSprayNozzleUI.h"

#include "game/core/GameSession.h"
#include "game/washer/SprayInPlay.h"
#include "game/washer/WM_Spray.h"

namespace game {

void ChangeSprayNozzleUI::describe(engine::ComponentTypeBuilder<ChangeSprayNozzleUI>& t) {
    t.field("nozzleBtns", &ChangeSprayNozzleUI::nozzleBtns)
        .operation("SelectNozzle", &ChangeSprayNozzleUI::SelectNozzle);
}

void ChangeSprayNozzleUI::onStart() {
    const engine::Ref<ChangeSprayNozzleUI> self = engine::refTo(this);
    for (std::size_t j = 0; j < nozzleBtns.size(); ++j) {
        engine::Button* button = nozzleBtns[j].nozzleBtn.get();
        // An entry without a button is skipped but keeps its place, so later entries still select
        // the nozzle with their own index.
        if (!button)
            continue;
        const int entry = static_cast<int>(j);
        const auto id = button->onClick.addListener([self, entry] {
            if (ChangeSprayNozzleUI* ui = self.get())
                ui->SelectNozzle(entry);
        });
        attached_.push_back({nozzleBtns[j].nozzleBtn, id});
    }
}

void ChangeSprayNozzleUI::onDestroy() {
    for (const Attached& a : attached_) {
        if (engine::Button* button = a.button.get())
            button->onClick.removeListener(a.id);
    }
    attached_.clear();
}

void ChangeSprayNozzleUI::SelectNozzle(int j) {
    if (j < 0 || static_cast<std::size_t>(j) >= nozzleBtns.size())
        return;
    if (const auto* held = game::GameSession::of(runtime()).provider<SprayInPlay>()) {
        if (WM_Spray* spray = held->PlayedSpray())
            spray->ChangeNozzle(j);
    }
    // The marker moves even without a spray; if the spray ends up on another valid index,
    // onLateUpdate moves the marker there.
    moveMarker(j);
}

void ChangeSprayNozzleUI::onLateUpdate() {
    const auto* held = game::GameSession::of(runtime()).provider<SprayInPlay>();
    const WM_Spray* spray = held ? held->PlayedSpray() : nullptr;
    if (spray && spray->index != prevIndex && spray->index >= 0 &&
        static_cast<std::size_t>(spray->index) < nozzleBtns.size())
        moveMarker(spray->index);
}

// Callers check that j is in range. Hiding comes before showing, so a call with j equal to
// prevIndex leaves the marker visible.
void ChangeSprayNozzleUI::moveMarker(int j) {
    if (prevIndex >= 0 && static_cast<std::size_t>(prevIndex) < nozzleBtns.size()) {
        if (engine::SceneObject* marker =
                nozzleBtns[static_cast<std::size_t>(prevIndex)].selectedBtn.get())
            marker->setActive(false);
    }
    if (engine::SceneObject* marker = nozzleBtns[static_cast<std::size_t>(j)].selectedBtn.get())
        marker->setActive(true);
    prevIndex = j;
}

}  // namespace game
