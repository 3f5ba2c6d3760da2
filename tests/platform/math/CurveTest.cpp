/*
 * Checks keyframe curves: evaluation by Hermite segments between keys, clamping outside them, and
 * edits to the key list. Keys are written as time, value, in tangent, out tangent. Edits return
 * the index where the key ended up, since sorting by time can move it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Error.h"
#include "platform/math/Curve.h"

using engine::Curve;
using engine::Keyframe;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(Curve, HermiteSegmentsFollowTheTangents) {
    struct Case { Curve curve; float t; float expected; };
    const Case cases[] = {
        {Curve::Linear01(), 0.3f, 0.3f},
        {Curve::Linear(2, 10, 4, 0), 3.0f, 5.0f},
        // Flat tangents: the smooth-step shape 3s^2 - 2s^3.
        {Curve{{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        // Steep out tangent overshoots: h10 * dt * 4 + h01 = 0.125 * 2 * 4 + 0.5 at the middle.
        {Curve{{0, 0, 0, 4}, {2, 1, 0, 0}}, 1.0f, 1.5f},
        // Segment chosen among three keys.
        {Curve{{0, 0, 1, 1}, {1, 1, 1, 1}, {3, 5, 2, 2}}, 2.0f, 2.75f},
    };
    // In the last case t = 2 lies halfway between the keys at 1 and 3. The values give 0.5 * 1 +
    // 0.5 * 5 = 3, and the tangents add 0.125 * 2 * 1 - 0.125 * 2 * 2 = -0.25, so 2.75.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.curve.Evaluate(c.t), c.expected) << c.t;
}

TEST(Curve, ClampsOutsideItsKeysAndHandlesDegenerateCurves) {
    const Curve c{{1, 2, 5, 5}, {3, 7, 5, 5}};
    EXPECT_EQ(c.Evaluate(-10), 2);
    EXPECT_EQ(c.Evaluate(1), 2);
    EXPECT_EQ(c.Evaluate(3), 7);
    EXPECT_EQ(c.Evaluate(100), 7);
    // NaN is treated like a time before the first key.
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2);

    EXPECT_EQ(Curve{}.Evaluate(0.5f), 0);
    EXPECT_EQ((Curve{{4, 9, 0, 0}}.Evaluate(-1)), 9);
    EXPECT_EQ(Curve::Constant(1).Evaluate(0.7f), 1);
    // Two keys at one time: the later one holds from there on.
    EXPECT_EQ((Curve{{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}}.Evaluate(1.5f)), 5);
}

TEST(Curve, InfiniteTangentGivesAStep) {
    const Curve out{{0, 1, 0, kInf}, {1, 3, 0, 0}};
    EXPECT_EQ(out.Evaluate(0.99f), 1);
    EXPECT_EQ(out.Evaluate(1), 3);
    // An infinite tangent on either side of a segment is enough to hold the left key's value until
    // the right key's time.
    const Curve in{{0, 1, 0, 0}, {1, 3, kInf, 0}};
    EXPECT_EQ(in.Evaluate(0.5f), 1);
}

TEST(Curve, KeysStaySortedWhenAddedMovedOrRemoved) {
    Curve c{{2, 20, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(c.Keys()[0].time, 0);
    EXPECT_EQ(c.AddKey(1, 10), 1u);
    EXPECT_EQ(c.AddKey(5, 50), 3u);
    // Times are 0, 1, 2, 5 before the move; taking 0 to 3 gives 1, 2, 3, 5, so the moved key lands
    // at index 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe{3, 30, 0, 0}), 2u);
    ASSERT_EQ(c.KeyCount(), 4u);
    EXPECT_EQ(c.Keys()[0].time, 1);
    EXPECT_EQ(c.Keys()[3].time, 5);
    c.RemoveKey(3);
    // With the key at time 5 gone, the moved key is last and its value 30 holds from there on.
    EXPECT_EQ(c.Evaluate(10), 30);
    EXPECT_THROW(c.RemoveKey(3), engine::IndexOutOfRange);
    EXPECT_THROW(c.SmoothTangents(9, 0), engine::IndexOutOfRange);
}

TEST(Curve, SmoothTangentsAverageNeighbourSlopes) {
    Curve c{{0, 0, 0, 0}, {1, 2, 0, 0}, {3, 2, 0, 0}};
    c.SmoothTangents(1, 0);  // slopes 2 and 0
    EXPECT_EQ(c.Keys()[1].inTangent, 1);
    EXPECT_EQ(c.Keys()[1].outTangent, 1);
    c.SmoothTangents(1, 1);  // all weight on the previous segment
    EXPECT_EQ(c.Keys()[1].outTangent, 2);
    // An end key has a single neighbour, so the slope of that one segment is used.
    c.SmoothTangents(0, 0);
    EXPECT_EQ(c.Keys()[0].outTangent, 2);
    c.SmoothTangents(2, 0);
    EXPECT_EQ(c.Keys()[2].inTangent, 0);
}
