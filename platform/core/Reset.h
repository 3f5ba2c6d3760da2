#pragma once
// Reset hooks: every static slot, cache and subscription that must start afresh between
// tests registers one. testing::ResetAll() (platform/scene/testing.h) runs them all.
#include <functional>

namespace engine {

class ResetHooks {
public:
    // Adds a hook; returns a token for Remove. Hooks run in registration order.
    static int Add(std::function<void()> hook);
    static void Remove(int token);
    // Runs every hook, each inside its own try/catch (a failure is logged).
    static void RunAll();
};

}  // namespace engine
