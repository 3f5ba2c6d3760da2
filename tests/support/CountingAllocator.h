#pragma once
// Counts global allocations while g_counting is set. Link CountingAllocator.cpp into a test
// program to replace its global allocation functions.
#include <atomic>

namespace testsupport {
extern std::atomic<bool> g_counting;
extern std::atomic<long> g_allocations;
}  // namespace testsupport
