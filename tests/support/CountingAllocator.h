#pragma once
// Counts global allocations while g_counting is set. Link CountingAllocator.cpp into a test
// program to replace its global allocation functions.
#include <atomic>

namespace testsupport {
extern std::atomic<bool> g_counting;
extern std::atomic<long> g_allocations;
// Whether the counter sees an allocation at all (it leaves the count at 0).
bool CounterSeesAllocations();
}  // namespace testsupport
