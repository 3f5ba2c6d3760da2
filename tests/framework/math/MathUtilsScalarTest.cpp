/*
 * Pins the results of the scalar, vector and angle helpers in MathUtils, edge cases included. Most
 * tests are a table of literal inputs with hand-worked results, run through one loop that streams
 * the input so a failing row can be identified. EXPECT_EQ appears where the exact float matters,
 * and a tolerance where rounding in a transcendental function may vary. No state is shared between
 * tests apart from the constants below, so they can run in any order. Changing an expected value
 * here means changing what callers of MathUtils get.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/math/MathUtils.h"
#include "platform/core/Error.h"

using namespace Framework;
using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;
using engine::Vec3i;

namespace {
// NaN compares unequal even to itself, so the comparison table can expect false for a pair of
// identical NaNs.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
}  // namespace

TEST(MathUtilsWrap, FloatWrap01KeepsTheFractionAndShiftsNegativesIntoZeroToOne) {
    struct Case { float value, expected; };
    // The fraction is taken by truncation, then 1 is added for negative input: -2.75 leaves -0.75
    // and becomes 0.25. By the same rule -1 has no fraction left and lands on 1, while +1 gives 0.
    // At 1e9 a float holds only whole numbers, so the fraction is 0.
    const Case cases[] = {{2.5f, 0.5f}, {-0.25f, 0.75f}, {-1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f},
                          {0.75f, 0.75f}, {-2.75f, 0.25f}, {1e9f, 0.0f}};
    for (const auto& c : cases) EXPECT_EQ(MathUtils::Wrap01(c.value), c.expected) << c.value;
}

TEST(MathUtilsWrap, IntegerWrap01GivesZeroOrOneForEverySign) {
    struct Case { int32_t value, expected; };
    // The result is the parity of the input and never negative, although -3 % 2 is -1 in C++. The
    // two limits check that the sign is handled without overflow: kIntMin is even and kIntMax is
    // odd.
    const Case cases[] = {{-3, 1}, {-2, 0}, {0, 0}, {5, 1}, {kIntMin, 0}, {kIntMax, 1}};
    for (const auto& c : cases) EXPECT_EQ(MathUtils::Wrap01(c.value), c.expected) << c.value;
}

TEST(MathUtilsWrap, FloatWrapIsHalfOpenAndDiffersFromWrap01AtMinusOne) {
    struct Case { float value, lower, upper, expected; };
    // The upper bound belongs to the next lap, so 360 becomes 0, and 725 drops two laps of 360 to
    // reach 5. The last row has a lower bound other than zero and a value already in range, which
    // must come back unchanged.
    const Case cases[] = {{360, 0, 360, 0}, {-30, 0, 360, 330}, {-0.25f, 0, 1, 0.75f},
                          {-1, 0, 1, 0},    {725, 0, 360, 5},   {7, 5, 10, 7}};
    for (const auto& c : cases) EXPECT_EQ(MathUtils::Wrap(c.value, c.lower, c.upper), c.expected) << c.value;
    // Repeats the -1 input of the table above to show that the two functions are not
    // interchangeable: Wrap gives 0 and Wrap01 gives 1.
    EXPECT_EQ(MathUtils::Wrap01(-1.0f), 1.0f);
}

TEST(MathUtilsWrap, IntegerWrapIncludesBothBounds) {
    struct Case { int32_t value, lower, upper, expected; };
    // Both ends count, so 0 to 4 holds five values: 5 wraps to 0, and -6 leaves -1 after division
    // by 5, which becomes 4. Equal bounds hold one value, and every input maps to it. For kIntMin
    // in 0 to 9 the remainder is -8, hence 2. The full int32 range holds 2^32 values, a size that
    // does not fit in 32 bits, yet the value must come back unchanged.
    const Case cases[] = {{4, 0, 4, 4},  {5, 0, 4, 0},   {-1, 0, 4, 4}, {-5, 0, 4, 0}, {-6, 0, 4, 4},
                          {9, 5, 9, 9},  {10, 5, 9, 5},  {3, 3, 3, 3},  {-7, 3, 3, 3},
                          {kIntMin, 0, 9, 2}, {kIntMax, kIntMin, kIntMax, kIntMax}};
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::Wrap(c.value, c.lower, c.upper), c.expected) << c.value << " " << c.lower << " " << c.upper;
}

TEST(MathUtilsWrap, WrapIndexCountsNegativeValuesFromTheEnd) {
    struct Case { int32_t value, count, expected; };
    // A negative remainder has the count added once: -1 with count 3 gives 2, but -3 has remainder
    // 0 and stays 0. kIntMin leaves -2 when divided by 7, hence 5.
    const Case cases[] = {{-1, 3, 2}, {-3, 3, 0}, {7, 3, 1}, {3, 3, 0}, {0, 1, 0}, {kIntMin, 7, 5}, {kIntMax, 10, 7}};
    for (const auto& c : cases) EXPECT_EQ(MathUtils::WrapIndex(c.value, c.count), c.expected) << c.value;
}

// Integer division by zero is undefined in C++, so each helper has to test its divisor first. For
// Wrap the divisor is the range size, and bounds 5 and 4 give 4 - 5 + 1 = 0. The x helper must
// reject a zero height as well, although the width alone would be enough to find x.
TEST(MathUtilsWrap, ZeroDivisorsThrowInsteadOfDividing) {
    EXPECT_THROW(MathUtils::WrapIndex(0, 0), engine::ArgumentOutOfRange);
    EXPECT_THROW(MathUtils::WrapIndex(-1, 0), engine::ArgumentOutOfRange);
    EXPECT_THROW(MathUtils::Wrap(1, 5, 4), engine::ArgumentOutOfRange);  // empty inclusive range
    EXPECT_THROW(MathUtils::Get2DArrayIndex(7, 0), engine::ArgumentOutOfRange);
    EXPECT_THROW(MathUtils::Get2DArrayXIndex(7, 0), engine::ArgumentOutOfRange);
    EXPECT_THROW(MathUtils::Get2DArrayYIndex(7, 0), engine::ArgumentOutOfRange);
    EXPECT_THROW(MathUtils::Get3DArrayIndex(7, 0, 2), engine::ArgumentOutOfRange);
    EXPECT_THROW(MathUtils::Get3DArrayIndex(7, 2, 0), engine::ArgumentOutOfRange);
    EXPECT_THROW(MathUtils::Get3DArrayIndexX(7, 3, 0), engine::ArgumentOutOfRange);
    EXPECT_THROW(MathUtils::Get3DArrayIndexY(7, 0, 3), engine::ArgumentOutOfRange);
    EXPECT_THROW(MathUtils::Get3DArrayIndexZ(7, 65536, 65536), engine::ArgumentOutOfRange);  // product wraps to 0
}

TEST(MathUtilsMap, MapClampsAndMapUnclampedExtrapolates) {
    struct Case { float value, inMin, inMax, outMin, outMax, clamped, unclamped; };
    // The last two columns hold the result with and without limiting to the output range. For the
    // downward range 10 to 0, the value 2 lies (2 - 10) / (0 - 10) = 0.8 of the way, giving 80,
    // while 12 lies at -0.2, giving -20 or, clamped, 0.
    const Case cases[] = {
        {5, 0, 10, 100, 200, 150, 150},
        {20, 0, 10, 100, 200, 200, 300},
        {-10, 0, 10, 100, 200, 100, 0},
        {7, 3, 3, 1, 2, 1, 1},      // equal input bounds give the output minimum
        {-70, 3, 3, 1, 2, 1, 1},
        {2, 10, 0, 0, 100, 80, 80},  // a downward input range
        {12, 10, 0, 0, 100, 0, -20},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MathUtils::Map(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.clamped) << c.value;
        EXPECT_FLOAT_EQ(MathUtils::MapUnclamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.unclamped)
            << c.value;
    }
}

// The result is dot(v - a, b - a) / dot(b - a, b - a). For the point (2, 7, -4) that is 2 / 4 =
// 0.5, since offsets across the segment drop out. When both ends coincide the divisor would be 0,
// and the answer is 0 instead.
TEST(MathUtilsInterpolation, InverseLerpProjectsOntoTheSegmentWithoutClamping) {
    const Vec3 a{1, 1, 1}, b{3, 1, 1};
    EXPECT_EQ(MathUtils::InverseLerp(a, a, Vec3{5, 5, 5}), 0.0f);
    EXPECT_EQ(MathUtils::InverseLerp(a, b, Vec3{2, 7, -4}), 0.5f);
    EXPECT_EQ(MathUtils::InverseLerp(a, b, Vec3{7, 1, 1}), 3.0f);
    EXPECT_EQ(MathUtils::InverseLerp(a, b, Vec3{0, 1, 1}), -0.5f);
    // Below the degenerate threshold the segment counts as a point.
    EXPECT_EQ(MathUtils::InverseLerp(Vec3{}, Vec3{9e-6f, 0, 0}, Vec3{1, 0, 0}), 0.0f);
}

TEST(MathUtilsInterpolation, CurvesHitTheirStatedPoints) {
    // Halfway gives 2, not the 5 of a straight blend nor the 2.5 that squaring t would give. The
    // ends are checked exactly because callers may compare against them.
    EXPECT_NEAR(MathUtils::PowerLerp(0, 10, 0.5f, 2), 2.0f, 1e-5f);
    EXPECT_EQ(MathUtils::PowerLerp(0, 10, 0, 2), 0.0f);
    EXPECT_EQ(MathUtils::PowerLerp(0, 10, 1, 2), 10.0f);
    // Both rows follow start + (end - start) * t^power: 2 + 4 * 0.25 = 3, and 2 + 4 * 4 = 18.
    EXPECT_EQ(MathUtils::ExponentialLerp(2, 6, 0.5f, 2), 3.0f);
    EXPECT_EQ(MathUtils::ExponentialLerp(2, 6, 2, 2), 18.0f);  // t is not clamped

    struct Case { float t, expected; };
    // Two straight pieces meet at t = 0.5, each covering half of t: 0.25 is halfway from 0 to 10,
    // and 0.75 is halfway from 10 to 30. Values of t outside 0 to 1 are clamped to the ends.
    const Case mid[] = {{-1, 0}, {0, 0}, {0.25f, 5}, {0.5f, 10}, {0.75f, 20}, {1, 30}, {3, 30}};
    for (const auto& c : mid) EXPECT_EQ(MathUtils::MidpointLerp(0, 10, 30, c.t), c.expected) << c.t;

    EXPECT_EQ(MathUtils::NormalizedSin(0), 0.5f);
    EXPECT_EQ(MathUtils::NormalizedSin(MathUtils::PI_OVER_TWO), 1.0f);
    EXPECT_EQ(MathUtils::NormalizedCos(0), 1.0f);
    EXPECT_NEAR(MathUtils::NormalizedCos(engine::math::kPi), 0.0f, 1e-7f);
}

TEST(MathUtilsStepping, MoveTowardsTakesOneStepAndNeverPassesTheTarget) {
    struct Case { float from, to, speed, expected; };
    // A step longer than the gap stops on the target. A negative speed moves away from the target
    // and has no such stop: from 1 towards 0 at -0.5 gives 1.5.
    const Case cases[] = {{0, 1, 0.3f, 0.3f}, {0, 1, 5, 1},    {1, 1, 0.3f, 1},  {1, 0, 0.3f, 0.7f},
                          {1, 0, 5, 0},       {0, 1, -0.5f, -0.5f}, {1, 0, -0.5f, 1.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MathUtils::MoveTowards(c.from, c.to, c.speed), c.expected) << c.from;
}

TEST(MathUtilsStepping, LengthChangesFollowTheSignAndCrossZero) {
    // The amount is applied along the sign of the value with no stop at zero, so 0.5 reduced by 1
    // becomes -0.5. Zero counts as positive when lengthened.
    EXPECT_EQ(MathUtils::ReduceLength(0.5f, 1), -0.5f);
    EXPECT_EQ(MathUtils::ReduceLength(-3, 1), -2.0f);
    EXPECT_EQ(MathUtils::IncreaseLength(-3, 1), -4.0f);
    EXPECT_EQ(MathUtils::IncreaseLength(0, 1), 1.0f);
}

TEST(MathUtilsRounding, FloatFormsRoundHalfToEven) {
    struct Case { float value, interval, round, floor, ceil; };
    // The value is divided by the interval, rounded and multiplied back. Ties go to the even
    // multiple: 2.5 gives 2 but 3.5 gives 4, and -7.5 / 5 = -1.5 gives -2, hence -10. Floor and
    // ceil go by direction and not by magnitude, so -7.5 floors to -10.
    const Case cases[] = {{2.5f, 1, 2, 2, 3},      {3.5f, 1, 4, 3, 4},     {-2.5f, 1, -2, -3, -2},
                          {-7.5f, 5, -10, -10, -5}, {7, 5, 5, 5, 10},       {0.26f, 0.5f, 0.5f, 0, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::RoundToNearest(c.value, c.interval), c.round) << c.value;
        EXPECT_EQ(MathUtils::FloorToNearest(c.value, c.interval), c.floor) << c.value;
        EXPECT_EQ(MathUtils::CeilToNearest(c.value, c.interval), c.ceil) << c.value;
    }
}

TEST(MathUtilsRounding, IntegerFormsRoundThroughSinglePrecisionAndSaturate) {
    struct Case { int32_t value, interval, round, floor, ceil; };
    // The tie rule also holds here: 25 / 10 = 2.5 gives 20 and 35 / 10 = 3.5 gives 40. As a float
    // kIntMax becomes 2^31, one more than an int32 can hold, so converting back must saturate; a
    // plain cast would be undefined. kIntMin is a power of two and converts exactly.
    const Case cases[] = {{7, 5, 5, 5, 10}, {-7, 5, -5, -10, -5}, {25, 10, 20, 20, 30}, {35, 10, 40, 30, 40},
                          {0, 0, 0, 0, 0}, {5, 0, 0, 0, 0},  // NaN and infinite quotients convert safely
                          {kIntMax, 1, kIntMax, kIntMax, kIntMax}, {kIntMin, 1, kIntMin, kIntMin, kIntMin}};
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::RoundToNearest(c.value, c.interval), c.round) << c.value << "/" << c.interval;
        EXPECT_EQ(MathUtils::FloorToNearest(c.value, c.interval), c.floor) << c.value << "/" << c.interval;
        EXPECT_EQ(MathUtils::CeilToNearest(c.value, c.interval), c.ceil) << c.value << "/" << c.interval;
    }
}

TEST(MathUtilsRounding, ComponentWiseFloorCeilAbs) {
    const Vec3 v{-1.5f, 2.25f, -0.0f};
    EXPECT_EQ(MathUtils::Floor(v), (Vec3{-2, 2, -0.0f}));
    EXPECT_EQ(MathUtils::Ceil(v), (Vec3{-1, 3, 0}));
    EXPECT_EQ(MathUtils::Abs(v), (Vec3{1.5f, 2.25f, 0}));
}

TEST(MathUtilsComparison, ApproximatelyUsesTheRelativeRuleWithADenormalFloor) {
    // The distance limit is inclusive: a gap of exactly 0.5 passes with a limit of 0.5.
    EXPECT_TRUE(MathUtils::IsValueNear(1, 1.5f, 0.5f));
    EXPECT_FALSE(MathUtils::IsValueNear(1, 1.5f, 0.4999f));

    struct Case { float a, b; bool near; };
    // The tolerance grows with the inputs: 0.5 is accepted at one million, while 0.00001 is too
    // much at 1. Beside zero a purely relative tolerance would vanish, so a floor of a few
    // denormal steps applies, which 1e-45 passes and 1.2e-44 does not.
    const Case cases[] = {{1, 1.0000005f, true}, {1, 1.00001f, false}, {0, 1e-45f, true},
                          {0, 1.2e-44f, false},  {1e6f, 1e6f + 0.5f, true}, {kNaN, kNaN, false}};
    for (const auto& c : cases) {
        // Each type carries the pair in one component and equal values in the rest, so the pair
        // alone decides the result.
        EXPECT_EQ(MathUtils::Approximately(Vec2{c.a, 0}, Vec2{c.b, 0}), c.near) << c.a << " " << c.b;
        EXPECT_EQ(MathUtils::Approximately(Vec3{0, 0, c.a}, Vec3{0, 0, c.b}), c.near) << c.a << " " << c.b;
        EXPECT_EQ(MathUtils::Approximately(engine::Vec4{0, 0, 0, c.a}, engine::Vec4{0, 0, 0, c.b}), c.near);
        EXPECT_EQ(MathUtils::Approximately(engine::Quat{c.a, 0, 0, 1}, engine::Quat{c.b, 0, 0, 1}), c.near);
    }
}

TEST(MathUtilsAngles, SignedDistanceCorrectsOnceInEachDirection) {
    struct Case { float a, b, signedDistance; };
    // The distance is a - b, with 360 added or removed at most once: 10 - 350 = -340 becomes 20.
    // Exactly 180 and -180 stay as they are, so swapping the arguments flips the sign. Inputs more
    // than one turn apart are not fully reduced: 0 - 720 becomes -360, not 0.
    const Case cases[] = {{10, 350, 20}, {350, 10, -20}, {-170, 170, 20}, {0, 180, -180}, {180, 0, 180},
                          {0, 720, -360}, {540, 0, 180}};
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtils::AngleDistanceSigned(c.a, c.b), c.signedDistance) << c.a << " " << c.b;
        EXPECT_EQ(MathUtils::AngleDistance(c.a, c.b), std::fabs(c.signedDistance)) << c.a << " " << c.b;
    }
}

TEST(MathUtilsAngles, AngleToVectorRunsClockwiseFromUp) {
    EXPECT_EQ(MathUtils::AngleToVector(0), (Vec2{0, 1}));
    // Sine goes to x and cosine to y, the reverse of the usual mathematical order. The component
    // that should be zero needs a tolerance because pi has no exact float value.
    const Vec2 right = MathUtils::AngleToVector(90);
    EXPECT_FLOAT_EQ(right.x, 1.0f);
    EXPECT_NEAR(right.y, 0.0f, 1e-7f);
    const Vec2 down = MathUtils::AngleToVector(180);
    EXPECT_NEAR(down.x, 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(down.y, -1.0f);
}

// Compares each helper with a double-precision reference. The ratio check after the loop is exact
// on purpose: the true value of sinh(x) / x at 0.001 is about 1.0000002, and the expected
// 1.0000169 includes the digits lost by subtracting two nearly equal float exponentials. A more
// accurate SinH would fail it.
TEST(MathUtilsTrig, HelpersAgreeWithTheirIdentities) {
    // Lambdas without captures convert to plain function pointers, so one row type can hold both
    // sides. Each x must lie in the domain of its function, for instance at least 1 for ACosH and
    // below 1 for ATanH.
    struct Case { float (*f)(float); double (*reference)(double); float x; };
    const Case cases[] = {
        {MathUtils::Sin2, [](double x) { return std::sin(x) * std::sin(x); }, 0.7f},
        {MathUtils::Cos2, [](double x) { return std::cos(x) * std::cos(x); }, 0.7f},
        {MathUtils::Tan2, [](double x) { return std::tan(x) * std::tan(x); }, 0.7f},
        {MathUtils::SinH, [](double x) { return std::sinh(x); }, 1.3f},
        {MathUtils::CosH, [](double x) { return std::cosh(x); }, 1.3f},
        {MathUtils::TanH, [](double x) { return std::tanh(x); }, 0.4f},
        {MathUtils::Sec, [](double x) { return 1.0 / std::cos(x); }, 0.4f},
        {MathUtils::Cot, [](double x) { return 1.0 / std::tan(x); }, 0.4f},
        {MathUtils::Cosec, [](double x) { return 1.0 / std::sin(x); }, 0.4f},
        {MathUtils::SecH, [](double x) { return 1.0 / std::cosh(x); }, 0.4f},
        {MathUtils::CotH, [](double x) { return 1.0 / std::tanh(x); }, 0.4f},
        {MathUtils::CosecH, [](double x) { return 1.0 / std::sinh(x); }, 0.4f},
        {MathUtils::ASinH, [](double x) { return std::asinh(x); }, 2.0f},
        {MathUtils::ACosH, [](double x) { return std::acosh(x); }, 2.0f},
        {MathUtils::ATanH, [](double x) { return std::atanh(x); }, 0.5f},
        {MathUtils::ASecH, [](double x) { return std::acosh(1.0 / x); }, 0.5f},
        {MathUtils::ACotH, [](double x) { return std::atanh(1.0 / x); }, 2.0f},
        {MathUtils::ACosecH, [](double x) { return std::asinh(1.0 / x); }, 0.5f},
        {MathUtils::ASec, [](double x) { return std::acos(1.0 / x); }, 2.0f},
        {MathUtils::ACot, [](double x) { return std::atan(1.0 / x); }, 1.0f},
        {MathUtils::ACosec, [](double x) { return std::asin(1.0 / x); }, 2.0f},
    };
    int i = 0;
    for (const auto& c : cases) {
        const double expected = c.reference(static_cast<double>(c.x));
        // The tolerance is mostly relative, with a small absolute part for results near zero. The
        // row number is printed because a function pointer does not name its function.
        EXPECT_NEAR(static_cast<double>(c.f(c.x)), expected, 1e-5 * std::fabs(expected) + 1e-6) << "row " << i;
        ++i;
    }
    // Single-precision exponentials: the small-argument ratio the rope solver starts from.
    EXPECT_EQ(MathUtils::SinH(0.001f) / 0.001f, 1.0000169f);
    EXPECT_NEAR(MathUtils::ATanH(0.5f), 0.5493f, 1e-4f);
    EXPECT_EQ(MathUtils::ATanH(0.0f), 0.0f);
    // EXPECT_EQ cannot tell -0 from 0, so the sign bit is read directly.
    EXPECT_TRUE(std::signbit(MathUtils::ATanH(-0.0f)));
    EXPECT_FLOAT_EQ(MathUtils::ASec(2), 1.0471976f);    // pi / 3
    EXPECT_FLOAT_EQ(MathUtils::ACot(1), 0.7853982f);    // pi / 4
    EXPECT_FLOAT_EQ(MathUtils::ACosec(2), 0.5235988f);  // pi / 6
}

TEST(MathUtilsTrig, RightTriangleHelpersWorkInDegrees) {
    // Angles go in and come out in degrees; passing 30 as radians would give a sine of about -0.99
    // and not 0.5.
    EXPECT_FLOAT_EQ(MathUtils::OppositeFromHypotenuseAndAngle(2, 30), 1.0f);
    EXPECT_FLOAT_EQ(MathUtils::OppositeFromAdjacentAndAngle(3, 45), 3.0f);
    EXPECT_FLOAT_EQ(MathUtils::AdjacentFromHypotenuseAndAngle(2, 60), 1.0f);
    EXPECT_FLOAT_EQ(MathUtils::AdjacentFromOppositeAndAngle(3, 45), 3.0f);
    EXPECT_EQ(MathUtils::HypotenuseFromOppositeAndAdjacent(3, 4), 5.0f);
    EXPECT_FLOAT_EQ(MathUtils::HypotenuseFromOppositeAndAngle(1, 30), 2.0f);
    EXPECT_FLOAT_EQ(MathUtils::HypotenuseFromAdjacentAndAngle(1, 60), 2.0f);
    EXPECT_FLOAT_EQ(MathUtils::AngleFromOppositeAndHypotenuse(1, 2), 30.0f);
    EXPECT_FLOAT_EQ(MathUtils::AngleFromAdjacentAndHypotenuse(1, 2), 60.0f);
    EXPECT_FLOAT_EQ(MathUtils::AngleFromOppositeAndAdjacent(1, 1), 45.0f);
}

TEST(MathUtilsAudio, VolumeCurvesClampAndInvertEachOther) {
    EXPECT_EQ(MathUtils::GetLogarithmicVolume(-1), 0.0f);
    EXPECT_EQ(MathUtils::GetLogarithmicVolume(2), 1.0f);
    EXPECT_NEAR(MathUtils::GetLogarithmicVolume(0.5f), 0.2471f, 1e-4f);
    // Checks that the two curves undo each other inside the range, where clamping plays no part.
    for (float v : {0.1f, 0.25f, 0.5f, 0.9f})
        EXPECT_NEAR(MathUtils::GetLinearVolume(MathUtils::GetLogarithmicVolume(v)), v, 1e-5f) << v;
    // The logarithm of 0 is minus infinity, so silence gets a finite floor. Above it the rule is
    // 20 * log10(v), which makes 0.1 equal to -20.
    EXPECT_EQ(MathUtils::LinearToDecibel(0), -144.0f);
    EXPECT_EQ(MathUtils::LinearToDecibel(1), 0.0f);
    EXPECT_FLOAT_EQ(MathUtils::LinearToDecibel(0.1f), -20.0f);
    EXPECT_FLOAT_EQ(MathUtils::DecibelToLinear(-20), 0.1f);
    EXPECT_EQ(MathUtils::GetHDRColourIntensityMultiplier(0.4169f), 1.0f);
    EXPECT_FLOAT_EQ(MathUtils::GetHDRColourIntensityMultiplier(1.4169f), 2.0f);
}

TEST(MathUtilsArrays, FlattenedIndicesRoundTrip) {
    // Rows are stored one after another: x = 7 % 3 = 1 and y = 7 / 3 = 2, and back again 1 + 2 * 3
    // = 7.
    EXPECT_EQ(MathUtils::Get2DArrayIndex(7, 3), (Vec2i{1, 2}));
    EXPECT_EQ(MathUtils::Get2DArrayXIndex(7, 3), 1);
    EXPECT_EQ(MathUtils::Get2DArrayYIndex(7, 3), 2);
    EXPECT_EQ(MathUtils::Get1DArrayIndex(1, 2, 3), 7);
    // A slice holds 3 * 2 = 6 cells, so z = 17 / 6 = 2 with 5 left over, which gives y = 5 / 3 = 1
    // and x = 5 % 3 = 2.
    EXPECT_EQ(MathUtils::Get3DArrayIndex(17, 3, 2), (Vec3i{2, 1, 2}));
    EXPECT_EQ(MathUtils::Get3DArrayIndexX(17, 3, 2), 2);
    EXPECT_EQ(MathUtils::Get3DArrayIndexY(17, 3, 2), 1);
    EXPECT_EQ(MathUtils::Get3DArrayIndexZ(17, 3, 2), 2);
    EXPECT_EQ(MathUtils::Get1DArrayIndex(2, 1, 2, 3, 2), 17);
    // Covers two full slices of 4 by 3, so each x, y and z step is crossed at least once.
    for (int32_t i = 0; i < 24; ++i) {
        const Vec3i p = MathUtils::Get3DArrayIndex(i, 4, 3);
        EXPECT_EQ(MathUtils::Get1DArrayIndex(p.x, p.y, p.z, 4, 3), i);
    }
    // Remainders keep the dividend's sign.
    EXPECT_EQ(MathUtils::Get2DArrayIndex(-7, 3), (Vec2i{-1, -2}));
    // The true quotient, 2^31, does not fit in an int32, and the plain C++ division is undefined.
    // The result has to wrap back to kIntMin with remainder 0.
    EXPECT_EQ(MathUtils::Get2DArrayIndex(kIntMin, -1), (Vec2i{0, kIntMin}));
}
