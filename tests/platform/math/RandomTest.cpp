/*
 * Checks the shared random generator: its ranges, its saved state and the number of draws each
 * helper takes. Seeding sets global state, so the tests that need repeatable numbers seed first. A
 * ScopedRandomScript replaces draws with chosen values while it lives, and records those it passes
 * through as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/math/Random.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

using engine::Random;
using engine::testing::ScopedRandomScript;

TEST(Random, ValueReachesBothEnds) {
    // Raw words whose low 23 bits are all zero or all one give exactly 0 and 1.
    Random::Seed(1);
    bool sawZero = false, sawOne = false;
    // Each pattern is expected about once in 8388608 draws, so the limit is nearly five times
    // that. The fixed seed makes the outcome repeatable.
    for (int i = 0; i < 40000000 && !(sawZero && sawOne); ++i) {
        const uint32_t w = Random::NextUInt() & 0x7FFFFFu;
        sawZero |= w == 0;
        sawOne |= w == 0x7FFFFFu;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
    ScopedRandomScript script({0.0f, 1.0f});
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
}

TEST(Random, IntegerRangeExcludesTheUpperEnd) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    // All of 3, 4, 5 and 6 came up.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
    for (int i = 0; i < 200; ++i) {
        // The width of this range does not fit in a signed 32-bit integer, so it catches overflow
        // in the subtraction.
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, SavedStateReplaysTheSameDraws) {
    Random::Seed(42);
    // Moves past the seed's starting point, so restoring must bring back a position in the
    // sequence and not just the seed.
    Random::Value();
    const auto state = Random::GetState();
    std::vector<float> first;
    // Mixes float and integer draws to show that one state covers both.
    for (int i = 0; i < 20; ++i) first.push_back(Random::Value() + static_cast<float>(Random::Range(0, 100)));
    Random::SetState(state);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Value() + static_cast<float>(Random::Range(0, 100)), first[size_t(i)]);
    Random::Seed(42);
    const float a = Random::Value();
    Random::Seed(42);
    EXPECT_EQ(Random::Value(), a);
}

TEST(Random, PointDrawsStayInsideAndTakeTheDocumentedDrawCounts) {
    Random::Seed(3);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(Random::PointInUnitDisc().Length(), 1.0f + 1e-6f);
        ASSERT_LE(Random::PointInUnitBall().Length(), 1.0f + 1e-6f);
        ASSERT_NEAR(Random::PointOnUnitSphere().Length(), 1.0f, 1e-5f);
        const auto q = Random::UniformRotation();
        ASSERT_NEAR(engine::Quat::Dot(q, q), 1.0f, 1e-5f);
    }
    // An empty script changes no values and serves as a counter. The totals run on: 2, then 3 more
    // for the ball, then 3 more for the rotation.
    ScopedRandomScript script;
    Random::PointInUnitDisc();
    EXPECT_EQ(script.Draws().size(), 2u);
    Random::PointInUnitBall();
    EXPECT_EQ(script.Draws().size(), 5u);
    Random::UniformRotation();
    EXPECT_EQ(script.Draws().size(), 8u);
}

TEST(Random, ScriptFeedsChosenDrawsInOrderThenFallsThrough) {
    ScopedRandomScript script;
    script.Value(0.25f).Int(9).Value(0.999f);
    EXPECT_EQ(Random::Value(), 0.25f);
    // An integer entry is returned as it stands, even outside the range asked for.
    EXPECT_EQ(Random::Range(0, 3), 9);
    // 0.999 * 4 = 3.996, cut down to 3.
    EXPECT_EQ(Random::Range(0, 4), 3);  // float entry mapped below max
    EXPECT_EQ(script.Remaining(), 0u);
    const float v = Random::Value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    // The fourth draw came from the generator and is recorded all the same.
    ASSERT_EQ(script.Draws().size(), 4u);
    EXPECT_TRUE(script.Draws()[1].isInt);
    EXPECT_EQ(script.Draws()[2].max, 4);
}
