/*
 * Checks the vector helpers: component edits, conversions between 2D and 3D, clamping, rounding,
 * angles, compass directions and ordering by length. The direction tests build on one another,
 * since the cardinal results follow from the angle and its rounding. Special inputs such as NaN,
 * infinity, negative zero and the zero vector have fixed results, which callers can rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/math/VectorExtensions.h"

using namespace Framework;
using engine::Vec2;
using engine::Vec3;
namespace VE = Framework::VectorExtensions;

namespace {
// NaN is unequal to itself, so results that should be NaN are tested with std::isnan and not with
// EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(VectorExtensions, ComponentEditsTouchOnlyTheirComponent) {
    const Vec3 v{1, 2, 3};
    // To gives the second point minus the first.
    EXPECT_EQ(VE::To(Vec3{1, 2, 3}, Vec3{4, 6, 8}), (Vec3{3, 4, 5}));
    EXPECT_EQ(VE::To(Vec2{1, 2}, Vec2{4, 6}), (Vec2{3, 4}));
    // Takes two points and returns the squared distance between them: 3 * 3 + 4 * 4 + 0 = 25.
    EXPECT_EQ(VE::SquareMagnitude(Vec3{1, 2, 3}, Vec3{4, 6, 3}), 25.0f);
    EXPECT_EQ(VE::SquareMagnitude(Vec2{1, 2}, Vec2{4, 6}), 25.0f);
    EXPECT_EQ(VE::WithX(v, 9), (Vec3{9, 2, 3}));
    EXPECT_EQ(VE::WithY(v, 9), (Vec3{1, 9, 3}));
    EXPECT_EQ(VE::WithZ(v, 9), (Vec3{1, 2, 9}));
    EXPECT_EQ(VE::WithX(Vec2{1, 2}, 9), (Vec2{9, 2}));
    EXPECT_EQ(VE::WithY(Vec2{1, 2}, 9), (Vec2{1, 9}));
    EXPECT_EQ(VE::PlusX(v, 1), (Vec3{2, 2, 3}));
    EXPECT_EQ(VE::PlusY(v, 1), (Vec3{1, 3, 3}));
    EXPECT_EQ(VE::PlusZ(v, 1), (Vec3{1, 2, 4}));
    EXPECT_EQ(VE::PlusX(Vec2{1, 2}, 1), (Vec2{2, 2}));
    EXPECT_EQ(VE::PlusY(Vec2{1, 2}, 1), (Vec2{1, 3}));
    EXPECT_EQ(VE::AddConstant(v, 1), (Vec3{2, 3, 4}));
    EXPECT_EQ(VE::SubtractConstant(Vec2{1, 2}, 1), (Vec2{0, 1}));
    EXPECT_EQ(VE::MultiplyComponentWise(v, 2, 3, 4), (Vec3{2, 6, 12}));
    EXPECT_EQ(VE::DivideComponentWise(Vec2{1, 6}, Vec2{2, 3}), (Vec2{0.5f, 2}));
    // A zero component gives infinity by float division; nothing is thrown.
    EXPECT_EQ(VE::Inverse(Vec3{2, -4, 0}), (Vec3{0.5f, -0.25f, kInf}));
    EXPECT_EQ(VE::Abs(Vec3{-1, 2, -3}), (Vec3{1, 2, 3}));
}

TEST(VectorExtensions, ConversionsBetweenThePlaneAndSpace) {
    EXPECT_EQ(VE::ToVector2(Vec3{1, 2, 3}), (Vec2{1, 2}));
    EXPECT_EQ(VE::ToVector2XZ(Vec3{1, 2, 3}), (Vec2{1, 3}));
    EXPECT_EQ(VE::ToVector3(Vec2{1, 2}), (Vec3{1, 2, 0}));
    EXPECT_EQ(VE::ToVector3XZ(Vec2{1, 2}), (Vec3{1, 0, 2}));
    // The 2D cross product is a single number, x1 * y2 - y1 * x2, so swapping the arguments flips
    // its sign.
    EXPECT_EQ(VE::Cross(Vec2{1, 0}, Vec2{0, 1}), 1.0f);
    EXPECT_EQ(VE::Cross(Vec2{0, 1}, Vec2{1, 0}), -1.0f);
}

// The order of the two tests matters only when the limits are swapped. With min 1 and max 0, both
// -5 and 0.5 are below min and give 1, while 5 passes that test and is cut to 0.
TEST(VectorExtensions, ClampTestsTheMinimumFirst) {
    EXPECT_EQ(VE::Clamp(Vec3{-5, 0.5f, 5}, 0, 1), (Vec3{0, 0.5f, 1}));
    // min above max: below min gives min, everything else max.
    EXPECT_EQ(VE::Clamp(Vec3{-5, 0.5f, 5}, 1, 0), (Vec3{1, 1, 0}));
    // NaN fails both comparisons, so it comes through unchanged.
    EXPECT_TRUE(std::isnan(VE::Clamp(Vec3{kNaN, 0, 0}, 0, 1).x));
    EXPECT_TRUE(VE::HasNaNComponent(Vec3{0, 0, kNaN}));
    EXPECT_FALSE(VE::HasNaNComponent(Vec3{kInf, 0, 0}));
}

TEST(VectorExtensions, WithMagnitudeZeroesTinyVectors) {
    // A vector this short has no reliable direction, so the result is zero and not a vector of
    // length 5.
    EXPECT_EQ(VE::WithMagnitude(Vec3{0, 0, 1e-6f}, 5), (Vec3{0, 0, 0}));
    EXPECT_EQ(VE::WithMagnitude(Vec3{0, 3, 4}, 10), (Vec3{0, 6, 8}));
    // A negative magnitude reverses the vector: the length is 5, so the factor is -5 / 5 = -1.
    EXPECT_EQ(VE::WithMagnitude(Vec3{0, 3, 4}, -5), (Vec3{0, -3, -4}));
}

TEST(VectorExtensions, RoundingIsHalfToEvenAndSaturates) {
    // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4.
    EXPECT_EQ(VE::Rounded(Vec3{2.5f, -2.5f, 3.5f}), (Vec3{2, -2, 4}));
    EXPECT_EQ(VE::Rounded(Vec2{0.5f, 1.5f}), (Vec2{0, 2}));
    EXPECT_EQ(VE::Floored(Vec3{-0.5f, 0.5f, 1}), (Vec3{-1, 0, 1}));
    EXPECT_EQ(VE::Floored(Vec2{-0.5f, 0.5f}), (Vec2{-1, 0}));
    // The largest int32 has no exact float and rounds up to 2147483648, so the expected value goes
    // through the same conversion.
    const float intMax = static_cast<float>(std::numeric_limits<int32_t>::max());
    const float intMin = static_cast<float>(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(VE::Rounded(Vec3{kNaN, kInf, -kInf}), (Vec3{0, intMax, intMin}));
    EXPECT_EQ(VE::Floored(Vec3{3e9f, -3e9f, kNaN}), (Vec3{intMax, intMin, 0}));
    // Each component is divided, rounded half to even and multiplied back: 2.5 / 5 = 0.5 gives 0,
    // 7 / 5 = 1.4 gives 5, and -7.5 / 5 = -1.5 gives -10.
    EXPECT_EQ(VE::RoundedToInterval(Vec3{2.5f, 7, -7.5f}, 5), (Vec3{0, 5, -10}));
    EXPECT_EQ(VE::RoundedToInterval(Vec2{0.26f, 0.74f}, 0.5f), (Vec2{0.5f, 0.5f}));
}

TEST(VectorExtensions, DirectionAngleRunsAnticlockwiseFromUpInZeroTo360) {
    struct Case { Vec2 v; float angle; };
    // Straight up is 360 and not 0, and the zero vector gets the same value. The entries with
    // -0.0f make sure that the sign of a zero does not move the result to the other end of the
    // range.
    const Case cases[] = {{{0, 1}, 360}, {{-1, 0}, 90}, {{0, -1}, 180}, {{1, 0}, 270}, {{0, 0}, 360},
                          {{-1, 1}, 45}, {{1, 1}, 315}, {{-0.0f, -1}, 180}, {{-0.0f, 1}, 360}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VE::Angle(c.v), c.angle) << c.v.x << "," << c.v.y;
        // The filler 7 sits in the component that each variant must ignore: z for Angle, y for
        // AngleXZ.
        EXPECT_FLOAT_EQ(VE::Angle(Vec3{c.v.x, c.v.y, 7}), c.angle);
        EXPECT_FLOAT_EQ(VE::AngleXZ(Vec3{c.v.x, 7, c.v.y}), c.angle);
    }
    EXPECT_FLOAT_EQ(VE::AngleXZ(Vec3{1, 5, 0}), 270.0f);
    EXPECT_FLOAT_EQ(VE::Angle(-Vec2{0, 1}), 180.0f);  // negation gives -0 for x
}

TEST(VectorExtensions, CardinalsSnapExactDiagonalsToTheEvenNeighbour) {
    struct Case4 { Vec2 v; Cardinal4 expected; };
    // The angle is divided by 90 and rounded half to even, counting Up, Left, Down, Right. (1, 1)
    // is 315 / 90 = 3.5, which gives 4 and wraps to Up; (-1, -1) is 135 / 90 = 1.5, which gives 2,
    // Down. Diagonals therefore never become Left or Right.
    const Case4 cases4[] = {{{1, 1}, Cardinal4::Up},     {{-1, -1}, Cardinal4::Down}, {{-1, 1}, Cardinal4::Up},
                            {{1, -1}, Cardinal4::Down},  {{1, 0}, Cardinal4::Right},  {{-1, 0}, Cardinal4::Left},
                            {{0, 0}, Cardinal4::Up},     {{0.1f, -1}, Cardinal4::Down}, {{-0.0f, -1}, Cardinal4::Down}};
    for (const auto& c : cases4) EXPECT_EQ(VE::ToCardinal4(c.v), c.expected) << c.v.x << "," << c.v.y;

    struct Case8 { Vec2 v; Cardinal8 expected; };
    // With steps of 45 degrees the exact diagonals have directions of their own, so no ties arise
    // here: (1, 1) is 315 / 45 = 7, NorthEast.
    const Case8 cases8[] = {{{0, -1}, Cardinal8::South},    {{-1, 1}, Cardinal8::NorthWest},
                            {{-1, 0}, Cardinal8::West},     {{-1, -1}, Cardinal8::SouthWest},
                            {{1, -1}, Cardinal8::SouthEast}, {{1, 0}, Cardinal8::East},
                            {{1, 1}, Cardinal8::NorthEast}, {{0, 1}, Cardinal8::North},
                            {{-0.0f, -1}, Cardinal8::South}};
    for (const auto& c : cases8) EXPECT_EQ(VE::ToCardinal8(c.v), c.expected) << c.v.x << "," << c.v.y;
}

TEST(VectorExtensions, SnapToCardinalGivesUnitVectors) {
    const Vec2 right = VE::SnapToCardinal4(Vec2{0.9f, 0.1f});
    EXPECT_FLOAT_EQ(right.x, 1.0f);
    EXPECT_NEAR(right.y, 0.0f, 1e-7f);
    // Slightly off the diagonal, the input still snaps to north-east, and its length is dropped:
    // both components become sqrt(0.5).
    const Vec2 diagonal = VE::SnapToCardinal8(Vec2{1, 1.1f});
    EXPECT_FLOAT_EQ(diagonal.x, 0.7071068f);
    EXPECT_FLOAT_EQ(diagonal.y, 0.7071068f);
    // The zero vector has the angle 360, so it snaps to up and the result is still of unit length.
    EXPECT_EQ(VE::SnapToCardinal4(Vec2{0, 0}), (Vec2{0, 1}));
    EXPECT_EQ(VE::SnapToCardinal8(Vec2{0, 0}), (Vec2{0, 1}));
    const Vec2 down = VE::SnapToCardinal4(Vec2{-0.2f, -3});
    EXPECT_NEAR(down.x, 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(down.y, -1.0f);
}

TEST(VectorExtensions, RotatedTurnsClockwise) {
    // Positive angles turn clockwise, from up to right, the opposite sense to Angle, which grows
    // anticlockwise.
    const Vec2 r = VE::Rotated(Vec2{0, 1}, 90);
    EXPECT_FLOAT_EQ(r.x, 1.0f);
    EXPECT_NEAR(r.y, 0.0f, 1e-7f);
    const Vec2 back = VE::Rotated(Vec2{1, 0}, -90);
    EXPECT_NEAR(back.x, 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(back.y, 1.0f);
}

TEST(VectorExtensions, HexCellOfAPosition) {
    // The helper must pick the same cell as HexCoordinate::FromCartesian, both near the origin and
    // further out.
    EXPECT_EQ(VE::ToHexCoordinate(Vec2{0.1f, -0.05f}), HexCoordinate::FromCartesian(Vec2{0.1f, -0.05f}));
    EXPECT_EQ(VE::ToHexCoordinate(Vec2{3, 2}), HexCoordinate::FromCartesian(Vec2{3, 2}));
}

TEST(VectorMagnitudeComparer, OrdersByLengthWithNaNFirst) {
    const VectorMagnitudeComparer comparer;
    EXPECT_EQ(comparer.Compare(Vec3{1, 0, 0}, Vec3{0, 2, 0}), -1);
    EXPECT_EQ(comparer.Compare(Vec3{0, 0, 3}, Vec3{0, 2, 0}), 1);
    EXPECT_EQ(comparer.Compare(Vec3{0, 0, 2}, Vec3{0, -2, 0}), 0);
    // NaN comes before even the zero vector, and two NaN lengths are equal. Without a fixed place
    // for NaN the comparer would not be a consistent order, which sorting needs.
    EXPECT_EQ(comparer.Compare(Vec3{kNaN, 0, 0}, Vec3{}), -1);
    EXPECT_EQ(comparer.Compare(Vec3{}, Vec3{kNaN, 0, 0}), 1);
    EXPECT_EQ(comparer.Compare(Vec3{kNaN, 0, 0}, Vec3{0, kNaN, 0}), 0);

    std::vector<Vec3> v{{3, 0, 0}, {kNaN, 0, 0}, {0, 1, 0}, {0, 0, 2}};
    // The comparer also serves as the less-than predicate of the sort: NaN first, then lengths 1,
    // 2 and 3.
    std::stable_sort(v.begin(), v.end(), comparer);
    EXPECT_TRUE(std::isnan(v[0].x));
    EXPECT_EQ(v[1], (Vec3{0, 1, 0}));
    EXPECT_EQ(v[3], (Vec3{3, 0, 0}));
}
