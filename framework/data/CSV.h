#pragma once
// One line of comma-separated values: split into fields, or built from values. A field
// holding a comma or a quotation mark is quoted, with its quotation marks doubled. A
// parsed field is missing when it is empty after trimming.
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/Equality.h"

namespace Framework {

class CSV {
public:
    using Field = std::optional<std::string>;

    static std::vector<Field> ParseLine(std::string_view line);
    // Exactly numColumns fields; extra fields are dropped with an error line.
    static std::vector<Field> ParseLine(std::string_view line, int numColumns);
    // Trimmed, unquoted, doubled quotation marks made single; a lone quotation mark is an
    // ArgumentOutOfRange error.
    static Field ParseField(std::string_view field);

    template <std::ranges::input_range R>
    static std::string CreateLine(const R& fields) {
        std::string line;
        bool first = true;
        for (const auto& value : fields) {
            if (!first) line += ',';
            first = false;
            AppendValue(line, IsMissing(value) ? std::string() : Framework::ToText(value));
        }
        return line;
    }
    static std::string CreateLine(std::initializer_list<Field> fields) { return CreateLine<std::initializer_list<Field>>(fields); }

private:
    static void AppendValue(std::string& line, const std::string& text);
};

}  // namespace Framework
