/*
 * Checks the time-dependent helpers of MathUtils: exponential approach for numbers, vectors,
 * colours and rotations, and the damped spring. These helpers take no time argument but read the
 * current step from the engine clock, so each test creates a ManualClock, makes any Time settings,
 * advances a frame and only then calls the helper. Results are compared with closed-form values,
 * with a fine numerical integration, or with another overload that must agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/math/HCLColour.h"
#include "framework/math/MathUtils.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"

using namespace Framework;
using engine::Color;
using engine::Quat;
using engine::Time;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
// With a step of 0.25, the speed kLn2 * 4 makes speed * step equal to ln 2, and exp(-ln 2) = 0.5.
// That is why so many expectations below sit exactly halfway.
constexpr float kLn2 = 0.6931472f;

// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the dot product is the cosine of half the angle between them,
// which is flat near 1: a tolerance of 1e-5 still admits about half a degree.
void ExpectSameRotation(const Quat& a, const Quat& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.0f, tolerance);
}
}  // namespace

TEST(MathUtilsApproach, RemainingGapShrinksByExpOfSpeedTimesTime) {
    engine::testing::ManualClock clock;
    clock.Frame(0.25);
    // speed * dt = ln 2 halves the gap.
    EXPECT_NEAR(MathUtils::Approach(0.0f, 10.0f, kLn2 * 4.0f), 5.0f, 1e-5f);
    const Vec3 v = MathUtils::Approach(Vec3{0, 10, -10}, Vec3{10, 0, 10}, kLn2 * 4.0f);
    EXPECT_NEAR(v.x, 5.0f, 1e-5f);
    EXPECT_NEAR(v.y, 5.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
    EXPECT_NEAR(MathUtils::Approach(Vec2{0, 0}, Vec2{8, -8}, kLn2 * 4.0f).y, -4.0f, 1e-5f);
    // Alpha moves with the same factor as the colour channels.
    const Color c = MathUtils::Approach(Color{0, 0, 0, 0}, Color{1, 0.5f, 0, 1}, kLn2 * 4.0f);
    EXPECT_NEAR(c.r, 0.5f, 1e-6f);
    EXPECT_NEAR(c.g, 0.25f, 1e-6f);
    EXPECT_NEAR(c.a, 0.5f, 1e-6f);

    // Speed 0 and negative speeds do not move; an infinite speed arrives at once.
    EXPECT_EQ(MathUtils::Approach(3.0f, 10.0f, 0.0f), 3.0f);
    EXPECT_EQ(MathUtils::Approach(3.0f, 10.0f, -5.0f), 3.0f);
    EXPECT_EQ(MathUtils::Approach(3.0f, 10.0f, kInf), 10.0f);
}

TEST(MathUtilsApproach, ResultDoesNotDependOnTheFrameRate) {
    // One step of 0.125 leaves exp(-0.375) of the gap, and two of 0.0625 leave exp(-0.1875)
    // squared, which is the same, so both end near 3.127. A blend by speed * step would fail here.
    // The separate scopes end the first clock before the second starts.
    float oneFrame, twoFrames;
    {
        engine::testing::ManualClock clock;
        clock.Frame(0.125);
        oneFrame = MathUtils::Approach(0.0f, 10.0f, 3.0f);
    }
    {
        engine::testing::ManualClock clock;
        clock.Frame(0.0625);
        twoFrames = MathUtils::Approach(0.0f, 10.0f, 3.0f);
        clock.Frame(0.0625);
        twoFrames = MathUtils::Approach(twoFrames, 10.0f, 3.0f);
    }
    EXPECT_NEAR(oneFrame, twoFrames, 1e-5f);
}

TEST(MathUtilsApproach, UnscaledFormsRunWhileGameTimeIsFrozenAndCapHitches) {
    engine::testing::ManualClock clock;
    // The scale is set before the frame, so that frame's game step is 0 while its unscaled step
    // stays 0.25.
    Time::SetScale(0.0f);
    clock.Frame(0.25);
    EXPECT_EQ(MathUtils::Approach(1.0f, 10.0f, 5.0f), 1.0f);
    EXPECT_EQ(MathUtils::Approach(Vec3{1, 1, 1}, Vec3{}, 5.0f), (Vec3{1, 1, 1}));
    const Quat from = Quat::Identity(), to = Quat::FromAxisAngle(Vec3::Up(), 90);
    EXPECT_EQ(MathUtils::SlerpApproach(from, to, 5.0f), from);

    EXPECT_NEAR(MathUtils::ApproachUnscaled(0.0f, 10.0f, kLn2 * 4.0f), 5.0f, 1e-5f);
    EXPECT_NEAR(MathUtils::ApproachUnscaled(Vec2{}, Vec2{10, 0}, kLn2 * 4.0f).x, 5.0f, 1e-5f);
    EXPECT_NEAR(MathUtils::ApproachUnscaled(Vec3{}, Vec3{0, 0, 10}, kLn2 * 4.0f).z, 5.0f, 1e-5f);
    EXPECT_NEAR(MathUtils::ApproachUnscaled(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, kLn2 * 4.0f).a, 0.5f, 1e-6f);
    ExpectSameRotation(MathUtils::SlerpApproachUnscaled(from, to, kLn2 * 4.0f), Quat::FromAxisAngle(Vec3::Up(), 45));

    // A hitch longer than the maximum step counts as the maximum step.
    Time::SetMaxStep(0.25f);
    clock.Frame(2.0);
    // Uncapped, 2 seconds would leave 1/256 of the gap and give about 9.96; capped at 0.25 the gap
    // is halved as before.
    EXPECT_NEAR(MathUtils::ApproachUnscaled(0.0f, 10.0f, kLn2 * 4.0f), 5.0f, 1e-5f);
}

TEST(MathUtilsApproach, InsideAPhysicsStepTheStepIsTheFixedStep) {
    engine::testing::ManualClock clock;
    Time::SetFixedStep(0.25f);
    clock.Frame(0.5);
    // A fixed step may begin only when one is due, and the assertion ends the test otherwise.
    // Between Begin and End the helpers must read the fixed step of 0.25; using the frame's 0.5
    // would give 7.5 in place of 5, and 67.5 degrees in place of 45.
    ASSERT_TRUE(engine::TimeDriver::FixedStepDue());
    engine::TimeDriver::BeginFixedStep();
    const Quat from = Quat::Identity(), to = Quat::FromAxisAngle(Vec3::Up(), 90);
    ExpectSameRotation(MathUtils::SlerpApproach(from, to, kLn2 * 4.0f), Quat::FromAxisAngle(Vec3::Up(), 45));
    EXPECT_NEAR(MathUtils::Approach(0.0f, 10.0f, kLn2 * 4.0f), 5.0f, 1e-5f);
    engine::TimeDriver::EndFixedStep();
}

TEST(MathUtilsApproach, SlerpApproachTurnsByTheSameFactor) {
    engine::testing::ManualClock clock;
    clock.Frame(0.25);
    const Quat from = Quat::Identity(), to = Quat::FromAxisAngle(Vec3::Up(), 90);
    ExpectSameRotation(MathUtils::SlerpApproach(from, to, kLn2 * 4.0f), Quat::FromAxisAngle(Vec3::Up(), 45));
    ExpectSameRotation(MathUtils::SlerpApproach(from, to, kInf), to);
    ExpectSameRotation(MathUtils::SlerpApproach(from, to, -3.0f), from);  // the interpolation clamps
}

TEST(MathUtilsApproach, HCLApproachInterpolatesHueTheShortWay) {
    engine::testing::ManualClock clock;
    clock.Frame(0.25);
    // The alphas differ too, so the test can see that alpha is blended along with the colour.
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0};
    const float halfway = kLn2 * 4.0f;
    EXPECT_TRUE(ApproxEqual(MathUtils::HCLApproach(red, blue, halfway), HCLColour::Lerp(red, blue, 0.5f).ToRGB()));
    // Hue and alpha move part way; the ends are reached with no step or an infinite speed.
    const Color mid = MathUtils::HCLApproach(red, blue, halfway);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
    // Red and blue both stay present, as in a purple, which shows that the hue does not travel
    // round through green.
    EXPECT_GT(mid.r, 0.2f);
    EXPECT_GT(mid.b, 0.2f);
    // The ends are compared with a colour converted to HCL and back, because the helper's result
    // makes the same round trip.
    EXPECT_TRUE(ApproxEqual(MathUtils::HCLApproach(red, blue, 0.0f), HCLColour(red).ToRGB()));
    EXPECT_TRUE(ApproxEqual(MathUtils::HCLApproach(red, blue, kInf), HCLColour(blue).ToRGB()));
    // Game time frozen: no movement.
    Time::SetScale(0.0f);
    clock.Frame(0.25);
    EXPECT_TRUE(ApproxEqual(MathUtils::HCLApproach(red, blue, halfway), HCLColour(red).ToRGB()));
}

TEST(MathUtilsSpring, CoefficientsForEachDampingBranch) {
    engine::testing::ManualClock clock;
    clock.Frame(0.125);
    struct Case { float damping, frequency; };
    // Over-damped, under-damped, critical (exactly and within the band), undamped (negative).
    const Case cases[] = {{2.0f, 6.0f}, {0.3f, 6.0f}, {1.0f, 6.0f}, {1.00005f, 6.0f}, {0.99995f, 6.0f}, {-1.0f, 6.0f}};
    // The spring is linear, so two starting states determine all four coefficients: offset 1 at
    // rest yields pp and vp, and offset 0 with velocity 1 yields pv and vv. The reference dt must
    // equal the frame length given to the clock. Negative damping is raised to 0 in the reference,
    // as the helper is expected to treat it as undamped.
    for (const auto& c : cases) {
        float pp, pv, vp, vv;
        MathUtils::CalculateDampedSpringMotionParameters(c.damping, c.frequency, pp, pv, vp, vv);
        // Compare with the exact solution of x'' = -w^2 x - 2 z w x' over one step, in double.
        const double w = c.frequency, z = std::fmax(static_cast<double>(c.damping), 0.0), dt = 0.125;
        // Integrate finely with RK4 from (1, 0) and (0, 1).
        auto integrate = [&](double x, double v) {
            const int n = 20000;
            const double h = dt / n;
            for (int i = 0; i < n; ++i) {
                auto acc = [&](double px, double pvv) { return -w * w * px - 2 * z * w * pvv; };
                const double k1x = v, k1v = acc(x, v);
                const double k2x = v + h / 2 * k1v, k2v = acc(x + h / 2 * k1x, v + h / 2 * k1v);
                const double k3x = v + h / 2 * k2v, k3v = acc(x + h / 2 * k2x, v + h / 2 * k2v);
                const double k4x = v + h * k3v, k4v = acc(x + h * k3x, v + h * k3v);
                x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
                v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
            }
            return std::pair{x, v};
        };
        const auto [x1, v1] = integrate(1, 0);
        const auto [x2, v2] = integrate(0, 1);
        EXPECT_NEAR(pp, x1, 1e-3) << c.damping;
        EXPECT_NEAR(vp, v1, 1e-3) << c.damping;
        EXPECT_NEAR(pv, x2, 1e-3) << c.damping;
        EXPECT_NEAR(vv, v2, 1e-3) << c.damping;
    }
}

TEST(MathUtilsSpring, CriticalBandUsesTheCriticalFormula) {
    engine::testing::ManualClock clock;
    clock.Frame(0.125);
    float pp1, pv1, vp1, vv1, pp2, pv2, vp2, vv2;
    MathUtils::CalculateDampedSpringMotionParameters(1.0f, 6.0f, pp1, pv1, vp1, vv1);
    MathUtils::CalculateDampedSpringMotionParameters(1.00009f, 6.0f, pp2, pv2, vp2, vv2);
    // Exact equality shows that 1.00009 takes the same branch as 1. The over-damped solution
    // divides by the difference of two decay rates, which shrinks to 0 as damping nears 1, so the
    // band keeps that division away from tiny divisors.
    EXPECT_EQ(pp1, pp2);
    EXPECT_EQ(pv1, pv2);
    EXPECT_EQ(vp1, vp2);
    EXPECT_EQ(vv1, vv2);
}

TEST(MathUtilsSpring, StillCasesLeaveValueAndVelocityAlone) {
    engine::testing::ManualClock clock;
    clock.Frame(0.125);
    // Below the frequency threshold the spring does nothing at all. It does not even coast:
    // velocity 3 over 0.125 would move x to 2.375, but x stays 2 and the velocity is kept.
    for (float frequency : {0.0f, 0.00009f, -3.0f}) {
        float x = 2, v = 3;
        MathUtils::SimpleHarmonicMotion(x, v, 10.0f, 0.5f, frequency);
        EXPECT_EQ(x, 2.0f) << frequency;
        EXPECT_EQ(v, 3.0f) << frequency;
    }
    // At rest on the target it stays there, in every branch.
    for (float damping : {0.2f, 1.0f, 3.0f}) {
        Vec3 x{1, 2, 3}, v{};
        MathUtils::SimpleHarmonicMotion(x, v, Vec3{1, 2, 3}, damping, 8.0f);
        // Exact equality is possible because the offset and velocity are both 0, so every
        // coefficient is multiplied by 0.
        EXPECT_EQ(x, (Vec3{1, 2, 3}));
        EXPECT_EQ(v, (Vec3{}));
    }
    // With a zero step nothing moves in any branch.
    Time::SetScale(0.0f);
    clock.Frame(0.125);
    for (float damping : {0.2f, 1.0f, 3.0f}) {
        float pp, pv, vp, vv;
        // Over a step of zero length the coefficients must form the identity: position and
        // velocity each keep themselves and take nothing from the other.
        MathUtils::CalculateDampedSpringMotionParameters(damping, 8.0f, pp, pv, vp, vv);
        // Exact up to the rounding of the over-damped sums.
        EXPECT_NEAR(pp, 1.0f, 1e-6f) << damping;
        EXPECT_EQ(pv, 0.0f) << damping;
        EXPECT_NEAR(vp, 0.0f, 1e-6f) << damping;
        EXPECT_NEAR(vv, 1.0f, 1e-6f) << damping;
    }
}

TEST(MathUtilsSpring, VectorFormsShareOneSetOfCoefficients) {
    engine::testing::ManualClock clock;
    clock.Frame(0.125);
    float pp, pv, vp, vv;
    MathUtils::CalculateDampedSpringMotionParameters(0.4f, 10.0f, pp, pv, vp, vv);
    float x = 1, v = -2;
    MathUtils::SimpleHarmonicMotion(x, v, 4.0f, pp, pv, vp, vv);
    // The coefficients act on the offset from the target, here 1 - 4 = -3, and the target is added
    // back. The new velocity also uses the starting offset and velocity, so an in-place update has
    // to read both before writing either.
    EXPECT_EQ(x, (1.0f - 4.0f) * pp + -2.0f * pv + 4.0f);
    EXPECT_EQ(v, (1.0f - 4.0f) * vp + -2.0f * vv);

    Vec3 p3{1, 5, 1}, v3{-2, 0, -2};
    MathUtils::SimpleHarmonicMotion(p3, v3, Vec3{4, 5, 4}, 0.4f, 10.0f);
    // The y component starts on its target at rest and must stay there, while x and z repeat the
    // scalar case bit for bit.
    EXPECT_EQ(p3, (Vec3{x, 5, x}));
    EXPECT_EQ(v3, (Vec3{v, 0, v}));
    Vec2 p2{1, 1}, v2{-2, -2};
    MathUtils::SimpleHarmonicMotion(p2, v2, Vec2{4, 4}, 0.4f, 10.0f);
    EXPECT_EQ(p2, (Vec2{x, x}));
    float f = 1, fv = -2;
    // This overload takes damping and frequency and must match the one given ready-made
    // coefficients.
    MathUtils::SimpleHarmonicMotion(f, fv, 4.0f, 0.4f, 10.0f);
    EXPECT_EQ(f, x);
    EXPECT_EQ(fv, v);
}

TEST(MathUtilsSpring, CriticallyDampedSpringSettlesWithoutOvershoot) {
    engine::testing::ManualClock clock;
    float x = 0, v = 0, highest = 0;
    for (int i = 0; i < 240; ++i) {
        // 1/64 is exact in binary, so 240 frames make exactly 3.75 seconds, long enough at
        // frequency 12 for the remaining gap to be far below the tolerance.
        clock.Frame(1.0 / 64.0);
        MathUtils::SimpleHarmonicMotion(x, v, 1.0f, 1.0f, 12.0f);
        highest = std::fmax(highest, x);
    }
    EXPECT_NEAR(x, 1.0f, 1e-4f);
    EXPECT_LE(highest, 1.0f + 1e-6f);
    // An under-damped spring overshoots.
    x = 0, v = 0, highest = 0;
    for (int i = 0; i < 240; ++i) {
        clock.Frame(1.0 / 64.0);
        MathUtils::SimpleHarmonicMotion(x, v, 1.0f, 0.2f, 12.0f);
        highest = std::fmax(highest, x);
    }
    // At damping 0.2 theory puts the first peak near 1.53, so 1.3 leaves room for frames that miss
    // the exact top.
    EXPECT_GT(highest, 1.3f);
}
