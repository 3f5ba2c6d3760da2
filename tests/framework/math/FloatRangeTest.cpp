/*
 * Pins down how closed float and integer ranges draw random values, cache a choice, map and clamp
 * numbers, and list their integers. Tests that need exact draws create a ScopedRandomScript, which
 * supplies the numbers the range asks for and records the draws, so it has to be in scope before
 * the range draws. The coverage tests seed the ordinary generator instead and compare the set of
 * values seen.
 */
#include "framework/math/FloatRange.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "framework/math/MathUtils.h"
#include "platform/core/Error.h"
#include "platform/math/Random.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"

using Framework::FloatRange;
using Framework::IntRange;
using engine::testing::ScopedRandomScript;

TEST(FloatRange, DrawsReachBothEnds) {
    ScopedRandomScript script({0.0f, 1.0f, 0.5f});
    // Scripted numbers act as fractions of the length: 0.5 gives 2 + 0.5 * 3 = 3.5, and 1.0 must
    // reach 5 itself.
    const FloatRange r(2, 5);
    EXPECT_EQ(r.ChooseRandom(), 2.0f);
    EXPECT_EQ(r.ChooseRandom(), 5.0f);
    EXPECT_EQ(r.ChooseRandom(), 3.5f);
}

TEST(FloatRange, ChosenValueIsCachedUntilAnEndIsWritten) {
    ScopedRandomScript script({0.25f, 0.75f, 1.0f});
    // The first draw caches 0.25 * 8 = 2, the fresh one gives 0.75 * 8 = 6, and the third, made
    // once the cache is cleared, gives 8.
    FloatRange r(0, 8);
    EXPECT_EQ(r.ChosenValue(), 2.0f);
    EXPECT_EQ(r.ChosenValue(), 2.0f);
    EXPECT_EQ(r.ChooseRandom(), 6.0f);  // a fresh draw leaves the cache alone
    EXPECT_EQ(r.ChosenValue(), 2.0f);
    // Copied while the cache holds 2, so the copy answers 2 later without using a fourth draw.
    FloatRange copy = r;
    r.SetMin(0);  // the same value still clears it
    EXPECT_EQ(r.ChosenValue(), 8.0f);
    EXPECT_EQ(copy.ChosenValue(), 2.0f);
    EXPECT_EQ(script.Draws().size(), 3u);
}

TEST(FloatRange, CopiesCacheApart) {
    ScopedRandomScript script({0.5f, 0.25f});
    // Nothing is chosen on the original, so each copy starts uncached and makes its own draw: 0.5
    // * 4 = 2, then 0.25 * 4 = 1.
    const FloatRange original(0, 4);
    FloatRange a = original;
    EXPECT_EQ(a.ChosenValue(), 2.0f);
    FloatRange b = original;
    EXPECT_EQ(b.ChosenValue(), 1.0f);
}

TEST(FloatRange, ProportionsValuesAndClamps) {
    const FloatRange r(10, 20);
    EXPECT_EQ(r.GetProportion(10), 0.0f);
    EXPECT_EQ(r.GetProportion(20), 1.0f);
    EXPECT_EQ(r.GetProportion(15), 0.5f);
    EXPECT_EQ(r.GetProportion(-5), 0.0f);
    EXPECT_EQ(r.GetProportion(99), 1.0f);
    // A range without length reports proportion 0 for any input, where plain division would give 0
    // / 0 or 4 / 0.
    EXPECT_EQ(FloatRange(3, 3).GetProportion(3), 0.0f);
    EXPECT_EQ(FloatRange(3, 3).GetProportion(7), 0.0f);
    EXPECT_EQ(r.GetValue(0.5f), 15.0f);
    EXPECT_EQ(r.GetValue(-1), 10.0f);
    EXPECT_EQ(r.GetValue(2), 20.0f);
    EXPECT_EQ(r.AverageValue(), 15.0f);
    EXPECT_EQ(r.Length(), 10.0f);
    EXPECT_TRUE(r.InRange(10));
    EXPECT_TRUE(r.InRange(20));
    EXPECT_FALSE(r.InRange(20.001f));
    EXPECT_TRUE(r.Contains(20));
    EXPECT_FALSE(r.Contains(21));
    EXPECT_EQ(FloatRange(0, 10).Clamp(12), 10);
    EXPECT_EQ(FloatRange(0, 10).Clamp(-3), 0);
    // With an integer argument the fraction of the minimum is lost and the result is 0; the float
    // call below keeps 0.5.
    EXPECT_EQ(FloatRange(0.5f, 10).Clamp(0), 0);
    EXPECT_EQ(FloatRange(0.5f, 10).Clamp(0.25f), 0.5f);
    // A reversed range tests the minimum first.
    EXPECT_EQ(FloatRange(10, 0).Clamp(5.0f), 10.0f);
}

TEST(FloatRange, MapThroughRanges) {
    using Framework::MathUtils::Map;
    using Framework::MathUtils::MapUnclamped;
    EXPECT_EQ(Map(5, FloatRange(0, 10), FloatRange(100, 200)), 150.0f);
    EXPECT_EQ(Map(20, FloatRange(0, 10), FloatRange(100, 200)), 200.0f);
    // The source has no length, so the proportion is 0 and the result is the target's minimum.
    EXPECT_EQ(Map(7, FloatRange(3, 3), FloatRange(1, 2)), 1.0f);
    // Proportion 20 / 10 = 2 is kept, giving 100 + 2 * 100 = 300.
    EXPECT_EQ(MapUnclamped(20, FloatRange(0, 10), FloatRange(100, 200)), 300.0f);
    EXPECT_EQ(MapUnclamped(-5, FloatRange(0, 10), FloatRange(100, 200)), 50.0f);
}

TEST(IntRange, DrawsCoverBothEnds) {
    engine::Random::Seed(4);
    std::set<int> seen;
    const IntRange r(2, 5);
    // 400 draws over four values leave next to no chance of missing one, and the fixed seed makes
    // the outcome repeatable.
    for (int i = 0; i < 400; ++i) seen.insert(r.ChooseRandom());
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(IntRange(3, 3).ChooseRandom(), 3);

    // Created after the seeded draws, so its record holds just the one cached choice.
    ScopedRandomScript script;
    IntRange cached(2, 5);
    (void)cached.ChosenValue();
    ASSERT_EQ(script.Draws().size(), 1u);
    EXPECT_EQ(script.Draws()[0].min, 2);
    // The generator's upper end is exclusive, so a top of 5 is asked for as 6.
    EXPECT_EQ(script.Draws()[0].max, 6);
}

TEST(IntRange, TopOfTheIntRangeDoesNotOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    engine::Random::Seed(11);
    std::set<int> seen;
    // The usual exclusive end, max + 1, does not fit in an int here.
    IntRange r(kMax - 1, kMax);
    for (int i = 0; i < 200; ++i) seen.insert(r.ChooseRandom());
    EXPECT_EQ(seen, (std::set<int>{kMax - 1, kMax}));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(IntRange(kMax, kMax).ChooseRandom(), kMax);
    EXPECT_EQ(IntRange(kMax - 1, kMax).GetValues(), (std::vector<int>{kMax - 1, kMax}));
    // The ends add up to -1 as integers, and half of that is -0.5. Added as floats, kMax would
    // round up to 2^31 and the result would be 0.
    EXPECT_EQ(IntRange(std::numeric_limits<int>::min(), kMax).AverageValue(), -0.5f);
}

TEST(IntRange, ChosenValueIsCachedUntilAnEndIsWritten) {
    ScopedRandomScript script;
    script.Int(3).Int(1);
    IntRange r(1, 3);
    EXPECT_EQ(r.ChosenValue(), 3);
    EXPECT_EQ(r.ChosenValue(), 3);
    // Writing the value it already has still drops the cached 3, so the next scripted integer, 1,
    // is used.
    r.SetMax(3);
    EXPECT_EQ(r.ChosenValue(), 1);
}

TEST(IntRange, ProportionsValuesClampsAndLists) {
    // Halves round to the even neighbour: 1.5 becomes 2 here, and 2.5 also becomes 2 on the next
    // line.
    EXPECT_EQ(IntRange(0, 3).GetValue(0.5f), 2);
    EXPECT_EQ(IntRange(0, 5).GetValue(0.5f), 2);
    EXPECT_EQ(IntRange(0, 5).GetValue(3), 5);
    // The fraction is dropped, not rounded, so 3.7 gives 3.
    EXPECT_EQ(IntRange(0, 4).Clamp(3.7f), 3);
    EXPECT_EQ(IntRange(0, 4).Clamp(-1.0f), 0);
    EXPECT_EQ(IntRange(0, 4).Clamp(9), 4);
    EXPECT_EQ(IntRange(2, 6).GetProportion(3), 0.25f);
    EXPECT_EQ(IntRange(2, 6).GetProportion(3.0f), 0.25f);
    EXPECT_EQ(IntRange(2, 2).GetProportion(9), 0.0f);
    EXPECT_EQ(IntRange(1, 4).AverageValue(), 2.5f);
    EXPECT_EQ(IntRange(1, 4).Length(), 3);
    EXPECT_TRUE(IntRange(1, 4).InRange(4));
    EXPECT_TRUE(IntRange(1, 4).Contains(3.5f));
    EXPECT_FALSE(IntRange(1, 4).InRange(4.5f));
    EXPECT_EQ(IntRange(1, 4).GetValues(), (std::vector<int>{1, 2, 3, 4}));
    // Passing false leaves out both ends, so a range holding a single value lists nothing.
    EXPECT_EQ(IntRange(1, 4).GetValues(false), (std::vector<int>{2, 3}));
    EXPECT_TRUE(IntRange(2, 2).GetValues(false).empty());
    EXPECT_EQ(IntRange(2, 2).GetValues(), (std::vector<int>{2}));
    EXPECT_THROW(IntRange(5, 4).GetValues(), engine::ArgumentOutOfRange);
}
