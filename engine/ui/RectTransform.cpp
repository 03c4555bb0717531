/*
 * Places UI elements by walking from the root canvas down, each step turning a parent's RectSpace
 * into its child's. spaceOf gathers the ancestors and applies placedIn in turn; the rect, corner
 * and hit-test queries read the result. placement holds the anchor arithmetic for both the layout
 * and localPosition, and the position setters work back from it to a new anchoredPosition. Nothing
 * is cached, so every query recomputes the chain and sees changed fields at once.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/reflect/FieldList.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The Transform's rotation and x/y scale as a map of the front view.
glm::mat2 frontViewMap(const Transform& t) {
    const Quat q = t.localRotation();
    const Vec3 s = t.localScale();
    const Vec3 xAxis = q * Vec3{s.x, 0.0f, 0.0f};
    const Vec3 yAxis = q * Vec3{0.0f, s.y, 0.0f};
    // The columns are the turned axes with z dropped, so a 60-degree turn about y shows the
    // element at half its width.
    return glm::mat2{Vec2{xAxis.x, xAxis.y}, Vec2{yAxis.x, yAxis.y}};
}

}  // namespace

void RectTransform::describe(ComponentTypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

// Along x, with a parent from -400 to 400, anchors 0.25 and 0.75, sizeDelta -20, pivot 0.5 and
// anchoredPosition 10: the anchor points are -200 and 200, the size is 380 and the pivot lands at
// 10.
void RectTransform::placement(const Rect& parentRect, Vec2& pivotPosition, Vec2& size) const {
    const Vec2 anchorLow = parentRect.min() + anchorMin * parentRect.size();
    const Vec2 anchorHigh = parentRect.min() + anchorMax * parentRect.size();
    size = (anchorHigh - anchorLow) + sizeDelta;
    pivotPosition = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
}

RectSpace RectTransform::placedIn(const RectSpace& parent) const {
    Vec2 pivotPosition;
    Vec2 size;
    placement(parent.local, pivotPosition, size);
    RectSpace own;
    own.local = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // The parent's map stands on the left, so the element's own rotation and scale apply first and
    // its ancestors' after.
    own.linear = parent.linear * frontViewMap(transform());
    own.offset = parent.toCanvas(pivotPosition);
    own.scaleFactor = parent.scaleFactor;
    return own;
}

RectSpace RectTransform::rootSpace(const SceneObject& object) {
    const Application& app = object.runtime().app();
    const Vec2 screen{static_cast<float>(app.screenWidth()),
                      static_cast<float>(app.screenHeight())};
    RectSpace root;
    const Canvas* canvas = Canvas::rootOf(object);
    root.scaleFactor = canvas ? canvas->scaleFactor() : 1.0f;
    // Pivot in the middle of the screen, as for any element with the default pivot.
    const Vec2 size = screen / root.scaleFactor;
    root.local = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // Puts the rect's bottom-left corner at canvas (0, 0): a 1920x1080 screen at factor 2 is
    // 960x540 units, with offset (480, 270).
    root.offset = size * 0.5f;
    return root;
}

RectSpace RectTransform::spaceOf(const SceneObject& object) {
    // The chain from the object up to its root canvas (or the hierarchy's root without one).
    std::vector<const Transform*> chain;
    const Canvas* root = Canvas::rootOf(object);
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // The root canvas's own object stays out of the chain: rootSpace already gives its rect,
        // so a RectTransform there does not change the layout below it.
        if (root && &t->object() == &root->object())
            break;
        chain.push_back(t);
    }
    RectSpace space = rootSpace(object);
    // The chain was gathered from the object upwards, so it is walked in reverse: each element
    // needs its parent's finished space.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (const auto* rt = (*it)->object().getComponent<RectTransform>())
            space = rt->placedIn(space);
    }
    return space;
}

RectSpace RectTransform::space() const {
    return spaceOf(object());
}

Rect RectTransform::localRect() const {
    return space().local;
}

Rect RectTransform::rect() const {
    return space().canvasBounds();
}

Rect RectTransform::screenRect() const {
    return space().screenBounds();
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    return space().screenCorners();
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const {
    return space().containsScreenPoint(screenPoint);
}

Vec2 RectTransform::localPosition() const {
    const Transform* parent = transform().parent();
    const RectSpace parentSpace = parent ? spaceOf(parent->object()) : rootSpace(object());
    Vec2 pivotPosition;
    Vec2 size;
    placement(parentSpace.local, pivotPosition, size);
    return pivotPosition;
}

void RectTransform::setLocalPosition(Vec2 position) {
    // placement adds anchoredPosition last and unscaled, so adding the difference is exact: going
    // from 30 to 50 adds 20, with anchors and size untouched.
    anchoredPosition += position - localPosition();
}

Vec2 RectTransform::position() const {
    const RectSpace own = space();
    // The own space has its origin at the pivot, so its offset is the pivot in canvas units.
    return own.offset * own.scaleFactor;
}

bool RectTransform::setPosition(Vec2 screenPoint) {
    const Transform* parent = transform().parent();
    const RectSpace parentSpace = parent ? spaceOf(parent->object()) : rootSpace(object());
    // Pixels become canvas units first, as toLocal expects; its inverse map then undoes the
    // rotation and scale of the parent chain. On failure the method returns before any field
    // changes.
    const auto target = parentSpace.toLocal(screenPoint / parentSpace.scaleFactor);
    if (!target) {
        Log::get().warning("RectTransform on '" + object().name() +
                           "': cannot move it, its parent is scaled to nothing");
        return false;
    }
    setLocalPosition(*target);
    return true;
}

// The pivot is kept, since with these values the unrotated, unscaled rect covers the parent
// whatever the pivot is.
void RectTransform::fillParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

}  // namespace engine
