/*
 * Checks the camera's conversions between world, viewport and screen points, its matrices, and the
 * choice of the main camera. The fixture places one camera at a tilted pose, and most tests
 * convert a point one way and back, or compare two independent routes to the same answer. Viewport
 * points run from 0 to 1 across the view, with z as the distance in front of the camera. The last
 * test builds its own runtime, because it needs to start without a camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "tests/engine/core/TestRuntime.h"

namespace engine::test {
namespace {

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Normalises its inputs, so neither may be zero. Rounding can push the dot product of parallel
// vectors just above 1, where acos gives NaN, hence the clamp.
float degreesBetween(const Vec3& a, const Vec3& b) {
    return glm::degrees(
        std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        SceneObject& o = rt.scene().createObject("Eye");
        // An off-origin position and a turn about each axis make swapped axes or a forgotten
        // translation show up in the results.
        o.transform().setPosition(Vec3{1, 2, 3});
        o.transform().setEulerAngles(Vec3{10, 30, 5});
        camera = o.addComponent<Camera>();
    }

    TestRuntime rt;
    Camera* camera = nullptr;
};

// The centre, three corners and two uneven points; the uneven ones catch a swapped or flipped axis
// that the centre would hide.
const std::vector<Vec2> kViewportPoints = {{0.5f, 0.5f}, {0, 0},        {1, 1},
                                           {0, 1},       {0.25f, 0.8f}, {0.9f, 0.1f}};

TEST_F(CameraTest, PointsOnAViewportRayProjectBackToTheirViewportPoint) {
    for (const Vec2& v : kViewportPoints) {
        const Ray ray = camera->viewportPointToRay(Vec3{v, 0.0f});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Distance 0 is the ray's origin. It can be projected because it lies on the near plane,
        // not at the camera itself.
        for (float distance : {0.0f, 1.0f, 25.0f, 400.0f}) {
            const Vec3 back = camera->worldToViewportPoint(ray.getPoint(distance));
            EXPECT_NEAR(back.x, v.x, 1e-4f) << distance;
            EXPECT_NEAR(back.y, v.y, 1e-4f) << distance;
        }
    }
}

TEST_F(CameraTest, ViewportAndWorldPointsConvertBothWays) {
    for (const Vec2& v : kViewportPoints) {
        for (float depth : {0.3f, 2.0f, 50.0f}) {
            const Vec3 viewport{v, depth};
            const Vec3 world = camera->viewportToWorldPoint(viewport);
            expectNear(camera->worldToViewportPoint(world), viewport, 2e-4f);
            // z is the distance in front along the camera's forward.
            EXPECT_NEAR(
                glm::dot(world - camera->transform().position(), camera->transform().forward()),
                depth, 1e-4f);
        }
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndTheCentreRayGoesForward) {
    const Transform& t = camera->transform();
    const Ray centre = camera->viewportPointToRay(Vec3{0.5f, 0.5f, 0.0f});
    expectNear(centre.direction, t.forward());
    expectNear(centre.origin, t.position() + t.forward() * camera->nearClipPlane);
    for (const Vec2& v : kViewportPoints) {
        const Ray ray = camera->viewportPointToRay(Vec3{v, 0.0f});
        // Origins lie on a flat plane, so the forward part of the offset equals the near distance
        // even at the corners, where the straight distance is longer.
        EXPECT_NEAR(glm::dot(ray.origin - t.position(), t.forward()), camera->nearClipPlane, 1e-5f);
        // The ray leaves from the camera's position through its origin.
        expectNear(glm::normalize(ray.origin - t.position()), ray.direction);
    }
}

TEST_F(CameraTest, TheViewIsOrientedAndSizedByTheVerticalFieldOfView) {
    // The field of view spans the full height, so the centre and top rays are half of it apart, 25
    // degrees.
    camera->fieldOfView = 50.0f;
    const Transform& t = camera->transform();
    const Vec3 forward = camera->viewportPointToRay(Vec3{0.5f, 0.5f, 0}).direction;
    const Vec3 top = camera->viewportPointToRay(Vec3{0.5f, 1.0f, 0}).direction;
    const Vec3 right = camera->viewportPointToRay(Vec3{1.0f, 0.5f, 0}).direction;
    EXPECT_NEAR(degreesBetween(forward, top), 25.0f, 1e-3f);
    // The width scales the tangent, not the angle: tan 25 is 0.466, times 1280/720 gives 0.829,
    // which is about 39.7 degrees.
    const float halfWidth =
        glm::degrees(std::atan(std::tan(glm::radians(25.0f)) * 1280.0f / 720.0f));
    EXPECT_NEAR(degreesBetween(forward, right), halfWidth, 1e-3f);
    EXPECT_GT(glm::dot(top, t.up()), 0.0f);
    EXPECT_GT(glm::dot(right, t.right()), 0.0f);

    // Something ahead and to the right lands right of centre; behind has negative depth.
    const Vec3 ahead = camera->worldToViewportPoint(t.position() + t.forward() * 5.0f + t.right());
    EXPECT_GT(ahead.x, 0.5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    // Depth is measured along forward, so the step to the right leaves it at 5 rather than the
    // straight distance of 5.1.
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
    EXPECT_LT(camera->worldToViewportPoint(t.position() - t.forward()).z, 0.0f);
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithViewportPointsAndClipPlanes) {
    // The matrix on the right applies first: world to camera, then camera to clip space.
    const Mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    const auto ndc = [&](const Vec3& world) {
        const Vec4 clip = viewProjection * Vec4{world, 1.0f};
        // Dividing by w applies the perspective and brings visible points into the range -1 to 1.
        return Vec3{clip} / clip.w;
    };
    for (const Vec2& v : kViewportPoints) {
        const Vec3 world = camera->viewportToWorldPoint(Vec3{v, 10.0f});
        const Vec3 n = ndc(world);
        // Maps -1 to 1 onto the viewport's 0 to 1; for example -0.5 becomes 0.25.
        EXPECT_NEAR(n.x * 0.5f + 0.5f, v.x, 1e-4f);
        EXPECT_NEAR(n.y * 0.5f + 0.5f, v.y, 1e-4f);
        // Depth runs from -1 on the near plane to 1 on the far plane, as in OpenGL clip space.
        EXPECT_NEAR(ndc(camera->viewportToWorldPoint(Vec3{v, camera->nearClipPlane})).z, -1.0f,
                    1e-3f);
        EXPECT_NEAR(ndc(camera->viewportToWorldPoint(Vec3{v, camera->farClipPlane})).z, 1.0f,
                    1e-3f);
    }
    // The two matrices must be inverses of each other, so their product is the identity.
    const Mat4 identity = camera->cameraToWorldMatrix() * camera->worldToCameraMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(identity[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
    rt->app().setScreenSize(600, 800);
    // 600 / 800 is 0.75, so the aspect follows a resize without any call on the camera.
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
    camera->setAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The horizontal scale is the vertical one divided by the aspect, so at aspect 2 it is half as
    // large.
    EXPECT_FLOAT_EQ(camera->projectionMatrix()[0][0] * 2.0f, camera->projectionMatrix()[1][1]);
    camera->resetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
    // Screen points are viewport points in pixels.
    const Vec3 screen =
        camera->worldToScreenPoint(camera->viewportToWorldPoint(Vec3{0.25f, 0.5f, 3}));
    // On the 600 by 800 screen, 0.25 across is pixel 150 and 0.5 up is pixel 400, while the depth
    // of 3 is carried over unscaled.
    expectNear(screen, Vec3{150, 400, 3}, 1e-2f);
    const Ray ray = camera->screenPointToRay(Vec3{150, 400, 0});
    expectNear(ray.direction, camera->viewportPointToRay(Vec3{0.25f, 0.5f, 0}).direction);
}

TEST_F(CameraTest, NonsenseSettingsStillGiveFiniteResults) {
    // A zero angle, clip planes behind the camera in reverse order and a NaN aspect would each
    // spoil a plain projection formula through a division by zero or a spreading NaN.
    camera->fieldOfView = 0.0f;
    camera->nearClipPlane = -1.0f;
    camera->farClipPlane = -5.0f;
    camera->setAspect(std::nanf(""));
    const Mat4 p = camera->projectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(std::isfinite(p[c][r]));
    // The camera's own position has depth 0, so the perspective divide would be by zero here.
    const Vec3 onCameraPlane = camera->worldToViewportPoint(camera->transform().position());
    EXPECT_TRUE(std::isfinite(onCameraPlane.x) && std::isfinite(onCameraPlane.y));
}

// ---- Camera::main --------------------------------------------------------------------------

TEST(CameraMain, PrefersTheFirstLiveTaggedCameraElseTheFirstLiveOne) {
    TestRuntime rt;
    EXPECT_EQ(Camera::main(rt.rt()), nullptr);

    Camera* a = rt.scene().createObject("A").addComponent<Camera>();
    Camera* b = rt.scene().createObject("B").addComponent<Camera>();
    Camera* c = rt.scene().createObject("C").addComponent<Camera>();
    EXPECT_EQ(Camera::main(rt.rt()), a);
    EXPECT_EQ(Camera::allCameras(rt.rt()), (std::vector<Camera*>{a, b, c}));

    // Tagging c before b makes scene order and tagging order disagree, so the next check can tell
    // them apart.
    c->object().setTag("MainCamera");
    b->object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(rt.rt()), b);  // scene order, not tagging order

    b->setEnabled(false);
    // Disabling the component and deactivating its object both take a camera out of the running,
    // and the tag does not override either.
    EXPECT_EQ(Camera::main(rt.rt()), c);
    c->object().setActive(false);
    EXPECT_EQ(Camera::main(rt.rt()), a);  // no live tagged camera left
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(rt.rt()), nullptr);
    // Asking again makes sure that finding no camera gives the same answer on a repeated call.
    EXPECT_EQ(Camera::main(rt.rt()), nullptr);

    b->setEnabled(true);
    // b kept its tag while disabled, so it is chosen as soon as it is enabled again.
    EXPECT_EQ(Camera::main(rt.rt()), b);
    rt->destroy(b->object());
    // The check comes after one frame, so the destroyed camera has to be gone by then. With a
    // disabled and c's object inactive, no camera is left to fall back on.
    rt.frames(1);
    EXPECT_EQ(Camera::main(rt.rt()), nullptr);
}

}  // namespace
}  // namespace engine::test
