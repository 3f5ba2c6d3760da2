/*
 * Checks the helpers that return a changed copy of a colour, its packed and text forms, the tint
 * set helpers and the blending of a ColourPair. HSV changes turn the colour into hue, saturation
 * and value, alter those and convert back with the alpha carried over. Tint set helpers work on a
 * whole set of colours and leave the selected colour clear whatever the input held. ColourPair
 * blends the same two ends in RGB, HSV and HCL, where the hue takes the shorter arc.
 */
#include "framework/math/ColourExtensions.h"

#include <gtest/gtest.h>

#include "framework/math/ColourPair.h"

using engine::Color;
using namespace Framework;
using namespace Framework::ColourExtensions;

namespace {

void ExpectColour(const Color& actual, const Color& expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
    EXPECT_NEAR(actual.a, expected.a, tol);
}

}  // namespace

TEST(ColourExtensions, ChannelCopiesAndInversion) {
    const Color c(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(WithAlpha(c, 0.1f), Color(0.2f, 0.4f, 0.6f, 0.1f));
    EXPECT_EQ(WithRed(c, 1), Color(1, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(WithGreen(c, 1), Color(0.2f, 1, 0.6f, 0.8f));
    EXPECT_EQ(WithBlue(c, 1), Color(0.2f, 0.4f, 1, 0.8f));
    ExpectColour(Inverted(c, false), {0.8f, 0.6f, 0.4f, 0.8f});
    ExpectColour(Inverted(c, true), {0.8f, 0.6f, 0.4f, 0.2f});
}

TEST(ColourExtensions, HdrIntensityAndLuminance) {
    const Color c(0.25f, 0.5f, 0.75f, 0.5f);
    // 0.4169 is the neutral intensity, and one step above it doubles the colour. Alpha is scaled
    // too, from 0.5 to 1.
    ExpectColour(WithHDRIntensity(c, 0.4169f), c);
    ExpectColour(WithHDRIntensity(c, 1.4169f), {0.5f, 1, 1.5f, 1});
    EXPECT_NEAR(GetLuminance(Color(1, 1, 1, 1)), 1.0f, 1e-6f);
    EXPECT_EQ(GetLuminance(Color(0, 0, 0, 1)), 0.0f);
    EXPECT_NEAR(GetLuminance(Color(0, 1, 0, 1)), 0.831f, 1e-3f);
}

TEST(ColourExtensions, HsvOperationsClampAndKeepAlpha) {
    // The value is replaced rather than scaled, so a red of 2 still comes out at 0.5.
    ExpectColour(WithValue(Color(2, 0, 0, 0.5f), 0.5f), {0.5f, 0, 0, 0.5f});
    ExpectColour(WithHue(Color(1, 0, 0, 0.7f), 1.0f / 3.0f), {0, 1, 0, 0.7f});
    // A hue of 4/3 wraps to 1/3, which is green; the shift by -1/3 below wraps from 0 to 2/3,
    // which is blue.
    ExpectColour(WithHue(Color(1, 0, 0, 1), 4.0f / 3.0f), {0, 1, 0, 1});
    ExpectColour(WithSaturation(Color(1, 0.5f, 0.5f, 1), 0), {1, 1, 1, 1});
    ExpectColour(WithHueShift(Color(1, 0, 0, 1), -1.0f / 3.0f), {0, 0, 1, 1});
    // Saturation and value clamp instead of wrapping: 0.5 + 2 stops at 1.
    ExpectColour(WithSaturationShift(Color(1, 0.5f, 0.5f, 1), 2), {1, 0, 0, 1});
    ExpectColour(WithValueShift(Color(0.5f, 0.25f, 0, 1), 0.25f), {0.75f, 0.375f, 0, 1});
    // Hue goes from 0 to 1/3, saturation from 0.5 to 1 and value from 1 to 0.5, which together
    // make a half-bright pure green.
    ExpectColour(WithHSVShift(Color(1, 0.5f, 0.5f, 0.3f), 1.0f / 3.0f, 0.5f, -0.5f), {0, 0.5f, 0, 0.3f});
    EXPECT_FLOAT_EQ(GetHue(Color(0, 0, 1, 1)), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(GetSaturation(Color(1, 0.5f, 0.5f, 1)), 0.5f);
    EXPECT_EQ(GetValue(Color(3, 0, 0, 1)), 1.0f);
}

TEST(ColourExtensions, PackedAndTextForms) {
    // Red sits in the lowest byte and alpha in the highest, so this colour packs to 0xFF0080FF,
    // which is negative as a signed int. ToHex writes the opposite order, red first. The 0.5
    // becomes 127.5 and rounds up to 128, or 80 in hex.
    EXPECT_EQ(ToInt(Color(1, 0.5f, 0, 1)), -16744193);
    // Channels are clamped before packing, so -1 gives 00 and 2 gives FF without spilling into the
    // next byte.
    EXPECT_EQ(ToInt(Color(-1, 2, 0, 0)), 0x0000FF00);
    EXPECT_EQ(ToHex(Color(1, 0.5f, 0, 1)), "FF8000FF");
    EXPECT_FLOAT_EQ(ToXYZ(Color(1, 0, 0, 1)).X(), 0.412f);
    EXPECT_NEAR(ToLAB(Color(1, 0, 0, 1)).L(), 53.28f, 0.01f);
    EXPECT_NEAR(ToHCL(Color(1, 0, 0, 1)).H(), 40.26f, 0.02f);
    EXPECT_FLOAT_EQ(ToHSV(Color(1, 0.5f, 0, 1)).H(), 1.0f / 12.0f);
}

TEST(ColourExtensions, TintSetsClearTheSelectedColour) {
    engine::ColourTintSet block;
    block.normal = Color(1, 0, 0, 1);
    block.highlighted = Color(0.5f, 0.5f, 0.5f, 1);
    block.pressed = Color(0, 0, 1, 0.5f);
    block.selected = Color(1, 1, 1, 1);
    block.disabled = Color(0, 1, 0, 1);
    block.multiplier = 2;
    block.fadeDuration = 0.25f;

    // The set passed in has no influence on the values checked here: its multiplier of 2 and fade
    // of 0.25 come back as 1 and 0.1.
    const auto defaults = WithDefaultValues(block);
    EXPECT_EQ(defaults.normal, Color(1, 1, 1, 1));
    EXPECT_EQ(defaults.disabled, Color(1, 1, 1, 1));
    EXPECT_EQ(defaults.selected, Color(0, 0, 0, 0));
    EXPECT_EQ(defaults.multiplier, 1.0f);
    EXPECT_EQ(defaults.fadeDuration, 0.1f);

    const auto copy = Duplicated(block);
    EXPECT_EQ(copy.pressed, block.pressed);
    EXPECT_EQ(copy.selected, Color(0, 0, 0, 0));
    EXPECT_EQ(copy.multiplier, 2.0f);

    // The tint multiplies alpha as well, so pressed goes from 0.5 to 0.25, while the fade duration
    // is carried over.
    const auto multiplied = Mulitplied(block, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(multiplied.normal, Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(multiplied.pressed, Color(0, 0, 0.5f, 0.25f));
    EXPECT_EQ(multiplied.selected, Color(0, 0, 0, 0));
    EXPECT_EQ(multiplied.fadeDuration, 0.25f);

    const auto shifted = Shifted(block, 1.0f / 3.0f, 0, 0);
    ExpectColour(shifted.normal, {0, 1, 0, 1});
    // Grey has no saturation, so the hue shift leaves it alone.
    ExpectColour(shifted.highlighted, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(shifted.selected, Color(0, 0, 0, 0));
}

TEST(ColourPair, BlendsInThreeSpaces) {
    const ColourPair pair(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
    EXPECT_EQ(pair.Lerp(2), pair.Second());
    EXPECT_EQ(pair.Lerp(-1), pair.First());
    ExpectColour(pair.Lerp(0.5f), {0.5f, 0, 0.5f, 0.5f});
    // Red is at hue 0 and blue at 2/3. The shorter arc goes down through 5/6, so the middle is
    // magenta and not green.
    ExpectColour(pair.LerpHSV(0.5f), {1, 0, 1, 0.5f});
    // Red's HCL hue is about 40, blue's about 306: the shorter arc runs through 353 (mod 360),
    // away from the green side.
    const HCLColour red(pair.First()), blue(pair.Second());
    const HCLColour mid = HCLColour::Lerp(red, blue, 0.5f);
    // Lerp may return a hue of 360 or more, so it is folded back before being compared with the
    // two ends.
    const float hue = mid.H() >= 360.0f ? mid.H() - 360.0f : mid.H();
    EXPECT_TRUE(hue > blue.H() || hue < red.H()) << hue;
    ExpectColour(pair.LerpHCL(0.5f), mid.ToRGB());
    EXPECT_GT(pair.LerpHCL(0.5f).r, pair.LerpHCL(0.5f).g);
}
