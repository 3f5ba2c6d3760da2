/*
 * Cuts small blocks from large chunks that each serve one block size, and takes the rest from
 * malloc. An allocation first reuses a freed block of its class, then cuts the next one from the
 * class's current chunk, and starts a new chunk when that one is used up. Free tells the two kinds
 * apart by address, through the sorted chunk list. One mutex guards the lists, and Bullet reaches
 * the shared pool through two plain functions.
 */
#include "platform/physics/SmallBlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

constexpr size_t kChunkAlignment = 64;

// Blocks of a class sit at multiples of its size from a 64-byte boundary.
constexpr size_t ClassAlignment(size_t bytes) { return bytes % 64 == 0 ? 64 : 32; }

}  // namespace

SmallBlockPool::~SmallBlockPool() {
    for (void* c : heapChunks_) std::free(c);
}

// The first chunk that begins above the address is found, so the one before it is the only
// candidate. The result points into chunks_, whose elements move when a chunk is added, so it
// holds only under the lock.
const SmallBlockPool::Chunk* SmallBlockPool::ChunkOf(const void* block) const {
    const auto at = reinterpret_cast<uintptr_t>(block);
    auto it = std::upper_bound(chunks_.begin(), chunks_.end(), at,
                               [](uintptr_t a, const Chunk& c) { return a < c.begin; });
    if (it == chunks_.begin()) return nullptr;
    --it;
    return at < it->begin + kChunkBytes ? &*it : nullptr;
}

bool SmallBlockPool::Owns(const void* block) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ChunkOf(block) != nullptr;
}

void* SmallBlockPool::HeapAllocate(size_t size, size_t alignment) {
    alignment = std::max(alignment, sizeof(void*));
    // Room for the stored address and the worst padding. With 8-byte pointers, alignment 16 and
    // raw at 0x1000, first is 0x1008, the block is 0x1010, and raw is kept at 0x1008 for Free.
    auto* raw = static_cast<char*>(std::malloc(size + sizeof(void*) + alignment - 1));
    if (raw == nullptr) return nullptr;
    const uintptr_t first = reinterpret_cast<uintptr_t>(raw) + sizeof(void*);
    auto* block = reinterpret_cast<char*>((first + alignment - 1) & ~(uintptr_t(alignment) - 1));
    reinterpret_cast<void**>(block)[-1] = raw;
    return block;
}

void* SmallBlockPool::Allocate(size_t size, int alignment) {
    const size_t align = alignment > 0 ? static_cast<size_t>(alignment) : 1;
    // The smallest class that meets both needs: 70 bytes at alignment 64 pass over 96, which gives
    // only 32, and get 128.
    size_t c = 0;
    while (c < kClassCount && (size > kClassBytes[c] || align > ClassAlignment(kClassBytes[c]))) ++c;
    if (c == kClassCount) return HeapAllocate(size, align);
    std::lock_guard<std::mutex> lock(mutex_);
    if (FreeBlock* b = free_[c]) {
        free_[c] = b->next;
        return b;
    }
    if (next_[c] == end_[c]) {
        auto* raw = static_cast<char*>(std::malloc(kChunkBytes + kChunkAlignment));
        // HeapAllocate takes no lock, so calling it with mutex_ held cannot deadlock.
        if (raw == nullptr) return HeapAllocate(size, align);
        heapChunks_.push_back(raw);
        const uintptr_t begin = (reinterpret_cast<uintptr_t>(raw) + kChunkAlignment - 1) & ~(kChunkAlignment - 1);
        const Chunk chunk{begin, static_cast<uint32_t>(c)};
        chunks_.insert(std::upper_bound(chunks_.begin(), chunks_.end(), chunk,
                                        [](const Chunk& a, const Chunk& b) { return a.begin < b.begin; }),
                       chunk);
        next_[c] = reinterpret_cast<char*>(begin);
        // Whole blocks only: 1048576 / 96 gives 10922 blocks and leaves 64 bytes unused.
        end_[c] = next_[c] + kChunkBytes / kClassBytes[c] * kClassBytes[c];
    }
    void* block = next_[c];
    next_[c] += kClassBytes[c];
    return block;
}

void SmallBlockPool::Free(void* block) {
    if (block == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const Chunk* chunk = ChunkOf(block)) {
            auto* b = static_cast<FreeBlock*>(block);
            b->next = free_[chunk->sizeClass];
            free_[chunk->sizeClass] = b;
            return;
        }
    }
    std::free(static_cast<void**>(block)[-1]);
}

namespace {

// Never destroyed: the back end frees blocks until the process ends.
SmallBlockPool& PhysicsPool() {
    static SmallBlockPool* pool = new SmallBlockPool();
    return *pool;
}

void* PoolAllocate(size_t size, int alignment) { return PhysicsPool().Allocate(size, alignment); }
void PoolFree(void* block) { PhysicsPool().Free(block); }

}  // namespace

void UseSmallBlockPoolForPhysics() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(PoolAllocate, PoolFree);
        return true;
    }();
    (void)installed;
}

}  // namespace engine
