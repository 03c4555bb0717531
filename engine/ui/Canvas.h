#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

// How a canvas reaches the screen. Only the overlay exists: drawn over the 3D view, in screen
// pixels, the same on every camera.
enum class CanvasRenderMode { ScreenSpaceOverlay = 0 };

// The root of a piece of UI. Every UI element (an object with a RectTransform) under it is laid
// out in its space: the whole screen, in canvas units (pixels divided by the scale factor of a
// CanvasScaler on the canvas's object, if any). Canvas space has its origin at the bottom-left
// corner of the screen, +Y up.
//
// Switching the component off hides everything under it and stops it taking pointer input or
// clicks, nested canvases included. Canvases are drawn in ascending sortingOrder; on a tie, in
// hierarchy order (scene order of the roots, then depth first), later ones on top.
//
// A canvas inside another one is laid out like any other element of the outer one and takes
// its scale factor; only its sortingOrder and its on/off switch are its own.
class Canvas : public Component {
    KORVANE_COMPONENT(Canvas)

    static void describe(ComponentTypeBuilder<Canvas>& t);

    int sortingOrder = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;

    // The outermost canvas at or above this one (this one when it is not nested).
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }
    // Pixels per canvas unit: the root canvas's scaler factor, 1 without an enabled scaler.
    float scaleFactor() const;
    // The screen in canvas units.
    Vec2 size() const;

    // The canvas nearest above the object (its own included), live or not; nullptr if none.
    static Canvas* of(const SceneObject& object);
    // The outermost canvas above the object (its own included); nullptr if none.
    static Canvas* rootOf(const SceneObject& object);
    // False when a canvas on the object or any ancestor is switched off.
    static bool allowsInput(const SceneObject& object);
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::CanvasRenderMode> {
    static constexpr std::array<std::pair<engine::CanvasRenderMode, std::string_view>, 1> values{{
        {engine::CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
    }};
};
