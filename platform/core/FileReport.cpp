/*
 * Groups problem lines by a simplified form of their text, logs the first ten of each group and
 * counts the rest. Add does the grouping and remembers which groups overflowed; Finish writes one
 * summary for each of those and resets the counts, so a second call repeats nothing.
 */
#include "platform/core/FileReport.h"

#include "platform/core/Text.h"

namespace engine {

// Spaces around removed parts stay, so 'no 12 in "a"' and 'no 7 in "b"' both give "no  in ". An
// unclosed quote drops the rest of the text.
std::string FileReport::KindOf(std::string_view problem) {
    std::string kind;
    kind.reserve(problem.size());
    bool quoted = false;
    for (size_t i = 0; i < problem.size(); ++i) {
        const char c = problem[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) {
            // Skips the escaped character, so \" does not end the quoted part.
            if (c == '\\') ++i;
            continue;
        }
        if (c >= '0' && c <= '9') continue;
        kind += c;
    }
    return kind;
}

void FileReport::Add(LogLevel level, std::string_view problem) {
    // Counted even when the report is disabled.
    ++total_;
    if (!enabled_) return;
    auto [it, added] = kinds_.try_emplace(KindOf(problem));
    Kind& k = it->second;
    if (added) {
        k.level = level;
        k.first = std::string(problem);
    }
    if (k.written < kLinesPerKind) {
        ++k.written;
        std::string line = file_;
        line += ": ";
        line += problem;
        Log::Write(level, line);
        return;
    }
    // Queued on the first overflow only. The key's address stays valid because unordered_map does
    // not move its elements when it rehashes.
    if (k.left++ == 0) order_.push_back(&it->first);
}

namespace {

// 39990 -> "39,990".
std::string Grouped(size_t n) {
    const std::string digits = text::UIntToText(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

void FileReport::Finish() {
    for (const std::string* key : order_) {
        Kind& k = kinds_.at(*key);
        if (k.left == 0) continue;
        Log::Write(k.level, file_ + ": … and " + Grouped(k.left) + " more like \"" + k.first + "\"");
        k.left = 0;
    }
    order_.clear();
}

}  // namespace engine
