/*
 * Checks random helpers and the scopes that save and restore the global generator. Exact tests
 * script the coming draws, then compare the result and in places the recorded count or bound, so
 * the number and order of draws are part of the contract: one extra draw shifts later results.
 * Statistical tests use a fixed seed, and several tests of refused input compare the generator
 * state before and after the call.
 */
#include "framework/math/RandomUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "platform/core/Error.h"
#include "platform/math/Random.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"

using engine::Random;
using engine::Vec3;
using engine::testing::ScopedRandomScript;
using Framework::RandomUtils;

namespace {

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(RandomUtils, CoinTossAndChanceCompareOneUniformDraw) {
    struct Case {
        float draw, probability;
        bool expected;
    };
    // The test is draw < probability, with the probability limited to 1. So 0 fails even on a draw
    // of 0, and 5 passes at 0.999 but fails on a draw of exactly 1.
    const Case cases[] = {{0.0f, 0.0f, false}, {0.0f, -2.0f, false}, {0.999f, 5.0f, true}, {1.0f, 5.0f, false},
                          {0.3f, 0.5f, true},  {0.5f, 0.5f, false}};
    for (const Case& c : cases) {
        ScopedRandomScript script({c.draw});
        EXPECT_EQ(RandomUtils::Chance(c.probability), c.expected) << c.draw << " " << c.probability;
    }
    ScopedRandomScript script({0.4999f, 0.5f});
    EXPECT_TRUE(RandomUtils::CoinToss());
    EXPECT_FALSE(RandomUtils::CoinToss());
}

TEST(RandomUtils, DiceAndVectors) {
    Random::Seed(3);
    std::set<int> faces;
    for (int i = 0; i < 300; ++i) faces.insert(RandomUtils::DiceRoll());
    EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));

    ScopedRandomScript script({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.25f, 1.0f, 0.0f, 0.5f});
    EXPECT_EQ(RandomUtils::GetRandomVector4(), engine::Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(RandomUtils::GetRandomVector2(), engine::Vec2(0.5f, 0.25f));
    // The box has centre (1, 2, 3) and size (2, 4, 6), so it runs from the origin to (2, 4, 6).
    // The last three draws, 1, 0 and 0.5, place x, y and z in it.
    ExpectVec(RandomUtils::InsideBounds(engine::Aabb({1, 2, 3}, {2, 4, 6})), {2, 0, 3});
}

TEST(RandomUtils, CircleDirectionsLieInThePlane) {
    Random::Seed(21);
    const Vec3 normal(1, 2, -0.5f);
    for (int i = 0; i < 200; ++i) {
        const Vec3 d = RandomUtils::OnUnitCircleOnPlane(normal);
        EXPECT_NEAR(d.Length(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vec3::Dot(d, normal), 0.0f, 1e-5f);
        const Vec3 p = RandomUtils::InsideCircle({5, 5, 5}, 2.0f, normal);
        EXPECT_LE((p - Vec3(5, 5, 5)).Length(), 2.0f + 1e-5f);
        EXPECT_NEAR(Vec3::Dot(p - Vec3(5, 5, 5), normal), 0.0f, 1e-4f);
    }
    EXPECT_EQ(RandomUtils::InsideCircle({1, 2, 3}, 0.0f, normal), Vec3(1, 2, 3));
    // A zero normal gives a zero direction, so the centre comes back whatever the radius.
    EXPECT_EQ(RandomUtils::OnCircle({1, 2, 3}, 4.0f, Vec3()), Vec3(1, 2, 3));
    // The radius draw comes after the direction's three ball draws, even for a zero direction.
    ScopedRandomScript script;
    (void)RandomUtils::InsideUnitCircleOnPlane(Vec3());
    EXPECT_EQ(script.Draws().size(), 4u);
}

TEST(RandomUtils, ConeDirections) {
    Random::Seed(8);
    const Vec3 axis(0, 3, 4);
    for (int i = 0; i < 100; ++i) ExpectVec(RandomUtils::OnUnitSphereCap(axis, 0.0f), {0, 0.6f, 0.8f});
    for (int i = 0; i < 200; ++i) {
        const Vec3 d = RandomUtils::OnUnitSphereCap(axis, 90.0f);
        EXPECT_NEAR(d.Length(), 1.0f, 1e-5f);
        // The angle is that of the whole cone, so 90 degrees allows 45 to each side of the axis.
        EXPECT_LE(Vec3::Angle(d, axis), 45.0f + 1e-3f);
    }
    // The polar draw of 1 under a full cone turns the axis right round.
    ScopedRandomScript script({1.0f});
    // 720 is held to 360, half of which is 180 degrees and gives the opposite of the axis. Without
    // the limit, half of 720 would lead back to the axis.
    ExpectVec(RandomUtils::OnUnitSphereCap(axis, 720.0f), {0, -0.6f, -0.8f});
}

TEST(RandomUtils, RandomCharacters) {
    // No character set gives nullopt, whereas a count of 0 with a set gives an empty string, so
    // callers can tell the two apart.
    EXPECT_EQ(RandomUtils::GetRandomCharacters(5, false, false, false), std::nullopt);
    EXPECT_EQ(RandomUtils::GetRandomCharacters(0, true, false, false), std::string());
    EXPECT_THROW(RandomUtils::GetRandomCharacters(-1, true, true, true), engine::ArgumentError);
    {
        ScopedRandomScript script;
        script.Int(3).Int(5).Int(4);
        // The lower-case set has 27 entries, with e at both index 3 and index 5 and d between
        // them.
        EXPECT_EQ(RandomUtils::GetRandomCharacters(3, false, true, false), "eed");
        EXPECT_EQ(script.Draws()[0].max, 27);
    }
    {
        ScopedRandomScript script;
        script.Int(0).Int(63).Int(10).Int(37);
        // The sets follow each other as 10 digits, 27 lower-case and 27 upper-case entries, 64 in
        // all. Index 37 = 10 + 27 is thus the first upper-case one.
        EXPECT_EQ(RandomUtils::GetRandomCharacters(4, true, true, true), "0ZaA");
        EXPECT_EQ(script.Draws()[0].max, 64);
    }
    ScopedRandomScript script;
    // Without the lower-case set, the upper-case entries start at 10 instead of 37.
    script.Int(9).Int(10);
    EXPECT_EQ(RandomUtils::GetRandomCharacters(2, true, false, true), "9A");
}

TEST(RandomUtils, GaussianValuesAreNormallyDistributed) {
    Random::Seed(2024);
    constexpr int kCount = 40000;
    double sum = 0, sumSq = 0;
    int withinOne = 0, beyondTail = 0;
    for (int i = 0; i < kCount; ++i) {
        const float v = RandomUtils::GetGassianValue();
        sum += static_cast<double>(v);
        sumSq += static_cast<double>(v) * static_cast<double>(v);
        withinOne += std::fabs(v) <= 1.0f ? 1 : 0;
        beyondTail += std::fabs(v) > 3.4426198f ? 1 : 0;
    }
    const double mean = sum / kCount;
    const double variance = sumSq / kCount - mean * mean;
    // With 40000 samples the standard error is 0.005 for the mean, about 0.007 for the variance
    // and about 0.0023 for the share within one deviation, so each tolerance is roughly four of
    // them.
    EXPECT_NEAR(mean, 0.0, 0.02);
    EXPECT_NEAR(variance, 1.0, 0.03);
    EXPECT_NEAR(static_cast<double>(withinOne) / kCount, 0.6827, 0.01);
    EXPECT_GT(beyondTail, 0);  // about 23 expected
    EXPECT_LT(beyondTail, 60);

    const float scaled = [] {
        Random::Seed(5);
        return RandomUtils::GetGassianValue();
    }();
    Random::Seed(5);
    EXPECT_FLOAT_EQ(RandomUtils::GetGassianValue(10.0f, 2.0f), scaled * 2.0f + 10.0f);
}

TEST(RandomUtils, GaussianDrawOfExactlyOneGoesToTheTail) {
    // Block 0, negative side; u = 2^32 - 1 lies beyond the block's rectangle, so the tail
    // sampler runs with two draws of 0.5.
    ScopedRandomScript script;
    script.Int(0).Value(1.0f).Value(0.5f).Value(0.5f);
    // The tail step is -ln(0.5) / 3.4426198, about 0.2013, which puts the result near -3.644. The
    // empty script afterwards shows that the first tail pair was accepted without a redraw.
    const float expected = -(3.4426198f + std::log(2.0f) / 3.4426198f);
    EXPECT_NEAR(RandomUtils::GetGassianValue(), expected, 1e-5f);
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST(RandomUtils, GaussianRange) {
    Random::Seed(77);
    for (int i = 0; i < 2000; ++i) {
        const float v = RandomUtils::GetGaussianRange(-1.0f, 1.0f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(RandomUtils::GetGaussianRange(2.0f, 2.0f, 2.0f, 0.0f), 2.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const engine::RandomState before = Random::GetState();
    struct Case {
        float min, max, mean, sd;
    };
    // With mean 5 and deviation 0 the sole possible value lies outside 0 to 1, so redrawing until
    // one fits would never finish. The unchanged state below shows that input is checked before
    // drawing.
    for (const Case& c : {Case{1, -1, 0, 1}, Case{nan, 1, 0, 1}, Case{-1, nan, 0, 1}, Case{0, 1, 5, 0},
                          Case{0, 1, nan, 1}, Case{0, 1, 0, std::numeric_limits<float>::infinity()}})
        EXPECT_THROW(RandomUtils::GetGaussianRange(c.min, c.max, c.mean, c.sd), engine::ArgumentError);
    EXPECT_EQ(Random::GetState(), before);
}

TEST(RandomUtils, UniformChoices) {
    const std::vector<int> one = {42};
    EXPECT_EQ(RandomUtils::Choose(one), 42);
    const int array[] = {7};
    EXPECT_EQ(RandomUtils::ChooseOne(std::span<const int>(array)), 7);
    EXPECT_THROW(RandomUtils::Choose(std::vector<int>{}), engine::IndexOutOfRange);
    EXPECT_THROW(RandomUtils::ChooseOne(std::span<const int>()), engine::IndexOutOfRange);
    ScopedRandomScript script;
    script.Int(2).Int(0);
    const std::vector<std::string> names = {"a", "b", "c"};
    EXPECT_EQ(RandomUtils::Choose(names), "c");
    EXPECT_EQ(RandomUtils::Choose(names), "a");
    EXPECT_EQ(script.Draws()[0].max, 3);
}

TEST(RandomUtils, ChooseExcludingRedrawsAndRefusesWhenNothingIsLeft) {
    const std::vector<int> choices = {1, 2, 3};
    const std::vector<int> excluded = {1, 2};
    {
        ScopedRandomScript script;
        script.Int(0).Int(1).Int(2);
        // Indices 0 and 1 hit excluded values and are drawn again; index 2 gives 3.
        EXPECT_EQ(RandomUtils::ChooseExluding(choices, std::span<const int>(excluded)), 3);
        EXPECT_EQ(script.Draws().size(), 3u);
    }
    const std::vector<int> all = {3, 1, 2};
    const engine::RandomState before = Random::GetState();
    // Redrawing could never end when every choice is excluded, so the call must refuse before the
    // first draw. An empty choice list is reported as an index error instead.
    EXPECT_THROW(RandomUtils::ChooseExluding(choices, std::span<const int>(all)), engine::ArgumentError);
    EXPECT_EQ(Random::GetState(), before);
    EXPECT_THROW(RandomUtils::ChooseExluding(std::vector<int>{}, std::span<const int>(all)), engine::IndexOutOfRange);
}

TEST(RandomUtils, WeightedChoice) {
    const std::vector<char> abc = {'a', 'b', 'c'};
    Random::Seed(1);
    for (int i = 0; i < 50; ++i) {
        std::vector<float> weights = {0, 0, 5};
        EXPECT_EQ(RandomUtils::Choose(abc, weights), 'c');
    }
    std::vector<float> negative = {-1, 2};
    EXPECT_EQ(RandomUtils::Choose(std::vector<char>{'a', 'b'}, negative), 'b');
    // Weights are changed in place: a negative one becomes 0 in the caller's vector.
    EXPECT_EQ(negative, (std::vector<float>{0, 2}));
    {
        // Weights 1 and 2 split [0, 3) at 1.
        ScopedRandomScript script({0.0f, 0.3f, 0.34f, 1.0f});
        std::vector<float> weights = {1, 2, 0};
        // The draw is scaled by the total of 3: 0 and 0.3 give 0 and 0.9, below 1 and thus a,
        // while 0.34 gives 1.02 and thus b.
        EXPECT_EQ(RandomUtils::Choose(abc, weights), 'a');
        EXPECT_EQ(RandomUtils::Choose(abc, weights), 'a');
        EXPECT_EQ(RandomUtils::Choose(abc, weights), 'b');
        // A draw of exactly 1 lands on the top end: the last choice with a non-zero weight.
        EXPECT_EQ(RandomUtils::Choose(abc, weights), 'b');
    }
    std::vector<float> zeros = {0, -3, 0};
    try {
        (void)RandomUtils::Choose(abc, zeros);
        FAIL();
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "Error choosing value: All probability weights are zero.");
    }
    // Negative weights are cleared even when the call goes on to throw.
    EXPECT_EQ(zeros, (std::vector<float>{0, 0, 0}));
    std::vector<float> shortWeights = {1, 1};
    EXPECT_THROW(RandomUtils::Choose(abc, shortWeights), engine::IndexOutOfRange);
}

TEST(RandomUtils, SeveralChoices) {
    Random::Seed(10);
    const std::vector<int> choices = {1, 2, 3, 4};
    std::vector<int> picks = RandomUtils::Choose(8, choices);
    ASSERT_EQ(picks.size(), 8u);
    std::map<int, int> counts;
    for (int p : picks) ++counts[p];
    for (int c : choices) EXPECT_EQ(counts[c], 2) << c;
    // Choices are used up before one may repeat, so 8 picks from 4 make two full rounds and the
    // first four all differ.
    EXPECT_EQ(std::set<int>(picks.begin(), picks.begin() + 4), (std::set<int>{1, 2, 3, 4}));
    EXPECT_THROW(RandomUtils::Choose(-1, choices), engine::OverflowError);
    EXPECT_THROW(RandomUtils::Choose(1, std::vector<int>{}), engine::EngineError);

    const std::vector<int> set = RandomUtils::ChooseSet(4, choices);
    EXPECT_EQ(std::set<int>(set.begin(), set.end()), (std::set<int>{1, 2, 3, 4}));
    EXPECT_THROW(RandomUtils::ChooseSet(5, choices), engine::IndexOutOfRange);
    EXPECT_TRUE(RandomUtils::ChooseSet(0, choices).empty());
    ScopedRandomScript script;
    script.Int(1).Int(1);
    // Index 1 takes b and leaves a and c, so the second draw has a bound of 2 and index 1 now
    // means c.
    EXPECT_EQ(RandomUtils::ChooseSet(2, std::vector<char>{'a', 'b', 'c'}), (std::vector<char>{'b', 'c'}));
    EXPECT_EQ(script.Draws()[1].max, 2);
}

TEST(TemporaryRandomState, ReplaysAndRestoresTheSequence) {
    Random::Seed(99);
    const engine::RandomState saved = Random::GetState();
    const float a = Random::Value(), b = Random::Value(), c = Random::Value();
    const engine::RandomState after = Random::GetState();
    const float next = Random::Value();
    // Steps back to just before next was drawn, so the last line can prove that the outer scope
    // returned to this point.
    Random::SetState(after);
    {
        Framework::TemporaryRandomState scope(saved);
        EXPECT_EQ(Random::Value(), a);
        EXPECT_EQ(Random::Value(), b);
        {
            Framework::TemporaryRandomSeed inner(5);
            const float seeded = Random::Value();
            // Reseeding inside the scope disturbs the generator once more; leaving it must still
            // return to the place after b, so that c comes next.
            Random::Seed(5);
            EXPECT_EQ(Random::Value(), seeded);
        }
        EXPECT_EQ(Random::Value(), c);
    }
    EXPECT_EQ(Random::Value(), next);
}

TEST(TemporaryRandomSeed, DisposeRestoresOnceAndScopesUseTheSeed) {
    Random::Seed(1);
    const engine::RandomState outside = Random::GetState();
    Framework::TemporaryRandomSeed scope(1234);
    EXPECT_EQ(Random::GetState(), RandomUtils::GetNewRandomStateFromSeed(1234));
    scope.Dispose();
    EXPECT_EQ(Random::GetState(), outside);
    (void)Random::Value();
    const engine::RandomState moved = Random::GetState();
    // A second Dispose must do nothing, as restoring again would rewind the generator to outside
    // and repeat values already drawn.
    scope.Dispose();
    EXPECT_EQ(Random::GetState(), moved);
    {
        Framework::TemporaryRandomSeed unseeded;
        (void)Random::Value();
    }
    EXPECT_EQ(Random::GetState(), moved);
}

TEST(RandomUtils, NewStateFromSeedLeavesTheGeneratorAlone) {
    Random::Seed(50);
    const engine::RandomState before = Random::GetState();
    // The state for seed 7 is obtained while the live generator ends up where it was; it must
    // equal what Seed(7) sets.
    const engine::RandomState seeded = RandomUtils::GetNewRandomStateFromSeed(7);
    EXPECT_EQ(Random::GetState(), before);
    Random::Seed(7);
    EXPECT_EQ(Random::GetState(), seeded);
    RandomUtils::RandomizeSeed();
    EXPECT_NE(Random::GetState(), seeded);
}
