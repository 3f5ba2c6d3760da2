// English inflection behind StringUtils: ordered lists of case-insensitive regular
// expression rules, tried from the last added to the first.
#include <locale>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "framework/data/StringUtils.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/core/Unicode.h"

namespace Framework {

// Turns English words between singular and plural, adds ordinal suffixes and converts identifier
// casing. Pluralize and Singularize pass the word to ApplyRules, which first looks for it among
// the uncountable words and then walks one rule list backwards until a Rule yields text. The lists
// sit in one shared table built on first use, and the order in which its constructor adds rules
// decides which rule wins. The casing methods build on each other: Titleize runs Underscore and
// Humanize, Camelize runs Pascalize and Uncapitalize. Those that reach SplitFirst throw on an
// empty word.
class StringUtils::Inflector {
public:
    class Rule {
    public:
        Rule(const std::string& pattern, std::string replacement) : _replacement(std::move(replacement)) {
            // The locale has to be set before the pattern, because imbue discards a compiled
            // expression. The classic locale keeps matching independent of the global one.
            _regex.imbue(std::locale::classic());
            _regex.assign(pattern, std::regex::ECMAScript | std::regex::icase);
        }
        // Every match replaced when the expression matches anywhere; otherwise no result.
        std::optional<std::string> Apply(const std::string& word) const {
            // The empty result tells ApplyRules to try the next rule; an unchanged word would look
            // like a match, as when "s$" maps "cars" to "cars".
            if (!std::regex_search(word, _regex)) return std::nullopt;
            return std::regex_replace(word, _regex, _replacement);
        }

    private:
        std::regex _regex;
        std::string _replacement;
    };

    static std::string Pluralize(std::string_view word) {
        const std::string w(word);
        return ApplyRules(Tables()._plurals, w).value_or(w);
    }
    static std::string Singularize(std::string_view word) {
        const std::string w(word);
        const auto result = ApplyRules(Tables()._singulars, w);
        // A result can be empty: "s" loses its only letter to the "s$" rule, so the word itself is
        // returned instead.
        return result && !result->empty() ? *result : w;
    }

    // Uncountable words must match as a whole, ignoring case, and come back in the caller's
    // spelling, so "Sheep" stays "Sheep". No result means that no rule matched, as for "car" in
    // the singular list; the callers then fall back to the word.
    static std::optional<std::string> ApplyRules(const std::vector<Rule>& rules, const std::string& word) {
        const std::string lower = engine::unicode::ToLower(word);
        for (const auto& u : Tables()._uncountables) {
            if (u == lower) return word;
        }
        if (rules.empty()) return word;
        for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
            if (auto result = it->Apply(word)) return result;
        }
        return std::nullopt;
    }

    static std::string Ordinalize(int number) { return Ordanize(number, engine::text::IntToText(number)); }
    static std::string Ordinalize(std::string_view numberString) {
        return Ordanize(engine::text::ParseInt(numberString), std::string(numberString));
    }
    static std::string Ordanize(int number, const std::string& numberString) {
        // The teens are tested on the last two digits before the last digit is looked at: 111
        // leaves 11 and gives "111th", while 121 leaves 21, then 1, and gives "121st".
        const int hundred = number % 100;
        if (hundred == 11 || hundred == 12 || hundred == 13) return numberString + "th";
        switch (number % 10) {
            case 1: return numberString + "st";
            case 2: return numberString + "nd";
            case 3: return numberString + "rd";
            default: return numberString + "th";
        }
    }

    // Casing operations.
    static std::string Underscore(std::string_view pascalCasedWord) {
        std::string s(pascalCasedWord);
        // Splits a run of capitals from the word after it, then the next step splits lower case
        // from upper: "HTTPServerName" becomes "HTTP_ServerName", then "HTTP_Server_Name".
        // Lower-casing must come last, since both steps find boundaries by case.
        s = std::regex_replace(s, Regex("([A-Z]+)([A-Z][a-z])", false), "$1_$2");
        s = std::regex_replace(s, Regex("([a-z\\d])([A-Z])", false), "$1_$2");
        s = std::regex_replace(s, Regex("[-\\s]", false), "_");
        return engine::unicode::ToLower(s);
    }
    static std::string Humanize(std::string_view lowercaseAndUnderscoredWord) {
        std::string s(lowercaseAndUnderscoredWord);
        for (char& c : s) {
            if (c == '_') c = ' ';
        }
        return Capitalize(s);
    }
    static std::string Titleize(std::string_view word) {
        return UpperGroup(Humanize(Underscore(word)), Regex("\\b([a-z])", false));
    }
    static std::string Capitalize(std::string_view word) {
        const auto [first, rest] = SplitFirst(word);
        // The rest is lower-cased, so "myVar" becomes "Myvar"; Uncapitalize leaves the rest alone,
        // which Camelize relies on to keep inner capitals.
        return engine::unicode::ToUpper(first) + engine::unicode::ToLower(rest);
    }
    static std::string Uncapitalize(std::string_view word) {
        const auto [first, rest] = SplitFirst(word);
        return engine::unicode::ToLower(first) + std::string(rest);
    }
    static std::string Pascalize(std::string_view lowercaseAndUnderscoredWord) {
        // The underscore is matched outside group 1 and so dropped: "my_var" becomes "MyVar".
        return UpperGroup(std::string(lowercaseAndUnderscoredWord), Regex("(?:^|_)(.)", false));
    }
    static std::string Camelize(std::string_view lowercaseAndUnderscoredWord) {
        return Uncapitalize(Pascalize(lowercaseAndUnderscoredWord));
    }
    static std::string Dasherize(std::string_view underscoredWord) {
        std::string s(underscoredWord);
        for (char& c : s) {
            if (c == '_') c = '-';
        }
        return s;
    }

private:
    // The three lists, filled once in the order below and never changed afterwards.
    struct RuleTables {
        std::vector<Rule> _plurals;
        std::vector<Rule> _singulars;
        std::vector<std::string> _uncountables;

        RuleTables();
        void AddPlural(const std::string& rule, const std::string& replacement) { _plurals.emplace_back(rule, replacement); }
        void AddSingular(const std::string& rule, const std::string& replacement) {
            _singulars.emplace_back(rule, replacement);
        }
        // "(" first unit ")" rest "$" becomes "$1" and the rest of the other form.
        void AddIrregular(const std::string& singular, const std::string& plural) {
            // Group 1 carries the word's own first letter over, so "Person" becomes "People". Both
            // forms must therefore start with the same letter. There is no anchor at the front, so
            // "woman" also becomes "women".
            AddPlural(std::string("(").append(singular, 0, 1).append(")").append(singular, 1).append("$"),
                      std::string("$1").append(plural, 1));
            AddSingular(std::string("(").append(plural, 0, 1).append(")").append(plural, 1).append("$"),
                        std::string("$1").append(singular, 1));
        }
        void AddUncountable(const std::string& word) { _uncountables.push_back(engine::unicode::ToLower(word)); }
    };

    // The constructor must not call anything that comes back here, such as ApplyRules, because
    // re-entering the initialisation of a local static is undefined.
    static const RuleTables& Tables() {
        static const RuleTables tables;
        return tables;
    }

    static std::regex Regex(const char* pattern, bool ignoreCase) {
        std::regex r;
        r.imbue(std::locale::classic());
        r.assign(pattern, ignoreCase ? std::regex::ECMAScript | std::regex::icase : std::regex::ECMAScript);
        return r;
    }

    // The first character and the rest; an empty word is an argument-out-of-range error.
    static std::pair<std::string, std::string_view> SplitFirst(std::string_view word) {
        if (word.empty()) throw engine::ArgumentOutOfRange("length", "1");
        size_t pos = 0;
        engine::text::DecodeUtf8(word, pos);
        return {std::string(word.substr(0, pos)), word.substr(pos)};
    }

    // Every match replaced by the upper-case form of its group 1 (a whole character).
    static std::string UpperGroup(const std::string& s, const std::regex& re) {
        std::string out;
        size_t copied = 0;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it) {
            const auto& m = *it;
            const auto matchStart = static_cast<size_t>(m.position(0));
            if (matchStart < copied) continue;  // inside a character already written
            out.append(s, copied, matchStart - copied);
            // The expression works on bytes, so group 1 may hold just the first byte of a
            // character. Decoding from its start takes the whole character and moves pos past it.
            size_t pos = static_cast<size_t>(m.position(1));
            const char32_t c = engine::text::DecodeUtf8(s, pos);
            engine::text::AppendUtf8(out, engine::unicode::ToUpper(c));
            // In "my_élan" the match ends at byte 4 but the two-byte letter ends at 5; taking the
            // larger keeps its second byte from being copied again.
            copied = std::max(pos, matchStart + static_cast<size_t>(m.length(0)));
        }
        out.append(s, copied, std::string::npos);
        return out;
    }

};

// General rules come first and exceptions later, because the last added is tried first. "bus"
// reaches "(bu)s$" before "s$" and gives "buses".
StringUtils::Inflector::RuleTables::RuleTables() {
    // Matches the end of any text, so a plural is always found; even an empty word becomes "s".
    AddPlural("$", "s");
    AddPlural("s$", "s");
    AddPlural("(ax|test)is$", "$1es");
    AddPlural("(octop|vir|alumn|fung)us$", "$1i");
    AddPlural("(alias|status)$", "$1es");
    AddPlural("(bu)s$", "$1ses");
    AddPlural("(buffal|tomat|volcan)o$", "$1oes");
    AddPlural("([ti])um$", "$1a");
    AddPlural("sis$", "ses");
    // Only one of the two groups takes part in a match and the other inserts nothing: "knife"
    // gives "knives", "wolf" gives "wolves".
    AddPlural("(?:([^f])fe|([lr])f)$", "$1$2ves");
    AddPlural("(hive)$", "$1s");
    AddPlural("([^aeiouy]|qu)y$", "$1ies");
    AddPlural("(x|ch|ss|sh)$", "$1es");
    // "vertex" matches through the second alternative, where group 1 is empty, so "vert" stays in
    // front and "ices" follows.
    AddPlural("(matr|vert|ind)ix|ex$", "$1ices");
    AddPlural("([m|l])ouse$", "$1ice");
    AddPlural("^(ox)$", "$1en");
    AddPlural("(quiz)$", "$1zes");

    AddSingular("s$", "");
    AddSingular("(n)ews$", "$1ews");
    AddSingular("([ti])a$", "$1um");
    AddSingular("((a)naly|(b)a|(d)iagno|(p)arenthe|(p)rogno|(s)ynop|(t)he)ses$", "$1$2sis");
    // Placed after the broader rule so that "analyses" is settled here, as "analysis".
    AddSingular("(^analy)ses$", "$1sis");
    AddSingular("([^f])ves$", "$1fe");
    AddSingular("(hive)s$", "$1");
    AddSingular("(tive)s$", "$1");
    AddSingular("([lr])ves$", "$1f");
    AddSingular("([^aeiouy]|qu)ies$", "$1y");
    AddSingular("(s)eries$", "$1eries");
    AddSingular("(m)ovies$", "$1ovie");
    AddSingular("(x|ch|ss|sh)es$", "$1");
    AddSingular("([m|l])ice$", "$1ouse");
    AddSingular("(bus)es$", "$1");
    AddSingular("(o)es$", "$1");
    // Must stay below "(o)es$", which would cut "shoes" to "sho".
    AddSingular("(shoe)s$", "$1");
    AddSingular("(cris|ax|test)es$", "$1is");
    AddSingular("(octop|vir|alumn|fung|cact)i$", "$1us");
    AddSingular("(alias|status)es$", "$1");
    AddSingular("^(ox)en", "$1");
    AddSingular("(vert|ind)ices$", "$1ex");
    AddSingular("(matr)ices$", "$1ix");
    AddSingular("(quiz)zes$", "$1");

    AddIrregular("person", "people");
    AddIrregular("man", "men");
    AddIrregular("child", "children");
    AddIrregular("sex", "sexes");
    // Needed for the singular: "([^f])ves$" would otherwise turn "moves" into "mofe".
    AddIrregular("move", "moves");
    AddIrregular("goose", "geese");
    AddIrregular("alumna", "alumnae");

    for (const char* word : {"equipment", "information", "rice", "food", "money", "species", "series", "fish", "sheep",
                             "deer", "aircraft"}) {
        AddUncountable(word);
    }
}

std::string StringUtils::Ordinalize(int number) { return Inflector::Ordinalize(number); }

std::string StringUtils::Pluralise(std::string_view word) { return Inflector::Pluralize(word); }

std::string StringUtils::Pluralise(std::string_view word, int count, bool includeArticle) {
    // Zero and negative counts take the plural too, and then includeArticle has no effect.
    if (count != 1) return Inflector::Pluralize(word);
    return includeArticle ? AddArticle(word) : std::string(word);
}

std::string StringUtils::Singularise(std::string_view pluralWord) { return Inflector::Singularize(pluralWord); }

std::string StringUtilsTesting::Underscore(std::string_view w) { return StringUtils::Inflector::Underscore(w); }
std::string StringUtilsTesting::Humanize(std::string_view w) { return StringUtils::Inflector::Humanize(w); }
std::string StringUtilsTesting::Titleize(std::string_view w) { return StringUtils::Inflector::Titleize(w); }
std::string StringUtilsTesting::Capitalize(std::string_view w) { return StringUtils::Inflector::Capitalize(w); }
std::string StringUtilsTesting::Uncapitalize(std::string_view w) { return StringUtils::Inflector::Uncapitalize(w); }
std::string StringUtilsTesting::Pascalize(std::string_view w) { return StringUtils::Inflector::Pascalize(w); }
std::string StringUtilsTesting::Camelize(std::string_view w) { return StringUtils::Inflector::Camelize(w); }
std::string StringUtilsTesting::Dasherize(std::string_view w) { return StringUtils::Inflector::Dasherize(w); }
std::string StringUtilsTesting::Ordinalize(std::string_view numberString) {
    return StringUtils::Inflector::Ordinalize(numberString);
}

}  // namespace Framework
