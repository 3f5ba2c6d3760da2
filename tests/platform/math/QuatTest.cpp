/*
 * Checks rotations mostly by turning known direction vectors and comparing where they land. This
 * avoids the sign problem of quaternions, where q and -q are the same rotation but differ in every
 * component. Angles are in degrees, and Euler angles are given as pitch about x, yaw about y and
 * roll about z. Degenerate input, such as a zero axis or opposite directions, has to give a usable
 * rotation too.
 */
#include <gtest/gtest.h>

#include "platform/math/Quat.h"

using engine::ApproxEqual;
using engine::Quat;
using engine::Vec3;

namespace {
::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float tol = 1e-5f) {
    // The tolerance applies to the distance between the points, not to each component.
    if ((a - b).Length() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y
                                         << "," << b.z << ")";
}
}  // namespace

TEST(Quat, PositiveAnglesTurnTheWayTheAxesSay) {
    struct Case { Vec3 axis; Vec3 from; Vec3 to; };
    const Case cases[] = {
        {Vec3::Up(), Vec3::Forward(), Vec3::Right()},     // yaw right
        {Vec3::Right(), Vec3::Forward(), Vec3::Down()},   // positive pitch looks down
        {Vec3::Forward(), Vec3::Right(), Vec3::Up()},     // roll
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Quat::FromAxisAngle(c.axis, 90) * c.from, c.to));
    }
    EXPECT_TRUE(Near(Quat::FromEuler(0, 90, 0) * Vec3::Forward(), Vec3::Right()));
    EXPECT_TRUE(Near(Quat::FromEuler(90, 0, 0) * Vec3::Forward(), Vec3::Down()));
    // A zero axis cannot be normalised, so the answer is no rotation at all.
    EXPECT_EQ(Quat::FromAxisAngle(Vec3{}, 45), Quat::Identity());
    EXPECT_TRUE(Near(Quat::FromAxisAngle({0, 5, 0}, 90) * Vec3::Forward(), Vec3::Right()));  // axis normalised
}

TEST(Quat, ProductAppliesTheRightOperandFirst) {
    const Quat yaw = Quat::FromAxisAngle(Vec3::Up(), 90);
    const Quat pitch = Quat::FromAxisAngle(Vec3::Right(), 90);
    // pitch first: forward -> down, then yaw leaves down alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vec3::Forward(), Vec3::Down()));
    // yaw first: forward -> right, then pitch about x leaves right alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vec3::Forward(), Vec3::Right()));
    // Euler order is roll, then pitch, then yaw.
    EXPECT_TRUE(ApproxEqual(Quat::FromEuler(30, 40, 50), Quat::FromAxisAngle(Vec3::Up(), 40) *
                                                             Quat::FromAxisAngle(Vec3::Right(), 30) *
                                                             Quat::FromAxisAngle(Vec3::Forward(), 50)));
}

TEST(Quat, EulerReadBackIsInZeroTo360AndRoundTrips) {
    struct Case { Vec3 in; Vec3 out; };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{45, 180, 0}, {45, 180, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{89, 10, 5}, {89, 10, 5}},
    };
    for (const auto& c : cases) {
        const Vec3 e = Quat::FromEuler(c.in).ToEuler();
        // Angles are in degrees here, hence a wider tolerance than for unit vectors. Negative
        // input comes back shifted by a full turn: -10 reads as 350.
        EXPECT_TRUE(Near(e, c.out, 2e-3f)) << c.in.x << "," << c.in.y << "," << c.in.z;
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    // Gimbal lock: roll folds into yaw and the rotation is kept.
    const Quat locked = Quat::FromEuler(90, 30, 20);
    // At pitch 90, yaw and roll turn about the same line and only their difference counts, so yaw
    // 30 with roll 20 equals yaw 10 with roll 0.
    const Vec3 e = locked.ToEuler();
    EXPECT_NEAR(e.x, 90, 1e-2);
    EXPECT_EQ(e.z, 0.0f);
    // Either sign is accepted, because the negated quaternion is the same rotation.
    EXPECT_TRUE(ApproxEqual(Quat::FromEuler(e), locked) || ApproxEqual(Quat::FromEuler(e), Quat{-locked.x, -locked.y, -locked.z, -locked.w}));
}

TEST(Quat, LookAlongKeepsForwardExactlyAndHandlesDegenerateInputs) {
    // Includes straight back, which needs a half turn, and vectors that are not of unit length.
    const Vec3 dirs[] = {{1, 2, 3}, {0, 0, -1}, {-1, 0, 0}, {0.3f, -0.9f, 0.1f}};
    for (const auto& d : dirs) {
        const Quat q = Quat::LookAlong(d);
        EXPECT_TRUE(Near(q * Vec3::Forward(), d.Normalized())) << d.x;
        // Right stays horizontal.
        EXPECT_NEAR((q * Vec3::Right()).y, 0.0f, 1e-5f);
    }
    EXPECT_EQ(Quat::LookAlong(Vec3{}), Quat::Identity());
    // Forward along up: -90 degrees about x.
    const Quat up = Quat::LookAlong(Vec3::Up());
    // Looking straight up leaves the horizontal right axis undefined by the usual cross product,
    // so the result is pinned to one fixed choice.
    EXPECT_TRUE(Near(up * Vec3::Forward(), Vec3::Up()));
    EXPECT_TRUE(ApproxEqual(up, Quat::FromAxisAngle(Vec3::Right(), -90)));
    EXPECT_TRUE(Near(Quat::LookAlong(Vec3::Down()) * Vec3::Forward(), Vec3::Down()));
}

TEST(Quat, BetweenHandlesParallelAndOppositeDirections) {
    struct Case { Vec3 from, to; };
    // Parallel and opposite pairs have a zero cross product and so give no axis by themselves; the
    // rest check ordinary and unnormalised input.
    const Case cases[] = {{Vec3::Forward(), Vec3::Right()}, {Vec3::Forward(), Vec3::Forward()},
                          {Vec3::Forward(), Vec3::Back()},  {Vec3::Up(), Vec3::Down()},
                          {{1, 2, 3}, {-1, -2, -3}},        {{1, 0, 0}, {0, 0, 5}}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Quat::Between(c.from, c.to) * c.from.Normalized(), c.to.Normalized())) << c.from.x;
    }
    // Opposite forward and back turn about world up.
    const Quat flip = Quat::Between(Vec3::Forward(), Vec3::Back());
    // A half turn about x would also take forward to back, but it would send up to down.
    EXPECT_TRUE(Near(flip * Vec3::Up(), Vec3::Up()));
}

TEST(Quat, SlerpTakesTheShortArcAndClamps) {
    const Quat a = Quat::Identity();
    const Quat b = Quat::FromAxisAngle(Vec3::Up(), 90);
    EXPECT_TRUE(ApproxEqual(Quat::Slerp(a, b, 0.5f), Quat::FromAxisAngle(Vec3::Up(), 45)));
    EXPECT_TRUE(ApproxEqual(Quat::Slerp(a, b, 2.0f), b));
    // The same rotation as b with a negative dot product against a. Without a sign flip the
    // halfway point would be a turn of -135 degrees instead of 45.
    const Quat negB{-b.x, -b.y, -b.z, -b.w};
    const Quat mid = Quat::Slerp(a, negB, 0.5f);
    EXPECT_NEAR(Quat::Angle(mid, Quat::FromAxisAngle(Vec3::Up(), 45)), 0.0f, 1e-2f);
    EXPECT_NEAR(Quat::Angle(a, b), 90.0f, 1e-3f);
    // The third argument is the largest turn allowed. In the next check 120 exceeds the 90 degrees
    // left, so the result is exactly b.
    EXPECT_NEAR(Quat::Angle(Quat::TurnToward(a, b, 30), a), 30.0f, 1e-2f);
    EXPECT_EQ(Quat::TurnToward(a, b, 120), b);
}

TEST(Quat, InverseUndoesARotation) {
    const Quat q = Quat::FromEuler(12, 34, 56);
    EXPECT_TRUE(Near(q.Inverse() * (q * Vec3(1, 2, 3)), Vec3(1, 2, 3)));
    // Length 2 tells a true inverse from a mere conjugate, which would give a product with w = 4
    // instead of 1.
    const Quat scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    const Quat prod = scaled * scaled.Inverse();
    EXPECT_TRUE(ApproxEqual(prod, Quat::Identity()));
}
