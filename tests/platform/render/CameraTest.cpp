/*
 * Checks how a camera converts between world, viewport and screen space, builds rays and frustum
 * planes, and how the main camera and the drawing order are chosen. The fixture sets an 800 by 600
 * screen, on which the expected pixel numbers rest, and Make puts each camera on its own scene
 * object.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // GoogleTest calls SetUp after the fixture's members are built, so the size is set with the
    // harness already in place.
    void SetUp() override { Screen::SetSize(800, 600); }
    Camera& Make(const Vec3& pos, const Quat& rot) {
        auto& o = SceneObject::Create("Camera");
        o.GetTransform().SetPosition(pos);
        o.GetTransform().SetRotation(rot);
        return o.Add<Camera>();
    }
    testing::Harness h;
};

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, WorldScreenRoundTripsForPerspectiveAndOrthographicWithViewports) {
    struct Case {
        bool ortho;
        Rect viewport;
        Vec3 world;
    };
    const Case cases[] = {
        {false, {0, 0, 1, 1}, {1.5f, -2.0f, 12.0f}},
        {false, {0.5f, 0.25f, 0.5f, 0.5f}, {-3.0f, 1.0f, 30.0f}},
        {true, {0, 0, 1, 1}, {2.0f, 3.0f, 7.0f}},
        {true, {0.1f, 0.1f, 0.3f, 0.8f}, {-1.0f, -4.0f, 2.5f}},
    };
    // Moved and turned on two axes, so a dropped translation or swapped axis cannot cancel out as
    // it could at the origin.
    Camera& cam = Make({1, 2, -10}, Quat::FromEuler(10, 30, 0));
    for (const Case& c : cases) {
        cam.SetOrthographic(c.ortho);
        cam.SetViewportRect(c.viewport);
        const Vec3 screen = cam.WorldToScreenPoint(c.world);
        // The way back works only because screen.z holds the depth; x and y alone would name a
        // whole line of points.
        ExpectNear(cam.ScreenToWorldPoint(screen), c.world);
        const Vec3 viewport = cam.WorldToViewportPoint(c.world);
        ExpectNear(cam.ViewportToWorldPoint(viewport), c.world);
        // z is the depth along the camera's forward.
        const Vec3 toPoint = c.world - cam.GetTransform().Position();
        EXPECT_NEAR(screen.z, Vec3::Dot(toPoint, cam.GetTransform().Forward()), 1e-3f);
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndCentreMapsToForward) {
    Camera& cam = Make({0, 0, 0}, Quat::Identity());
    // A point ahead and up lands in the upper half; right lands right.
    const Vec3 up = cam.WorldToScreenPoint({0, 1, 5});
    EXPECT_NEAR(up.x, 400.0f, 1e-3f);
    EXPECT_GT(up.y, 300.0f);
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 5}).x, 400.0f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 5}), {400, 300, 5});

    const Ray ray = cam.ScreenPointToRay({400, 300, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    // Rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(ray.origin.z, cam.NearClip(), 1e-4f);
    // A ray through a corner passes through the corner's world point at any depth.
    const Ray corner = cam.ScreenPointToRay({0, 0, 0});
    const Vec3 far = cam.ScreenToWorldPoint({0, 0, 50});
    // The camera sits at the origin, so the near-plane start and the far point lie on one line
    // through it, and their difference has the ray's direction.
    const Vec3 along = far - corner.origin;
    ExpectNear(along.Normalized(), corner.direction);
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSizeIsHalfHeight) {
    Camera& cam = Make({0, 0, 0}, Quat::FromEuler(0, 90, 0));
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(3.0f);
    // The top edge of the view is the orthographic size above the centre: 3, out of a full height
    // of 6.
    ExpectNear(cam.ViewportToWorldPoint({0.5f, 1.0f, 0.0f}), {0, 3, 0});
    const Ray a = cam.ViewportPointToRay({0.1f, 0.2f, 0});
    const Ray b = cam.ViewportPointToRay({0.9f, 0.7f, 0});
    ExpectNear(a.direction, b.direction);
    // A yaw of 90 degrees turns forward from +z to +x.
    ExpectNear(a.direction, {1, 0, 0});
}

TEST_F(CameraTest, FrustumPlanesContainPointsInsideOnly) {
    Camera& cam = Make({0, 0, 0}, Quat::Identity());
    const auto planes = cam.FrustumPlanes();
    // The plane normals point inwards, so one negative distance is enough to put a point outside.
    auto inside = [&](const Vec3& p) {
        for (const Plane& pl : planes)
            if (pl.GetDistanceToPoint(p) < 0.0f) return false;
        return true;
    };
    EXPECT_TRUE(inside({0, 0, 10}));
    // The failing points lie behind the camera, past the far clip, off to the side, and between
    // the camera and the near clip.
    EXPECT_FALSE(inside({0, 0, -1}));
    EXPECT_FALSE(inside({0, 0, 2000}));
    EXPECT_FALSE(inside({100, 0, 10}));
    EXPECT_FALSE(inside({0, 0, 0.1f}));
}

TEST_F(CameraTest, MainCameraIsFirstEnabledFlaggedOneAndFollowsChanges) {
    Camera& plain = Make({}, Quat::Identity());
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& a = Make({}, Quat::Identity());
    a.Owner().SetTag("MainCamera");
    Camera& b = Make({}, Quat::Identity());
    b.SetMainFlag(true);
    // The tag and the flag both qualify a camera; with two candidates the one created first wins.
    EXPECT_EQ(Camera::Main(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &b);
    b.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    a.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &a);
    // The frame lets the destruction take effect before the check. The object of b is still
    // inactive, so nothing takes a's place.
    Destroy(Ref<Object>(&a.Owner()));
    h.Frame();
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)plain;
}

TEST_F(CameraTest, CamerasRenderInDepthOrderAndAspectFollowsViewport) {
    Camera& a = Make({}, Quat::Identity());
    Camera& b = Make({}, Quat::Identity());
    a.SetDepth(5);
    b.SetDepth(-1);
    const auto all = Camera::AllEnabled();
    ASSERT_EQ(all.size(), 2u);
    // Lower depth comes first, here against the order of creation.
    EXPECT_EQ(all[0], &b);
    a.SetViewportRect({0, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(a.Aspect(), 400.0f / 600.0f);
    EXPECT_EQ(a.PixelRect(), Rect(0, 0, 400, 600));
}

}  // namespace
}  // namespace engine
