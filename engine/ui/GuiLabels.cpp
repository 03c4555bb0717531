/*
 * Collects one frame's labels: a GUI pass empties the list, stamps it with the frame count and
 * lets the onGui steps refill it, and endOfFrame empties it when the stamp is not the current
 * frame's.
 */
#include "engine/ui/GuiLabels.h"

#include "engine/core/Runtime.h"

namespace engine {

GuiLabels& GuiLabels::of(Runtime& runtime) {
    return runtime.system<GuiLabels>();
}

void GuiLabels::label(const Rect& rect, std::string text, const GuiStyle& style) {
    labels_.push_back(GuiLabel{rect, std::move(text), style});
}

void GuiLabels::runGuiPass() {
    labels_.clear();
    frame_ = runtime_.frameCount();
    runtime_.lifecycle().runGui();
}

void GuiLabels::endOfFrame(Runtime& runtime) {
    if (frame_ != runtime.frameCount())
        labels_.clear();
}

}  // namespace engine
