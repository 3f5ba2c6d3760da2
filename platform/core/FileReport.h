#pragma once
// The problems found in one file, written as log lines "<file>: <problem>". Lines of one kind
// (the same text once ids, numbers and quoted names are left out) are capped: past the cap
// they are counted, and the count is written when the report ends ("… and 39,990 more like
// <first line>"), so that a file with a hundred thousand bad items still loads at speed.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

class FileReport {
public:
    static constexpr size_t kLinesPerKind = 10;

    explicit FileReport(std::string file, bool enabled = true) : file_(std::move(file)), enabled_(enabled) {}
    ~FileReport() { Finish(); }
    FileReport(const FileReport&) = delete;
    FileReport& operator=(const FileReport&) = delete;

    void Error(std::string_view problem) { Add(LogLevel::Error, problem); }
    void Warning(std::string_view problem) { Add(LogLevel::Warning, problem); }
    // Writes the counts of the lines left out (also done by the destructor).
    void Finish();

    const std::string& File() const { return file_; }
    size_t Count() const { return total_; }

    // The kind of a problem line: its text without digits and quoted parts.
    static std::string KindOf(std::string_view problem);

private:
    struct Kind {
        size_t written = 0;
        size_t left = 0;
        LogLevel level = LogLevel::Error;
        std::string first;
    };
    void Add(LogLevel level, std::string_view problem);

    std::string file_;
    bool enabled_;
    size_t total_ = 0;
    std::unordered_map<std::string, Kind> kinds_;
    std::vector<const std::string*> order_;  // kinds with lines left out, first seen first
};

}  // namespace engine
