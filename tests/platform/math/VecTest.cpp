/*
 * Pins down the numeric contract of the engine's float and integer vectors: where a length or
 * angle counts as zero, which way cross products and signed angles turn, and how integer
 * conversions behave at their limits. The tests call the vector functions directly on literals and
 * share no state. Results expected to be exact are compared with ==, while rounded ones go through
 * ApproxEqual or EXPECT_FLOAT_EQ.
 */
#include <gtest/gtest.h>

#include "platform/math/Vec.h"

using engine::ApproxEqual;
using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;
using engine::Vec3i;
using engine::Vec4;

TEST(Vec, NormalisingTinyVectorsGivesZero) {
    struct Case { Vec3 v; Vec3 expected; };
    const Case cases[] = {
        {{1e-5f, 0, 0}, {0, 0, 0}},
        {{6e-6f, 6e-6f, 0}, {0.70710677f, 0.70710677f, 0}},  // length 8.5e-6 < 1e-5: zero
        {{2e-5f, 0, 0}, {1, 0, 0}},
        {{0, 3, 4}, {0, 0.6f, 0.8f}},
    };
    for (const auto& c : cases) {
        const Vec3 n = c.v.Normalized();
        // At 8.5e-6 the result must be exactly zero; at 2e-5 or 5 it is a rounded unit vector, so
        // a tolerance applies.
        if (c.v.Length() <= 1e-5f) EXPECT_EQ(n, Vec3{}) << c.v.x;
        else EXPECT_TRUE(ApproxEqual(n, c.expected)) << c.v.x;
    }
    EXPECT_EQ(Vec2(1e-6f, 0).Normalized(), Vec2{});
    EXPECT_EQ(Vec4(1e-6f, 0, 0, 0).Normalized(), Vec4{});
}

TEST(Vec, CrossProductIsLeftHandedInTheEngineSense) {
    // x cross y = z; turning x about z by a positive angle moves it toward y.
    EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
    EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
    EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
}

TEST(Vec, ApproxEqualUsesSquaredDifferenceAndEqualityIsExact) {
    const Vec3 a{1, 2, 3};
    // The squares are 8.1e-11 here and 4e-10 in the next check, so the limit lies between them.
    EXPECT_TRUE(ApproxEqual(a, a + Vec3(9e-6f, 0, 0)));
    EXPECT_FALSE(ApproxEqual(a, a + Vec3(2e-5f, 0, 0)));
    EXPECT_FALSE(a == a + Vec3(1e-6f, 0, 0));
    const Vec3 neg = -Vec3{};
    // Since -0.0 == 0.0 is true, only the sign bit shows that negation flipped it.
    EXPECT_TRUE(std::signbit(neg.x));
}

TEST(Vec, AnglesAreZeroForDegenerateInputsAndExactForAxes) {
    EXPECT_EQ(Vec3::Angle(Vec3{}, Vec3::Up()), 0.0f);
    EXPECT_EQ(Vec3::Angle(Vec3{1e-16f, 0, 0}, Vec3::Up()), 0.0f);
    EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::Right(), Vec3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::Right(), Vec3::Left()), 180.0f);
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90.0f);
    EXPECT_FLOAT_EQ(Vec2::SignedAngle(Vec2::Right(), Vec2::Up()), 90.0f);
}

TEST(Vec, ProjectionsAndMoves) {
    // 8 / 4 = 2 times the axis; the axis need not have unit length.
    EXPECT_EQ(Vec3::Project({3, 4, 0}, {0, 2, 0}), Vec3(0, 4, 0));
    EXPECT_EQ(Vec3::Project({3, 4, 0}, Vec3{}), Vec3{});
    EXPECT_EQ(Vec3::ProjectOnPlane({3, 4, 5}, Vec3::Up()), Vec3(3, 0, 5));
    EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), Vec3(4, 0, 0));
    EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), Vec3(1, 0, 0));
    EXPECT_EQ(Vec3::ClampLength({0, 10, 0}, 2), Vec3(0, 2, 0));
    EXPECT_EQ(Vec3::Reflect({1, -1, 0}, Vec3::Up()), Vec3(1, 1, 0));
    // The length is interpolated too: halfway from 1 to 3 is 2.
    EXPECT_TRUE(ApproxEqual(Vec3::Slerp(Vec3::Forward(), Vec3::Right() * 3, 0.5f),
                            Vec3(0.70710677f, 0, 0.70710677f) * 2));
    EXPECT_TRUE(ApproxEqual(Vec3::RotateTowards(Vec3::Forward(), Vec3::Right(), engine::math::kPi / 4, 0),
                            Vec3(0.70710677f, 0, 0.70710677f)));
}

TEST(Vec, IntegerVectorsSaturateConversionsAndDoNotOverflowLengths) {
    EXPECT_EQ(Vec3i::FloorToInt({-0.5f, 1.5f, 1e20f}), Vec3i(-1, 1, 2147483647));
    EXPECT_EQ(Vec2i::RoundToInt({2.5f, 3.5f}), Vec2i(2, 4));
    // One square alone is 2.5e9, beyond a 32-bit int.
    const Vec2i big{50000, 50000};
    EXPECT_EQ(big.SqrLength(), 5000000000LL);
    EXPECT_FLOAT_EQ(Vec3i(2, 3, 6).Length(), 7.0f);
}
