#pragma once
// Counts global allocations while g_counting is set. Link CountingAllocator.cpp into a test
// program to replace its global allocation functions.
#include <atomic>

namespace testsupport {
extern std::atomic<bool> g_counting;
extern std::atomic<long> g_allocations;
// Whether the counter sees an allocation at all (it leaves the count at 0).
bool CounterSeesAllocations();
// The allocations made while `run` runs.
template <class F>
long CountAllocations(F&& run) {
    g_allocations = 0;
    g_counting = true;
    run();
    g_counting = false;
    return g_allocations.load();
}
}  // namespace testsupport
