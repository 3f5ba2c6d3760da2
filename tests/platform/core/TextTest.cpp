/*
 * Checks number formatting, number parsing and Unicode conversion against tables of exact results.
 * Formatting yields the shortest text that parses back to the same value, and fixed formatting
 * rounds those decimal digits rather than the binary value. Integer parsing reports malformed and
 * overflowing text as different errors, while floating-point parsing turns overflow into infinity.
 * Invalid UTF-8 gives replacement characters instead of an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Error.h"
#include "platform/core/Text.h"

using namespace engine::text;

TEST(Text, FloatTextIsShortestRoundTripWithAFixedLayout) {
    struct Case { float v; const char* text; };
    // The rows pin where the layout changes: 0.00001 and 100000000000000 are written out, while
    // 1E-06 and 1E+15 use an exponent of at least two digits.
    const Case cases[] = {
        {0.0f, "0"}, {-0.0f, "-0"}, {1.0f, "1"}, {0.1f, "0.1"}, {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"}, {100.0f, "100"}, {123456.7f, "123456.7"},
        {1e-5f, "0.00001"}, {1e-6f, "1E-06"}, {0.0001f, "0.0001"}, {1.5e-7f, "1.5E-07"},
        {1e14f, "100000000000000"}, {1e15f, "1E+15"}, {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToText(c.v), c.text);
        // NaN is unequal to itself, so the round trip covers finite values. It also takes -0 and 0
        // as equal; the text check above is what guards the sign.
        if (std::isfinite(c.v)) {
            EXPECT_EQ(ParseFloat(FloatToText(c.v)), c.v) << c.text;
        }
    }
    EXPECT_EQ(DoubleToText(0.1), "0.1");
    EXPECT_EQ(DoubleToText(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(BoolToText(true), "True");
}

TEST(Text, FixedFormatRoundsOnTheShortestDecimalForm) {
    struct Case { double v; int decimals; Rounding mode; const char* text; };
    // 2.675 is stored slightly below its decimal form, so rounding the binary value would give
    // 2.67; on the digits it is a tie and goes to the even 2.68. Carries may add a digit, as 9.999
    // becomes 10.00, and a result of zero loses its minus sign.
    const Case cases[] = {
        {2.5, 0, Rounding::HalfEven, "2"},          {2.5, 0, Rounding::HalfAwayFromZero, "3"},
        {3.5, 0, Rounding::HalfEven, "4"},          {-2.5, 0, Rounding::HalfAwayFromZero, "-3"},
        {0.125, 2, Rounding::HalfEven, "0.12"},     {0.125, 2, Rounding::HalfAwayFromZero, "0.13"},
        {2.675, 2, Rounding::HalfEven, "2.68"},     {9.999, 2, Rounding::HalfEven, "10.00"},
        {0.004, 2, Rounding::HalfEven, "0.00"},     {-0.004, 2, Rounding::HalfEven, "0.00"},
        {0.5, 0, Rounding::HalfEven, "0"},          {0.5, 0, Rounding::HalfAwayFromZero, "1"},
        {0.05, 1, Rounding::HalfAwayFromZero, "0.1"}, {1234.5678, 1, Rounding::HalfEven, "1234.6"},
        {7, 3, Rounding::HalfEven, "7.000"},        {1e20, 0, Rounding::HalfEven, "100000000000000000000"},
        {0.0006, 3, Rounding::HalfEven, "0.001"},   {0.96, 0, Rounding::HalfEven, "1"},
        {0.49999997f, 2, Rounding::HalfEven, "0.50"}, {-0.0, 1, Rounding::HalfEven, "0.0"},
        {-999.996, 2, Rounding::HalfEven, "-1000.00"}, {1e-7, 0, Rounding::HalfEven, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.v, c.decimals, c.mode), c.text) << c.v << " " << c.decimals;
        std::string appended = "Level: ";
        AppendFixed(appended, c.v, c.decimals, c.mode);
        // Appending must keep the text already there and agree with FormatFixed.
        EXPECT_EQ(appended, std::string("Level: ") + c.text) << c.v << " " << c.decimals;
    }
}

TEST(Text, IntegerParsingAcceptsWhiteSpaceAndSignsAndReportsErrors) {
    EXPECT_EQ(ParseInt("  +42 "), 42);
    EXPECT_EQ(ParseInt("\u00A0-7\u3000"), -7);  // no-break and ideographic spaces are white space
    // The magnitude 2147483648 does not fit a positive int32_t, so the sign has to count in the
    // range check.
    EXPECT_EQ(ParseInt("-2147483648"), INT32_MIN);
    EXPECT_THROW(ParseInt("2147483648"), engine::OverflowError);
    // This number exceeds 64 bits too, so a wider accumulator alone would not catch it.
    EXPECT_THROW(ParseInt("99999999999999999999"), engine::OverflowError);
    for (const char* bad : {"", " ", "+", "12a", "1 2", "0x10", "--1", "1.0"}) {
        EXPECT_THROW(ParseInt(bad), engine::FormatError) << bad;
    }
    int32_t out = 5;
    EXPECT_FALSE(TryParseInt("nope", out));
    EXPECT_THROW(ParseFloat("1,5"), engine::FormatError);
    EXPECT_EQ(ParseFloat(" -1.5e3 "), -1500.0f);
    EXPECT_EQ(ParseFloat("1e50"), std::numeric_limits<float>::infinity());
    struct Range { const char* text; double expected; };
    // The limits apply to the whole value, not the exponent alone: 0.000001e-320 is 1e-326, below
    // the smallest double, and thirty digits with e300 pass the largest. The last exponent would
    // itself overflow an integer.
    const Range ranges[] = {
        {"1e400", std::numeric_limits<double>::infinity()}, {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0}, {"0.0000e-999", 0.0},
        {"123456789012345678901234567890e300", std::numeric_limits<double>::infinity()},
        {"0.000001e-320", 0.0}, {"1e99999999999999999999", std::numeric_limits<double>::infinity()},
    };
    for (const auto& r : ranges) EXPECT_EQ(ParseDouble(r.text), r.expected) << r.text;
    EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
    EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
}

TEST(Text, Utf8DecodingReplacesInvalidBytesAndCountsUtf16Units) {
    EXPECT_EQ(Utf8ToUtf32("aé中😀"), (std::u32string{U'a', U'é', U'中', U'😀'}));
    // A lead byte with nothing after it gives one replacement character, not a read past the end.
    EXPECT_EQ(Utf8ToUtf32("\xC3"), std::u32string{kReplacement});
    EXPECT_EQ(Utf8ToUtf32("\xC0\x80x"), (std::u32string{kReplacement, kReplacement, U'x'}));  // overlong
    // An encoded surrogate is rejected byte by byte, so three bytes give three replacements.
    EXPECT_EQ(Utf8ToUtf32("\xED\xA0\x80"), (std::u32string(3, kReplacement)));               // surrogate
    // The emoji lies above U+FFFF and takes a surrogate pair: 1 + 2 = 3.
    EXPECT_EQ(Utf16Length("a😀"), 3u);
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("aé中😀")), "aé中😀");
    EXPECT_EQ(TrimWhiteSpace("\u2003 hi there\t\n"), "hi there");
    EXPECT_TRUE(IsWhiteSpace(U'\u00A0'));
    // The zero-width space does not count as white space despite its name, so trimming keeps it.
    EXPECT_FALSE(IsWhiteSpace(U'\u200B'));
}
