/*
 * Checks projectile and hanging-rope calculations against known figures and against each other.
 * Launch velocities are verified by flying them: the position formula is evaluated at the moment
 * the horizontal distance has been covered and must meet the target. Arc sampling takes its
 * spacing from the global fixed time step, and the forms without a gravity argument read the
 * physics world, so those tests set that state first. The rope tests look at point counts,
 * symmetry, direction and degenerate input.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/math/MathUtils.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/physics/Physics.h"

using namespace Framework;
using engine::Time;
using engine::Vec3;

namespace {
constexpr float kG = -9.81f;

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Where a projectile launched with `velocity` is when it has covered the horizontal distance.
Vec3 PositionAtDistance(const Vec3& launch, const Vec3& velocity, float distance, float gravity) {
    // Horizontal speed is constant in flight, so distance / horizontal is the time of arrival. The
    // velocity must not be vertical, or this divides by zero.
    const float horizontal = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    return MathUtils::CalculateProjectilePositionAtTime(launch, velocity, distance / horizontal, Vec3{0, gravity, 0});
}
}  // namespace

TEST(MathUtilsBallistics, KnownElevationsAndRanges) {
    struct Case { Vec3 launch, target; float angle, range; };
    // On level ground the range is 100 / 9.81 = 10.19. With a drop of 2 it is 10 / 9.81 * sqrt(100
    // + 2 * 9.81 * 2) = 12.03, reached at atan(10 / 11.8) = 40.28 degrees.
    const Case cases[] = {
        {{0, 0, 0}, {20, 0, 0}, 45.0f, 10.19f},
        {{0, 2, 0}, {0, 0, 8}, 40.28f, 12.03f},
        {{3, 7, 3}, {3, 5, -20}, 40.28f, 12.03f},  // only the height difference matters
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MathUtils::CalculateMaxRangeProjectileAngle(c.launch, c.target, 10, kG), c.angle, 0.01f);
        EXPECT_NEAR(MathUtils::CalculateMaxProjectileRange(c.launch, c.target, 10, kG), c.range, 0.01f);
        // The sign of gravity does not matter.
        EXPECT_EQ(MathUtils::CalculateMaxProjectileRange(c.launch, c.target, 10, -kG),
                  MathUtils::CalculateMaxProjectileRange(c.launch, c.target, 10, kG));
    }
    // On level ground sin(2a) = 9.81 * 5 / 100 = 0.4905, so a is 14.69 degrees. The steep
    // solution, 75.31, would hit as well but is not the one returned.
    EXPECT_NEAR(MathUtils::CalculateProjectileLaunchAngle(Vec3{}, Vec3{0, 0, 5}, 10, kG), 14.69f, 0.01f);
}

TEST(MathUtilsBallistics, LaunchVelocitiesHitTheirTargets) {
    const Vec3 launch{1, 2, 3};
    const Vec3 targets[] = {{6, 2, 3}, {1, 0, -4}, {-3, 4, 5}};
    for (const Vec3& target : targets) {
        const Vec3 v = MathUtils::CalculateProjectileLaunchVelocity(launch, target, 12, kG);
        // Aiming changes only the direction; the speed stays the 12 that was asked for.
        EXPECT_NEAR(v.Length(), 12.0f, 1e-4f);
        const Vec3 toTarget = target - launch;
        const float d = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
        ExpectNear(PositionAtDistance(launch, v, d, kG), target, 1e-3f);
        // Low arc: below the elevation of greatest reach.
        EXPECT_LT(MathUtils::CalculateProjectileLaunchAngle(launch, target, 12, kG),
                  MathUtils::CalculateMaxRangeProjectileAngle(launch, target, 12, kG));
    }
    // The greatest-reach velocity lands exactly at the greatest range, toward the target.
    const Vec3 target{11, 0, 3};
    // The target supplies the heading, +x, and the drop of 2, but not the distance: it is 10 away,
    // while the shot lands about 12.03 away.
    const Vec3 v = MathUtils::CalculateMaxRangeProjectileLaunchVelocity(launch, target, 10, kG);
    EXPECT_NEAR(v.Length(), 10.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-6f);
    EXPECT_GT(v.x, 0.0f);
    const float range = MathUtils::CalculateMaxProjectileRange(launch, target, 10, kG);
    // y is 0 because the range is measured at the target's height, not at the launch height of 2.
    ExpectNear(PositionAtDistance(launch, v, range, kG), Vec3{1 + range, 0, 3}, 1e-3f);
}

TEST(MathUtilsBallistics, UnreachableTargetsGiveNaNAndVerticalOnesZero) {
    // Higher than v^2 / (2g) above the launch: no elevation reaches it.
    const Vec3 high{3, 6, 0};
    // The highest point a speed of 10 can reach is 100 / 19.62 = 5.1, below the 6 needed. NaN is
    // the signal for this, so callers have to test with isnan, since NaN compares unequal even to
    // itself.
    EXPECT_TRUE(std::isnan(MathUtils::CalculateMaxRangeProjectileAngle(Vec3{}, high, 10, kG)));
    EXPECT_TRUE(std::isnan(MathUtils::CalculateMaxProjectileRange(Vec3{}, high, 10, kG)));
    EXPECT_TRUE(std::isnan(MathUtils::CalculateMaxRangeProjectileLaunchVelocity(Vec3{}, high, 10, kG).y));
    // Within reach in height but beyond the greatest range.
    EXPECT_TRUE(std::isnan(MathUtils::CalculateProjectileLaunchAngle(Vec3{}, Vec3{11, 0, 0}, 10, kG)));
    // The level range at this speed is 10.19, short of 11, and the NaN shows up in the velocity's
    // components as well.
    EXPECT_TRUE(std::isnan(MathUtils::CalculateProjectileLaunchVelocity(Vec3{}, Vec3{11, 0, 0}, 10, kG).x));
    // Straight above: no horizontal direction, so no velocity.
    EXPECT_EQ(MathUtils::CalculateMaxRangeProjectileLaunchVelocity(Vec3{}, Vec3{0, 1, 0}, 10, kG), (Vec3{}));
}

TEST(MathUtilsBallistics, FormsWithoutGravityReadThePhysicsWorld) {
    // Gravity is shared by the whole process, so it is saved here and put back at the end. The
    // checks between use EXPECT, which carries on after a failure, so the restore is still
    // reached.
    const Vec3 saved = engine::Physics::Gravity();
    // The sideways parts are non-zero on purpose: the angle, range and velocity forms must use
    // only y, -4, while position and arc must use all three.
    engine::Physics::SetGravity(Vec3{0.5f, -4.0f, 0.25f});
    const Vec3 launch{1, 2, 3}, target{9, 1, -2};
    EXPECT_EQ(MathUtils::CalculateMaxProjectileRange(launch, target, 10),
              MathUtils::CalculateMaxProjectileRange(launch, target, 10, -4.0f));
    EXPECT_EQ(MathUtils::CalculateMaxRangeProjectileAngle(launch, target, 10),
              MathUtils::CalculateMaxRangeProjectileAngle(launch, target, 10, -4.0f));
    EXPECT_EQ(MathUtils::CalculateMaxRangeProjectileLaunchVelocity(launch, target, 10),
              MathUtils::CalculateMaxRangeProjectileLaunchVelocity(launch, target, 10, -4.0f));
    EXPECT_EQ(MathUtils::CalculateProjectileLaunchAngle(launch, target, 10),
              MathUtils::CalculateProjectileLaunchAngle(launch, target, 10, -4.0f));
    EXPECT_EQ(MathUtils::CalculateProjectileLaunchVelocity(launch, target, 10),
              MathUtils::CalculateProjectileLaunchVelocity(launch, target, 10, -4.0f));
    // The position and the arc take the whole vector.
    EXPECT_EQ(MathUtils::CalculateProjectilePositionAtTime(launch, Vec3{1, 1, 1}, 2),
              MathUtils::CalculateProjectilePositionAtTime(launch, Vec3{1, 1, 1}, 2, Vec3{0.5f, -4.0f, 0.25f}));
    {
        engine::testing::ManualClock clock;
        // The arc's sample spacing is the fixed step, so both calls have to run under the same
        // one.
        Time::SetFixedStep(0.25f);
        EXPECT_EQ(MathUtils::CalculateProjectileArc(launch, Vec3{1, 1, 1}, 1),
                  MathUtils::CalculateProjectileArc(launch, Vec3{1, 1, 1}, 1, Vec3{0.5f, -4.0f, 0.25f}));
    }
    engine::Physics::SetGravity(saved);
}

TEST(MathUtilsBallistics, PositionAtTimeAndSampledArc) {
    const Vec3 launch{1, 2, 3}, velocity{4, 5, 0}, gravity{0, -10, 0};
    // x is 1 + 4 * 2 = 9 and y is 2 + 5 * 2 - 0.5 * 10 * 4 = -8.
    EXPECT_EQ(MathUtils::CalculateProjectilePositionAtTime(launch, velocity, 2, gravity), (Vec3{9, -8, 3}));
    EXPECT_EQ(MathUtils::CalculateProjectilePositionAtTime(launch, velocity, 0, gravity), launch);

    engine::testing::ManualClock clock;
    Time::SetFixedStep(0.25f);
    const std::vector<Vec3> arc = MathUtils::CalculateProjectileArc(launch, velocity, 1, gravity);
    // Samples fall at 0, 0.25, 0.5 and 0.75; the end time itself is left out.
    ASSERT_EQ(arc.size(), 4u);
    for (size_t i = 0; i < arc.size(); ++i) {
        const float t = 0.25f * static_cast<float>(i);
        ExpectNear(arc[i], MathUtils::CalculateProjectilePositionAtTime(launch, velocity, t, gravity), 1e-6f);
    }
    // With no time to cover, not even the launch point is returned.
    EXPECT_TRUE(MathUtils::CalculateProjectileArc(launch, velocity, 0, gravity).empty());
    EXPECT_TRUE(MathUtils::CalculateProjectileArc(launch, velocity, -1, gravity).empty());
    // The length need not be a multiple of the step: 0, 0.25, 0.5, 0.75 and 1.0 all lie below 1.1.
    EXPECT_EQ(MathUtils::CalculateProjectileArc(launch, velocity, 1.1f, gravity).size(), 5u);
}

TEST(MathUtilsBallistics, ArcOfAHugeTimeEnds) {
    engine::testing::ManualClock clock;
    Time::SetFixedStep(0.5f);
    // The step stops moving the time once it is below half a unit in the last place.
    const auto arc = MathUtils::CalculateProjectileArc(Vec3{}, Vec3{1, 0, 0}, 1e30f, Vec3{});
    // At 2^23 neighbouring floats are 1 apart, so adding 0.5 is a tie that rounds back and time
    // stands still. Getting there takes 2^24 steps, which lies between the two bounds.
    EXPECT_GE(arc.size(), 1u << 23);
    EXPECT_LE(arc.size(), 1u << 25);
    EXPECT_EQ(arc[1], (Vec3{0.5f, 0, 0}));
}

TEST(MathUtilsCatenary, ARopeTooShortIsDrawnStraight) {
    // A rope of 9 cannot span a gap of 10, so the result is just the two ends, whatever the
    // segment count.
    const auto points = MathUtils::CalculateCatenaryPoints(Vec3{}, Vec3{10, 0, 0}, 9, 10);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (Vec3{}));
    EXPECT_EQ(points[1], (Vec3{10, 0, 0}));
}

TEST(MathUtilsCatenary, ASlackRopeSagsSymmetrically) {
    // The vector starts with a stray point to show that old contents are discarded: the size must
    // be 10, not 11.
    std::vector<Vec3> points{{7, 7, 7}};
    MathUtils::CalculateCatenaryPoints(Vec3{}, Vec3{10, 0, 0}, 12, 10, points);
    ASSERT_EQ(points.size(), 10u);
    for (size_t i = 0; i < 9; ++i) {
        // The step is rope length over segments, 12 / 10 = 1.2, taken along the ground. Nine
        // points reach x = 9.6 and the end is appended, so the count is not segments + 1.
        EXPECT_NEAR(points[i].x, 1.2f * static_cast<float>(i), 1e-4f) << i;
        EXPECT_NEAR(points[i].z, 0.0f, 1e-5f) << i;
    }
    // The last point is the given end itself, not a computed curve point, so it can be compared
    // exactly.
    EXPECT_EQ(points[9], (Vec3{10, 0, 0}));
    EXPECT_NEAR(points[0].y, 0.0f, 1e-3f);
    // Symmetric about x = 5: the point at 1.2 mirrors the curve at 8.8.
    const float lowest = points[4].y;  // x = 4.8
    EXPECT_NEAR(lowest, -2.92f, 0.01f);
    EXPECT_LT(points[4].y, points[3].y);
    // These samples lie at x = 3.6 and 6.0, that is 1.4 and 1.0 from the middle. They are not
    // mirror images, hence the wide tolerance.
    EXPECT_NEAR(points[3].y, points[5].y, 0.2f);
    EXPECT_EQ(MathUtils::CalculateCatenaryPoints(Vec3{}, Vec3{10, 0, 0}, 12, 10).size(), 10u);
}

TEST(MathUtilsCatenary, TheCurveIsTheSameInEveryHorizontalDirection) {
    const auto reference = MathUtils::CalculateCatenaryPoints(Vec3{}, Vec3{10, 0, 0}, 12, 10);
    struct Case { Vec3 start, end; };
    // Each pair is level and 10 apart, the last as sqrt(36 + 64), so all must reproduce the
    // reference curve.
    const Case cases[] = {{{10, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 10}}, {{5, 1, 5}, {-1, 1, -3}}};
    for (const auto& c : cases) {
        const auto points = MathUtils::CalculateCatenaryPoints(c.start, c.end, 12, 10);
        ASSERT_EQ(points.size(), reference.size());
        const Vec3 dir = (c.end - c.start).Normalized();
        for (size_t i = 0; i < points.size(); ++i) {
            // Sags downward, and lies in the vertical plane through both ends.
            EXPECT_NEAR(points[i].y - c.start.y, reference[i].y, 1e-3f) << i;
            const Vec3 offset = points[i] - c.start;
            // Projecting the horizontal offset onto the heading gives the distance from the start,
            // which makes ropes in different directions comparable.
            EXPECT_NEAR(Vec3::Dot(Vec3{offset.x, 0, offset.z}, dir), reference[i].x, 1e-3f) << i;
        }
    }
}

TEST(MathUtilsCatenary, UnevenEndsAndDegenerateRopes) {
    // A taut rope keeps the first step and stays nearly straight (single-precision sinh leaves
    // a sag of under a tenth).
    const auto taut = MathUtils::CalculateCatenaryPoints(Vec3{}, Vec3{10, 0, 0}, 10, 5);
    // The step is 10 / 5 = 2, giving samples at 0, 2, 4, 6 and 8, plus the end.
    ASSERT_EQ(taut.size(), 6u);
    for (const Vec3& p : taut) EXPECT_NEAR(p.y, 0.0f, 0.1f);

    // Ends at different heights: the curve passes through the start.
    const auto uneven = MathUtils::CalculateCatenaryPoints(Vec3{0, 3, 0}, Vec3{8, 1, 0}, 12, 12);
    // The start is a computed curve point and needs a tolerance, while the end below is compared
    // exactly.
    EXPECT_NEAR(uneven.front().y, 3.0f, 1e-2f);
    EXPECT_EQ(uneven.back(), (Vec3{8, 1, 0}));

    // Straight above each other: only the end.
    const auto vertical = MathUtils::CalculateCatenaryPoints(Vec3{1, 0, 1}, Vec3{1, 5, 1}, 8, 10);
    // There is no horizontal distance to step over, so no curve points come before the end.
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_EQ(vertical[0], (Vec3{1, 5, 1}));

    // No segments counts as one.
    EXPECT_EQ(MathUtils::CalculateCatenaryPoints(Vec3{}, Vec3{10, 0, 0}, 12, 0).size(), 2u);
    // One segment makes the step the full 12, already past the gap of 10, so only the start and
    // the end remain.
    EXPECT_EQ(MathUtils::CalculateCatenaryPoints(Vec3{}, Vec3{10, 0, 0}, 12, -4).size(), 2u);
}

TEST(MathUtilsCatenary, AHugeSegmentCountEnds) {
    std::vector<Vec3> points;
    // The step is about 5.6e-9, and walking the full gap would take some 1.8 billion points. The
    // size limit below shows that the walk stops far earlier, and the end must still be the last
    // point.
    MathUtils::CalculateCatenaryPoints(Vec3{}, Vec3{10, 0, 0}, 12, std::numeric_limits<int32_t>::max(), points);
    EXPECT_EQ(points.back(), (Vec3{10, 0, 0}));
    EXPECT_LE(points.size(), (1u << 25));
}
