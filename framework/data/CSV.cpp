/*
 * Splits one CSV line into fields and writes single values back in quoted form. Both ParseLine
 * overloads cut the line at separators that stand outside quotation marks and hand each raw piece
 * to ParseField, which trims, unquotes and undoubles it. AppendValue does the reverse for a line
 * being built.
 */
#include "framework/data/CSV.h"

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace Framework {

namespace {

constexpr char kSeparator = ',';
constexpr char kQuote = '"';

// Byte length of the last UTF-8 character of a non-empty text.
size_t LastCharacterLength(std::string_view s) {
    size_t start = s.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && s.size() - start < 4) --start;
    size_t pos = start;
    engine::text::DecodeUtf8(s, pos);
    // Trailing bytes whose decoding does not stop exactly at the end of the text count as one
    // byte.
    return pos == s.size() ? s.size() - start : 1;
}

}  // namespace

CSV::Field CSV::ParseField(std::string_view field) {
    std::string_view s = engine::text::TrimWhiteSpace(field);
    if (s.empty()) return std::nullopt;
    if (s.front() == kQuote) {
        // Drops the opening quotation mark and the last character, whatever it is.
        if (s.size() < 2) throw engine::ArgumentOutOfRange("length", "-1", "Length cannot be less than zero.");
        s = s.substr(1, s.size() - 1 - LastCharacterLength(s.substr(1)));
    }
    // A quoted field with nothing between its marks arrives here as empty text and stays present,
    // unlike a blank field, which is missing.
    if (s.size() < 2) return std::string(s);
    if (s.find("\"\"") == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // Skips the second mark of a pair, so a""b becomes a"b.
        if (s[i] == kQuote && i + 1 < s.size() && s[i + 1] == kQuote) ++i;
    }
    return out;
}

std::vector<CSV::Field> CSV::ParseLine(std::string_view line) {
    std::vector<Field> fields;
    bool outside = true;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (outside && line[i] == kSeparator) {
            fields.push_back(ParseField(line.substr(start, i - start)));
            start = i + 1;
        } else if (i == line.size() - 1) {
            fields.push_back(ParseField(line.substr(start)));
        }
        // A doubled mark flips the state twice and so leaves it unchanged; in "a,b",c only the
        // second comma separates.
        if (line[i] == kQuote) outside = !outside;
    }
    return fields;
}

std::vector<CSV::Field> CSV::ParseLine(std::string_view line, int numColumns) {
    if (numColumns < 0) throw engine::OverflowError("Arithmetic operation resulted in an overflow.");
    // Slots that are never reached stay missing: a,b with 3 columns gives a, b and a missing
    // field.
    std::vector<Field> fields(static_cast<size_t>(numColumns));
    size_t position = 0;
    bool outside = true;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (position >= fields.size()) {
            engine::Log::Error("More fields than expected in CSV line.");
            break;
        }
        if (outside && line[i] == kSeparator) {
            fields[position++] = ParseField(line.substr(start, i - start));
            start = i + 1;
        } else if (i == line.size() - 1) {
            fields[position] = ParseField(line.substr(start));
        }
        if (line[i] == kQuote) outside = !outside;
    }
    return fields;
}

void CSV::AppendValue(std::string& line, const std::string& value) {
    std::string text;
    text.reserve(value.size());
    for (char c : value) {
        text += c;
        if (c == kQuote) text += kQuote;
    }
    // Quoted text keeps its outer spaces, while text without a comma or quotation mark is trimmed.
    if (text.find_first_of(",\"") != std::string::npos) {
        line += kQuote;
        line += text;
        line += kQuote;
    } else {
        line += engine::text::TrimWhiteSpace(text);
    }
}

}  // namespace Framework
