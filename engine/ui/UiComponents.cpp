/*
 * Adds the UI component types to the caller's registry, one call per type. A new UI component
 * needs its own line here before scene files can name it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonStateObjects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Canvas>();
    registry.add<CanvasScaler>();
    registry.add<RectTransform>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<ButtonStateObjects>();
}

}  // namespace engine
