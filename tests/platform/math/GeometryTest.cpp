/*
 * Checks planes, rays, rectangles and boxes on small figures that can be worked out by hand.
 * Constructors normalise directions and normals, so distances along a ray come out in world units
 * whatever the length of the input.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/math/Plane.h"
#include "platform/math/Rect.h"

using engine::Aabb;
using engine::ApproxEqual;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

TEST(Plane, RayIntersectionIsTrueOnlyInFront) {
    const Plane ground(Vec3::Up(), Vec3{0, 0, 0});
    struct Case { Ray ray; bool hit; float t; };
    const Case cases[] = {
        {Ray({0, 5, 0}, Vec3::Down()), true, 5},
        {Ray({0, 5, 0}, Vec3::Up()), false, -5},        // plane behind: t is set, answer false
        {Ray({0, 5, 0}, Vec3::Forward()), false, 0},    // parallel
        {Ray({0, 0, 0}, Vec3::Down()), false, 0},       // on the plane: t = 0 is not in front
        {Ray({0, 2, 0}, {0, -1, 1}), true, 2.8284271f},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, which shows that t is written even when the answer is
        // false.
        float t = 99;
        EXPECT_EQ(ground.Intersect(c.ray, t), c.hit) << c.ray.direction.y;
        // In the last case the direction is normalised first, so dropping 2 units along a 45
        // degree slope takes 2 * sqrt(2) = 2.828.
        EXPECT_NEAR(t, c.t, 1e-5f);
    }
}

TEST(Plane, ConstructorsNormaliseAndThreePointsFollowTheWinding) {
    const Plane p({0, 10, 0}, 3.0f);
    EXPECT_EQ(p.normal, Vec3::Up());
    // The normal is the cross product of the edges to the second and third points; swapping those
    // two would turn it down.
    const Plane tri({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(ApproxEqual(tri.normal, Vec3::Up()));
    const Plane shifted(Vec3::Up(), Vec3{0, 2, 0});
    EXPECT_FLOAT_EQ(shifted.GetDistanceToPoint({5, 5, 5}), 3.0f);
    EXPECT_EQ(shifted.ClosestPointOnPlane({5, 5, 5}), Vec3(5, 2, 5));
    EXPECT_TRUE(shifted.GetSide({0, 3, 0}));
    EXPECT_FALSE(shifted.SameSide({0, 3, 0}, {0, 1, 0}));
}

TEST(Ray, DirectionIsNormalised) {
    const Ray r({1, 1, 1}, {0, 0, 10});
    EXPECT_EQ(r.direction, Vec3::Forward());
    EXPECT_EQ(r.GetPoint(2), Vec3(1, 1, 3));
}

TEST(Rect, ContainsIsHalfOpenAndEqualityExact) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({2, 5}));
    EXPECT_TRUE(r.Contains({9.99f, 4.99f}));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    // Rectangles that only share an edge do not overlap, in line with the excluded far edges.
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_EQ(Rect::MinMax(1, 2, 3, 4), Rect(1, 2, 2, 2));
    EXPECT_NE(r, Rect(0, 0, 10, 5.0001f));
}

TEST(Aabb, GrowsEncapsulatesAndFindsClosestPoints) {
    // The second argument is the full size, so the box reaches 1 to each side of its centre.
    Aabb b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.Min(), Vec3(-1, -1, -1));
    b.Encapsulate(Vec3{3, 0, 0});
    EXPECT_EQ(b.Max(), Vec3(3, 1, 1));
    EXPECT_EQ(b.center, Vec3(1, 0, 0));
    // Growth is added to the whole size, 1 per side. The box then spans -2 to 4 in x and -2 to 2
    // in y and z.
    b.Grow(2);
    EXPECT_EQ(b.Size(), Vec3(6, 4, 4));
    EXPECT_EQ(b.ClosestPoint({10, 0, -10}), Vec3(4, 0, -2));
    EXPECT_EQ(b.ClosestPoint({1, 0, 0}), Vec3(1, 0, 0));
    float d = 0;
    EXPECT_TRUE(Aabb({0, 0, 5}, {2, 2, 2}).IntersectRay(Ray({0, 0, 0}, Vec3::Forward()), d));
    // Distance to the near face, 5 - 1.
    EXPECT_FLOAT_EQ(d, 4);
    EXPECT_FALSE(Aabb({0, 0, -5}, {2, 2, 2}).IntersectRay(Ray({0, 0, 0}, Vec3::Forward()), d));
}
