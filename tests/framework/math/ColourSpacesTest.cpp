/*
 * Checks the XYZ, LAB, HCL and HSV colour types, each built from a Color and converted back with
 * ToRGB. XYZ rounds to three decimals, and the loss carries on into LAB and HCL, which explains
 * the wider tolerances on their round trips. HCL hues are in degrees and HSV hues run from 0 to 1,
 * but both interpolate along the shorter arc. Limits depend on how a value is made: plain numbers
 * are clamped where a colour converted from RGB may pass beyond them.
 */
#include <gtest/gtest.h>

#include "framework/math/HCLColour.h"
#include "framework/math/HSVColour.h"
#include "framework/math/LABColour.h"
#include "framework/math/XYZColour.h"
#include "platform/core/Error.h"

using engine::Color;
using namespace Framework;

namespace {

void ExpectColour(const Color& actual, const Color& expected, float tol = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
    EXPECT_NEAR(actual.a, expected.a, tol);
}

}  // namespace

TEST(XYZColour, WhiteLandsOnHalvesThatGoToEven) {
    const XYZColour white(Color(1, 1, 1, 1));
    // An exact 0.9505 lies halfway between 0.950 and 0.951 and goes to the even digit. The
    // rounding can't be undone, so red and blue return as 0.999 below.
    EXPECT_FLOAT_EQ(white.X(), 0.95f);
    EXPECT_FLOAT_EQ(white.Y(), 1.0f);
    EXPECT_FLOAT_EQ(white.Z(), 1.088f);
    ExpectColour(white.ToRGB(), {0.999f, 1, 0.999f, 1});
    const XYZColour red(Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(red.X(), 0.412f);
    EXPECT_FLOAT_EQ(red.Y(), 0.213f);
    EXPECT_FLOAT_EQ(red.Z(), 0.019f);
}

TEST(XYZColour, SettersAndConstructorClamp) {
    // The limits differ by component: 0.9505 and 1.089 are the ceilings seen here, and anything
    // negative becomes 0.
    XYZColour c(2, -1, 5, 3);
    EXPECT_FLOAT_EQ(c.X(), 0.9505f);
    EXPECT_EQ(c.Y(), 0.0f);
    EXPECT_FLOAT_EQ(c.Z(), 1.089f);
    EXPECT_EQ(c.A(), 1.0f);
    c.SetX(-3);
    EXPECT_EQ(c.X(), 0.0f);
    // The RGB form is not clamped, so HDR input passes into XYZ.
    EXPECT_GT(XYZColour(Color(4, 4, 4, 2)).Y(), 1.0f);
    // Ties go to the even neighbour: 0.5 thousandths fall to 0, while 1.5 thousandths rise to 2.
    EXPECT_EQ(XYZColour::Round(0.0005f), 0.0f);
    EXPECT_FLOAT_EQ(XYZColour::Round(0.0015f), 0.002f);
}

TEST(LABColour, ConversionsAndSetters) {
    const LABColour red(Color(1, 0, 0, 1));
    EXPECT_NEAR(red.L(), 53.28f, 0.01f);
    EXPECT_NEAR(red.A(), 79.80f, 0.02f);
    EXPECT_NEAR(red.B(), 67.57f, 0.02f);
    const LABColour black(Color(0, 0, 0, 1));
    EXPECT_NEAR(black.L(), 0.0f, 1e-4f);
    EXPECT_NEAR(black.A(), 0.0f, 1e-4f);
    EXPECT_NEAR(black.B(), 0.0f, 1e-4f);
    ExpectColour(LABColour(Color(0.2f, 0.5f, 0.7f, 0.3f)).ToRGB(), {0.2f, 0.5f, 0.7f, 0.3f}, 3e-3f);
    ExpectColour(black.ToRGB(), {0, 0, 0, 1});
    LABColour c(120, -40, 10, 2);
    // The constructor accepts 120 as it is but cuts the alpha of 2 down to 1. SetL stops at 0,
    // while SetA takes a negative number.
    EXPECT_EQ(c.L(), 120.0f);
    EXPECT_EQ(c.Alpha(), 1.0f);
    c.SetL(-5);
    EXPECT_EQ(c.L(), 0.0f);
    c.SetA(-40);
    EXPECT_EQ(c.A(), -40.0f);
    // Small inputs use a straight line instead of the cube root. 0.008 falls on the line, and
    // 0.125 gives its cube root, 0.5.
    EXPECT_FLOAT_EQ(LABColour::Fxyz(0.008f), 7.787f * 0.008f + 0.13793103f);
    EXPECT_NEAR(LABColour::Fxyz(0.125f), 0.5f, 1e-6f);
}

TEST(HCLColour, ConversionsAndShorterArcInterpolation) {
    const HCLColour red(Color(1, 0, 0, 1));
    EXPECT_NEAR(red.H(), 40.26f, 0.02f);
    EXPECT_NEAR(red.C(), 104.56f, 0.03f);
    EXPECT_NEAR(red.L(), 53.28f, 0.01f);
    // Black has no chroma and so no direction to measure; its hue is fixed at 0.
    EXPECT_EQ(HCLColour(Color(0, 0, 0, 1)).H(), 0.0f);
    const HCLColour white(Color(1, 1, 1, 1));
    // White is not quite neutral here. Its rounded XYZ of 0.95 and 1.088 falls just short of the
    // white point at 0.9505 and 1.089, which leaves about -0.088 and 0.061 on the two colour axes.
    // That is a chroma of 0.107 at an angle of 145 degrees.
    EXPECT_NEAR(white.H(), 145.08f, 0.1f);
    EXPECT_NEAR(white.C(), 0.107f, 0.002f);
    EXPECT_NEAR(white.L(), 100.0f, 1e-3f);
    ExpectColour(red.ToRGB(), {1, 0, 0, 1}, 2e-3f);

    const HCLColour mid = HCLColour::Lerp(HCLColour(350, 10, 50, 1), HCLColour(10, 20, 60, 0), 0.5f);
    // From 350 to 10 the short way is 20 degrees, so 10 counts as 370 and the middle is 360. The
    // result is not folded back to 0, but it converts to the same RGB, as the check on ToRGB
    // shows.
    EXPECT_FLOAT_EQ(mid.H(), 360.0f);
    EXPECT_FLOAT_EQ(mid.C(), 15.0f);
    EXPECT_FLOAT_EQ(mid.L(), 55.0f);
    EXPECT_FLOAT_EQ(mid.A(), 0.5f);
    ExpectColour(mid.ToRGB(), HCLColour(0, 15, 55, 0.5f).ToRGB(), 2e-3f);
    // Here the start is the lower end, so 10 becomes 370 and a quarter of the way down to 350 is
    // 365.
    EXPECT_FLOAT_EQ(HCLColour::Lerp(HCLColour(10, 0, 0, 1), HCLColour(350, 0, 0, 1), 0.25f).H(), 365.0f);
    // The ends are 90 degrees apart and need no wrap; the factor of 3 is clamped to 1.
    EXPECT_FLOAT_EQ(HCLColour::Lerp(HCLColour(10, 0, 0, 1), HCLColour(100, 0, 0, 1), 3.0f).H(), 100.0f);
}

TEST(HSVColour, RgbRoundTripAndGreys) {
    const HSVColour orange(Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(orange.H(), 1.0f / 12.0f);
    EXPECT_EQ(orange.S(), 1.0f);
    EXPECT_EQ(orange.V(), 1.0f);
    ExpectColour(orange.ToRGB(), {1, 0.5f, 0, 1});
    const HSVColour grey(Color(0.5f, 0.5f, 0.5f, 1));
    // With equal channels there is no hue to work out, so it is set to 0.
    EXPECT_EQ(grey.H(), 0.0f);
    EXPECT_EQ(grey.S(), 0.0f);
    ExpectColour(grey.ToRGB(), {0.5f, 0.5f, 0.5f, 1});
    // One colour per hue sextant, blue-dominant and red-with-more-blue included.
    for (const Color& c : {Color(0.9f, 0.3f, 0.1f), Color(0.4f, 0.8f, 0.2f), Color(0.1f, 0.7f, 0.6f),
                           Color(0.2f, 0.3f, 0.9f), Color(0.6f, 0.1f, 0.8f), Color(0.8f, 0.2f, 0.5f)})
        ExpectColour(HSVColour(c).ToRGB(), c);
    EXPECT_EQ(HSVColour(Color(0, 0, 0, 0.5f)).V(), 0.0f);
    // Alpha from a Color is kept as it is, unlike the constructor that takes four numbers, which
    // clamps it to 1.
    EXPECT_EQ(HSVColour(Color(1, 0, 0, 2)).A(), 2.0f);
}

TEST(HSVColour, InterpolationTakesTheShorterArc) {
    const HSVColour magenta = HSVColour::Lerp(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 0.5f);
    EXPECT_NEAR(magenta.H(), 5.0f / 6.0f, 1e-6f);
    EXPECT_EQ(magenta.S(), 1.0f);
    EXPECT_EQ(magenta.V(), 1.0f);
    ExpectColour(magenta.ToRGB(), {1, 0, 1, 1});
    // Black has neither hue nor saturation of its own, so both are taken from the green end and
    // the value alone moves with t. Without this the blend would pass through other hues on its
    // way from red's 0 to 1/3.
    for (float t : {0.0f, 0.3f, 0.9f}) {
        const HSVColour g = HSVColour::Lerp(Color(0, 0, 0, 1), Color(0, 1, 0, 1), t);
        EXPECT_FLOAT_EQ(g.H(), 1.0f / 3.0f);
        EXPECT_EQ(g.S(), 1.0f);
        EXPECT_FLOAT_EQ(g.V(), t);
    }
    // A grey end keeps the coloured end's hue.
    EXPECT_FLOAT_EQ(HSVColour::Lerp(HSVColour(0.2f, 0, 1), HSVColour(0.6f, 1, 1), 0.5f).H(), 0.6f);
    // 0.1 counts as 1.1, so a quarter of the way is 0.95. Unlike HCL, the end of this path is
    // wrapped back, from 1.1 to 0.1.
    EXPECT_FLOAT_EQ(HSVColour::Lerp(HSVColour(0.9f, 1, 1), HSVColour(0.1f, 1, 1), 0.25f).H(), 0.95f);
    EXPECT_FLOAT_EQ(HSVColour::Lerp(HSVColour(0.9f, 1, 1), HSVColour(0.1f, 1, 1), 7.0f).H(), 0.1f);
}

TEST(HSVColour, WrapsAndClampsItsFields) {
    HSVColour c(1.25f, 2, -1, 5);
    EXPECT_FLOAT_EQ(c.H(), 0.25f);
    EXPECT_EQ(c.S(), 1.0f);
    EXPECT_EQ(c.V(), 0.0f);
    EXPECT_EQ(c.A(), 1.0f);
    c.SetH(-0.25f);
    EXPECT_FLOAT_EQ(c.H(), 0.75f);
    // 0.75 + 0.5 = 1.25, which wraps to 0.25.
    c.HueShift(0.5f);
    EXPECT_FLOAT_EQ(c.H(), 0.25f);
    EXPECT_EQ(HSVColour(0.5f, 1, 0.25f).ToString(), "H:0.5 S:1 V:0.25");
}

TEST(HSVColour, HexText) {
    // A # is dropped wherever it stands, case doesn't matter and six digits are read. What follows
    // is ignored, so the 00 at the end of the fourth text doesn't become the alpha. The hue is 128
    // / 255 / 6 = 0.0837, not quite 1/12, because hex 80 is slightly more than half.
    for (const char* text : {"#FF8000", "FF8000", "ff80#00", "#FF800000", "FF8000zz"}) {
        const HSVColour c{std::string_view(text)};
        EXPECT_NEAR(c.H(), 0.0837f, 1e-4f) << text;
        EXPECT_EQ(c.S(), 1.0f);
        EXPECT_EQ(c.V(), 1.0f);
        EXPECT_EQ(c.A(), 1.0f);
    }
    EXPECT_EQ(HSVColour(std::string_view("FF8000")).GetHex(), "FF8000FF");
    EXPECT_THROW(HSVColour(std::string_view("#FF80")), engine::ArgumentOutOfRange);
    EXPECT_THROW(HSVColour(std::string_view("")), engine::ArgumentOutOfRange);
    // Signs and spaces are refused along with letters beyond F, though common number parsers would
    // accept some of them. Too few digits is a different error, ArgumentOutOfRange.
    for (const char* bad : {"GG8000", "+F8000", " F8000", "FF80-1"})
        EXPECT_THROW(HSVColour{std::string_view(bad)}, engine::FormatError) << bad;
}
