/*
 * Keeps a list of callbacks with tokens and runs them in order, sending exceptions to the log. The
 * list has no lock, so calls from several threads need outside ordering.
 */
#include "platform/core/Reset.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct ResetState {
    std::vector<std::pair<int, std::function<void()>>> hooks;
    int next = 1;
};

ResetState& State() {
    static ResetState state;
    return state;
}

}  // namespace

int ResetHooks::Add(std::function<void()> hook) {
    auto& s = State();
    const int token = s.next++;
    s.hooks.emplace_back(token, std::move(hook));
    return token;
}

void ResetHooks::Remove(int token) {
    std::erase_if(State().hooks, [token](const auto& h) { return h.first == token; });
}

void ResetHooks::RunAll() {
    // A copy, so that hooks may add or remove hooks.
    const auto hooks = State().hooks;
    // Because the copy is what runs, a hook removed by an earlier hook still runs in this pass,
    // and one added waits for the next.
    for (const auto& [token, hook] : hooks) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Write(LogLevel::Exception, "unknown exception");
        }
    }
}

}  // namespace engine
