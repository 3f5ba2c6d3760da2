/*
 * Turns text and numbers into display text, log parameter lists and identifiers. The per-character
 * functions walk their input through ForEachCodePoint and append what they keep or replace to a
 * new string, so the input is never edited in place. Variableize builds on Santise, which can
 * first run ReplaceDiacritics; the number and clock functions assemble their words or digits from
 * small local helpers. The only lasting state is two constant name tables.
 */
#include "framework/data/StringUtils.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/core/Unicode.h"

namespace Framework {

namespace {

namespace text = engine::text;
namespace unicode = engine::unicode;

// Calls f(codePoint, byteIndex) for each character of s.
template <class F>
void ForEachCodePoint(std::string_view s, F f) {
    size_t pos = 0;
    while (pos < s.size()) {
        // DecodeUtf8 moves pos past the character, so its start has to be saved first.
        const size_t at = pos;
        const char32_t c = text::DecodeUtf8(s, pos);
        f(c, at);
    }
}

// After decoding, pos is the byte offset of the second character, so the rest is copied unchanged
// even when the first takes several bytes: in "élan" pos is 2.
std::string UpperFirst(std::string_view word) {
    if (word.empty()) throw engine::IndexOutOfRange();
    size_t pos = 0;
    const char32_t first = text::DecodeUtf8(word, pos);
    std::string out;
    text::AppendUtf8(out, unicode::ToUpper(first));
    out.append(word.substr(pos));
    return out;
}

std::string LowerFirst(std::string_view word) {
    if (word.empty()) throw engine::IndexOutOfRange();
    size_t pos = 0;
    const char32_t first = text::DecodeUtf8(word, pos);
    std::string out;
    text::AppendUtf8(out, unicode::ToLower(first));
    out.append(word.substr(pos));
    return out;
}

// Pads to at least two characters: 5 gives "05", 12 stays "12".
std::string TwoDigits(int64_t v) {
    std::string s = text::IntToText(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string StringUtils::RemoveWhiteSpace(std::string_view str) {
    std::string out;
    ForEachCodePoint(str, [&](char32_t c, size_t) {
        if (!text::IsWhiteSpace(c)) text::AppendUtf8(out, c);
    });
    return out;
}

std::string StringUtils::ReplaceSmartCharacters(std::string_view str) {
    std::string out;
    // The replaced characters each take three bytes in UTF-8 and their substitutes at most three,
    // so well-formed text never outgrows this reservation.
    out.reserve(str.size());
    ForEachCodePoint(str, [&](char32_t c, size_t) {
        switch (c) {
            case U'\u2013': case U'\u2014': case U'\u2015': out += '-'; break;
            case U'\u2017': out += '_'; break;
            case U'\u2018': case U'\u2019': case U'\u201B': case U'\u2032': out += '\''; break;
            case U'\u201A': out += ','; break;
            case U'\u201C': case U'\u201D': case U'\u201E': case U'\u2033': out += '"'; break;
            case U'\u2026': out += "..."; break;
            default: text::AppendUtf8(out, c); break;
        }
    });
    return out;
}

std::string StringUtils::JoinParameters(bool oneLine, std::vector<std::string> texts) {
    const std::string_view separator = oneLine ? ", " : "\n";
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += separator;
        out += texts[i];
    }
    return out;
}

// Entries alternate name, value. For "a", "1", missing, "2", "b", missing on one line the result
// is "a: 1, b: null".
std::string StringUtils::JoinNamedParameters(bool oneLine, std::vector<std::optional<std::string>> namesAndValues) {
    const std::string_view separator = oneLine ? ", " : "\n";
    std::string out;
    bool first = true;
    for (size_t i = 0; i < namesAndValues.size(); i += 2) {
        // Tested before the name, so a trailing entry without a partner throws even if that entry
        // is itself missing.
        if (i + 1 >= namesAndValues.size()) throw engine::IndexOutOfRange();
        if (!namesAndValues[i]) continue;
        // The index cannot tell whether a separator is due, since the first pairs may have been
        // skipped.
        if (!first) out += separator;
        first = false;
        out += *namesAndValues[i];
        out += ": ";
        out += namesAndValues[i + 1] ? *namesAndValues[i + 1] : std::string("null");
    }
    return out;
}

std::string StringUtils::SplitIntoLines(std::string_view text, int maxCharsInLine) {
    int numLines = 0;
    return SplitIntoLines(text, maxCharsInLine, numLines);
}

// A line may run past the limit, because a word is never cut. With a limit of 4, "aa bb cc" has
// counted 5 units when the second space arrives, so it becomes "aa bb\ncc" and numLines is 2.
// Empty input still reports one line.
std::string StringUtils::SplitIntoLines(std::string_view input, int maxCharsInLine, int& numLines) {
    numLines = 1;
    std::string out;
    out.reserve(input.size());
    int64_t n = 0;
    ForEachCodePoint(input, [&](char32_t c, size_t) {
        if (n >= maxCharsInLine && text::IsWhiteSpace(c)) {
            // The line feed replaces the white space, which is neither copied nor counted on the
            // new line.
            out += '\n';
            n = 0;
            ++numLines;
        } else {
            text::AppendUtf8(out, c);
            // Code points above U+FFFF need a surrogate pair in UTF-16, hence two units.
            n += c > 0xFFFF ? 2 : 1;
        }
    });
    return out;
}

std::string StringUtils::Capitalise(std::string_view word) { return UpperFirst(word); }

const std::vector<std::string>& StringUtils::NamesOfUnits() {
    // The position in the table is the number itself, so the order must not change. NameOf reads
    // it for values from 1 to 19.
    static const std::vector<std::string> names{"zero", "one", "two", "three", "four", "five", "six",
                                                "seven", "eight", "nine", "ten", "eleven", "twelve", "thirteen",
                                                "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    return names;
}

const std::vector<std::string>& StringUtils::NamesOfTens() {
    // Indexed by the tens digit. NameOf takes values under 20 from the units table, so it reads
    // entries 2 to 9 here; the first two keep the positions aligned.
    static const std::vector<std::string> names{"zero", "ten", "twenty", "thirty", "forty",
                                                "fifty", "sixty", "seventy", "eighty", "ninety"};
    return names;
}

namespace {
// Peels off millions, thousands and hundreds, naming each quotient by recursion, then adds the
// rest below 100. 1234567 leaves 234567 after "one million"; 234 becomes "two hundred and
// thirty-four" before " thousand"; 567 ends it with "five hundred and sixty-seven".
std::string NameOf(int64_t value, const std::vector<std::string>& units, const std::vector<std::string>& tens) {
    if (value == 0) return "zero";
    if (value < 0) return "negative " + NameOf(-value, units, tens);  // 64-bit: the most negative int fits
    std::string out;
    auto part = [&](int64_t divisor, const char* word) {
        if (!out.empty()) out += ' ';
        out += NameOf(value / divisor, units, tens);
        out += word;
        // Changes the enclosing value, so the calls below must run from the largest divisor to the
        // smallest.
        value %= divisor;
    };
    if (value >= 1000000) part(1000000, " million");
    if (value > 999) part(1000, " thousand");
    if (value > 99) part(100, " hundred");
    if (value > 0) {
        if (!out.empty()) out += " and ";
        if (value < 20) {
            out += units[static_cast<size_t>(value)];
        } else {
            out += tens[static_cast<size_t>(value / 10)];
            if (value % 10 != 0) out += "-" + units[static_cast<size_t>(value % 10)];
        }
    }
    return out;
}
}  // namespace

std::string StringUtils::GetNameOfInt(int value) { return NameOf(value, NamesOfUnits(), NamesOfTens()); }

std::string StringUtils::GetTimeString(float time) {
    if (std::isnan(time)) throw engine::ArgumentError("TimeSpan does not accept floating point Not-a-Number values.", "time");
    if (time <= 0) return "00:00";
    // Rounded to the millisecond first; the branch follows the rounded clock.
    const double ms = std::nearbyint(static_cast<double>(time) * 1000.0);
    // Written as a negated comparison with a bound inside the int64_t range, so infinity throws
    // too and the cast below is always defined.
    if (!(ms < 9.2e17)) throw engine::OverflowError("TimeSpan overflowed because the duration is too long.");
    const auto totalMs = static_cast<int64_t>(ms);
    const int64_t totalSeconds = totalMs / 1000;
    const int64_t seconds = totalSeconds % 60;
    const int64_t minutes = (totalSeconds / 60) % 60;
    const int64_t hours = (totalSeconds / 3600) % 24;
    if (totalSeconds < 60) return "00:" + TwoDigits(seconds);
    if (totalSeconds < 3600) return TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// Keeps ASCII letters and digits only. A new word starts after white space or where an upper-case
// letter follows a lower-case one: "fooBar baz" gives "Foo Bar Baz", while "HTMLParser" stays
// whole.
std::string StringUtils::Titelize(std::string_view input) {
    std::string out;
    bool first = true;
    char32_t previous = 0;
    bool hasPrevious = false;
    ForEachCodePoint(input, [&](char32_t c, size_t) {
        if (IsAsciiNumber(c) || IsAsciiLetter(c)) {
            if (first) {
                text::AppendUtf8(out, unicode::ToUpper(c));
                first = false;
            } else if (hasPrevious && (text::IsWhiteSpace(previous) ||
                                       (unicode::IsUpperCaseLetter(c) && unicode::IsLowerCaseLetter(previous)))) {
                out += ' ';
                text::AppendUtf8(out, unicode::ToUpper(c));
            } else {
                text::AppendUtf8(out, c);
            }
        }
        // Records dropped characters too, since the white space that marks a word break is itself
        // never copied.
        previous = c;
        hasPrevious = true;
    });
    return out;
}

std::string StringUtils::Variableize(std::string_view input, bool lowercaseFirstLetter, bool addUnderscorePrefix) {
    std::string s = Santise(input, false, false);
    // Must come before the prefix, or the underscore would be the first character: "Max HP!" with
    // both options gives "_maxHP". If sanitising leaves nothing, LowerFirst throws an index error.
    if (lowercaseFirstLetter) s = LowerFirst(s);
    if (addUnderscorePrefix) s = "_" + s;
    return s;
}

std::string StringUtils::Santise(std::string_view input, bool allowPunctuationAndSpaces, bool replaceDiacritics) {
    if (input.empty()) return {};
    // Has to precede the filter, which would otherwise drop "é" entirely instead of keeping "e".
    std::string source = replaceDiacritics ? ReplaceDiacritics(input) : std::string(input);
    std::string out;
    ForEachCodePoint(source, [&](char32_t c, size_t) {
        // Everything kept is ASCII, which makes the cast to char lossless. The underscore survives
        // in both modes, as it also counts as punctuation.
        const bool keep = IsAsciiLetter(c) || IsAsciiNumber(c) ||
                          (allowPunctuationAndSpaces ? (c == U' ' || IsAsciiPunctuation(c)) : c == U'_');
        if (keep) out += static_cast<char>(c);
    });
    return out;
}

// Decomposing splits "é" into "e" and a combining mark, which the loop drops; composing again
// restores sequences that had no such mark. Letters without a decomposition, such as "ø", stay as
// they are.
std::string StringUtils::ReplaceDiacritics(std::string_view input) {
    const std::string decomposed = unicode::NormalizeD(input);
    std::string stripped;
    ForEachCodePoint(decomposed, [&](char32_t c, size_t) {
        if (!unicode::IsNonSpacingMark(c)) text::AppendUtf8(stripped, c);
    });
    return unicode::NormalizeC(stripped);
}

// Plain ASCII vowels only, so AddArticle puts "a " before "école".
bool StringUtils::IsVowel(char32_t c) {
    switch (c) {
        case U'a': case U'e': case U'i': case U'o': case U'u':
        case U'A': case U'E': case U'I': case U'O': case U'U':
            return true;
        default:
            return false;
    }
}
bool StringUtils::IsAsciiNumber(char32_t c) { return c >= U'0' && c <= U'9'; }
bool StringUtils::IsAsciiLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool StringUtils::IsAsciiPunctuation(char32_t c) {
    // The same four ranges appear in GetAsciiPunctuation; change both together. Space (32) and
    // delete (127) lie outside them.
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

namespace {
// Both ends are included, and the ranges are emitted in the order given.
std::vector<char> CharsBetween(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<char> out;
    for (const auto& [lo, hi] : ranges) {
        for (int c = lo; c <= hi; ++c) out.push_back(static_cast<char>(c));
    }
    return out;
}
}  // namespace

std::vector<char> StringUtils::GetAsciiNumbers() { return CharsBetween({{'0', '9'}}); }
std::vector<char> StringUtils::GetAsciiLetters() { return CharsBetween({{'A', 'Z'}, {'a', 'z'}}); }
std::vector<char> StringUtils::GetAsciiLowercaseLetters() { return CharsBetween({{'a', 'z'}}); }
std::vector<char> StringUtils::GetUppercaseAsciiLetters() { return CharsBetween({{'A', 'Z'}}); }
std::vector<char> StringUtils::GetAsciiPunctuation() { return CharsBetween({{33, 47}, {58, 64}, {91, 96}, {123, 126}}); }

std::string StringUtils::AddArticle(std::string_view word) {
    if (word.empty()) throw engine::IndexOutOfRange();
    size_t pos = 0;
    const char32_t first = text::DecodeUtf8(word, pos);
    return (IsVowel(first) ? "an " : "a ") + std::string(word);
}

}  // namespace Framework
