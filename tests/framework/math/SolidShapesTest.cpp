/*
 * Checks boxes, spheres, capsules and cylinders against points and sizes worked out by hand. Each
 * shape is built directly or from a transform with collider values, then asked for its derived
 * points, containment, distance and closest point. Tests that need a transform start a Harness
 * first and then place scaled, turned or mirrored objects, because that is where sign and axis
 * mistakes show. Exact comparison is used where the arithmetic is exact, and a tolerance where
 * rotations or roots come in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/math/Box3.h"
#include "framework/math/Capsule3.h"
#include "framework/math/Cylinder3.h"
#include "framework/math/RandomUtils.h"
#include "framework/math/Sphere3.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/testing.h"

using engine::Quat;
using engine::Vec3;
using namespace Framework;

namespace {

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Creates a new scene object on every call and returns its transform by reference, so the caller
// needs a live Harness before calling. The values are local ones; they equal the world values
// until a parent is set.
engine::Transform& MakeTransform(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    auto& t = engine::SceneObject::Create("Shape").GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    return t;
}

}  // namespace

TEST(Box3, AxisAlignedQueries) {
    const Box3 box({1, 2, 3}, Quat::Identity(), {2, 4, 8});
    // Extents are half the dimensions, so the box spans 0..2, 0..4 and -1..7.
    EXPECT_EQ(box.Extents(), Vec3(1, 2, 4));
    EXPECT_EQ(box.Volume(), 64.0f);
    ExpectVec(box.ForwardFacePosition(), {1, 2, 7});
    ExpectVec(box.BackFacePosition(), {1, 2, -1});
    ExpectVec(box.LeftFacePosition(), {0, 2, 3});
    ExpectVec(box.TopFacePosition(), {1, 4, 3});
    const auto corners = box.GetCorners();
    // The order of the corners is part of the contract: 0 is left-bottom-front, 2
    // right-bottom-back, 5 right-top-front and 7 left-top-back.
    ExpectVec(corners[0], {0, 0, 7});
    ExpectVec(corners[2], {2, 0, -1});
    ExpectVec(corners[5], {2, 4, 7});
    ExpectVec(corners[7], {0, 4, -1});
    // A corner touches three faces at once and still counts as inside.
    EXPECT_TRUE(box.ContainsPoint({2, 4, 7}));
    EXPECT_TRUE(box.ContainsPoint({1, 2, 3}));
    EXPECT_FALSE(box.ContainsPoint({2.01f, 2, 3}));
    ExpectVec(box.ClosestPoint({5, 2, 3}), {2, 2, 3});
    // A point inside is its own closest point; it is not pushed out to the surface.
    ExpectVec(box.ClosestPoint({1.5f, 2.5f, 3.5f}), {1.5f, 2.5f, 3.5f});
    // Box-local coordinates are measured in half sizes, so (1, 1, 1) is a corner whatever the
    // dimensions: (1 + 1, 2 + 2, 3 + 4) = (2, 4, 7).
    ExpectVec(box.TransformPoint({1, 1, 1}), {2, 4, 7});
    ExpectVec(box.InverseTransformPoint({2, 4, 7}), {1, 1, 1});
    Box3 copy = box;
    copy.SetExtents({1, 1, 1});
    EXPECT_EQ(copy.Dimensions(), Vec3(2, 2, 2));
}

TEST(Box3, RotatedBoxAndMatrixRoundTrip) {
    const Quat r = Quat::FromEuler(30, 45, 10);
    const Box3 box({-1, 0.5f, 4}, r, {3, 1, 2});
    ExpectVec(box.ForwardDirection(), r * Vec3::Forward());
    ExpectVec(box.UpDirection(), r * Vec3::Up());
    ExpectVec(box.LeftDirection(), r * Vec3::Left());
    // The depth is 2, so the face lies exactly one unit direction from the centre.
    ExpectVec(box.ForwardFacePosition(), box.Center() + box.ForwardDirection());
    // A point just inside along each local axis, and one just beyond.
    EXPECT_TRUE(box.ContainsPoint(box.Center() + box.RightDirection() * 1.49f));
    // The width is 3, so the face is 1.5 from the centre: 1.49 is inside and 1.51 is not.
    EXPECT_FALSE(box.ContainsPoint(box.Center() + box.RightDirection() * 1.51f));
    ExpectVec(box.ClosestPoint(box.Center() + box.UpDirection() * 5.0f), box.TopFacePosition(), 1e-4f);

    // Size and rotation have to be recovered from the matrix, which costs some precision, so they
    // get a wider tolerance than the centre.
    const Box3 rebuilt(box.AsMatrix());
    ExpectVec(rebuilt.Center(), box.Center());
    ExpectVec(rebuilt.Dimensions(), box.Dimensions(), 1e-4f);
    ExpectVec(rebuilt.ForwardDirection(), box.ForwardDirection(), 1e-4f);
    ExpectVec(rebuilt.UpDirection(), box.UpDirection(), 1e-4f);

    // The second Aabb argument is the size and not the far corner, which would have given
    // dimensions of (3, 5, 7).
    const Box3 fromBounds(engine::Aabb({1, 1, 1}, {4, 6, 8}));
    EXPECT_EQ(fromBounds.Dimensions(), Vec3(4, 6, 8));
    EXPECT_EQ(fromBounds.Rotation(), Quat::Identity());
}

// With no height, only points at exactly y = 0 are inside, and points above and below the plane
// have the same closest point.
TEST(Box3, FlatBoxContainsOnlyItsPlane) {
    const Box3 flat({0, 0, 0}, Quat::Identity(), {2, 0, 2});
    EXPECT_TRUE(flat.ContainsPoint({0.5f, 0, -0.5f}));
    EXPECT_FALSE(flat.ContainsPoint({0.5f, 0.1f, -0.5f}));
    ExpectVec(flat.ClosestPoint({3, 5, 0.5f}), {1, 0, 0.5f});
    ExpectVec(flat.ClosestPoint({3, -5, 0.5f}), {1, 0, 0.5f});
}

TEST(Box3, StoredFormRepairsAnInvalidRotation) {
    Box3 zero;
    zero.PrepareForWrite();
    EXPECT_EQ(zero.Center(), Vec3());
    EXPECT_EQ(zero.Dimensions(), Vec3(1, 1, 1));
    EXPECT_EQ(zero.Rotation(), Quat::Identity());

    // The valid rotation marks this box as set on purpose, so its zero size is kept.
    Box3 validZeroSize({1, 1, 1}, Quat::Identity(), {0, 0, 0});
    validZeroSize.PrepareForWrite();
    EXPECT_EQ(validZeroSize.Dimensions(), Vec3());

    // A quaternion with w = 2 is not of unit length and becomes the identity. The size is not all
    // zero, so it stays, even with two zero components.
    Box3 badRotation({1, 1, 1}, Quat(0, 0, 0, 2), {3, 0, 0});
    badRotation.PrepareForWrite();
    EXPECT_EQ(badRotation.Dimensions(), Vec3(3, 0, 0));
    EXPECT_EQ(badRotation.Rotation(), Quat::Identity());
}

TEST(Box3, FromTransformAndCollider) {
    engine::testing::Harness h;
    auto& parent = MakeTransform({1, 0, 0}, Quat::FromEuler(0, 90, 0), {2, 1, 1});
    auto& child = MakeTransform({0, 0, 2}, Quat::Identity(), {1, 3, -1});
    // With KeepWorld::No the local values survive, giving a world scale of (2, 3, -1).
    child.SetParent(&parent, engine::KeepWorld::No);
    const Box3 fromTransform(child);
    ExpectVec(fromTransform.Center(), child.Position());
    ExpectVec(fromTransform.Dimensions(), child.WorldScale());
    const Box3 collider = Box3::FromBoxCollider(child, {0, 1, 0}, {2, 2, 2});
    ExpectVec(collider.Center(), child.LocalToWorldPoint({0, 1, 0}));
    ExpectVec(collider.Dimensions(), Vec3(4, 6, -2));
    EXPECT_TRUE(ApproxEqual(collider.Rotation(), child.Rotation()));
}

TEST(Box3, RandomPointsInsideUseThreeRangeDraws) {
    const Box3 box({1, 2, 3}, Quat::FromEuler(0, 30, 0), {2, 4, 8});
    {
        // Draws of 1, 0 and 0.5 are taken for x, y and z in that order and mapped from 0..1 to
        // -1..1, giving 1, -1 and 0. The inner block ends the script before the seeded draws
        // begin.
        engine::testing::ScopedRandomScript script({1.0f, 0.0f, 0.5f});
        ExpectVec(RandomUtils::InsideBox(box), box.TransformPoint({1, -1, 0}));
    }
    engine::Random::Seed(6);
    for (int i = 0; i < 100; ++i) {
        const Vec3 p = RandomUtils::InsideBox(box);
        const Vec3 local = box.InverseTransformPoint(p);
        // The limit is 1 on every axis although the half sizes are 1, 2 and 4, because the local
        // point is in units of the half size.
        EXPECT_LE(std::fabs(local.x), 1.0f + 1e-5f);
        EXPECT_LE(std::fabs(local.y), 1.0f + 1e-5f);
        EXPECT_LE(std::fabs(local.z), 1.0f + 1e-5f);
    }
}

TEST(Sphere3, Queries) {
    // A negative radius is stored as its absolute value.
    EXPECT_EQ(Sphere3({0, 0, 0}, -2).Radius(), 2.0f);
    const Sphere3 s({0, 0, 0}, 1);
    EXPECT_EQ(s.DistanceTo({3, 0, 0}), 2.0f);
    EXPECT_EQ(s.DistanceTo({0.5f, 0, 0}), 0.0f);
    EXPECT_EQ(s.ClosestPoint({3, 0, 0}), Vec3(1, 0, 0));
    EXPECT_EQ(s.ClosestPoint({0.5f, 0, 0}), Vec3(0.5f, 0, 0));
    EXPECT_TRUE(s.ContainsPoint({1, 0, 0}));
    // The distance is sqrt(1 + 0.0001), just over 1, while a point exactly on the surface is
    // inside.
    EXPECT_FALSE(s.ContainsPoint({1, 0.01f, 0}));
    const Sphere3 bound(engine::BoundSphere({1, 2, 3}, 4));
    EXPECT_EQ(bound.Center(), Vec3(1, 2, 3));
    EXPECT_EQ(bound.Radius(), 4.0f);
}

TEST(Sphere3, ColliderRadiusUsesTheLargestAbsoluteScale) {
    engine::testing::Harness h;
    // The largest absolute scale is 4, from the negative z: 0.5 * 4 = 2.
    const Sphere3 mixed = Sphere3::FromSphereCollider(MakeTransform({0, 0, 0}, Quat::Identity(), {2, 3, -4}), {}, 0.5f);
    EXPECT_EQ(mixed.Radius(), 2.0f);
    auto& negative = MakeTransform({5, 0, 0}, Quat::Identity(), {-2, -3, -4});
    // The offset is scaled with its sign, 5 + 1 * -2 = 3, but the radius with the absolute value,
    // so it cannot turn negative.
    const Sphere3 flipped = Sphere3::FromSphereCollider(negative, {1, 0, 0}, 0.5f);
    EXPECT_EQ(flipped.Radius(), 2.0f);
    ExpectVec(flipped.Center(), {3, 0, 0});
    // The closest point lies on the near side.
    ExpectVec(flipped.ClosestPoint({10, 0, 0}), {5, 0, 0});
}

TEST(Capsule3, FromEndPoints) {
    // Length is the distance between the centres of the two end spheres; the caps add one radius
    // at each end, so the whole shape runs from z = -1 to z = 5.
    const Capsule3 c({0, 0, 0}, {0, 0, 4}, 1);
    EXPECT_EQ(c.Center(), Vec3(0, 0, 2));
    EXPECT_EQ(c.Length(), 4.0f);
    ExpectVec(c.Direction(), {0, 0, 1});
    ExpectVec(c.OuterEndPoint(), {0, 0, 5});
    ExpectVec(c.OuterStartPoint(), {0, 0, -1});
    ExpectVec(c.InnerStartPoint(), {0, 0, 0});
    ExpectVec(c.EndSphere().Center(), {0, 0, 4});
    EXPECT_EQ(c.StartSphere().Radius(), 1.0f);
    EXPECT_NEAR(c.DistanceTo({0, 3, 2}), 2.0f, 1e-5f);
    EXPECT_EQ(c.DistanceTo({0, 0.5f, 1}), 0.0f);
    ExpectVec(c.ClosestPoint({0, 0, 7}), {0, 0, 5});
    ExpectVec(c.ClosestPoint({0, 0, -3}), {0, 0, -1});
    ExpectVec(c.ClosestPoint({0, 0.5f, 3}), {0, 0.5f, 3});
    EXPECT_TRUE(c.ContainsPoint({0, 1, 4}));
    // Beyond the inner end the rounded cap decides: the distance to (0, 0, 4) is sqrt(1 + 0.01),
    // more than the radius.
    EXPECT_FALSE(c.ContainsPoint({0, 1, 4.1f}));
}

TEST(Capsule3, OtherConstructors) {
    const Capsule3 a({0, 0, 0}, Quat::Identity(), -3, -0.5f);
    EXPECT_EQ(a.Length(), 3.0f);
    EXPECT_EQ(a.Radius(), 0.5f);
    // The direction is used as given: a length-2 direction moves the centre twice as far.
    const Capsule3 b({1, 0, 0}, Vec3(0, 2, 0), 4, 1);
    // The start moves by direction times half the length, 2 * 2 = 4, while Direction() still
    // returns a unit vector.
    ExpectVec(b.Center(), {1, 4, 0});
    ExpectVec(b.Direction(), {0, 1, 0});
    // Equal ends keep the identity rotation.
    EXPECT_EQ(Capsule3({1, 1, 1}, {1, 1, 1}, 1).Rotation(), Quat::Identity());
}

TEST(Capsule3, FromColliderByAxis) {
    engine::testing::Harness h;
    auto& unit = MakeTransform({0, 0, 0}, Quat::Identity(), {1, 1, 1});
    // The collider's height includes both caps: 1 - 2 * 0.5 leaves no straight part, and a height
    // of 3 leaves 2.
    EXPECT_EQ(Capsule3::FromCapsuleCollider(unit, {}, 0.5f, 1, 1).Length(), 0.0f);
    const Capsule3 y = Capsule3::FromCapsuleCollider(unit, {}, 0.5f, 3, 1);
    EXPECT_EQ(y.Length(), 2.0f);
    ExpectVec(y.Direction(), {0, 1, 0});

    auto& scaled = MakeTransform({1, 2, 3}, Quat::FromEuler(0, 90, 0), {2, 3, -4});
    const Capsule3 x = Capsule3::FromCapsuleCollider(scaled, {0, 1, 0}, 0.5f, 10, 0);
    EXPECT_EQ(x.Radius(), 2.0f);           // 0.5 * max(|3|, |-4|)
    EXPECT_EQ(x.Length(), 16.0f);          // 10 * 2 - 2 * 2
    ExpectVec(x.Direction(), {0, 0, -1});  // local +x turned by the yaw
    ExpectVec(x.Center(), scaled.LocalToWorldPoint({0, 1, 0}));
    // Axis 7 is treated as local z. The radius uses the larger of the other two scales, 0.25 * 3 =
    // 0.75, and the height is 10 * -4 = -40, so the length stops at 0.
    const Capsule3 z = Capsule3::FromCapsuleCollider(scaled, {}, 0.25f, 10, 7);
    EXPECT_EQ(z.Radius(), 0.75f);
    EXPECT_EQ(z.Length(), 0.0f);  // the signed height is negative
    ExpectVec(z.Direction(), {1, 0, 0});
}

TEST(Cylinder3, Queries) {
    const Cylinder3 c({0, 0, 0}, {0, 0, 2}, 1);
    EXPECT_EQ(c.HalfLength(), 1.0f);
    ExpectVec(c.StartPoint(), {0, 0, 0});
    ExpectVec(c.EndPoint(), {0, 0, 2});
    EXPECT_TRUE(c.Contains({0, 0.5f, 1}));
    // Unlike the other shapes here, the cylinder leaves out its surface: a point on the side or on
    // an end cap is not inside.
    EXPECT_FALSE(c.Contains({0, 1, 1}));
    EXPECT_FALSE(c.Contains({0, 0.5f, 2}));
    // The distance joins an axial and a radial part. Beyond the cap but within the radius only 3 -
    // 2 = 1 counts; at y = 4 the radial 4 - 1 = 3 is added, giving sqrt(9 + 1).
    EXPECT_NEAR(c.DistanceTo({0, 0.5f, 3}), 1.0f, 1e-6f);
    EXPECT_NEAR(c.DistanceTo({0, 4, 3}), std::sqrt(10.0f), 1e-5f);
    EXPECT_NEAR(c.DistanceTo({0, 3, 1}), 2.0f, 1e-6f);
    EXPECT_EQ(c.DistanceTo({0.2f, 0.2f, 1.5f}), 0.0f);
    ExpectVec(c.ClosestPoint({0, 0.5f, 3}), {0, 0.5f, 2});
    ExpectVec(c.ClosestPoint({0, 4, 1}), {0, 1, 1});
    // Outside on both counts, so the point is clamped to the radius and to the start cap, which
    // lands on the rim.
    ExpectVec(c.ClosestPoint({0, 4, -3}), {0, 1, 0});
    ExpectVec(c.ClosestPoint({0.1f, 0.2f, 1.5f}), {0.1f, 0.2f, 1.5f});
    // The length becomes 2 before the centre is placed, and the direction is not normalised: 3 * 1
    // = 3. With the sign kept, the centre would be at -3.
    const Cylinder3 d({0, 0, 0}, Vec3(0, 0, 3), -2, -1);
    EXPECT_EQ(d.Length(), 2.0f);
    ExpectVec(d.Center(), {0, 0, 3});
}
