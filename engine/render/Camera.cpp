/*
 * Turns a camera's fields and its object's transform into matrices, into point conversions between
 * world, viewport and screen, and into rays. Nothing is cached: each call reads the current
 * fields, so a change takes effect on the next call. Raw field values pass through safeNear(),
 * safeFar(), tanHalfFov() and aspect() before any division. The point conversions use the same
 * angle and ratio as projectionMatrix(), and must keep doing so for picking to agree with drawing.
 * The screen versions only scale by the pixel size and leave the rest to the viewport versions.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/reflect/FieldList.h"
#include "engine/services/Application.h"

namespace engine {

namespace {

// Smallest near distance, aspect ratio and divisor accepted, so that nothing below divides by
// zero.
constexpr float kSmallest = 1e-6f;

}  // namespace

void Camera::describe(ComponentTypeBuilder<Camera>& t) {
    // "aspect" binds the optional member itself, not the result of aspect(), so an unset ratio
    // stays distinct from one taken from the screen.
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("aspect", &Camera::aspect_)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask);
}

float Camera::aspect() const {
    if (aspect_ && std::isfinite(*aspect_) && *aspect_ > kSmallest)
        return *aspect_;
    // Both sizes are at least 1, so this ratio is finite and positive even when the screen reports
    // 0 by 0, which gives 1.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int Camera::pixelWidth() const {
    return std::max(runtime().app().screenWidth(), 1);
}

int Camera::pixelHeight() const {
    return std::max(runtime().app().screenHeight(), 1);
}

float Camera::safeNear() const {
    // The finite test has to come first, because std::max(NaN, kSmallest) would return the NaN.
    return std::isfinite(nearClipPlane) ? std::max(nearClipPlane, kSmallest) : 0.3f;
}

float Camera::safeFar() const {
    const float nearPlane = safeNear();
    const float farPlane = std::isfinite(farClipPlane) ? farClipPlane : 1000.0f;
    // Keeps far beyond near, since the projection divides by f - n. With near 0.3 and far 0.1 the
    // result is about 0.300031. The relative margin matters for large near values, where adding
    // 1e-6 to a float changes nothing.
    return std::max(farPlane, nearPlane * (1.0f + 1e-4f) + kSmallest);
}

float Camera::tanHalfFov() const {
    const float degrees =
        std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1e-3f, 179.0f) : 60.0f;
    // The clamp stays below 180 degrees, where the half angle reaches 90 and its tangent has no
    // finite value.
    return std::tan(glm::radians(degrees) * 0.5f);
}

Mat4 Camera::projectionMatrix() const {
    // Camera space has +Z forward, so the view direction is +z and w becomes z.
    const float n = safeNear();
    const float f = safeFar();
    const float t = tanHalfFov();
    Mat4 p{0.0f};
    p[0][0] = 1.0f / (aspect() * t);
    p[1][1] = 1.0f / t;
    // Together with p[3][2] this maps depth after the divide by w. With n = 1 and f = 3 the terms
    // are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    p[2][2] = (f + n) / (f - n);
    p[2][3] = 1.0f;
    p[3][2] = -2.0f * f * n / (f - n);
    return p;
}

Mat4 Camera::cameraToWorldMatrix() const {
    const Transform& tr = transform();
    return glm::translate(Mat4{1.0f}, tr.position()) * glm::mat4_cast(tr.rotation());
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& tr = transform();
    const Quat inverse = glm::inverse(tr.rotation());
    // Undoes cameraToWorldMatrix() by moving back first and rotating back second. This short form
    // holds only while that matrix has no scale, so change the two together.
    return glm::mat4_cast(inverse) * glm::translate(Mat4{1.0f}, -tr.position());
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec3 local = Vec3{worldToCameraMatrix() * Vec4{world, 1.0f}};
    const float t = tanHalfFov();
    // Points on the camera's own plane have no direction on the view; keep them finite.
    float depthForDivide = local.z;
    if (std::abs(depthForDivide) < kSmallest)
        depthForDivide = depthForDivide < 0.0f ? -kSmallest : kSmallest;
    const float x = local.x / (depthForDivide * t * aspect());
    const float y = local.y / (depthForDivide * t);
    // A point straight ahead lands at 0.5, 0.5. The z returned is the true depth, not the nudged
    // divisor, and is negative behind the camera.
    return Vec3{0.5f + 0.5f * x, 0.5f + 0.5f * y, local.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
    const float t = tanHalfFov();
    const float z = viewport.z;
    // Reverses worldToViewportPoint(): x = 0.75 becomes 0.5, half way from the centre to the right
    // edge, then widens with depth z.
    const Vec3 local{(2.0f * viewport.x - 1.0f) * t * aspect() * z,
                     (2.0f * viewport.y - 1.0f) * t * z, z};
    return Vec3{cameraToWorldMatrix() * Vec4{local, 1.0f}};
}

Ray Camera::viewportPointToRay(const Vec3& viewport) const {
    // The near distance stands in for z because depth 0 would put every viewport point at the
    // camera's position and leave no direction.
    const Vec3 onNear = viewportToWorldPoint(Vec3{viewport.x, viewport.y, safeNear()});
    Ray ray;
    ray.origin = onNear;
    ray.direction = glm::normalize(onNear - transform().position());
    return ray;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec3 v = worldToViewportPoint(world);
    return Vec3{v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()),
                v.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    return viewportToWorldPoint(Vec3{screen.x / static_cast<float>(pixelWidth()),
                                     screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::screenPointToRay(const Vec3& screen) const {
    return viewportPointToRay(Vec3{screen.x / static_cast<float>(pixelWidth()),
                                   screen.y / static_cast<float>(pixelHeight()), 0.0f});
}

std::vector<Camera*> Camera::allCameras(const Runtime& runtime) {
    std::vector<Camera*> live;
    for (Camera* c : runtime.findObjectsOfType<Camera>()) {
        if (c->isLive())
            live.push_back(c);
    }
    return live;
}

Camera* Camera::main(const Runtime& runtime) {
    const std::vector<Camera*> cameras = allCameras(runtime);
    for (Camera* c : cameras) {
        if (c->object().tag() == "MainCamera")
            return c;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace engine
