/*
 * Checks the blend functions against small hand-worked colours. The source colour comes first in a
 * call and the destination second, which matters for modes such as Subtract. Per-channel modes go
 * through Blend with one number spread over the three channels, while whole-colour and HSV modes
 * get unequal channels, because their result depends on how the channels relate. The Color form is
 * checked for its alpha, and the last test fixes what a zero divisor and a mode number outside 0
 * to 24 lead to.
 */
#include "framework/math/BlendMode.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Error.h"

using engine::Color;
using engine::Vec3;
using namespace BlendModeExtensions;

namespace {

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

Vec3 All(float v) { return {v, v, v}; }

}  // namespace

TEST(BlendMode, PerChannelModes) {
    struct Case {
        BlendMode mode;
        float s, d, expected;
    };
    // Overlay and HardLight share inputs to show which side picks the branch. With s 0.8 and d
    // 0.4, Overlay looks at d and gives 2 * 0.8 * 0.4 = 0.64, while HardLight looks at s and gives
    // 1 - 2 * 0.2 * 0.6 = 0.76. Results are not clamped: LinearBurn reaches -0.25 and LinearDodge
    // 1.25.
    const Case cases[] = {
        {BlendMode::Darken, 0.2f, 0.4f, 0.2f},        {BlendMode::Lighten, 0.2f, 0.4f, 0.4f},
        {BlendMode::Multiply, 0.5f, 0.5f, 0.25f},     {BlendMode::Screen, 0.5f, 0.5f, 0.75f},
        {BlendMode::ColourBurn, 0.5f, 0.75f, 0.5f},   {BlendMode::LinearBurn, 0.5f, 0.25f, -0.25f},
        {BlendMode::ColourDodge, 0.5f, 0.25f, 0.5f},  {BlendMode::LinearDodge, 0.75f, 0.5f, 1.25f},
        {BlendMode::Overlay, 0.2f, 0.4f, 0.16f},      {BlendMode::HardLight, 0.2f, 0.4f, 0.16f},
        {BlendMode::Overlay, 0.8f, 0.4f, 0.64f},      {BlendMode::HardLight, 0.8f, 0.4f, 0.76f},
        {BlendMode::SoftLight, 0.25f, 0.5f, 0.375f},  {BlendMode::SoftLight, 0.75f, 0.16f, 0.16f + 0.5f * 0.16f * ((16.0f * 0.16f - 12.0f) * 0.16f + 3.0f)},
        {BlendMode::SoftLight, 0.75f, 0.64f, 0.72f},  {BlendMode::VividLight, 0.25f, 0.75f, 0.5f},
        {BlendMode::VividLight, 0.75f, 0.25f, 0.5f},  {BlendMode::LinearLight, 0.75f, 0.25f, 0.75f},
        {BlendMode::PinLight, 0.2f, 0.5f, 0.4f},      {BlendMode::PinLight, 0.2f, 0.3f, 0.3f},
        {BlendMode::PinLight, 0.9f, 0.1f, 0.8f},      {BlendMode::HardMix, 0.6f, 0.5f, 1.0f},
        {BlendMode::HardMix, 0.4f, 0.5f, 0.0f},       {BlendMode::Difference, 0.3f, 0.8f, 0.5f},
        {BlendMode::Exclusion, 0.5f, 0.25f, 0.5f},    {BlendMode::Subtract, 0.3f, 0.8f, -0.5f},
        {BlendMode::Divide, 0.5f, 0.25f, 2.0f},
    };
    for (const Case& c : cases)
        ExpectVec(Blend(c.mode, All(c.s), All(c.d)), All(c.expected));
    // Unequal channels catch a mix-up between x, y and z, which the equal-channel table above
    // can't see.
    ExpectVec(Multiply({0.5f, 0.5f, 0.5f}, {0.5f, 1, 0}), {0.25f, 0.5f, 0});
    ExpectVec(Screen({0.5f, 0.5f, 0.5f}, {0.5f, 1, 0}), {0.75f, 1, 0.5f});
}

TEST(BlendMode, WholeColourModes) {
    const Vec3 s(0.6f, 0.1f, 0.2f), d(0.2f, 0.3f, 0.4f), same(0.3f, 0.3f, 0.3f);
    // Both colours total 0.9, and the destination is returned. A luminance weighting would have
    // picked s, at 0.261 against 0.281 for d. The two cases with same below repeat this for equal
    // totals in both modes.
    EXPECT_EQ(Blend(BlendMode::DarkerColour, s, d), d);
    EXPECT_EQ(Blend(BlendMode::LighterColour, Vec3(0.6f, 0.3f, 0.2f), d), Vec3(0.6f, 0.3f, 0.2f));
    EXPECT_EQ(Blend(BlendMode::DarkerColour, Vec3(0.1f, 0.2f, 0.6f), same), same);
    EXPECT_EQ(Blend(BlendMode::LighterColour, Vec3(0.1f, 0.2f, 0.6f), same), same);
    ExpectVec(Blend(BlendMode::Luminosity, All(1), {1, 0, 0}), All(1), 1e-5f);
    // In gamut, the destination just moves by the difference in luminance.
    ExpectVec(Luminosity(All(0.5f), {0.4f, 0.5f, 0.6f}), Vec3(0.4f, 0.5f, 0.6f) + All(0.5f - 0.11f * 0.6f - (0.3f * 0.4f + 0.59f * 0.5f)));
    // Below zero the colour is pulled towards its luminance.
    const Vec3 dark = Luminosity(All(0.05f), {0.0f, 0.0f, 1.0f});
    // Blue has luminance 0.11, so moving it to 0.05 takes 0.06 off each channel and gives (-0.06,
    // -0.06, 0.94). Pulling that towards 0.05 until the lowest channel reaches zero leaves about
    // (0, 0, 0.4545), and 0.11 * 0.4545 is still 0.05. The small negative bound allows for
    // rounding.
    EXPECT_GE(dark.x, -1e-6f);
    EXPECT_NEAR(0.11f * dark.z + (0.3f * dark.x + 0.59f * dark.y), 0.05f, 1e-5f);
}

TEST(BlendMode, HsvModes) {
    const Vec3 red(1, 0, 0), grey(0.5f, 0.5f, 0.5f), darkBlue(0, 0, 0.5f);
    // Grey has no saturation, so a new hue has nothing to act on and the destination comes back as
    // it was.
    ExpectVec(Hue(red, grey), grey);
    ExpectVec(Hue(red, darkBlue), {0.5f, 0, 0});
    ExpectVec(Colour(red, darkBlue), {0.5f, 0, 0});
    ExpectVec(Saturation(grey, darkBlue), grey);
    ExpectVec(Saturation(red, Vec3(0.5f, 0.25f, 0.25f)), {0.5f, 0, 0});
    ExpectVec(ToRGB(ToHSV({0.2f, 0.6f, 0.4f})), {0.2f, 0.6f, 0.4f});
    // Hue wraps while saturation and value clamp: 1.25 becomes 0.25, a quarter of the way round
    // the wheel, and 2 and 3 both become 1.
    ExpectVec(ToRGB({1.25f, 2, 3}), {0.5f, 1, 0});
}

TEST(BlendMode, ColourFormGivesOpaqueResults) {
    // Modes are numbered 0 to 24 without gaps. Both inputs have alpha 0, so the 1 in the result
    // can't have come from either of them.
    for (int mode = 0; mode <= 24; ++mode) {
        const Color c = Blend(static_cast<BlendMode>(mode), Color(0.3f, 0.6f, 0.9f, 0), Color(0.5f, 0.2f, 0.7f, 0));
        EXPECT_EQ(c.a, 1.0f) << mode;
    }
    const Color multiplied = Blend(BlendMode::Multiply, Color(0.5f, 0.5f, 0.5f, 0.2f), Color(0.5f, 1, 0, 0.3f));
    EXPECT_EQ(multiplied, Color(0.25f, 0.5f, 0, 1));
}

TEST(BlendMode, ZeroDivisorsAndBadModes) {
    // A source of 1 makes the divisor 1 - 1 = 0. The division is left to floating point, so 0.5 /
    // 0 is infinite and 0 / 0 is not a number; callers get these values back unclamped.
    const Vec3 dodge = ColourDodge({1, 1, 1}, {0.5f, 0, 0.5f});
    EXPECT_TRUE(std::isinf(dodge.x));
    EXPECT_TRUE(std::isnan(dodge.y));
    // Caught by hand because EXPECT_THROW can't look at the parameter name and the value, which
    // the exception holds as text.
    try {
        (void)Blend(static_cast<BlendMode>(25), All(0), All(0));
        FAIL();
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "blendMode");
        EXPECT_EQ(e.ActualValue(), "25");
    }
    EXPECT_THROW(Blend(static_cast<BlendMode>(-1), Color(), Color()), engine::ArgumentOutOfRange);
}
