#pragma once
// Small blocks for the physics back end. Its many small nodes (tree nodes, broadphase
// entries) are cut side by side from chunks of one block size, instead of being spread among
// everything else the heap holds, so a level's trees stay compact in memory. Larger blocks and
// larger alignments come from the heap, laid out as the back end's own allocator lays them
// out (the heap address sits just before the block), so a block that allocator made before
// the pool took over is freed right as well. Any thread may use a pool.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class SmallBlockPool {
public:
    SmallBlockPool() = default;
    // Gives the chunks back: every block must be freed by then.
    ~SmallBlockPool();
    SmallBlockPool(const SmallBlockPool&) = delete;
    SmallBlockPool& operator=(const SmallBlockPool&) = delete;

    // Alignment is a power of two; null only when the heap has no room.
    void* Allocate(size_t size, int alignment);
    // A block of this pool or one in the heap layout above; null does nothing.
    void Free(void* block);
    bool Owns(const void* block) const;

    static constexpr size_t kLargestBlock = 128;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        uintptr_t begin;
        uint32_t sizeClass;
    };
    static constexpr size_t kChunkBytes = size_t(1) << 20;
    static constexpr size_t kClassCount = 3;
    static constexpr size_t kClassBytes[kClassCount] = {64, 96, 128};

    // The chunk holding the block, or null; with the lock held.
    const Chunk* ChunkOf(const void* block) const;
    static void* HeapAllocate(size_t size, size_t alignment);

    mutable std::mutex mutex_;
    FreeBlock* free_[kClassCount] = {};
    char* next_[kClassCount] = {};
    char* end_[kClassCount] = {};
    std::vector<Chunk> chunks_;  // by address
    std::vector<void*> heapChunks_;
};

// Routes the physics back end's allocations through one pool for the whole process, from
// before the first physics world is made. Idempotent.
void UseSmallBlockPoolForPhysics();

}  // namespace engine
