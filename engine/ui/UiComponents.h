#pragma once

namespace engine {

class ComponentRegistry;

// Lets scene files name Canvas, CanvasScaler, RectTransform, Image, Text and Button.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
