/*
 * Checks a view frustum built from position, rotation, near and far distance, vertical field of
 * view and aspect ratio. Corners, planes, containment and edge rays are compared with values
 * worked out by hand, mostly on one unrotated frustum looking along +z.
 */
#include "framework/math/Frustum.h"

#include <gtest/gtest.h>

using engine::Plane;
using engine::Quat;
using engine::Vec3;
using Framework::Frustum;

namespace {

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// At 90 degrees the half height equals the depth, and aspect 2 doubles the half width: the far
// corners lie at (±20, ±10, 10) and the near ones at (±2, ±1, 1).
Frustum Standard() { return Frustum({0, 0, 0}, Quat::Identity(), 1, 10, 90, 2); }

}  // namespace

TEST(Frustum, CornersAndPlanes) {
    const Frustum f = Standard();
    ExpectVec(f.FarTopLeftCorner(), {-20, 10, 10});
    ExpectVec(f.FarBottomRightCorner(), {20, -10, 10});
    ExpectVec(f.NearBottomRightCorner(), {2, -1, 1});
    ExpectVec(f.NearTopLeftCorner(), {-2, 1, 1});
    ExpectVec(f.FarPlane().normal, {0, 0, -1});
    // A point p is on a plane when dot(normal, p) + distance is 0; at z = 10 that is -10 + 10.
    EXPECT_NEAR(f.FarPlane().distance, 10.0f, 1e-4f);
    ExpectVec(f.NearPlane().normal, {0, 0, 1});
    EXPECT_NEAR(f.NearPlane().distance, -1.0f, 1e-5f);
    for (const Plane& side : {f.LeftPlane(), f.RightPlane(), f.TopPlane(), f.BottomPlane()}) {
        EXPECT_NEAR(side.GetDistanceToPoint({0, 0, 0}), 0.0f, 1e-4f);
        EXPECT_GT(side.GetDistanceToPoint({0, 0, 5}), 0.0f);  // normals point inwards
    }
    ExpectVec(f.TopLeftRay().origin, f.NearTopLeftCorner());
    ExpectVec(f.TopLeftRay().direction, (f.FarTopLeftCorner() - f.NearTopLeftCorner()).Normalized());
}

TEST(Frustum, ContainmentAndSignedDistance) {
    const Frustum f = Standard();
    // Negative means inside. The top and bottom planes are nearest, at 5 * sin(45°) = 3.5355.
    EXPECT_NEAR(f.GetSignedDistanceToPoint({0, 0, 5}), -3.5355f, 1e-3f);
    EXPECT_NEAR(f.GetSignedDistanceToPoint({0, 0, 0.5f}), 0.5f, 1e-5f);
    EXPECT_NEAR(f.GetSignedDistanceToPoint({0, 0, 12}), 2.0f, 1e-4f);
    EXPECT_TRUE(f.ContainsPoint({0, 0, 5}, 0));
    EXPECT_FALSE(f.ContainsPoint({0, 0, 0.5f}, 0));
    EXPECT_TRUE(f.ContainsPoint({0, 0, 0.5f}, 0.6f));
    // A negative margin shrinks the volume: this point is only 1 inside the near plane, less than
    // the 1.5 demanded.
    EXPECT_FALSE(f.ContainsPoint({0, 0, 2}, -1.5f));
    EXPECT_TRUE(f.ContainsPoint({0, 0, 10}, 0));
    EXPECT_TRUE(f.ContainsBounds(engine::Aabb({0, 0, 5}, {2, 2, 2}), 0));
    // The box has half size 1 and reaches z = 10.5, which is 0.5 past the far plane; a margin of
    // 0.6 covers that.
    EXPECT_FALSE(f.ContainsBounds(engine::Aabb({0, 0, 9.5f}, {2, 2, 2}), 0));
    EXPECT_TRUE(f.ContainsBounds(engine::Aabb({0, 0, 9.5f}, {2, 2, 2}), 0.6f));
}

TEST(Frustum, FollowsPositionAndRotation) {
    // A yaw of 90 degrees turns the forward axis from +z to +x.
    const Frustum f({5, 0, 0}, Quat::FromEuler(0, 90, 0), 1, 10, 90, 1);
    EXPECT_TRUE(f.ContainsPoint({10, 0, 0}, 0));
    EXPECT_FALSE(f.ContainsPoint({5, 0, 5}, 0));
    ExpectVec(f.FarPlane().normal, {-1, 0, 0});
}

TEST(Frustum, EdgeRaysMeetAPlane) {
    const Frustum f = Standard();
    Vec3 bl, tl, br, tr;
    // The plane z = 20 lies beyond the far plane, so the edge rays are not cut off there.
    ASSERT_TRUE(f.IntersectsPlane(Plane({0, 0, -1}, 20), bl, tl, br, tr));
    ExpectVec(tl, {-40, 20, 20});
    ExpectVec(br, {40, -20, 20});
    // A ground plane below: the top rays go upwards and miss, so every point is cleared,
    // also those of the bottom rays that hit first.
    EXPECT_FALSE(f.IntersectsPlane(Plane({0, 1, 0}, 5), bl, tl, br, tr));
    EXPECT_EQ(bl, Vec3());
    EXPECT_EQ(tl, Vec3());
    EXPECT_EQ(br, Vec3());
    EXPECT_EQ(tr, Vec3());
}
