/*
 * Checks the values derived from two-point segments in the plane and in space, and the constructor
 * that takes an origin, a direction and a distance.
 */
#include "framework/math/Line.h"

#include <gtest/gtest.h>

using engine::Vec2;
using engine::Vec3;
using Framework::Line2;
using Framework::Line3;

TEST(Line3, DerivedValuesOfASegment) {
    const Line3 l({1, 2, 3}, {1, 2, 7});
    EXPECT_EQ(l.MidPoint(), Vec3(1, 2, 5));
    EXPECT_EQ(l.Direction(), Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(l.Length(), 4.0f);
    EXPECT_FLOAT_EQ(l.LengthSquared(), 16.0f);
    EXPECT_FLOAT_EQ(l.HalfLength(), 2.0f);
    EXPECT_EQ(l.ToVector(), Vec3(0, 0, 4));
    EXPECT_EQ(l.ToRay().origin, Vec3(1, 2, 3));
    EXPECT_EQ(l.ToRay().direction, Vec3(0, 0, 1));
}

TEST(Line3, NearlyDegenerateSegmentHasNoDirection) {
    // The ends are about 0.000005 apart, which counts as no length, so the result is the zero
    // vector and not a noisy unit vector.
    EXPECT_EQ(Line3({1, 1, 1}, {1, 1, 1.000005f}).Direction(), Vec3());
    EXPECT_EQ(Line2({1, 1}, {1, 1.000005f}).Direction(), Vec2());
}

TEST(Line3, FromOriginDirectionAndDistance) {
    // Only the direction's heading matters: length 10 with distance 2 ends at 2, not 20.
    EXPECT_EQ(Line3({0, 0, 0}, {0, 0, 10}, 2).End(), Vec3(0, 0, 2));
    EXPECT_EQ(Line3({1, 0, 0}, {0, 0, 0}, 2).End(), Vec3(1, 0, 0));
    // A negative distance runs backwards along the direction.
    EXPECT_EQ(Line3({0, 0, 0}, {0, 3, 0}, -2).End(), Vec3(0, -2, 0));
}

TEST(Line2, DerivedValuesOfASegment) {
    const Line2 l({1, 1}, {4, 5});
    EXPECT_EQ(l.MidPoint(), Vec2(2.5f, 3));
    EXPECT_FLOAT_EQ(l.Length(), 5.0f);
    EXPECT_FLOAT_EQ(l.LengthSquared(), 25.0f);
    EXPECT_EQ(l.ToVector(), Vec2(3, 4));
    EXPECT_EQ(l.ToRay().direction, Vec2(0.6f, 0.8f));
    EXPECT_EQ(Line2::Up().End(), Vec2(0, 1));
    EXPECT_EQ(Line3::Forward().End(), Vec3(0, 0, 1));
}
