#include "platform/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Paths.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int nextToken = 1;
    bool defaultsEnabled = true;
    std::set<std::string, std::less<>> onceKeys;
    std::function<std::string(const Object*)> namer;
    std::FILE* file = nullptr;
    bool fileTried = false;
};

LogState& State() {
    static LogState state;
    return state;
}

std::FILE* OpenLogFile(LogState& s) {
    if (s.fileTried) return s.file;
    s.fileTried = true;
    std::error_code ec;
    const std::filesystem::path dir = paths::StateDirectory();
    std::filesystem::create_directories(dir, ec);
    if (ec) return nullptr;
    s.file = std::fopen((dir / "game.log").c_str(), "w");
    return s.file;
}

std::string FormatLine(const LogState& s, const LogEntry& e) {
    std::string line;
    line += Log::LevelName(e.level);
    line += ": ";
    line += e.message;
    if (e.context && s.namer) {
        line += " (";
        line += s.namer(e.context);
        line += ")";
    }
    line += '\n';
    return line;
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "Log";
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    auto& s = State();
    LogEntry entry{level, std::string(message), context};
    std::vector<LogSink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.defaultsEnabled) {
            const std::string line = FormatLine(s, entry);
            std::fwrite(line.data(), 1, line.size(), stderr);
            if (std::FILE* f = OpenLogFile(s)) {
                std::fwrite(line.data(), 1, line.size(), f);
                std::fflush(f);
            }
        }
        sinks.reserve(s.sinks.size());
        for (auto& [token, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so that they may log or remove themselves.
    for (auto& sink : sinks) sink(entry);
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }
void Log::Exception(const std::exception& error, const Object* context) {
    Write(LogLevel::Exception, error.what(), context);
}

void Log::Once(std::string_view key, LogLevel level, std::string_view message, const Object* context) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.onceKeys.emplace(key).second) return;
    }
    Write(level, message, context);
}

void Log::ResetOnce() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.onceKeys.clear();
}

int Log::AddSink(LogSink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const int token = s.nextToken++;
    s.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [token](const auto& p) { return p.first == token; });
}

void Log::SetDefaultSinksEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.defaultsEnabled = enabled;
}

bool Log::DefaultSinksEnabled() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.defaultsEnabled;
}

void Log::SetContextNamer(std::function<std::string(const Object*)> namer) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.namer = std::move(namer);
}

}  // namespace engine
