/*
 * Checks letter categories, simple case mapping and normalisation, on single code points and on
 * UTF-8 strings, including malformed and empty ones.
 */
#include <gtest/gtest.h>

#include "platform/core/Unicode.h"

using namespace engine::unicode;

TEST(Unicode, CategoriesAndSimpleCaseMapping) {
    EXPECT_TRUE(IsUpperCaseLetter(U'É'));
    EXPECT_FALSE(IsUpperCaseLetter(U'ǅ'));  // title case, not upper
    EXPECT_TRUE(IsLowerCaseLetter(U'ß'));
    EXPECT_FALSE(IsLowerCaseLetter(U'1'));
    EXPECT_TRUE(IsNonSpacingMark(U'\u0301'));
    EXPECT_EQ(ToUpper(U'ß'), U'ß');  // no one-to-one upper case
    EXPECT_EQ(ToUpper("straße ǆ"), "STRAßE Ǆ");
    EXPECT_EQ(ToLower("ÀÉÎ"), "àéî");
    EXPECT_EQ(ToLower("a\xFF"), "a\uFFFD");  // invalid bytes read as the replacement character
}

TEST(Unicode, NormalisationFormsDAndC) {
    EXPECT_EQ(NormalizeD("é"), "e\u0301");
    EXPECT_EQ(NormalizeC("e\u0301"), "é");
    // Composing after decomposing must give back the string it started from, with both accented
    // letters intact.
    EXPECT_EQ(NormalizeC(NormalizeD("Ångström")), "Ångström");
    EXPECT_EQ(NormalizeD(""), "");
}
