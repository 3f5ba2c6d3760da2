#pragma once
// The engine log: information, warning, error and exception lines with an optional
// context object. Messages are raw UTF-8. The default sinks are standard error and a
// file in the XDG state directory; tests capture lines with testing::ScopedLogCapture.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    const Object* context = nullptr;
};

using LogSink = std::function<void(const LogEntry&)>;

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Exception(const std::exception& error, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Writes the line only the first time `key` is seen (until ResetOnce()).
    static void Once(std::string_view key, LogLevel level, std::string_view message,
                     const Object* context = nullptr);
    static void ResetOnce();

    // Adds a sink; returns a token for RemoveSink.
    static int AddSink(LogSink sink);
    static void RemoveSink(int token);
    // Turns the standard-error and file sinks on or off (tests turn them off while capturing).
    static void SetDefaultSinksEnabled(bool enabled);
    static bool DefaultSinksEnabled();

    // How a context object is named in written lines; the scene layer installs this.
    static void SetContextNamer(std::function<std::string(const Object*)> namer);

    static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
