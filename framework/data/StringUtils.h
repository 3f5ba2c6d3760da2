#pragma once
// Text utilities: white space and typographic characters, parameter lists for log lines,
// line wrapping, English number words, clock texts, identifier titles and sanitising,
// ASCII character sets, articles, ordinals, plurals and singulars.
//
// Text is UTF-8; characters are code points and are classified with the Unicode
// properties. Index and length limits count UTF-16 units where a line is measured.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/Equality.h"

namespace Framework {

class StringUtils {
public:
    static std::string RemoveWhiteSpace(std::string_view str);
    static std::string ReplaceSmartCharacters(std::string_view str);

    // The values' texts ("null" for a missing one), separated by ", " or by line feeds.
    template <class... Values>
    static std::string GetParameterList(bool oneLine, const Values&... values) {
        return JoinParameters(oneLine, {Framework::ToText(values, "null")...});
    }
    // name: value pairs; a pair whose name is missing adds nothing; a name without a value
    // is an index error once it is reached.
    template <class... NamesAndValues>
    static std::string GetNamedParameterList(bool oneLine, const NamesAndValues&... namesAndValues) {
        return JoinNamedParameters(oneLine, {OptionalText(namesAndValues)...});
    }

    // Breaks a line at the first white space after it reached maxCharsInLine UTF-16 units.
    static std::string SplitIntoLines(std::string_view text, int maxCharsInLine);
    static std::string SplitIntoLines(std::string_view text, int maxCharsInLine, int& numLines);

    // First character upper-cased; an empty word is an index error.
    static std::string Capitalise(std::string_view word);

    static std::string GetNameOfInt(int value);
    static std::string GetTimeString(float time);

    static std::string Titelize(std::string_view input);
    static std::string Variableize(std::string_view input, bool lowercaseFirstLetter, bool addUnderscorePrefix);
    static std::string Santise(std::string_view input, bool allowPunctuationAndSpaces, bool replaceDiacritics);
    static std::string ReplaceDiacritics(std::string_view text);

    static bool IsVowel(char32_t c);
    static bool IsAsciiNumber(char32_t c);
    static bool IsAsciiLetter(char32_t c);
    static bool IsAsciiPunctuation(char32_t c);
    static std::vector<char> GetAsciiNumbers();
    static std::vector<char> GetAsciiLetters();
    static std::vector<char> GetAsciiLowercaseLetters();
    static std::vector<char> GetUppercaseAsciiLetters();
    static std::vector<char> GetAsciiPunctuation();

    // "an " or "a " by the first character only; an empty word is an index error.
    static std::string AddArticle(std::string_view word);

    // English inflection.
    static std::string Ordinalize(int number);
    static std::string Pluralise(std::string_view word);
    static std::string Pluralise(std::string_view word, int count, bool includeArticle = false);
    static std::string Singularise(std::string_view pluralWord);

private:
    class Inflector;
    friend struct StringUtilsTesting;

    template <class T>
    static std::optional<std::string> OptionalText(const T& value) {
        if (IsMissing(value)) return std::nullopt;
        return Framework::ToText(value);
    }
    static std::string JoinParameters(bool oneLine, std::vector<std::string> texts);
    static std::string JoinNamedParameters(bool oneLine, std::vector<std::optional<std::string>> namesAndValues);

    static const std::vector<std::string>& NamesOfUnits();
    static const std::vector<std::string>& NamesOfTens();
};

// Test access to the inflector's casing operations and its text form of Ordinalize,
// which nothing else calls.
struct StringUtilsTesting {
    static std::string Underscore(std::string_view pascalCasedWord);
    static std::string Humanize(std::string_view lowercaseAndUnderscoredWord);
    static std::string Titleize(std::string_view word);
    static std::string Capitalize(std::string_view word);
    static std::string Uncapitalize(std::string_view word);
    static std::string Pascalize(std::string_view lowercaseAndUnderscoredWord);
    static std::string Camelize(std::string_view lowercaseAndUnderscoredWord);
    static std::string Dasherize(std::string_view underscoredWord);
    static std::string Ordinalize(std::string_view numberString);
};

}  // namespace Framework
