/*
 * Turns each log call into an entry and delivers it first as a formatted line to standard error
 * and the log file, while the defaults are enabled, and then as the entry itself to the registered
 * sinks. The level-specific calls go straight to Write, and Once gets there after checking its
 * key. All state sits in one object behind one mutex that is not recursive, so code that runs
 * under the lock must not call back into the log. The log file is opened by the first line written
 * with the defaults on.
 */
#include "platform/core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int nextToken = 1;
    bool defaultsEnabled = true;
    std::set<std::string, std::less<>> onceKeys;
    // Called by FormatLine with the mutex held, so the installed function must not log or use any
    // Log method that locks.
    std::function<std::string(const Object*)> namer;
    std::FILE* file = nullptr;
    bool fileTried = false;
    bool fileFailed = false;
};

LogState& State() {
    static LogState state;
    return state;
}

// The log file in the state folder, opened once. It is opened without following a symbolic
// link and is not passed to child processes. A failure is said once on standard error (the
// log itself cannot carry it).
std::FILE* OpenLogFile(LogState& s) {
    if (s.fileTried) return s.file;
    // Set before the attempt, so a failed open is not repeated for every later line. The state
    // folder is read just this once too, so a later change of product folder does not move the
    // log.
    s.fileTried = true;
    const std::filesystem::path dir = paths::StateDirectory();
    const std::filesystem::path file = dir / "game.log";
    int error = 0;
    int fd = -1;
    if (files::MakePrivateDirectories(dir, error)) {
        fd = files::OpenForWriting(file, false);
        if (fd < 0) error = errno;
    }
    if (fd >= 0) s.file = ::fdopen(fd, "w");
    if (fd >= 0 && !s.file) {
        // Saved before close, which may overwrite errno. A successful fdopen hands the descriptor
        // to the FILE; after a failed one it must be closed here.
        error = errno;
        ::close(fd);
    }
    if (!s.file) {
        const std::string line = "Error: Could not open the log file " +
                                 (dir.empty() ? std::string("(there is no home folder)")
                                              : file.string() + ": " + files::ErrorText(error)) +
                                 "; logging to standard error only\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    return s.file;
}

// Gives "Warning: low memory (Player)" and a newline when a namer is installed and the entry has a
// context; otherwise the bracketed part is left out. The caller must hold the mutex, because the
// namer is read here.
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
                // Flushed after every line, so that lines already logged are not lost in the stdio
                // buffer when the process ends abruptly.
                const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fflush(f) == 0;
                // Only the first write failure is reported, but later lines are still tried.
                if (!written && !s.fileFailed) {
                    s.fileFailed = true;
                    const std::string why = "Error: Could not write the log file: " + files::ErrorText(errno) + "\n";
                    std::fwrite(why.data(), 1, why.size(), stderr);
                }
            }
        }
        sinks.reserve(s.sinks.size());
        // The loop below works on these copies, so a sink removed while an entry is being
        // delivered may still receive that entry.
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
        // The key alone decides: a different message under a known key is dropped. The lock must
        // end before Write, which takes the same mutex.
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
    // Tokens count up from 1 and are not handed out again after a removal, so a stale token
    // matches no later sink.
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
