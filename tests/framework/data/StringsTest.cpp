/*
 * Pins down the text helpers by feeding them literal inputs and comparing whole results, including
 * the error type expected when an input cannot be handled. Larger groups of cases sit in local
 * tables, and the loop over a table streams the input into the failure message so that a failing
 * row names itself. The tests share no state and can run in any order. Non-ASCII cases recur
 * because the helpers take byte strings but must work on whole characters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/StringExtensions.h"
#include "framework/data/StringUtils.h"
#include "platform/core/Error.h"

namespace SE = Framework::StringExtensions;
using Framework::StringUtils;

TEST(StringExtensions, TrimmingAndRemovingPrefixesAndSuffixes) {
    struct Case { const char* s; char32_t c; const char* expected; };
    // Both ends are stripped repeatedly, so "xxaxx" gives "a" and "xxx" gives nothing. The é rows
    // need the char32_t to match a whole character of the byte string; stripping single bytes
    // would leave broken text.
    const Case trims[] = {{"xxaxx", U'x', "a"}, {"xxx", U'x', ""}, {"", U'x', ""}, {"abc", U'x', "abc"},
                          {"éaé", U'é', "a"}, {"xax", U'é', "xax"}};
    for (const auto& c : trims) EXPECT_EQ(SE::Trim(c.s, c.c), c.expected) << c.s;

    EXPECT_EQ(SE::RemoveFromEnd("SoundManagerSettings", "Settings"), "SoundManager");
    EXPECT_EQ(SE::RemoveFromEnd("Settings", "Settings"), "");
    // The word is present but not at the end, so nothing is removed.
    EXPECT_EQ(SE::RemoveFromEnd("SettingsManager", "Settings"), "SettingsManager");
    EXPECT_EQ(SE::RemoveFromStart("OnTrigger", "On"), "Trigger");
    EXPECT_EQ(SE::RemoveFromStart("Trigger", "On"), "Trigger");
    EXPECT_EQ(SE::TrimFromLastIndexOF("a.b.c", U'.'), "a.b");
    // The cut is made where the last separator starts: "a::b::c" has it at index 4, which leaves
    // "a::b". Without a match the text comes back whole, as the next check shows.
    EXPECT_EQ(SE::TrimFromLastIndexOF("a::b::c", "::"), "a::b");
    EXPECT_EQ(SE::TrimFromLastIndexOF("abc", "z"), "abc");
}

TEST(StringExtensions, CountingAndFindingOccurrences) {
    // Counting does not overlap: after the match at 0 the search resumes at 2, giving 2.
    // NthIndexOf below moves on by one instead and finds "aa" at 0, 1 and 2.
    EXPECT_EQ(SE::CountOccurencesOf("aaaa", "aa"), 2);
    EXPECT_EQ(SE::CountOccurencesOf("abc", ""), 0);  // never loops on an empty substring
    EXPECT_EQ(SE::CountOccurencesOf("", "a"), 0);
    EXPECT_EQ(SE::CountOccurencesOf("a-b-c", U'-'), 2);
    EXPECT_EQ(SE::CountOccurencesOf("ééa", U'é'), 2);
    EXPECT_EQ(SE::NthIndexOf("aaaa", 2, "aa"), 1);  // overlapping search
    EXPECT_EQ(SE::NthIndexOf("aaaa", 3, "aa"), 2);
    EXPECT_EQ(SE::NthIndexOf("aaaa", 4, "aa"), -1);
    // Occurrences are numbered from 1, so 0 is answered with -1, the same as asking for more
    // matches than exist.
    EXPECT_EQ(SE::NthIndexOf("aaaa", 0, "aa"), -1);
    EXPECT_EQ(SE::NthIndexOf("a,b,c", 2, U','), 3);
    EXPECT_EQ(SE::NthIndexOf("a,b", 3, U','), -1);
    EXPECT_TRUE(SE::Contains("naïve", U'ï'));
    EXPECT_FALSE(SE::Contains("naive", U'ï'));
}

TEST(StringExtensions, JoiningAndBuilding) {
    const std::vector<std::string> parts{"a", "b", "c"};
    EXPECT_EQ(SE::Combine(parts), "abc");
    EXPECT_EQ(SE::Combine(parts, U'/'), "a/b/c");
    EXPECT_EQ(SE::Combine(std::vector<std::string>{}, U'/'), "");
    const std::vector<std::optional<std::string>> withMissing{"a", std::nullopt, "c"};
    EXPECT_EQ(SE::Combine(withMissing), "ac");
    // A missing element adds no text but keeps its place between separators: "a", ",", nothing,
    // ",", "c". Without a separator it leaves no trace.
    EXPECT_EQ(SE::Combine(withMissing, U','), "a,,c");

    // The cast gives the null pointer a type, so the call is made with a null C string.
    EXPECT_TRUE(SE::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(SE::IsNullOrEmpty(std::optional<std::string>{}));
    EXPECT_TRUE(SE::IsNullOrEmpty(""));
    EXPECT_FALSE(SE::IsNullOrEmpty(std::string("x")));

    std::string sb = "old";
    // Clear has to empty the old text first, because Append adds to what is already there and
    // "old" would otherwise lead the result.
    SE::Clear(sb);
    SE::Append(sb, "Health: ", 12.5f);
    // A null pointer is written as "null" and a bool as "True", and the line break comes after the
    // last value.
    SE::AppendLine(sb, std::shared_ptr<int>{}, 3, true);
    EXPECT_EQ(sb, "Health: 12.5null3True\n");
}

TEST(StringUtils, TitlesFromIdentifiers) {
    struct Case { const char* input; const char* expected; };
    // A space goes in where a capital follows a lower-case letter, so "GodMode" splits while
    // "HTMLParser" and the digit in "Level2Boss" do not. Dropped characters do not start a word:
    // "my_value" becomes "Myvalue", not "My Value".
    const Case cases[] = {
        {"SoundManagerSettings", "Sound Manager Settings"}, {"hello world", "Hello World"},
        {"my_value", "Myvalue"}, {"HTMLParser", "HTMLParser"}, {"Level2Boss", "Level2Boss"},
        {"GodMode", "God Mode"}, {"NoUI", "No UI"}, {"", ""}, {"_-!", ""}, {"__init", "Init"},
        {"a\u00A0b", "A B"},      // no-break space is white space
        {"caféBar", "Caf Bar"},   // the dropped é still counts as the lower-case letter before B
        {"ÀB", "B"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::Titelize(c.input), c.expected) << c.input;
}

TEST(StringUtils, SanitisingAndDiacritics) {
    EXPECT_EQ(StringUtils::Santise("Hello, World!", false, false), "HelloWorld");
    // The second argument keeps spaces and punctuation, yet the tab and line break in a later case
    // go even when it is true. The underscore stays with either setting.
    EXPECT_EQ(StringUtils::Santise("Hello, World!", true, false), "Hello, World!");
    // The third argument turns é into e before the filtering; without it the letter is dropped and
    // "caf" is left.
    EXPECT_EQ(StringUtils::Santise("café", false, true), "cafe");
    EXPECT_EQ(StringUtils::Santise("café", false, false), "caf");
    EXPECT_EQ(StringUtils::Santise("a_b\tc\n", true, false), "a_bc");
    EXPECT_EQ(StringUtils::Santise("a_b c", false, false), "a_bc");
    // Œ stays because it is a ligature, not a base letter carrying a mark.
    EXPECT_EQ(StringUtils::ReplaceDiacritics("Ångström Œuvre naïve"), "Angstrom Œuvre naive");
    EXPECT_EQ(StringUtils::Variableize("My Value!", true, true), "_myValue");
    EXPECT_EQ(StringUtils::Variableize("My Value!", false, false), "MyValue");
    // With the second argument true the first remaining letter is lowered, and "!!" leaves no
    // letter to lower, so the call throws. With it false the empty rest is accepted and just the
    // underscore prefix comes back.
    EXPECT_THROW(StringUtils::Variableize("!!", true, false), engine::IndexOutOfRange);
    EXPECT_EQ(StringUtils::Variableize("!!", false, true), "_");
    EXPECT_EQ(StringUtils::RemoveWhiteSpace(" a\tb\u00A0c\u3000\n"), "abc");
    EXPECT_EQ(StringUtils::ReplaceSmartCharacters("\u201CHi\u201D \u2014 it\u2019s\u2026 \u201A\u2017\u2033"),
              "\"Hi\" - it's... ,_\"");
}

TEST(StringUtils, NumberWords) {
    struct Case { int value; const char* words; };
    // "and" joins a remainder below one hundred, so 110 has it and 1100 does not. Nothing above
    // million is named, so 1000000000 reads as one thousand million. INT_MIN is listed because its
    // magnitude, 2147483648, does not fit in an int and plain negation would overflow.
    const Case cases[] = {
        {0, "zero"}, {40, "forty"}, {99, "ninety-nine"}, {21, "twenty-one"}, {100, "one hundred"},
        {110, "one hundred and ten"}, {1000, "one thousand"}, {1100, "one thousand one hundred"},
        {1000000, "one million"}, {2000005, "two million and five"}, {1001001, "one million one thousand and one"},
        {-7, "negative seven"}, {-15, "negative fifteen"}, {1000000000, "one thousand million"},
        {INT_MIN, "negative two thousand one hundred and forty-seven million four hundred and eighty-three thousand "
                  "six hundred and forty-eight"},
        {INT_MAX, "two thousand one hundred and forty-seven million four hundred and eighty-three thousand "
                  "six hundred and forty-seven"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::GetNameOfInt(c.value), c.words) << c.value;
}

TEST(StringUtils, ClockTexts) {
    struct Case { float time; const char* text; };
    // Negative times show as zero, and the hour field appears from 3600 on. Whole seconds are cut,
    // not rounded (5.5 shows 05), but 59.9996 is close enough to 60 to show 01:00. 90000 seconds
    // are 25 hours, which leaves hour 1.
    const Case cases[] = {
        {0, "00:00"}, {-3, "00:00"}, {5.5f, "00:05"}, {59, "00:59"}, {60, "01:00"}, {61, "01:01"},
        {3599, "59:59"}, {3600, "01:00:00"}, {3661, "01:01:01"}, {59.9996f, "01:00"}, {0.0004f, "00:00"},
        {90000, "01:00:00"},  // the hour within the day
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::GetTimeString(c.time), c.text) << c.time;
    // The two non-finite inputs fail with different error types, so a caller catching one does not
    // thereby catch the other.
    EXPECT_THROW(StringUtils::GetTimeString(std::numeric_limits<float>::quiet_NaN()), engine::ArgumentError);
    EXPECT_THROW(StringUtils::GetTimeString(std::numeric_limits<float>::infinity()), engine::OverflowError);
}

TEST(StringUtils, LineWrappingNeverSplitsWords) {
    int lines = 0;
    // The break replaces the space between words, so no line starts or ends with a blank, and the
    // line count comes back through the last argument.
    EXPECT_EQ(StringUtils::SplitIntoLines("aaa bbb ccc", 3, lines), "aaa\nbbb\nccc");
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(StringUtils::SplitIntoLines("aaa bbb ccc", 100, lines), "aaa bbb ccc");
    EXPECT_EQ(lines, 1);
    // "abcdef" is longer than the limit of 2 and still stays whole on its own line; the limit
    // decides where to break between words, never inside one.
    EXPECT_EQ(StringUtils::SplitIntoLines("abcdef gh i", 2, lines), "abcdef\ngh\ni");
    // Characters outside the basic plane count as two units.
    EXPECT_EQ(StringUtils::SplitIntoLines("\U0001F600 x", 2, lines), "\U0001F600\nx");
    // é counts as one unit although it takes two bytes in UTF-8. The result is three units long
    // with its space, so the limit of 2 is not a strict cap on the line.
    EXPECT_EQ(StringUtils::SplitIntoLines("é x", 2, lines), "é x");
}

TEST(StringUtils, ParameterListsAndArticles) {
    EXPECT_EQ(StringUtils::GetParameterList(true, 1, "two", std::shared_ptr<int>{}, 2.5f), "1, two, null, 2.5");
    EXPECT_EQ(StringUtils::GetParameterList(false, 1, 2), "1\n2");
    EXPECT_EQ(StringUtils::GetNamedParameterList(true, "hp", 3, "name", std::optional<std::string>{}),
              "hp: 3, name: null");
    // A pair whose name is null is left out together with its value, and no separator is left in
    // front of the next pair.
    EXPECT_EQ(StringUtils::GetNamedParameterList(true, static_cast<const char*>(nullptr), 3, "b", 4), "b: 4");
    // Arguments alternate between name and value, so three of them leave "b" without a value.
    EXPECT_THROW(StringUtils::GetNamedParameterList(true, "a", 1, "b"), engine::IndexOutOfRange);

    EXPECT_EQ(StringUtils::AddArticle("apple"), "an apple");
    EXPECT_EQ(StringUtils::AddArticle("Umbrella"), "an Umbrella");
    // The article follows the first letter, not the sound, so the silent h still gives "a". The y
    // of "year" counts as a consonant, in line with IsVowel below.
    EXPECT_EQ(StringUtils::AddArticle("hour"), "a hour");
    EXPECT_EQ(StringUtils::AddArticle("year"), "a year");
    EXPECT_THROW(StringUtils::AddArticle(""), engine::IndexOutOfRange);
    EXPECT_EQ(StringUtils::Capitalise("élan vital"), "Élan vital");
    EXPECT_THROW(StringUtils::Capitalise(""), engine::IndexOutOfRange);

    // ASCII has 94 printable characters besides the space; taking away 52 letters and 10 digits
    // leaves 32.
    EXPECT_EQ(StringUtils::GetAsciiPunctuation().size(), 32u);
    EXPECT_EQ(StringUtils::GetAsciiPunctuation().front(), '!');
    EXPECT_EQ(StringUtils::GetAsciiPunctuation().back(), '~');
    const auto letters = StringUtils::GetAsciiLetters();
    // Capitals come first, so index 24 is Y and the lower-case letters start at index 26.
    EXPECT_EQ(std::string(letters.begin(), letters.end()).substr(24, 4), "YZab");
    EXPECT_EQ(StringUtils::GetAsciiNumbers().size(), 10u);
    EXPECT_FALSE(StringUtils::IsVowel(U'y'));
    EXPECT_TRUE(StringUtils::IsAsciiPunctuation(U'`'));
    EXPECT_FALSE(StringUtils::IsAsciiPunctuation(U' '));
}

TEST(Inflector, PluralsAndSingulars) {
    struct Case { const char* singular; const char* plural; };
    // Endings are matched as text, which is why "human" follows "woman" and becomes "humen". An
    // irregular word keeps its leading capital, a regular ending is added in lower case even to
    // "CAT", and empty text still gets the plain "s".
    const Case plurals[] = {
        {"cat", "cats"}, {"box", "boxes"}, {"glass", "glasses"}, {"city", "cities"}, {"day", "days"},
        {"knife", "knives"}, {"wolf", "wolves"}, {"bus", "buses"}, {"status", "statuses"}, {"axis", "axes"},
        {"analysis", "analyses"}, {"octopus", "octopi"}, {"matrix", "matrices"}, {"index", "indices"},
        {"mouse", "mice"}, {"ox", "oxen"}, {"quiz", "quizzes"}, {"person", "people"}, {"Person", "People"},
        {"sheep", "sheep"}, {"Sheep", "Sheep"}, {"", "s"}, {"woman", "women"}, {"salesperson", "salespeople"},
        {"human", "humen"}, {"child", "children"}, {"tomato", "tomatoes"}, {"CAT", "CATs"},
    };
    for (const auto& c : plurals) EXPECT_EQ(StringUtils::Pluralise(c.singular), c.plural) << c.singular;

    // The same struct is read the other way round here: the plural column is the input. Words that
    // are already singular, such as "cat" and "s", must come back unchanged.
    const Case singulars[] = {
        {"cat", "cats"}, {"person", "people"}, {"city", "cities"}, {"box", "boxes"}, {"news", "news"},
        {"analysis", "analyses"}, {"cat", "cat"}, {"s", "s"}, {"Goose", "Geese"}, {"series", "series"},
        {"ox", "oxen"}, {"movie", "movies"}, {"vertex", "vertices"},
    };
    for (const auto& c : singulars) EXPECT_EQ(StringUtils::Singularise(c.plural), c.singular) << c.plural;

    // The article is added for a count of exactly 1; the loop below shows that 0 and negative
    // counts take the plural and ignore the flag.
    EXPECT_EQ(StringUtils::Pluralise("apple", 1, true), "an apple");
    EXPECT_EQ(StringUtils::Pluralise("apple", 1), "apple");
    for (int count : {0, 2, -1}) EXPECT_EQ(StringUtils::Pluralise("apple", count, true), "apples") << count;
}

TEST(Inflector, Ordinals) {
    struct Case { int n; const char* text; };
    // 11, 12, 13 and 111 take "th" despite their last digit. The negative rows take "th" as well,
    // even -1 and -22, whose digits would otherwise ask for "st" and "nd".
    const Case cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"},
                          {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {111, "111th"}, {0, "0th"},
                          {-1, "-1th"}, {-22, "-22th"}, {INT_MIN, "-2147483648th"}};
    for (const auto& c : cases) EXPECT_EQ(StringUtils::Ordinalize(c.n), c.text) << c.n;
    // The text is parsed to choose the suffix, but the suffix is joined to the original text, so
    // the leading space survives.
    EXPECT_EQ(Framework::StringUtilsTesting::Ordinalize(" 42"), " 42nd");
    EXPECT_THROW(Framework::StringUtilsTesting::Ordinalize("x"), engine::FormatError);
    EXPECT_THROW(Framework::StringUtilsTesting::Ordinalize("99999999999"), engine::OverflowError);
}

TEST(Inflector, CasingOperations) {
    using T = Framework::StringUtilsTesting;
    // A run of capitals is split before its last one when a lower-case letter follows, which gives
    // "html" and "parser". Hyphens and spaces become underscores too, as the next case shows.
    EXPECT_EQ(T::Underscore("HTMLParser"), "html_parser");
    EXPECT_EQ(T::Underscore("SoundManager-Settings x"), "sound_manager_settings_x");
    EXPECT_EQ(T::Humanize("sound_manager"), "Sound manager");
    EXPECT_EQ(T::Titleize("SoundManagerSettings"), "Sound Manager Settings");
    // Capitalize also lowers the rest of the word, while Uncapitalize changes the first letter and
    // leaves the others as they are.
    EXPECT_EQ(T::Capitalize("hELLO"), "Hello");
    EXPECT_EQ(T::Uncapitalize("HELLO"), "hELLO");
    EXPECT_THROW(T::Capitalize(""), engine::ArgumentOutOfRange);
    EXPECT_THROW(T::Uncapitalize(""), engine::ArgumentOutOfRange);
    EXPECT_EQ(T::Pascalize("sound_manager_settings"), "SoundManagerSettings");
    EXPECT_EQ(T::Pascalize("élan_über"), "ÉlanÜber");
    EXPECT_EQ(T::Camelize("sound_manager"), "soundManager");
    EXPECT_EQ(T::Dasherize("a_b_c"), "a-b-c");
}
