#pragma once
// SIGINT and SIGTERM ask the program to quit. After Install() they set a flag that the
// program's driver reads between frames. Inside a PromptExitScope (a long load or write
// whose files stay whole when it is cut short) they end the process at once, with status
// 128 + the signal number, so that a player's kill is never ignored.
namespace engine {

class QuitSignals {
public:
    // Installs the handlers (main thread, once at start-up).
    static void Install();
    // True once SIGINT or SIGTERM arrived.
    static bool Requested() noexcept;
    // Forgets a request (tests).
    static void Clear() noexcept;
};

// While one is alive on any thread, a quit signal ends the process at once.
class PromptExitScope {
public:
    PromptExitScope() noexcept;
    ~PromptExitScope();
    PromptExitScope(const PromptExitScope&) = delete;
    PromptExitScope& operator=(const PromptExitScope&) = delete;
};

}  // namespace engine
