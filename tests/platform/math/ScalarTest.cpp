/*
 * Checks the scalar helpers where their answers are easiest to change by accident: reversed
 * ranges, NaN, ties in rounding, zero time steps and conversion limits. Comparison order matters
 * in several of them, so rewriting a condition into one that looks equal can alter the NaN or
 * reversed-range results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Scalar.h"

using namespace engine::math;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(Scalar, ClampTestsMinimumFirstSoReversedRangesGiveTheMinimum) {
    struct Case { float v, min, max, expected; };
    const Case cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
        {5, 10, 0, 10},  // reversed: below min wins first
        {-5, 10, 0, 10}, {20, 10, 0, 0},  // above min, then above max
    };
    for (const auto& c : cases) EXPECT_EQ(Clamp(c.v, c.min, c.max), c.expected) << c.v << " " << c.min << " " << c.max;
    // Both comparisons with NaN are false, so it passes through unclamped.
    EXPECT_TRUE(std::isnan(Saturate(kNaN)));
}

TEST(Scalar, MinMaxFollowTheLessThanRuleWithNaN) {
    EXPECT_TRUE(std::isnan(Min(1.0f, kNaN)));  // 1 < NaN is false: b
    // NaN < 1 is false too, so the second argument wins again; the result depends on argument
    // order.
    EXPECT_EQ(Min(kNaN, 1.0f), 1.0f);
    EXPECT_EQ(Max(kNaN, 1.0f), 1.0f);
}

TEST(Scalar, RoundIsHalfToEvenAndSignOfZeroIsPositive) {
    struct Case { float v, even, away; };
    const Case cases[] = {{0.5f, 0, 1}, {1.5f, 2, 2}, {2.5f, 2, 3}, {-0.5f, -0.0f, -1}, {-2.5f, -2, -3}, {2.4f, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.v), c.even) << c.v;
        EXPECT_EQ(RoundHalfAwayFromZero(c.v), c.away) << c.v;
    }
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-3.0f), -1.0f);
}

TEST(Scalar, FloatToIntSaturatesAndMapsNaNToZero) {
    // A plain cast of NaN or an out-of-range float is undefined in C++, so these results have to
    // be chosen explicitly.
    EXPECT_EQ(FloatToIntSaturating(kNaN), 0);
    EXPECT_EQ(FloatToIntSaturating(1e20f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(FloatToIntSaturating(-1e20f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(FloatToIntSaturating(kInfinity), std::numeric_limits<int32_t>::max());
    // Conversion cuts towards zero, whereas FloorToInt goes down.
    EXPECT_EQ(FloatToIntSaturating(-2.9f), -2);
    EXPECT_EQ(FloorToInt(-2.1f), -3);
    EXPECT_EQ(CeilToInt(2.1f), 3);
}

TEST(Scalar, NearlyEqualHasARelativeToleranceAndADenormalFloor) {
    EXPECT_TRUE(NearlyEqual(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(NearlyEqual(1.0f, 1.0f + 3e-6f));
    // The tolerance grows with the values: a gap of 0.5 counts as equal at a million, but 3e-6
    // does not at 1.
    EXPECT_TRUE(NearlyEqual(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(NearlyEqual(0.0f, 7 * kEpsilon));
    EXPECT_FALSE(NearlyEqual(0.0f, 8 * kEpsilon));
    EXPECT_FALSE(NearlyEqual(0.0f, 1e-30f));
}

TEST(Scalar, RepeatPingPongAndAngles) {
    struct Case { float t, length, repeat, pingpong; };
    const Case cases[] = {{3.5f, 3, 0.5f, 2.5f}, {-0.5f, 3, 2.5f, 0.5f}, {6, 3, 0, 0}, {4, 3, 1, 2}};
    for (const auto& c : cases) {
        // For t = 4 and length 3, Repeat wraps to 1, while PingPong has turned round at 3 and is
        // back at 2.
        EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(PingPong(c.t, c.length), c.pingpong) << c.t;
    }
    // The raw difference of 340 is taken the short way round, as -20. Exactly 180 keeps its
    // positive sign.
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
    // 350 plus half of the 20 degree gap; the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
}

TEST(Scalar, InterpolationClampsAndInverseLerpOfEqualEndsIsZero) {
    EXPECT_EQ(Lerp(0, 10, 2), 10);
    EXPECT_EQ(LerpUnclamped(0, 10, 2), 20);
    EXPECT_EQ(InverseLerp(2, 2, 5), 0);
    EXPECT_EQ(InverseLerp(0, 10, -5), 0);
    // Works on a descending range: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(MoveTowards(0, 10, 3), 3);
    // Only 1 is left, less than the step of 3, so it stops on the target.
    EXPECT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(SmoothStep(0, 1, 0.5f), 0.5f);
}

TEST(Scalar, SmoothDampConvergesWithoutOvershootAndIgnoresZeroSteps) {
    float v = 0, x = 0;
    // 200 steps of 1/64 make 3.125 seconds, about ten smoothing times.
    for (int i = 0; i < 200; ++i) {
        x = SmoothDamp(x, 10, v, 0.3f, kInfinity, 1.0f / 64);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    float v2 = 1.5f;
    // A zero step must leave both the value and the stored velocity as they were.
    EXPECT_EQ(SmoothDamp(3.0f, 10, v2, 0.3f, kInfinity, 0.0f), 3.0f);
    EXPECT_EQ(v2, 1.5f);
    // The speed limit holds.
    float v3 = 0;
    // At most 2 units per second for half a second, so no more than 1 unit of travel.
    const float y = SmoothDamp(0, 100, v3, 1.0f, 2.0f, 0.5f);
    EXPECT_LE(y, 2.0f * 0.5f + 1e-4f);
}

TEST(Scalar, PowersOfTwoAndDecibels) {
    EXPECT_TRUE(IsPowerOfTwo(64));
    EXPECT_FALSE(IsPowerOfTwo(0));
    EXPECT_FALSE(IsPowerOfTwo(-8));
    EXPECT_EQ(NextPowerOfTwo(65), 128);
    EXPECT_EQ(NextPowerOfTwo(64), 64);
    EXPECT_EQ(NextPowerOfTwo(0), 1);
    EXPECT_EQ(ClosestPowerOfTwo(40), 32);
    // 48 is equally far from 32 and 64, and the tie goes up.
    EXPECT_EQ(ClosestPowerOfTwo(48), 64);
    // Zero and negative levels have no finite logarithm, so they map to a fixed floor.
    EXPECT_EQ(LinearToDecibel(0), -144.0f);
    EXPECT_EQ(LinearToDecibel(-1), -144.0f);
    EXPECT_FLOAT_EQ(LinearToDecibel(1), 0);
    EXPECT_NEAR(DecibelToLinear(-20), 0.1f, 1e-7);
}
