/*
 * Pins noise functions, Poisson disc samplers and seed containers to hand-worked values, and
 * checks invariants over many samples. Tests that need exact results script the coming random
 * draws or drive a manual clock, while broader checks use a fixed seed so that they repeat.
 * Scripts, seeds and clocks act on global state that the code under test reads, so each must be
 * set up before the calls it governs. Several comparisons are exact, so regrouping a float sum in
 * the implementation can break them.
 */
#include "framework/math/Noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Error.h"
#include "platform/math/Random.h"
#include "platform/core/Time.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"

using engine::Vec2;
using engine::Vec3;
using Framework::Noise;
using Framework::PoissonGrid;
using Framework::ScrollingNoise;
using Framework::SeedList;

TEST(Noise, ZeroAtEveryLatticePoint) {
    for (float c : {0.0f, 0.5f, 1.0f, -0.5f, -1.0f, 3.5f, 63.5f, -100.0f}) {
        EXPECT_EQ(Noise::GetPerlin(c), 0.0f) << c;
        EXPECT_EQ(Noise::GetPerlin(c, 1.5f), 0.0f) << c;
        EXPECT_EQ(Noise::GetPerlin(c, -2.0f, 7.5f), 0.0f) << c;
        EXPECT_EQ(Noise::GetNormalizedPerlin(c), 0.5f) << c;
        EXPECT_EQ(Noise::GetNormalizedPerlin(Vec3(c, c, c)), 0.5f) << c;
    }
}

TEST(Noise, MidCellValuesFollowThePublishedPermutation) {
    // Half-way between lattice points the fade is 0.5 and the gradients' signs come straight
    // from the table: entries 0 (151), 1 (160), 2 (137), 254 (156), 255 (180) and the wrap.
    EXPECT_EQ(Noise::GetPerlin(0.75f), -1.0f);
    // The values fit a lattice coordinate of 2x - 1. For 1.25 that is 1.5: cell 1, fraction 0.5.
    // The even entry 160 gives +0.5, the odd entry 137 turns -0.5 into +0.5, and their mean is
    // doubled to 1.
    EXPECT_EQ(Noise::GetPerlin(1.25f), 1.0f);
    EXPECT_EQ(Noise::GetPerlin(-0.25f), 0.0f);
    // Here 2x - 1 is -0.5, so the cell wraps to 255 and its right neighbour to entry 0.
    EXPECT_EQ(Noise::GetPerlin(0.25f), 1.0f);
}

TEST(Noise, RepeatsEvery128UnitsAndStaysInRange) {
    for (int i = 0; i < 2000; ++i) {
        const float x = -60.0f + static_cast<float>(i) * 0.0613f;
        const float y = 3.0f - static_cast<float>(i) * 0.0271f;
        const float z = static_cast<float>(i % 97) * 0.173f;
        const float v1 = Noise::GetPerlin(x);
        EXPECT_GE(v1, -1.0f);
        EXPECT_LE(v1, 1.0f);
        // 256 table entries at two cells per unit span 128 units. The tolerance is needed because
        // adding 128 rounds x to a coarser float step.
        EXPECT_NEAR(Noise::GetPerlin(x + 128.0f), v1, 1e-3f) << x;
        EXPECT_LE(std::fabs(Noise::GetPerlin(x, y)), 1.0f);
        EXPECT_NEAR(Noise::GetPerlin(x + 128.0f, y), Noise::GetPerlin(x, y), 1e-3f);
        EXPECT_LE(std::fabs(Noise::GetPerlin(x, y, z)), 1.0f);
        EXPECT_NEAR(Noise::GetPerlin(x, y, z - 128.0f), Noise::GetPerlin(x, y, z), 1e-3f);
    }
}

// Passing means only that the calls return; the results are not checked. 3e9 is beyond a 32-bit
// int, and converting such a float, an infinity or NaN straight to int is undefined behaviour.
TEST(Noise, HugeAndNonFiniteCoordinatesDoNotFail) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float c : {3e9f, -3e9f, inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        (void)Noise::GetPerlin(c);
        (void)Noise::GetPerlin(c, c);
        (void)Noise::GetPerlin(c, 0.3f, c);
    }
}

// Layer k, counted from 0, samples the coordinates times 2^k with weight 0.5^(k+1). The sum is not
// rescaled, so three layers reach at most 0.875 in size. A count of zero or less gives 0.
TEST(Noise, FractalSumsHalvingLayers) {
    EXPECT_EQ(Noise::GetFractalBrownianMotion(0.3f, 0), 0.0f);
    EXPECT_EQ(Noise::GetFractalBrownianMotion(0.3f, -2), 0.0f);
    EXPECT_EQ(Noise::GetFractalBrownianMotion(0.3f, 1), 0.5f * Noise::GetPerlin(0.3f));
    EXPECT_FLOAT_EQ(Noise::GetFractalBrownianMotion(0.3f, 0.7f, 2),
                    0.5f * Noise::GetPerlin(0.3f, 0.7f) + 0.25f * Noise::GetPerlin(0.6f, 1.4f));
    EXPECT_FLOAT_EQ(Noise::GetFractalBrownianMotion(Vec3(0.3f, 0.7f, 0.1f), 3),
                    0.5f * Noise::GetPerlin(0.3f, 0.7f, 0.1f) + 0.25f * Noise::GetPerlin(0.6f, 1.4f, 0.2f) +
                        0.125f * Noise::GetPerlin(1.2f, 2.8f, 0.4f));
}

TEST(Noise, AnimatedFormsFollowTheChosenClock) {
    engine::testing::ManualClock clock;
    clock.Frame(0.25);
    engine::Time::SetScale(0.0f);
    clock.Frame(0.5);  // game time stays at 0.25, unscaled time moves on to 0.75
    ASSERT_EQ(engine::Time::Now(), 0.25f);
    ASSERT_EQ(engine::Time::UnscaledNow(), 0.75f);

    // The sample point is time * speed + seed, so speed 0 leaves just the seed; the magnitude is
    // applied after sampling.
    EXPECT_EQ(Noise::GetAnimatedPerlin(3.3f, 0.0f, 2.0f), Noise::GetPerlin(3.3f) * 2.0f);
    EXPECT_EQ(Noise::GetAnimatedPerlin(3.3f, 1.0f, 2.0f), Noise::GetPerlin(0.25f + 3.3f) * 2.0f);
    EXPECT_EQ(Noise::GetAnimatedPerlin(3.3f, 1.0f, 2.0f, true), Noise::GetPerlin(0.75f + 3.3f) * 2.0f);
    EXPECT_EQ(Noise::GetNormalizedAnimatedPerlin(3.3f, 1.0f, 2.0f),
              (Noise::GetPerlin(0.25f + 3.3f) + 1.0f) * 0.5f * 2.0f);

    // One seed serves all three axes: y and z shift it by 463 and 8363 so that they read other
    // stretches of the noise. Speed 2 at time 0.25 scrolls by 0.5.
    const Vec3 v = Noise::GetAnimatedPerlin3D(1.1f, 2.0f, 1.0f);
    EXPECT_EQ(v.x, Noise::GetPerlin(0.5f + 1.1f));
    // The grouping matters, since float addition is not associative and EXPECT_EQ allows no
    // rounding difference.
    EXPECT_EQ(v.y, Noise::GetPerlin((1.1f + 463.0f) + 0.5f));
    EXPECT_EQ(v.z, Noise::GetPerlin((1.1f + 8363.0f) + 0.5f));
    EXPECT_NE(v.x, v.y);
    EXPECT_NE(v.y, v.z);
    EXPECT_EQ(Noise::GetAnimatedPerlin2D(1.1f, 2.0f, 1.0f), Vec2(v.x, v.y));
    EXPECT_EQ(Noise::GetAnimatedPerlin3D(0.1f, 0.2f, 0.3f, 2.0f, 3.0f, true),
              Vec3(Noise::GetPerlin(1.5f + 0.1f), Noise::GetPerlin(1.5f + 0.2f), Noise::GetPerlin(1.5f + 0.3f)) *
                  3.0f);
    const Vec2 n = Noise::GetNormalizedAnimatedPerlin2D(1.1f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(n.x, (v.x + 1.0f) * 0.5f * 4.0f);
    EXPECT_FLOAT_EQ(n.y, (v.y + 1.0f) * 0.5f * 4.0f);
}

namespace {

// Checks each pair once and accepts points on the border. An empty list passes, so callers test
// the count separately.
void ExpectPoissonProperties(const std::vector<Vec2>& points, Vec2 topLeft, Vec2 lowerRight, float minimumDistance) {
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_GE(points[i].x, topLeft.x);
        EXPECT_LE(points[i].x, lowerRight.x);
        EXPECT_GE(points[i].y, topLeft.y);
        EXPECT_LE(points[i].y, lowerRight.y);
        for (size_t j = 0; j < i; ++j) EXPECT_GE(Vec2::Distance(points[i], points[j]), minimumDistance);
    }
}

}  // namespace

TEST(PoissonDisc, RectangleSamplesAreSpacedAndCoverTheRegion) {
    engine::Random::Seed(12345);
    PoissonGrid grid;
    const auto points = Noise::SampleUniformPoissonDiscInRectangle({-5, 2}, {15, 12}, 1.0f, grid);
    ExpectPoissonProperties(points, {-5, 2}, {15, 12}, 1.0f);
    // A maximal packing at spacing 1 puts well over 100 points into 20 x 10.
    EXPECT_GT(points.size(), 100u);
    // A cell's side is the spacing divided by sqrt(2), so its diagonal equals the spacing. 20 /
    // 0.7071 gives 28 whole cells, plus one for points on the far edge.
    EXPECT_EQ(grid.Width(), static_cast<int>(20.0f / (1.0f / 1.4142135f)) + 1);
    EXPECT_EQ(grid.Height(), static_cast<int>(10.0f / (1.0f / 1.4142135f)) + 1);
    // A point that landed in an occupied cell would overwrite the earlier one and leave fewer
    // filled cells than points.
    size_t stored = 0;
    for (int x = 0; x < grid.Width(); ++x)
        for (int y = 0; y < grid.Height(); ++y) stored += grid(x, y).has_value() ? 1 : 0;
    EXPECT_EQ(stored, points.size());
}

TEST(PoissonDisc, CircleSamplesStayWithinTheRadius) {
    engine::Random::Seed(99);
    const Vec2 center(3, -4);
    const auto points = Noise::SampleUniformPoissonDiscInCircle(center, 5.0f, 0.75f);
    ExpectPoissonProperties(points, center - Vec2(5, 5), center + Vec2(5, 5), 0.75f);
    EXPECT_GT(points.size(), 40u);
    for (const Vec2& p : points) EXPECT_LE((p - center).SqrLength(), 25.0f);
}

TEST(PoissonDisc, FirstPointIsTheFirstDrawAndNoCandidatesGiveOnePoint) {
    engine::testing::ScopedRandomScript script({0.25f, 0.75f});
    // The first draw sets x and the second y: 0.25 * 8 = 2 and 0.75 * 4 = 3. The 0 is the number
    // of candidates tried around a point.
    const auto points = Noise::SampleUniformPoissonDiscInRectangle({0, 0}, {8, 4}, 1.0f, 0);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], Vec2(2, 3));
}

TEST(PoissonDisc, CircleRedrawsAFirstPointOutsideTheRadius) {
    // (0, 0) is a corner of the square around the circle: outside, so drawn again.
    engine::testing::ScopedRandomScript script({0.0f, 0.0f, 0.5f, 0.5f});
    // The first pair lies sqrt(2) from the centre, beyond the radius of 1; the second maps to the
    // centre itself.
    const auto points = Noise::SampleUniformPoissonDiscInCircle({1, 1}, 1.0f, 0.5f, 0);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], Vec2(1, 1));
}

TEST(PoissonDisc, FirstPointOnTheFarCornerIsStored) {
    engine::testing::ScopedRandomScript script({1.0f, 1.0f});
    PoissonGrid grid;
    // A draw of exactly 1 reaches the closed upper edge. The cell side is about 0.495, so 3 falls
    // in cell 6, the last of 7.
    const auto points = Noise::SampleUniformPoissonDiscInRectangle({0, 0}, {3, 3}, 0.7f, 0, grid);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(grid(grid.Width() - 1, grid.Height() - 1), Vec2(3, 3));
}

TEST(PoissonDisc, BadInputIsRefusedBeforeAnyDraw) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const engine::RandomState before = engine::Random::GetState();
    struct Case {
        Vec2 topLeft, lowerRight;
        float minimumDistance;
    };
    // NaN fails every ordered comparison, so a test such as distance <= 0 would let it through.
    for (const Case& c : {Case{{0, 0}, {1, 1}, 0.0f}, Case{{0, 0}, {1, 1}, -1.0f}, Case{{0, 0}, {1, 1}, nan},
                          Case{{0, 0}, {1, 1}, inf}, Case{{2, 0}, {1, 1}, 0.5f}, Case{{0, 2}, {1, 1}, 0.5f},
                          Case{{0, 0}, {inf, 1}, 0.5f}, Case{{nan, 0}, {1, 1}, 0.5f}})
        EXPECT_THROW(Noise::SampleUniformPoissonDiscInRectangle(c.topLeft, c.lowerRight, c.minimumDistance),
                     engine::ArgumentError);
    EXPECT_THROW(Noise::SampleUniformPoissonDiscInCircle({0, 0}, -1.0f, 0.5f), engine::ArgumentError);
    EXPECT_THROW(Noise::SampleUniformPoissonDiscInCircle({0, 0}, nan, 0.5f), engine::ArgumentError);
    EXPECT_EQ(engine::Random::GetState(), before);
}

TEST(SeedList, GrowsOnDemandWithinTheSeedRange) {
    engine::Random::Seed(7);
    SeedList seeds(10.0f);
    const float fifth = seeds[5];
    EXPECT_EQ(seeds.Count(), 6);
    for (float s : seeds) {
        EXPECT_GE(s, 0.0f);
        EXPECT_LE(s, 10.0f);
    }
    EXPECT_EQ(seeds.GetValue(5), fifth);
    const float first = seeds[0], second = seeds[1];
    seeds.SetCount(2);
    EXPECT_EQ(seeds.Count(), 2);
    EXPECT_EQ(seeds[0], first);
    EXPECT_EQ(seeds[1], second);
    // Writing through an index past the end grows the list too, here from 2 to 4.
    seeds[3] = 42.0f;
    EXPECT_EQ(seeds.Count(), 4);
    EXPECT_EQ(seeds[3], 42.0f);
    EXPECT_THROW(seeds[-1], engine::IndexOutOfRange);
    EXPECT_THROW(seeds.SetCount(-1), engine::ArgumentOutOfRange);

    std::vector<float> out(5, -1.0f);
    seeds.CopyTo(out, 1);
    EXPECT_EQ(out[4], 42.0f);
    EXPECT_EQ(out[0], -1.0f);
    EXPECT_THROW(seeds.CopyTo(out, 2), engine::ArgumentError);
}

TEST(SeedList, SeedsComeFromTheGlobalGeneratorInIndexOrder) {
    engine::testing::ScopedRandomScript script({0.5f, 0.25f, 1.0f, 0.0f});
    SeedList seeds(4.0f);
    seeds.EnsureCount(2);
    EXPECT_EQ(std::vector<float>(seeds.begin(), seeds.end()), (std::vector<float>{2.0f, 1.0f}));
    seeds.Randomize();
    EXPECT_EQ(std::vector<float>(seeds.begin(), seeds.end()), (std::vector<float>{4.0f, 0.0f}));
}

TEST(ScrollingNoise, ScrollsFromAFixedSeedPerIndex) {
    engine::testing::ManualClock clock;
    // Seeds span 0 to 1000 and are drawn as indices are first used: 0.5 gives 500 for index 0,
    // 0.25 gives 250 for index 1, and 0.125 goes to the second object.
    engine::testing::ScopedRandomScript script({0.5f, 0.25f, 0.125f});
    ScrollingNoise noise(false);
    clock.Frame(0.25);
    const float a = noise.GetValue(0.0f, 2.0f);
    clock.Frame(0.25);
    EXPECT_EQ(noise.GetValue(0.0f, 2.0f), a);
    EXPECT_EQ(a, Noise::GetPerlin(500.0f) * 2.0f);
    EXPECT_EQ(noise.GetValue(3.0f, 1.0f, 1), Noise::GetPerlin(250.0f + 0.5f * 3.0f));
    ScrollingNoise normalized(true);
    EXPECT_EQ(normalized.GetValue(1.0f, 1.0f), Noise::GetNormalizedPerlin(0.125f * 1000.0f + 0.5f));
}

TEST(Noise, GradientsFollowTheReferenceRule) {
    const float x = 0.25f, y = 0.5f, z = 2.0f;
    // The low four bits choose the gradient; running to 63 checks that higher bits are ignored.
    // Hash 12 picks y and x without a sign flip: 0.5 + 0.25 = 0.75.
    for (int hash = 0; hash < 64; ++hash) {
        const int h = hash & 15;
        const float u = h < 8 ? x : y;
        const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
        const float expected = ((h & 1) != 0 ? -u : u) + ((h & 2) != 0 ? -v : v);
        EXPECT_EQ(Noise::Grad(hash, x, y, z), expected) << hash;
    }
    EXPECT_EQ(Noise::Grad(3, 0.25f, 0.5f), -0.75f);
    EXPECT_EQ(Noise::Grad(1, 0.25f), -0.25f);
}
