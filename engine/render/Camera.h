#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class Runtime;

// A view into the world from the object's transform, looking along its +Z with +Y up and +X
// to the right. Camera space uses the same axes (z is the distance in front of the camera);
// the projection maps it to OpenGL clip space (depth -1 at the near plane, 1 at the far).
// Viewport points are (x, y) in 0..1 from the bottom left of the view and z, the distance in
// front of the camera along its forward; screen points are the same in pixels. The camera's
// scale plays no part. Camera space keeps the world's handedness, so front faces (see Mesh)
// come out clockwise on screen: an OpenGL renderer sets glFrontFace(GL_CW).
class Camera : public Component {
    KORVANE_COMPONENT(Camera)

    static void describe(ComponentTypeBuilder<Camera>& t);

    // Vertical field of view in degrees; clip planes in metres from the camera.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Drawing order among cameras (lower first), what fills the view before drawing, and the
    // layers drawn (bit n = layer n): for the renderer.
    float depth = 0.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    // Width over height: the value set, else the screen's.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void resetAspect() { aspect_.reset(); }
    bool hasExplicitAspect() const { return aspect_.has_value(); }
    int pixelWidth() const;
    int pixelHeight() const;

    Mat4 projectionMatrix() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;

    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    // From the near plane through the viewport point (z is ignored), direction normalised.
    Ray viewportPointToRay(const Vec3& viewport) const;
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Ray screenPointToRay(const Vec3& screen) const;

    // The first live camera on an object tagged "MainCamera", else the first live camera, in
    // scene order; nullptr when there is none.
    static Camera* main(const Runtime& runtime);
    // Every live camera, in scene order.
    static std::vector<Camera*> allCameras(const Runtime& runtime);

  private:
    // The clip planes and angle made safe to build matrices from.
    float safeNear() const;
    float safeFar() const;
    float tanHalfFov() const;

    std::optional<float> aspect_;
};

}  // namespace engine
