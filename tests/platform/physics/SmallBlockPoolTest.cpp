#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "platform/physics/SmallBlockPool.h"

namespace engine {
namespace {

bool Aligned(const void* p, int alignment) { return reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(alignment) == 0; }

// Small blocks come from the pool, the rest from the heap; every one is aligned, writable
// over its whole size without touching another, and goes back to where it came from.
TEST(SmallBlockPool, BlocksAreAlignedDistinctAndOwnedOnlyWhenSmall) {
    struct Case {
        size_t size;
        int alignment;
        bool pooled;
    };
    const Case cases[] = {
        {1, 1, true},   {56, 16, true},  {64, 64, true},  {88, 16, true},   {96, 32, true},
        {100, 16, true}, {128, 16, true}, {129, 16, false}, {4000, 16, false}, {8, 128, false},
    };
    SmallBlockPool pool;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " alignment " << c.alignment);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 300; ++i) {
            auto* b = static_cast<unsigned char*>(pool.Allocate(c.size, c.alignment));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(Aligned(b, c.alignment));
            EXPECT_EQ(pool.Owns(b), c.pooled);
            std::memset(b, i & 0xFF, c.size);
            blocks.push_back(b);
        }
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t k = 0; k < c.size; ++k) ASSERT_EQ(blocks[i][k], i & 0xFF);
        EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), blocks.size());
        for (unsigned char* b : blocks) pool.Free(b);
    }
}

TEST(SmallBlockPool, FreedBlocksAreReusedAndForeignHeapBlocksFreed) {
    SmallBlockPool pool;
    void* a = pool.Allocate(56, 16);
    void* b = pool.Allocate(56, 16);
    pool.Free(a);
    EXPECT_EQ(pool.Allocate(56, 16), a);
    pool.Free(a);
    pool.Free(b);
    pool.Free(nullptr);
    // A block in the back end's own layout, made before the pool: its heap address just before it.
    auto* raw = static_cast<char*>(std::malloc(64 + sizeof(void*) + 15));
    auto* foreign = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw) + sizeof(void*) + 15) & ~uintptr_t(15));
    reinterpret_cast<void**>(foreign)[-1] = raw;
    EXPECT_FALSE(pool.Owns(foreign));
    pool.Free(foreign);  // the sanitizer build reports a bad free or a leak
}

}  // namespace
}  // namespace engine
