#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class Paint3D_AlphaChannelCounter;
class Paint3D_ObjectToBeWashed;

// The HUD's pointers to the last specks: once an object of the level's objective is close to
// its target, one marker for each separate patch of dirt it still has, at the patch's point on
// the object's surface seen through the player's camera. A patch off screen (or behind the
// camera) is shown at the screen's edge as an arrow pointing toward it. Markers go as their
// patches are washed off, and with the object once it is clean. The patches are the
// 8-connected islands of dirty texels of the object's counted readback, found again every
// `recountInterval` seconds of game time. Nothing is shown while the player's camera is off
// (a level's intro) or the game is paused.
class DirtPatchMarkers : public engine::Component {
    KORVANE_COMPONENT(DirtPatchMarkers)

    // Close to its target: at most kNearPoints short of it, or its dirt above what it may keep
    // when clean at most a fifth of what it may keep.
    static constexpr float kNearPoints = 5.0f;

    engine::Ref<engine::Camera> playerCamera;
    // The markers, drawn in order; more patches than markers show the largest ones. Each has
    // a dot (shown on screen) and an arrow (shown at the edge), pointing along its rect's +x.
    std::vector<engine::Ref<engine::RectTransform>> markers;
    std::vector<engine::Ref<engine::SceneObject>> dots;
    std::vector<engine::Ref<engine::SceneObject>> arrows;
    // How far in from the screen's edge an edge arrow sits, as a share of the screen.
    float edgeMargin = 0.05f;
    float recountInterval = 0.25f;

    static bool NearTarget(const Paint3D_AlphaChannelCounter& counter);
    // The world points of the washable's patches of dirt, largest first; empty when it has no
    // readback, mesh or map yet.
    static std::vector<engine::Vec3> SpeckPoints(const Paint3D_ObjectToBeWashed& washable);

    // The points marked at the last recount, and the markers shown now.
    const std::vector<engine::Vec3>& Points() const { return points_; }
    int ShownMarkers() const { return shown_; }
    // Finds the patches again now instead of at the next interval.
    void Recount();

    static void describe(engine::ComponentTypeBuilder<DirtPatchMarkers>& t);

  protected:
    void onLateUpdate() override;

  private:
    void Place(engine::RectTransform& marker, std::size_t index, const engine::Vec3& world,
               const engine::Camera& camera);
    void Show(std::size_t count);

    std::vector<engine::Vec3> points_;
    float sinceRecount_ = 0.0f;
    int shown_ = 0;
};

}  // namespace game
