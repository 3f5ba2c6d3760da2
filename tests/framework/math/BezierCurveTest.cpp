/*
 * Checks a cubic curve's position, derivatives, length and division into chords against values
 * that can be worked out by hand. A straight, evenly spaced curve gives exact answers, and bent
 * ones test what only holds for arc length. Length has two methods, chosen by the bool: true
 * integrates the speed by Simpson's rule and false sums chords. They treat times outside 0 to 1
 * differently.
 */
#include "framework/math/BezierCurve.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"

using engine::Vec3;
using Framework::BezierCurve;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The argument order is start, start control, end, end control. With the controls at thirds of the
// way, the position is simply 3t along x.
BezierCurve Straight() { return BezierCurve({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {2, 0, 0}); }

}  // namespace

TEST(BezierCurve, StraightCurveMovesAtConstantSpeed) {
    const BezierCurve c = Straight();
    EXPECT_EQ(c.EndControlPoint, Vec3(2, 0, 0));
    EXPECT_EQ(c.EndPoint, Vec3(3, 0, 0));
    ExpectNear(c.GetPosition(0.5f), {1.5f, 0, 0});
    // Position clamps t to the range 0 to 1, so times outside it give the end points.
    EXPECT_EQ(c.GetPosition(2.0f), Vec3(3, 0, 0));
    EXPECT_EQ(c.GetPosition(-1.0f), Vec3(0, 0, 0));
    for (float t : {-0.5f, 0.0f, 0.3f, 1.0f, 1.7f}) {
        ExpectNear(c.GetFirstDerivative(t), {3, 0, 0});
        ExpectNear(c.GetSecondDerivative(t), {0, 0, 0});
    }
    EXPECT_NEAR(c.EstimateLength(10, true), 3.0f, 1e-5f);
    EXPECT_NEAR(c.EstimateLength(10, false), 3.0f, 1e-5f);
    // Half of the length 3 is reached at t = 0.5; the time is found numerically, hence the wider
    // tolerance.
    EXPECT_NEAR(c.GetTimeAtDistance(1.5f), 0.5f, 1e-3f);
    EXPECT_EQ(c.GetDirection(5.0f), Vec3(1, 0, 0));
}

TEST(BezierCurve, DividesIntoEqualChords) {
    const auto segments = Straight().DivideCurveIntoEqualSegments(3);
    ASSERT_EQ(segments.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ExpectNear(segments[i].Start(), {static_cast<float>(i), 0, 0}, 2e-3f);
        ExpectNear(segments[i].End(), {static_cast<float>(i + 1), 0, 0}, 2e-3f);
    }
    EXPECT_TRUE(Straight().DivideCurveIntoEqualSegments(0).empty());
    // Zero pieces is an empty result, but a negative count is an error.
    EXPECT_THROW(Straight().DivideCurveIntoEqualSegments(-1), engine::OverflowError);
}

TEST(BezierCurve, ChordsOfABentCurveHaveEqualArcLength) {
    const BezierCurve c({0, 0, 0}, {0, 4, 0}, {4, 0, 0}, {4, 4, 0});
    const float total = c.EstimateLength(200, true);
    const auto segments = c.DivideCurveIntoEqualSegments(4);
    ASSERT_EQ(segments.size(), 4u);
    float previousT = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        // The total is passed in so that the search and the expected quarters rest on the same
        // length.
        const float t = c.GetTimeAtDistance(total * static_cast<float>(i + 1) / 4.0f, total);
        EXPECT_NEAR(c.EstimateLength(previousT, t, 200, true), total / 4.0f, 0.02f) << i;
        previousT = t;
    }
    EXPECT_EQ(segments[0].Start(), c.StartPoint);
    // Exact equality: neighbouring chords share one point, so no gap can open between them.
    EXPECT_EQ(segments[1].Start(), segments[0].End());
}

TEST(BezierCurve, OddIntervalCountIntegratesOverTheNextEvenCount) {
    const BezierCurve c({0, 0, 0}, {1, 3, 0}, {5, 1, 2}, {2, -2, 1});
    // Simpson's rule needs an even number of intervals, so 3 is raised to 4 and the sums are
    // identical; 5 becomes 6 and differs.
    EXPECT_EQ(c.EstimateLength(3, true), c.EstimateLength(4, true));
    EXPECT_NE(c.EstimateLength(5, true), c.EstimateLength(4, true));
}

TEST(BezierCurve, ChordSumStaysOnTheCurveOutsideTheParameterRange) {
    const BezierCurve c = Straight();
    // 30 steps of 0.1: the ten inside the range are 0.3 long each, and the others have zero length
    // because their ends clamp to the same point.
    EXPECT_NEAR(c.EstimateLength(-1.0f, 2.0f, 30, false), 3.0f, 1e-4f);
    EXPECT_EQ(c.EstimateLength(0.0f, 1.0f, 0, false), 0.0f);
    // Simpson's rule extrapolates the derivative instead.
    EXPECT_NEAR(c.EstimateLength(-1.0f, 2.0f, 10, true), 9.0f, 1e-4f);
}

TEST(BezierCurve, ConstructorFromEndsAndNormal) {
    // Each control point lies 0.5 in from its end, a distance and not a fraction of the 4 units,
    // and 1 to the side along chord × normal = +z. The end's offset is reversed, which bends the
    // curve into an S.
    const BezierCurve c({0, 0, 0}, {4, 0, 0}, {0, 1, 0}, 1.0f, 0.5f);
    ExpectNear(c.StartControlPoint, {0.5f, 0, 1});
    ExpectNear(c.EndControlPoint, {3.5f, 0, -1});
}

TEST(BezierCurve, CoincidentPointsHaveNoDirection) {
    const Vec3 p(2, 2, 2);
    // The derivative is zero here, and the result is a zero vector, not the NaN that dividing by
    // its length would give.
    EXPECT_EQ(BezierCurve(p, p, p, p).GetDirection(0.5f), Vec3());
}
