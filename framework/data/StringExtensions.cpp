/*
 * Builds joined, trimmed and searched copies of UTF-8 text, leaving the inputs as they are; only
 * the builder operation changes its argument. Where a single character is given, the code either
 * decodes the text step by step and compares code points, or encodes the character once and works
 * on bytes. The decoding loops rely on DecodeUtf8 moving the position forward. Nothing is kept
 * between calls.
 */
#include "framework/data/StringExtensions.h"

#include "platform/core/Text.h"

namespace Framework::StringExtensions {

namespace {

std::string Utf8Of(char32_t c) {
    std::string out;
    engine::text::AppendUtf8(out, c);
    return out;
}

// The flag, not an empty result, decides on the separator, so leading empty texts keep their
// place: "" and "a" joined with ',' give ",a". A missing text likewise leaves its separators: "a",
// missing, "b" gives "a,,b".
template <class Range, class TextOf>
std::string Join(const Range& strings, std::string_view separator, TextOf textOf) {
    std::string out;
    bool first = true;
    for (const auto& s : strings) {
        if (!first) out += separator;
        first = false;
        out += textOf(s);
    }
    return out;
}

// Two distinct names, because an overloaded name could not be deduced as Join's textOf argument.
std::string_view TextOf(const std::string& s) { return s; }
std::string_view TextOfOptional(const std::optional<std::string>& s) { return s ? std::string_view(*s) : std::string_view(); }

}  // namespace

std::string Combine(std::span<const std::string> strings) { return Join(strings, "", TextOf); }
std::string Combine(std::span<const std::optional<std::string>> strings) { return Join(strings, "", TextOfOptional); }
std::string Combine(std::span<const std::string> strings, char32_t seperator) {
    return Join(strings, Utf8Of(seperator), TextOf);
}
std::string Combine(std::span<const std::optional<std::string>> strings, char32_t seperator) {
    return Join(strings, Utf8Of(seperator), TextOfOptional);
}

bool Contains(std::string_view s, char32_t c) {
    size_t pos = 0;
    while (pos < s.size()) {
        if (engine::text::DecodeUtf8(s, pos) == c) return true;
    }
    return false;
}

// "--a--" with '-' moves start to 2 and end from 5 to 3, leaving "a". For "---" start reaches 3,
// the second loop stops at once and the result is empty.
std::string Trim(std::string_view s, char32_t trimCharacter) {
    // Leading run.
    size_t start = 0;
    while (start < s.size()) {
        size_t next = start;
        if (engine::text::DecodeUtf8(s, next) != trimCharacter) break;
        start = next;
    }
    // Trailing run, never entering the leading one: walk back over whole characters.
    const std::string needle = Utf8Of(trimCharacter);
    size_t end = s.size();
    // The length test keeps end from passing below start, where the unsigned difference would
    // wrap; an empty needle would match forever.
    while (end - start >= needle.size() && needle.size() > 0 && s.substr(end - needle.size(), needle.size()) == needle) {
        end -= needle.size();
    }
    return std::string(s.substr(start, end - start));
}

std::string RemoveFromStart(std::string_view s, std::string_view substring) {
    if (s.starts_with(substring)) return std::string(s.substr(substring.size()));
    return std::string(s);
}

std::string RemoveFromEnd(std::string_view s, std::string_view substring) {
    if (s.ends_with(substring)) return std::string(s.substr(0, s.size() - substring.size()));
    return std::string(s);
}

// Searching for the encoded bytes is enough: in well-formed UTF-8 one character's sequence never
// matches inside another's.
std::string TrimFromLastIndexOF(std::string_view s, char32_t c) { return TrimFromLastIndexOF(s, Utf8Of(c)); }

std::string TrimFromLastIndexOF(std::string_view s, std::string_view substring) {
    if (substring.empty()) return std::string(s);
    const size_t at = s.rfind(substring);
    if (at == std::string_view::npos) return std::string(s);
    return std::string(s.substr(0, at));
}

int CountOccurencesOf(std::string_view s, std::string_view substring) {
    if (substring.empty()) return 0;
    int count = 0;
    size_t start = 0;
    while (start < s.size()) {
        const size_t at = s.find(substring, start);
        if (at == std::string_view::npos) break;
        ++count;
        // Skips the whole match, so "aaaa" holds "aa" twice; an empty substring would never
        // advance.
        start = at + substring.size();
    }
    return count;
}

int CountOccurencesOf(std::string_view s, char32_t c) {
    int count = 0;
    size_t pos = 0;
    while (pos < s.size()) {
        if (engine::text::DecodeUtf8(s, pos) == c) ++count;
    }
    return count;
}

int NthIndexOf(std::string_view s, int n, std::string_view match) {
    if (n < 1) return -1;
    size_t start = 0;
    for (int found = 0;;) {
        if (start > s.size()) return -1;
        const size_t at = s.find(match, start);
        if (at == std::string_view::npos) return -1;
        if (++found == n) return static_cast<int>(at);
        // Moves one byte only, so overlapping matches count: the second "aa" in "aaa" is at 1.
        start = at + 1;
    }
}

int NthIndexOf(std::string_view s, int n, char32_t c) {
    if (n < 1) return -1;
    int found = 0;
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t at = pos;
        if (engine::text::DecodeUtf8(s, pos) == c && ++found == n) return static_cast<int>(at);
    }
    return -1;
}

bool IsNullOrEmpty(const char* s) { return s == nullptr || *s == '\0'; }
bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
// Without this exact overload a std::string would convert equally well to a view or an optional,
// and the call would be ambiguous.
bool IsNullOrEmpty(const std::string& s) { return s.empty(); }
bool IsNullOrEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }

void Clear(std::string& stringBuilder) { stringBuilder.clear(); }

}  // namespace Framework::StringExtensions
