/*
 * Checks the easing curves, which map a time from 0 to 1 onto a progress that is then used to move
 * between two values. Ease picks the curve by EasingType and clamps the time first; each curve can
 * also be called directly and must agree with it. The table of functions is indexed by the
 * enumeration's number, so both must keep the same order. Numbers, vectors and colours share the
 * curves but differ on overshoot: colours stop at the target. EaseThereAndBack runs a curve out in
 * the first half and home in the second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/math/Easing.h"
#include "platform/reflect/Reflect.h"

using namespace Framework;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {
// Also makes values outside the enumeration, which the test of unknown types needs.
EasingType Type(int v) { return static_cast<EasingType>(v); }

// The per-curve functions in enumeration order.
float (*const kFunctions[])(float) = {
    Easing::Functions::Linear,         Easing::Functions::ExponentialIn,  Easing::Functions::ExponentialOut,
    Easing::Functions::ExponentialInOut, Easing::Functions::ExponentialOutIn, Easing::Functions::SineIn,
    Easing::Functions::SineOut,        Easing::Functions::SineInOut,      Easing::Functions::SineOutIn,
    Easing::Functions::CubicIn,        Easing::Functions::CubicOut,       Easing::Functions::CubicInOut,
    Easing::Functions::CubicOutIn,     Easing::Functions::QuinticIn,      Easing::Functions::QuinticOut,
    Easing::Functions::QuinticInOut,   Easing::Functions::QuinticOutIn,   Easing::Functions::CircularIn,
    Easing::Functions::CircularOut,    Easing::Functions::CircularInOut,  Easing::Functions::CircularOutIn,
    Easing::Functions::ElasticIn,      Easing::Functions::ElasticOut,     Easing::Functions::ElasticInOut,
    Easing::Functions::ElasticOutIn,   Easing::Functions::QuadraticIn,    Easing::Functions::QuadraticOut,
    Easing::Functions::QuadraticInOut, Easing::Functions::QuadraticOutIn, Easing::Functions::QuarticIn,
    Easing::Functions::QuarticOut,     Easing::Functions::QuarticInOut,   Easing::Functions::QuarticOutIn,
    Easing::Functions::BackIn,         Easing::Functions::BackOut,        Easing::Functions::BackInOut,
    Easing::Functions::BackOutIn,      Easing::Functions::BounceIn,       Easing::Functions::BounceOut,
    Easing::Functions::BounceInOut,    Easing::Functions::BounceOutIn,
};
}  // namespace

// After Linear, each family takes four numbers in the order In, Out, InOut, OutIn. Back is the
// ninth family, so BackIn is 1 + 4 * 8 = 33. Inserting a curve in the middle would shift the later
// ones and change the meaning of stored numbers.
TEST(Easing, NumberingIsFixed) {
    EXPECT_EQ(static_cast<int>(EasingType::Linear), 0);
    EXPECT_EQ(static_cast<int>(EasingType::ExponentialOutIn), 4);
    EXPECT_EQ(static_cast<int>(EasingType::CubicIn), 9);
    EXPECT_EQ(static_cast<int>(EasingType::CubicOut), 10);
    EXPECT_EQ(static_cast<int>(EasingType::ElasticOutIn), 24);
    EXPECT_EQ(static_cast<int>(EasingType::QuadraticIn), 25);
    EXPECT_EQ(static_cast<int>(EasingType::QuarticOutIn), 32);
    EXPECT_EQ(static_cast<int>(EasingType::BackIn), 33);
    EXPECT_EQ(static_cast<int>(EasingType::BounceOutIn), 40);
}

TEST(Easing, TheEnumerationIsRegisteredWithItsStoredNumbers) {
    const engine::TypeInfo& type = engine::TypeOf<EasingType>();
    EXPECT_EQ(type.FullName(), "Framework.EasingType");
    const engine::EnumInfo* info = type.Enum();
    // The two ASSERT checks end the test at once, so a missing registration is not dereferenced
    // and a short one is not read past its end.
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->Count(), 41);
    for (int32_t v = 0; v <= 40; ++v) EXPECT_EQ(info->values[static_cast<size_t>(v)], v);
    EXPECT_EQ(info->NameOf(0), "Linear");
    EXPECT_EQ(info->NameOf(25), "QuadraticIn");
    EXPECT_EQ(info->NameOf(40), "BounceOutIn");
    EXPECT_EQ(info->TryParse("ElasticOutIn"), 24);
}

TEST(Easing, EveryCurveEndsExactlyAtZeroAndOne) {
    for (int v = 0; v <= 40; ++v) {
        const EasingType type = Type(v);
        // Two elastic curves don't start exactly at 0. ElasticIn begins at -1/2048 and
        // ElasticInOut slightly above zero, so they are compared with a tolerance; at the other
        // end both reach exactly 1.
        if (type == EasingType::ElasticIn) {
            EXPECT_NEAR(Easing::Ease(0, type), -0.00048828f, 1e-7f);
        } else if (type == EasingType::ElasticInOut) {
            EXPECT_NEAR(Easing::Ease(0, type), 0.0000848f, 1e-6f);
        } else {
            EXPECT_EQ(Easing::Ease(0, type), 0.0f) << v;
        }
        EXPECT_EQ(Easing::Ease(1, type), 1.0f) << v;
    }
}

TEST(Easing, ArgumentsAreClampedForEveryCurveAndOverload) {
    for (int v = 0; v <= 40; ++v) {
        const EasingType type = Type(v);
        // The ends are taken from the curve itself instead of written as 0 and 1, because the
        // elastic curves start slightly off zero.
        const float at0 = Easing::Ease(0, type), at1 = Easing::Ease(1, type);
        EXPECT_EQ(Easing::Ease(-3, type), at0) << v;
        EXPECT_EQ(Easing::Ease(7, type), at1) << v;
        EXPECT_EQ(kFunctions[v](-3), at0) << v;
        EXPECT_EQ(kFunctions[v](7), at1) << v;
        // Compared exactly, so the direct function and the lookup by type have to do the same
        // arithmetic.
        EXPECT_EQ(kFunctions[v](0.3f), Easing::Ease(0.3f, type)) << v;
        EXPECT_EQ(Easing::Ease(2.0f, 6.0f, 7, type), 6.0f) << v;
        EXPECT_EQ(Easing::Ease(Vec3{1, 2, 3}, Vec3{5, 6, 7}, 7, type), (Vec3{5, 6, 7})) << v;
        // Compared with the result at time 0 rather than with the start vector, for the same
        // elastic curves.
        EXPECT_EQ(Easing::Ease(Vec2{1, 2}, Vec2{5, 6}, -3, type), Easing::Ease(Vec2{1, 2}, Vec2{5, 6}, 0, type)) << v;
        EXPECT_EQ(Easing::Ease(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 7, type), (Color{1, 1, 1, 1})) << v;
    }
}

TEST(Easing, CurvesPassThroughKnownValues) {
    struct Case { EasingType type; float t, expected; };
    // The InOut and OutIn curves are two half-size pieces, each run at double speed. CubicOutIn at
    // 0.25 is half of CubicOut at 0.5, so 0.875 / 2 = 0.4375, and BounceOutIn at 0.25 is 0.765625
    // / 2 = 0.3828125. BounceIn is BounceOut turned round: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {EasingType::Linear, 0.3f, 0.3f},
        {EasingType::CubicOut, 0.5f, 0.875f},
        {EasingType::CubicOutIn, 0.25f, 0.4375f},
        {EasingType::CubicOutIn, 0.5f, 0.5f},
        {EasingType::SineInOut, 0.25f, 0.1464466f},
        {EasingType::SineInOut, 0.5f, 0.5f},
        {EasingType::SineOutIn, 0.25f, 0.3535534f},
        {EasingType::BounceOut, 0.5f, 0.765625f},
        {EasingType::BounceIn, 0.5f, 0.234375f},
        {EasingType::ExponentialInOut, 0.25f, 0.015625f},
        {EasingType::ExponentialIn, 0.5f, 0.03125f},
        {EasingType::QuadraticInOut, 0.75f, 0.875f},
        {EasingType::QuarticInOut, 0.75f, 0.96875f},
        {EasingType::QuinticIn, 0.5f, 0.03125f},
        {EasingType::CircularOut, 0.5f, 0.8660254f},
        {EasingType::ElasticOutIn, 0.0f, 0.0f},
        {EasingType::BounceOutIn, 0.25f, 0.3828125f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Ease(c.t, c.type), c.expected, 2e-7f) << static_cast<int>(c.type) << " at " << c.t;
}

TEST(Easing, BackCurvesOvershootByTheirStatedAmounts) {
    float minIn = 1, maxOut = 0, minInOut = 1, maxInOut = 0, argMinIn = 0, argMaxOut = 0;
    // Samples the curves at 1001 points to find their extremes and where they fall. The step of
    // 0.001 is fine enough for the tolerances below.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        const float in = Easing::Ease(t, EasingType::BackIn);
        const float out = Easing::Ease(t, EasingType::BackOut);
        const float inOut = Easing::Ease(t, EasingType::BackInOut);
        if (in < minIn) { minIn = in; argMinIn = t; }
        if (out > maxOut) { maxOut = out; argMaxOut = t; }
        minInOut = std::fmin(minInOut, inOut);
        maxInOut = std::fmax(maxInOut, inOut);
    }
    EXPECT_NEAR(minIn, -0.1f, 0.001f);
    EXPECT_NEAR(argMinIn, 0.42f, 0.01f);
    EXPECT_NEAR(maxOut, 1.1f, 0.001f);
    // BackOut mirrors BackIn, so its peak is at 1 - 0.42 = 0.58 and rises as far above 1 as BackIn
    // dips below 0.
    EXPECT_NEAR(argMaxOut, 0.58f, 0.01f);
    // Halving BackIn would give a dip of just 0.05. BackInOut therefore needs a stronger overshoot
    // of its own to reach about 0.1 after the halving.
    EXPECT_NEAR(minInOut, -0.1002f, 0.0002f);
    EXPECT_NEAR(maxInOut, 1.1002f, 0.0002f);
}

TEST(Easing, UnknownTypesEaseLinearly) {
    for (int v : {41, -1, 1000}) {
        EXPECT_EQ(Easing::Ease(0.3f, Type(v)), 0.3f) << v;
        // The time is clamped for unknown types too, so 1.5 ends at 1.
        EXPECT_EQ(Easing::Ease(1.5f, Type(v)), 1.0f) << v;
    }
}

TEST(Easing, ValuesOvershootButColoursStopAtTheTarget) {
    // Close to the peak of BackOut, where progress is about 1.1: a move from 0 to 10 is then near
    // 11, and one from 0 to -10 near -11.
    const float t = 0.58f;
    EXPECT_GT(Easing::Ease(0.0f, 10.0f, t, EasingType::BackOut), 10.5f);
    const Vec3 v = Easing::Ease(Vec3{}, Vec3{10, 0, -10}, t, EasingType::BackOut);
    EXPECT_GT(v.x, 10.5f);
    EXPECT_LT(v.z, -10.5f);
    EXPECT_GT(Easing::Ease(Vec2{}, Vec2{0, 10}, t, EasingType::BackOut).y, 10.5f);

    const Color from{0, 0.5f, 1, 0}, to{1, 0.5f, 0, 1};
    // The same progress of about 1.1 is cut to 1 for colours, so no channel goes beyond the
    // target.
    EXPECT_EQ(Easing::Ease(from, to, t, EasingType::BackOut), to);
    // Alpha moves with the other channels.
    const Color half = Easing::Ease(from, to, 0.5f, EasingType::Linear);
    EXPECT_EQ(half, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST(Easing, ThereAndBackReturnsToTheStart) {
    struct Case { float t, expected; };
    // The first half runs at 2t and the second at 2 - 2t. Both 0.25 and 0.75 therefore ease at 0.5
    // and give 2.5, and times outside 0 to 1 end at the start value.
    const Case cases[] = {{0, 2}, {0.25f, 2.5f}, {0.5f, 3}, {0.75f, 2.5f}, {1, 2}, {-1, 2}, {2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Easing::EaseThereAndBack(2.0f, 3.0f, c.t, EasingType::Linear), c.expected) << c.t;
        EXPECT_EQ(Easing::EaseThereAndBack(Vec3{2, 0, 0}, Vec3{3, 0, 0}, c.t, EasingType::Linear).x, c.expected);
        EXPECT_EQ(Easing::EaseThereAndBack(Vec2{0, 2}, Vec2{0, 3}, c.t, EasingType::Linear).y, c.expected);
    }
    // The way back runs the same curve backwards in time.
    EXPECT_EQ(Easing::EaseThereAndBack(0.0f, 1.0f, 0.75f, EasingType::CubicIn), Easing::Ease(0.5f, EasingType::CubicIn));
}

TEST(Easing, ThereAndBackWithTwoCurvesSwitchesAtTheMiddle) {
    const auto there = EasingType::CubicIn, back = EasingType::QuadraticIn;
    EXPECT_EQ(Easing::EaseThereAndBack(0.0f, 1.0f, 0.25f, there, back), Easing::Ease(0.5f, there));
    // 0.75 becomes 2 - 1.5 = 0.5, now on the second curve. Because the way back runs in reverse,
    // that curve starts from its end, 1, and finishes at its beginning, 0.
    EXPECT_EQ(Easing::EaseThereAndBack(0.0f, 1.0f, 0.75f, there, back), Easing::Ease(0.5f, back));
    EXPECT_EQ(Easing::EaseThereAndBack(0.0f, 1.0f, 0.5f, there, back), 1.0f);
    EXPECT_EQ(Easing::EaseThereAndBack(0.0f, 1.0f, 1.0f, there, back), 0.0f);
    // At the middle a curve whose end is not 1 shows that the way-back curve is in use.
    EXPECT_EQ(Easing::EaseThereAndBack(Vec3{}, Vec3{1, 1, 1}, 0.5f, there, Type(21)).x, 1.0f);
    // Before the middle the first curve applies, at twice the time: 0.4 becomes 0.8.
    EXPECT_EQ(Easing::EaseThereAndBack(Vec2{}, Vec2{1, 1}, 0.4f, there, back).x, Easing::Ease(0.8f, there));
}
