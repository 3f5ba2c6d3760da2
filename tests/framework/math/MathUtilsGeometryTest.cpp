/*
 * Checks the geometry helpers for segments, rays, planes, angles and rotations, mostly on
 * axis-aligned input whose answers can be worked out by hand. Many cases also call the matching
 * extension function, which must agree with the MathUtils version. Helpers that return a flag
 * write their result through a reference, and the tests fill that variable with 9s first, or reuse
 * it from a hit, to show that a miss overwrites it. Several ray helpers treat a ray as an endless
 * line, while others accept only points ahead of the origin, and the cases fix which does which.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/math/MathUtils.h"
#include "framework/math/PlaneExtensions.h"
#include "framework/math/RayExtensions.h"
#include "framework/math/VectorExtensions.h"
#include "platform/core/Error.h"

using namespace Framework;
using engine::Plane;
using engine::Quat;
using engine::Ray;
using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
// A quaternion and its negative describe the same rotation, so the size of the dot product is
// compared with 1. The dot is the cosine of half the angle between them, so the default 1e-5 lets
// through about half a degree.
void ExpectSameRotation(const Quat& a, const Quat& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.0f, tolerance)
        << a.x << " " << a.y << " " << a.z << " " << a.w << " vs " << b.x << " " << b.y << " " << b.z << " " << b.w;
}
}  // namespace

TEST(MathUtilsGeometry, SegmentProjectionClampsToTheEnds) {
    const Line3 line{Vec3{0, 0, 0}, Vec3{10, 0, 0}};
    struct Case { Vec3 point, projected; int relative; };
    // relative is the side of the segment on which the point falls: -1 before the start, 0 beside
    // it, 1 past the end.
    const Case cases[] = {
        {{15, 3, 0}, {10, 0, 0}, 1},   // beyond the end
        {{-4, 0, 2}, {0, 0, 0}, -1},   // before the start
        {{4, 2, -1}, {4, 0, 0}, 0},    // beside the middle
        {{10, 1, 0}, {10, 0, 0}, 0},   // beside the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::ProjectPointOnLineSegment(line, c.point), c.projected) << c.point.x;
        EXPECT_EQ(VectorExtensions::ProjectedOnLineSegment(c.point, line), c.projected);
    }
    // The ends are treated differently: a point level with the start counts as before it (-1),
    // while one level with the end still counts as beside the segment (0).
    EXPECT_EQ(MathUtils::CheckPointRelativeToLineSegment(line, Vec3{0, 0, 0}), -1);
    EXPECT_EQ(MathUtils::CheckPointRelativeToLineSegment(line, Vec3{10, 0, 0}), 0);
    EXPECT_EQ(MathUtils::CheckPointRelativeToLineSegment(line, Vec3{10.5f, 0, 0}), 1);
    EXPECT_EQ(MathUtils::CheckPointRelativeToLineSegment(line, Vec3{5, 0, 0}), 0);
}

TEST(MathUtilsGeometry, PointOnSegmentMeansNearTheSegment) {
    const Line3 line{Vec3{0, 0, 0}, Vec3{10, 0, 0}};
    struct Case { Vec3 point; bool on; };
    // The points at 0.02 and 1 from the line bracket the tolerance, and those at x = 11 and -0.5
    // show that being on the extended line is not enough.
    const Case cases[] = {{{5, 0, 0}, true},  {{5, 0.02f, 0}, true}, {{0, 0, 0}, true},   {{10, 0, 0}, true},
                          {{5, 1, 0}, false}, {{11, 0, 0}, false},   {{-0.5f, 0, 0}, false},
                          {{5, 5, 0}, false}};  // a right angle at the point, far off the segment
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::IsPointOnLineSegment(line, c.point), c.on) << c.point.x << "," << c.point.y;
        EXPECT_EQ(VectorExtensions::IsOnLineSegment(c.point, line), c.on);
    }
}

TEST(MathUtilsGeometry, RayDistancesUseTheWholeLine) {
    // The direction is given with length 2, which must not scale the projections or distances
    // below.
    const Ray ray{Vec3{0, 0, 0}, Vec3{0, 0, 2}};
    EXPECT_EQ(MathUtils::ProjectPointOnRay(ray, Vec3{3, 4, -5}), (Vec3{0, 0, -5}));
    EXPECT_EQ(VectorExtensions::ProjectedOnRay(Vec3{3, 4, 5}, ray), (Vec3{0, 0, 5}));
    // Only the sideways offset counts, sqrt(9 + 16) = 5, although the point lies 9 behind the
    // origin.
    EXPECT_EQ(MathUtils::ShortestDistanceFromPointToRay(Vec3{3, 4, -9}, ray), 5.0f);
    EXPECT_EQ(VectorExtensions::DistanceToRay(Vec3{3, 4, 9}, ray), 5.0f);
    EXPECT_TRUE(MathUtils::IsPointOnRay(Vec3{0, 0, -1}, ray));  // behind the origin
    // The tolerance lies between 0.03, accepted here, and 0.05, rejected below.
    EXPECT_TRUE(MathUtils::IsPointOnRay(Vec3{0.03f, 0, 7}, ray));
    EXPECT_FALSE(MathUtils::IsPointOnRay(Vec3{0.05f, 0, 1}, ray));
    EXPECT_FALSE(VectorExtensions::IsOnRay(Vec3{0, 0.05f, -1}, ray));
}

TEST(MathUtilsGeometry, PlaneProjections) {
    // The normal is brought to unit length while the distance stays as given; otherwise 2y - 1 = 0
    // would put the plane at y = 0.5.
    const Plane ground{Vec3{0, 2, 0}, -1.0f};  // y = 1
    EXPECT_EQ(MathUtils::ProjectPointOnPlane(ground, Vec3{3, 7, -2}), (Vec3{3, 1, -2}));
    // A vector has no position, so the plane's distance plays no part: y becomes 0 here, where the
    // projected point got 1.
    EXPECT_EQ(MathUtils::ProjectVectorOnPlane(ground, Vec3{3, 7, -2}), (Vec3{3, 0, -2}));
    // The origin is the plane's point nearest to the world origin: the unit normal times minus the
    // distance, 1 along +y.
    EXPECT_EQ(PlaneExtensions::GetOrigin(ground), (Vec3{0, 1, 0}));
    // The angle is measured from the surface, not from the normal: along the normal it is a
    // quarter turn, within the plane 0, and against the normal negative.
    EXPECT_FLOAT_EQ(MathUtils::VectorPlaneAngle(Vec3{0, 1, 0}, ground), MathUtils::PI_OVER_TWO);
    EXPECT_NEAR(MathUtils::VectorPlaneAngle(Vec3{1, 0, 0}, ground), 0.0f, 1e-7f);
    EXPECT_NEAR(VectorExtensions::AngleWithPlane(Vec3{0, -1, 0}, ground), -MathUtils::PI_OVER_TWO, 1e-6f);
}

TEST(MathUtilsGeometry, DistancesAndLongestVectors) {
    // Height is ignored, so the gap of 7 in y does not count and sqrt(9 + 16) = 5 remains.
    EXPECT_EQ(MathUtils::DistanceXZ(Vec3{0, 5, 0}, Vec3{3, -2, 4}), 5.0f);
    EXPECT_EQ(MathUtils::ManhattanDistance(Vec2i{1, 2}, Vec2i{-2, 6}), 7);
    EXPECT_EQ(MathUtils::ManhattanDistance(Vec2{1, 2}, Vec2{-2, 6.5f}), 7.5f);
    // The direction is normalised first: the answer is 4, not the raw dot product of 40.
    EXPECT_EQ(MathUtils::VectorMagnitudeInDirection(Vec3{3, 4, 0}, Vec3{0, 10, 0}), 4.0f);
    // A direction this short counts as zero and gives 0, where normalising it would have given 4.
    EXPECT_EQ(MathUtils::VectorMagnitudeInDirection(Vec3{3, 4, 0}, Vec3{0, 1e-6f, 0}), 0.0f);

    // On equal length the earlier argument wins; the three-vector and list forms follow the same
    // rule.
    EXPECT_EQ(MathUtils::Max(Vec3{1, 0, 0}, Vec3{0, 1, 0}), (Vec3{1, 0, 0}));
    EXPECT_EQ(MathUtils::Max(Vec3{1, 0, 0}, Vec3{0, 2, 0}), (Vec3{0, 2, 0}));
    EXPECT_EQ(MathUtils::Max(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, -1}), (Vec3{1, 0, 0}));
    EXPECT_EQ(MathUtils::Max(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, -1.5f}), (Vec3{0, 0, -1.5f}));
    EXPECT_EQ(MathUtils::Max(Vec3{1, 0, 0}, Vec3{0, 3, 0}, Vec3{0, 0, 3}), (Vec3{0, 3, 0}));
    const std::vector<Vec3> equal{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(MathUtils::Max(equal), (Vec3{0, 1, 0}));
    // Length decides, not sign or component size: (0, 0, -2) ties with (2, 0, 0), which comes
    // first and stays.
    const std::vector<Vec3> mixed{{0, 1, 0}, {2, 0, 0}, {0, 0, -2}, {1, 1, 0}};
    EXPECT_EQ(MathUtils::Max(mixed), (Vec3{2, 0, 0}));
    // An empty list has no longest vector, so it throws instead of returning zero.
    EXPECT_THROW(MathUtils::Max(std::vector<Vec3>{}), engine::IndexOutOfRange);
}

TEST(MathUtilsGeometry, AnglesBetweenVectorsInRadians) {
    EXPECT_FLOAT_EQ(MathUtils::DotProductAngle(Vec3{1, 0, 0}, Vec3{0, 1, 0}), MathUtils::PI_OVER_TWO);
    // The raw dot product is 6, which is limited to 1 before the arc cosine; without that the
    // result would be NaN. Vectors that are not of unit length therefore give a real angle only by
    // luck.
    EXPECT_EQ(MathUtils::DotProductAngle(Vec3{2, 0, 0}, Vec3{3, 0, 0}), 0.0f);  // clamped, not normalised
    const Vec3 up{0, 1, 0};
    // About +y, +z turned toward +x: the positive side.
    EXPECT_FLOAT_EQ(MathUtils::VectorAngleSigned(Vec3{0, 0, 1}, Vec3{1, 0, 0}, up), MathUtils::PI_OVER_TWO);
    EXPECT_FLOAT_EQ(MathUtils::VectorAngleSigned(Vec3{1, 0, 0}, Vec3{0, 0, 3}, up), -MathUtils::PI_OVER_TWO);
    EXPECT_GT(MathUtils::DotProductSigned(Vec3{0, 0, 1}, Vec3{1, 0, 0}, up), 0.0f);
    EXPECT_LT(MathUtils::DotProductSigned(Vec3{1, 0, 0}, Vec3{0, 0, 1}, up), 0.0f);
}

TEST(MathUtilsGeometry, PointsFromAngles) {
    // Angle 0 points along +y and 90 along +x, so angles run clockwise from the top when seen with
    // x to the right and y up.
    ExpectNear(MathUtils::GetPointOnCircle(Vec3{}, 2, 90), Vec3{2, 0, 0});
    ExpectNear(MathUtils::GetPointOnCircle(Vec3{1, 1, 1}, 2, 0), Vec3{1, 3, 1});
    // Around +z the look rotation is the identity, so it matches the plain circle.
    ExpectNear(MathUtils::GetPointOnCircle(Vec3{}, 2, Vec3{0, 0, 1}, 90), Vec3{2, 0, 0});
    // For a slanted normal the exact point depends on how the look rotation picks its axes, so the
    // loop checks only what must hold: the offset is at right angles to the normal and has the
    // right radius.
    const Vec3 normal = Vec3{1, 2, -0.5f}.Normalized();
    for (float angle : {0.0f, 37.0f, 90.0f, 200.0f}) {
        const Vec3 p = MathUtils::GetPointOnCircle(Vec3{5, 0, 0}, 3, normal, angle) - Vec3{5, 0, 0};
        EXPECT_NEAR(Vec3::Dot(p, normal), 0.0f, 1e-5f) << angle;
        EXPECT_NEAR(p.Length(), 3.0f, 1e-5f) << angle;
        const Vec3 u = MathUtils::GetPointOnUnitCircle(angle, normal);
        EXPECT_NEAR(Vec3::Dot(u, normal), 0.0f, 1e-6f) << angle;
        EXPECT_NEAR(u.Length(), 1.0f, 1e-6f) << angle;
    }

    ExpectNear(MathUtils::GetEulerDirection(0, 90, 0), Vec3{0, 1, 0}, 1e-6f);
    // The result has unit length even for 45 degrees. In these three calls the first angle leads
    // to z, the second to y and the third to x.
    ExpectNear(MathUtils::GetEulerDirection(Vec3{0, 0, 45}), Vec3{1, 0, 0}, 1e-6f);
    ExpectNear(MathUtils::GetEulerDirection(90, 0, 0), Vec3{0, 0, 1}, 1e-6f);

    // With no yaw or pitch the view runs along +z, so the position is 10 behind the focal point,
    // at -z.
    ExpectNear(MathUtils::GetOrbitalPosition(Vec3{}, 10, 0, 0), Vec3{0, 0, -10});
    // Yaw 90 looks along +x, which puts the position at 1 - 10 = -9 in x.
    ExpectNear(MathUtils::GetOrbitalPosition(Vec3{1, 2, 3}, 10, 90, 0), Vec3{-9, 2, 3});
    // Positive pitch tips the camera's forward down, so it sits above the focal point.
    ExpectNear(MathUtils::GetOrbitalPosition(Vec3{}, 10, 0, 90), Vec3{0, 10, 0});
    // Pitch is held at 90 degrees, so 120 gives the same place straight above and does not tip
    // over to the other side.
    ExpectNear(MathUtils::GetOrbitalPosition(Vec3{}, 10, 0, 120), MathUtils::GetOrbitalPosition(Vec3{}, 10, 0, 90));
}

TEST(MathUtilsGeometry, ComponentAnglesAreRelativeToTheView) {
    // Starting from -1 shows that a result of 0 was really written.
    float h = -1, v = -1;
    MathUtils::GetComponentAngles(Vec3{0, 0, 1}, Vec3{1, 0, 1}, h, v);
    EXPECT_FLOAT_EQ(h, 45.0f);
    EXPECT_EQ(v, 0.0f);
    // A direction straight behind gives 0 for both angles, not 180, so two zeros do not prove that
    // something lies ahead.
    MathUtils::GetComponentAngles(Vec3{0, 0, 1}, Vec3{0, 0, -1}, h, v);  // straight behind
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(v, 0.0f);
    // The drop of 1 is measured against a horizontal length of sqrt(2): atan(1 / 1.4142) = 35.264
    // degrees. This form returns sizes only, while the signed one below makes it negative for a
    // target below.
    MathUtils::GetComponentAngles(Vec3{1, 0, 0}, Vec3{1, -1, -1}, h, v);
    EXPECT_FLOAT_EQ(h, 45.0f);
    EXPECT_NEAR(v, 35.26439f, 1e-4f);
    MathUtils::GetComponentAnglesSigned(Vec3{1, 0, 0}, Vec3{1, -1, -1}, h, v);
    EXPECT_FLOAT_EQ(h, 45.0f);  // looking along +x, right is -z
    EXPECT_NEAR(v, -35.26439f, 1e-4f);
}

TEST(MathUtilsGeometry, ClampVectorToDirectionTurnsIntoTheCone) {
    // The vector is 90 degrees off and is turned to the edge of the 45 degree cone. Its length of
    // 2 is kept, so both parts are 2 * 0.7071 = 1.4142.
    ExpectNear(MathUtils::ClampVectorToDirection(Vec3{2, 0, 0}, Vec3{0, 0, 1}, 45), Vec3{1.4142135f, 0, 1.4142135f});
    const Vec3 inside{0.5f, 0, 1};
    // The vector is only atan(0.5) = 26.6 degrees off the axis, so it comes back unchanged, bit
    // for bit.
    EXPECT_EQ(MathUtils::ClampVectorToDirection(inside, Vec3{0, 0, 1}, 45), inside);
    // This input points more than 90 degrees away, and the cone's direction has length 5, which
    // must not affect the result.
    const Vec3 clamped = MathUtils::ClampVectorToDirection(Vec3{0, -3, -1}, Vec3{0, 0, 5}, 30);
    EXPECT_NEAR(Vec3::Angle(clamped, Vec3{0, 0, 1}), 30.0f, 1e-3f);
    EXPECT_NEAR(clamped.Length(), std::sqrt(10.0f), 1e-5f);
    // The turn goes the short way round, so a vector pointing down stays on the lower side.
    EXPECT_LT(clamped.y, 0.0f);
}

TEST(MathUtilsGeometry, LookRotationExtendedCarriesOneFrameOntoAnother) {
    const Vec3 worldForward{0, 0, 1}, worldUp{0, 1, 0};
    const Vec3 forward{1, 0, 0}, up{0, 1, 0};
    // The result carries the second pair of axes onto the first: applied to worldForward it gives
    // forward, and applied to worldUp it gives up.
    const Quat q = MathUtils::LookRotationExtended(forward, up, worldForward, worldUp);
    ExpectNear(q * worldForward, forward);
    ExpectNear(q * worldUp, up);
    const Vec3 wf = Vec3{0, 1, 0}, wu = Vec3{0, 0, -1};
    // The source axes here are not the usual +z and +y, so a plain look rotation would not meet
    // both checks.
    const Quat r = MathUtils::LookRotationExtended(forward, up, wf, wu);
    ExpectNear(r * wf, forward);
    ExpectNear(r * wu, up);
}

TEST(MathUtilsGeometry, SterpInterpolatesTheTwist) {
    const Quat a = Quat::FromEuler(10, 20, 30);
    for (float degrees : {2.0f, 60.0f}) {
        const Quat turn = Quat::FromAxisAngle(Vec3::Up(), degrees);
        // The turn is multiplied on the left, so it applies about the world axis after a. That
        // makes the movement from a to b exactly turn.
        const Quat b = turn * a;
        // The result is the movement since a, not an orientation: it is the identity at 0 and the
        // full turn at 1, and a caller has to combine it with a.
        ExpectSameRotation(MathUtils::Sterp(a, b, Vec3::Up(), 0), Quat::Identity());
        ExpectSameRotation(MathUtils::Sterp(a, b, Vec3::Up(), 1), turn);
        ExpectSameRotation(MathUtils::Sterp(a, b, Vec3::Up(), 0.5f), Quat::FromAxisAngle(Vec3::Up(), degrees / 2));
    }
    // Equal rotations give no movement at all.
    ExpectSameRotation(MathUtils::Sterp(a, a, Vec3::Up(), 1), Quat::Identity());
    // A swing away from the axis is interpolated too.
    const Quat swing = Quat::FromAxisAngle(Vec3::Right(), 40);
    // The rotation has no twist about the up axis, so the whole 40 degrees is swing, and half of
    // it is 20.
    ExpectSameRotation(MathUtils::Sterp(Quat::Identity(), swing, Vec3::Up(), 0.5f),
                       Quat::FromAxisAngle(Vec3::Right(), 20));
}

TEST(MathUtilsGeometry, RayPlaneIntersectionAcceptsPointsBehindTheOrigin) {
    const Plane ground{Vec3{0, 1, 0}, 0.0f};
    Vec3 p{9, 9, 9};
    EXPECT_TRUE(MathUtils::CheckRayPlaneIntersection(Ray{Vec3{1, 2, 3}, Vec3{0, -1, 0}}, ground, p));
    EXPECT_EQ(p, (Vec3{1, 0, 3}));
    EXPECT_TRUE(RayExtensions::IntersectsPlane(Ray{Vec3{1, 2, 3}, Vec3{0, 1, 0}}, ground, p));  // pointing away
    EXPECT_EQ(p, (Vec3{1, 0, 3}));
    // A ray parallel to the plane has no single meeting point; the output is zeroed, replacing the
    // point from the earlier hit.
    EXPECT_FALSE(MathUtils::CheckRayPlaneIntersection(Ray{Vec3{1, 2, 3}, Vec3{1, 0, 0}}, ground, p));
    EXPECT_EQ(p, (Vec3{}));

    // The plane ray cast only reports hits ahead of the origin.
    Vec3 hit{9, 9, 9};
    EXPECT_TRUE(MiscExtensions::Raycast(ground, Ray{Vec3{1, 2, 3}, Vec3{0, -1, 0}}, hit));
    EXPECT_EQ(hit, (Vec3{1, 0, 3}));
    // The same ray gave a hit through IntersectsPlane above, since there the plane may lie behind
    // the origin.
    EXPECT_FALSE(MiscExtensions::Raycast(ground, Ray{Vec3{1, 2, 3}, Vec3{0, 1, 0}}, hit));
    EXPECT_EQ(hit, (Vec3{}));
    // The previous miss left zeros, so the variable is filled again; otherwise the last check
    // would pass even if nothing were written.
    hit = Vec3{9, 9, 9};
    EXPECT_FALSE(MiscExtensions::Raycast(ground, Ray{Vec3{1, 2, 3}, Vec3{1, 0, 0}}, hit));
    EXPECT_EQ(hit, (Vec3{}));
}

TEST(MathUtilsGeometry, RayRayIntersectionNeedsCoplanarRaysMeetingAheadOfBoth) {
    // Cases that do not meet carry a zero point, because a miss has to clear the output as well as
    // return false.
    struct Case { Ray a, b; bool meets; Vec3 point; };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}}, {{5, -3, 0}, {0, 1, 0}}, true, {5, 0, 0}},     // 5 units ahead of both
        {{{0, 0, 0}, {1, 0, 0}}, {{0.5f, 1, 0}, {0, -1, 0}}, true, {0.5f, 0, 0}},
        {{{0, 0, 0}, {1, 0, 0}}, {{5, 3, 0}, {0, 1, 0}}, false, {}},             // behind ray B
        {{{0, 0, 0}, {1, 0, 0}}, {{-5, -3, 0}, {0, 1, 0}}, false, {}},           // behind ray A
        {{{0, 0, 0}, {1, 0, 0}}, {{5, -3, 1}, {0, 1, 0}}, false, {}},            // skew
        {{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 0, 0}}, false, {}},             // parallel
        {{{0, 0, 0}, {1, 0, 0}}, {{3, 0, 0}, {1, 0, 0}}, false, {}},             // collinear
    };
    for (const auto& c : cases) {
        Vec3 p{9, 9, 9};
        EXPECT_EQ(MathUtils::CheckRayRayIntersection(c.a, c.b, p), c.meets) << c.b.origin.x << "," << c.b.origin.y;
        ExpectNear(p, c.point);
        // The extension gets its own variable, so it cannot borrow the point written by the first
        // call.
        Vec3 q{9, 9, 9};
        EXPECT_EQ(RayExtensions::CheckRayRayIntersection(c.a, c.b, q), c.meets);
    }
}

TEST(MathUtilsGeometry, ClosestPointsOfTwoLines) {
    // The lines pass at a height difference of 1 and never touch, yet the call succeeds: a is the
    // nearest point on the first and b the one on the second.
    Vec3 a{9, 9, 9}, b{9, 9, 9};
    EXPECT_TRUE(MathUtils::CheckClosestPointsOnTwoRays(Ray{Vec3{0, 0, 0}, Vec3{1, 0, 0}},
                                                       Ray{Vec3{2, 1, -3}, Vec3{0, 0, 1}}, a, b));
    EXPECT_EQ(a, (Vec3{2, 0, 0}));
    EXPECT_EQ(b, (Vec3{2, 1, 0}));
    // Behind the origins too: these are the whole lines.
    EXPECT_TRUE(MathUtils::CheckClosestPointsOnTwoRays(Ray{Vec3{0, 0, 0}, Vec3{1, 0, 0}},
                                                       Ray{Vec3{-2, 1, 3}, Vec3{0, 0, 1}}, a, b));
    EXPECT_EQ(a, (Vec3{-2, 0, 0}));
    EXPECT_EQ(b, (Vec3{-2, 1, 0}));
    // Opposite directions are parallel too. No pair of points is nearest then, so both outputs are
    // zeroed.
    EXPECT_FALSE(MathUtils::CheckClosestPointsOnTwoRays(Ray{Vec3{0, 0, 0}, Vec3{1, 0, 0}},
                                                        Ray{Vec3{0, 1, 0}, Vec3{-1, 0, 0}}, a, b));
    EXPECT_EQ(a, (Vec3{}));
    EXPECT_EQ(b, (Vec3{}));
    Vec3 c{9, 9, 9};
    // Returns just the point on the first ray, the same (2, 0, 0) found as a above.
    EXPECT_TRUE(RayExtensions::CheckClosestPointToRay(Ray{Vec3{0, 0, 0}, Vec3{1, 0, 0}},
                                                      Ray{Vec3{2, 1, -3}, Vec3{0, 0, 1}}, c));
    EXPECT_EQ(c, (Vec3{2, 0, 0}));
}

TEST(MathUtilsGeometry, PlanePlaneIntersectionRunsAlongTheMeetingLine) {
    Ray ray;
    // The direction is the cross product of the first normal with the second, so swapping the
    // planes would reverse it.
    EXPECT_TRUE(MathUtils::CheckPlanePlaneIntersection(Plane{Vec3{0, 1, 0}, 0.0f}, Plane{Vec3{1, 0, 0}, 0.0f}, ray));
    EXPECT_EQ(ray.origin, (Vec3{}));
    ExpectNear(ray.direction, Vec3{0, 0, -1});  // up x right: along the z axis

    // y = 2 and x = -3 meet along the line (-3, 2, z).
    const Plane a{Vec3{0, 1, 0}, -2.0f}, b{Vec3{1, 0, 0}, 3.0f};
    EXPECT_TRUE(PlaneExtensions::IntersectsPlane(a, b, ray));
    // Only the axis matters here, so the sign is ignored.
    EXPECT_NEAR(std::fabs(ray.direction.z), 1.0f, 1e-6f);
    // Points on both sides of the origin are tried, because the ray stands for the whole meeting
    // line.
    for (float t : {0.0f, 4.0f, -7.0f}) {
        const Vec3 p = ray.GetPoint(t);
        EXPECT_NEAR(a.GetDistanceToPoint(p), 0.0f, 1e-5f);
        EXPECT_NEAR(b.GetDistanceToPoint(p), 0.0f, 1e-5f);
    }

    // A tilted pair: the direction is at right angles to both normals.
    const Plane c{Vec3{1, 1, 0}, -1.0f}, d{Vec3{0, 1, 1}, 2.0f};
    EXPECT_TRUE(MathUtils::CheckPlanePlaneIntersection(c, d, ray));
    EXPECT_NEAR(Vec3::Dot(ray.direction, c.normal), 0.0f, 1e-6f);
    EXPECT_NEAR(Vec3::Dot(ray.direction, d.normal), 0.0f, 1e-6f);
    EXPECT_NEAR(c.GetDistanceToPoint(ray.origin), 0.0f, 1e-5f);
    EXPECT_NEAR(d.GetDistanceToPoint(ray.origin), 0.0f, 1e-5f);

    // Parallel planes never meet. The ray is reset to the zero origin and direction +y, which
    // still looks like a usable ray, so only the returned flag tells the cases apart.
    EXPECT_FALSE(MathUtils::CheckPlanePlaneIntersection(Plane{Vec3{0, 1, 0}, 0.0f}, Plane{Vec3{0, 1, 0}, 5.0f}, ray));
    EXPECT_EQ(ray.origin, (Vec3{}));
    EXPECT_EQ(ray.direction, (Vec3{0, 1, 0}));
}

TEST(MathUtilsGeometry, SegmentIntersectionsInThePlane) {
    Vec2 p{9, 9};
    EXPECT_TRUE(MathUtils::LineSegementsIntersect(Line2{{0, 0}, {1, 1}}, Line2{{0, 1}, {1, 0}}, p, false));
    EXPECT_EQ(p, (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(MathUtils::LineSegementsIntersect(Line2{{0, 0}, {2, 0}}, Line2{{2, 0}, {2, 5}}, p, false));
    EXPECT_EQ(p, (Vec2{2, 0}));  // touching at an end
    // The extended lines would cross at (1.5, 1.5), past the end of the first segment and before
    // the second one begins.
    EXPECT_FALSE(MathUtils::LineSegementsIntersect(Line2{{0, 0}, {1, 1}}, Line2{{3, 0}, {2, 1}}, p, false));
    EXPECT_EQ(p, (Vec2{}));

    // All three lie on the x axis: the first two share x from 2 to 4, while the last starts at 5,
    // a gap of 1 from the first.
    const Line2 a{{0, 0}, {4, 0}}, overlapping{{2, 0}, {6, 0}}, apart{{5, 0}, {6, 0}};
    p = Vec2{9, 9};
    EXPECT_FALSE(MathUtils::LineSegementsIntersect(a, overlapping, p, false));
    // The final flag decides whether overlapping segments on one line count as meeting. They share
    // a stretch and not a point, so p stays zero despite the true result and must not be read as a
    // place.
    EXPECT_TRUE(MathUtils::LineSegementsIntersect(a, overlapping, p, true));
    EXPECT_EQ(p, (Vec2{}));
    EXPECT_TRUE(MathUtils::LineSegementsIntersect(overlapping, a, true));
    EXPECT_FALSE(MathUtils::LineSegementsIntersect(a, apart, true));
    // Parallel segments on different lines never meet, even with the flag set.
    EXPECT_FALSE(MathUtils::LineSegementsIntersect(Line2{{0, 0}, {4, 0}}, Line2{{0, 1}, {4, 1}}, true));  // parallel
    EXPECT_TRUE(MathUtils::LineSegementsIntersect(Line2{{0, 0}, {1, 1}}, Line2{{0, 1}, {1, 0}}, false));
}

TEST(RayExtensions, ToLineRunsAlongTheDirection) {
    // The length is in world units whatever the direction's own length: 3 units from z = 1 end at
    // 4, not at 7.
    EXPECT_EQ(RayExtensions::ToLine(Ray{Vec3{1, 1, 1}, Vec3{0, 0, 2}}, 3), (Line3{Vec3{1, 1, 1}, Vec3{1, 1, 4}}));
    EXPECT_EQ(RayExtensions::ToLine(engine::Ray2{Vec2{1, 1}, Vec2{-2, 0}}, 3), (Line2{Vec2{1, 1}, Vec2{-2, 1}}));
}
