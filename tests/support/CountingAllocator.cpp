/*
 * Routes the replaced global operator new forms through Allocate(), which counts a request only
 * while g_counting is set; the delete forms just free.
 */
#include "tests/support/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace testsupport {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

bool CounterSeesAllocations() {
    g_allocations = 0;
    g_counting = true;
    // The volatile pointer keeps the compiler from removing the new/delete pair, which it may
    // otherwise do.
    int* volatile probe = new int(1);
    delete probe;
    g_counting = false;
    return g_allocations.exchange(0) == 1;
}
}  // namespace testsupport

namespace {
void* Allocate(std::size_t size) {
    if (testsupport::g_counting.load(std::memory_order_relaxed))
        testsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Counting replacements of the global allocation functions for the test program.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow forms must report failure as null.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
