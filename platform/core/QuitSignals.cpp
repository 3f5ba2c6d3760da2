/*
 * Turns SIGINT and SIGTERM into a flag to be polled, or into an immediate exit while at least one
 * PromptExitScope is alive. The scopes are counted, so nested or parallel ones combine.
 */
#include "platform/core/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<int> g_requested{0};
std::atomic<int> g_promptExit{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads these");

void OnQuitSignal(int signal) {
    // _exit may be called in a signal handler and skips destructors and stdio flushing; SIGTERM
    // (15) gives status 143.
    if (g_promptExit.load() > 0) ::_exit(128 + signal);
    g_requested.store(1);
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action{};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignals::Requested() noexcept { return g_requested.load() != 0; }
void QuitSignals::Clear() noexcept { g_requested.store(0); }

PromptExitScope::PromptExitScope() noexcept { g_promptExit.fetch_add(1); }
PromptExitScope::~PromptExitScope() { g_promptExit.fetch_sub(1); }

}  // namespace engine
