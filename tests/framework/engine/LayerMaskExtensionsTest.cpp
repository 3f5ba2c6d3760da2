/*
 * Checks helpers that treat a 32-bit mask as a set of layers: bits are added, removed and tested
 * by layer number, then listed back in ascending order or turned into names. Results of one helper
 * are often fed into another, so a change in how bits are set also shows in the listing tests. The
 * name checks need a live harness and layer names registered beforehand.
 */
#include "framework/engine/LayerMaskExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/Physics.h"
#include "platform/scene/testing.h"

namespace {

using Masks = Framework::LayerMaskExtensions;

TEST(LayerMaskExtensions, BitOperationsOverEveryLayer) {
    EXPECT_EQ(Masks::With(0u, {8, 9}), 768u);
    EXPECT_EQ(Masks::WithOut(768u, 8), 512u);
    EXPECT_EQ(Masks::With(0u, 32), 1u);  // low five bits
    // The low five bits of -1 are 31, so the top bit is set.
    EXPECT_EQ(Masks::With(0u, -1), 0x80000000u);
    EXPECT_EQ(Masks::Inverse(0u), 0xFFFFFFFFu);
    EXPECT_EQ(Masks::WithAll(5u), 0xFFFFFFFFu);
    EXPECT_EQ(Masks::WithNone(5u), 0u);
    for (int layer = 0; layer < 32; ++layer) {
        EXPECT_TRUE(Masks::Contains(0xFFFFFFFFu, layer));
        EXPECT_FALSE(Masks::Contains(Masks::WithOut(0xFFFFFFFFu, layer), layer));
    }
}

TEST(LayerMaskExtensions, LayersAreListedAscendingUpToBit31) {
    EXPECT_TRUE(Masks::GetLayers(0u).empty());
    EXPECT_EQ(Masks::GetLayers(0x80000000u), (std::vector<int32_t>{31}));
    EXPECT_EQ(Masks::GetLayers(0xFFFFFFFFu).size(), 32u);
    EXPECT_EQ(Masks::GetLayers(0xFFFFFFFFu).back(), 31);
    engine::testing::Harness h;
    engine::Physics::SetLayerName(0, "Default");
    engine::Physics::SetLayerName(8, "Wall");
    EXPECT_EQ(Masks::LayersToString(Masks::With(0u, {0, 8})), "Default, Wall");
    EXPECT_EQ(Masks::GetLayerNames(Masks::With(0u, {8})), (std::vector<std::string>{"Wall"}));
}

TEST(LayerMaskExtensions, BoxedLayersMustBeInt32) {
    const std::vector<engine::Value> good{engine::Value(int32_t{8}), engine::Value(int32_t{9})};
    EXPECT_EQ(Masks::With(0u, good), 768u);
    // 768 holds bits 8 and 9; taking out 9 leaves 256.
    EXPECT_EQ(Masks::WithOut(768u, std::vector<engine::Value>{engine::Value(int32_t{9})}), 256u);
    // One float among the boxed values makes the call throw, even though 9.0 is a whole number.
    const std::vector<engine::Value> bad{engine::Value(int32_t{8}), engine::Value(9.0f)};
    EXPECT_THROW(Masks::With(0u, bad), engine::InvalidCast);
    EXPECT_THROW(Masks::WithOut(0u, bad), engine::InvalidCast);
}

}  // namespace
