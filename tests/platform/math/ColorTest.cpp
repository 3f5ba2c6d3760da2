/*
 * Checks colour conversion to and from hex text, and that arithmetic leaves channels unclamped.
 */
#include <gtest/gtest.h>

#include "platform/math/Color.h"

using engine::Color;
using engine::Color32;

TEST(Color, HexTextIsUpperCaseWithHalfEvenBytes) {
    struct Case { Color c; const char* hex; };
    const Case cases[] = {
        {Color(1, 0, 0), "FF0000FF"},
        {Color(2, -1, 0.5f, 0), "FF008000"},        // clamped, 127.5 rounds to even 128
        {Color(0.5f / 255.0f * 3, 0, 0), "020000FF"},  // 1.5 -> 2
        {Color(2.5f / 255.0f, 0, 0), "020000FF"},      // 2.5 -> 2
    };
    for (const auto& c : cases) EXPECT_EQ(c.c.ToHex(), c.hex);
    Color back;
    ASSERT_TRUE(Color::FromHex("#FF8000", back));
    // Compared as bytes, which avoids exact float equality on 128 / 255.
    EXPECT_EQ(Color32::FromColor(back), Color32(255, 128, 0, 255));
    EXPECT_FALSE(Color::FromHex("GG0000", back));
    // The three-digit short form is refused, just like non-hex letters.
    EXPECT_FALSE(Color::FromHex("FFF", back));
}

TEST(Color, ArithmeticNeverClampsAndAlphaDefaultsToOne) {
    const Color c = Color(0.8f, 0.8f, 0.8f) * 2.0f;
    EXPECT_FLOAT_EQ(c.r, 1.6f);
    // Scaling covers alpha too, so 1 becomes 2.
    EXPECT_FLOAT_EQ(c.a, 2.0f);
    EXPECT_EQ(Color().a, 1.0f);
    // Lerp limits its factor, so 2 acts as 1.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
}
