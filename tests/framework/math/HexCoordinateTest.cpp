/*
 * Exercises hexagonal grid cells addressed by three integers that add up to zero for a real cell.
 * It covers conversion to and from flat positions, neighbours, distance, rotation in sixths of a
 * turn, and listing the cells within a radius. The arithmetic tests also use triples that do not
 * add up to zero, since the type accepts them. Exact results are pinned at the limits of int, for
 * division by zero and for hashing.
 */
#include "framework/math/HexCoordinate.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <unordered_set>

#include "platform/core/Error.h"

using engine::Vec2;
using Framework::HexCoordinate;
using Dir = Framework::HexCoordinate::Direction;

TEST(HexCoordinate, CartesianRoundTrip) {
    EXPECT_EQ(HexCoordinate::FromCartesian({0, 0}), HexCoordinate(0, 0, 0));
    const Vec2 centre = HexCoordinate(2, -3, 1).GetCartesian();
    EXPECT_NEAR(centre.x, 2.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5716f, 1e-4f);
    EXPECT_EQ(HexCoordinate::FromCartesian(centre), HexCoordinate(2, -3, 1));
    // Every cell of a patch, odd and negative rows included, comes back from its centre and
    // from points near it, and snapping a centre keeps it.
    for (int x = -4; x <= 4; ++x)
        for (int z = -5; z <= 5; ++z) {
            // y is derived from x and z, which keeps the sum at zero.
            const HexCoordinate c(x, -x - z, z);
            const Vec2 p = c.GetCartesian();
            EXPECT_EQ(HexCoordinate::FromCartesian(p), c) << c.ToString();
            // The offsets are small enough to stay within the cell, so the conversion must pick
            // the nearest cell and not merely invert exact centres.
            EXPECT_EQ(HexCoordinate::FromCartesian(p + Vec2(0.2f, 0.1f)), c) << c.ToString();
            EXPECT_EQ(HexCoordinate::FromCartesian(p - Vec2(0.1f, 0.2f)), c) << c.ToString();
            EXPECT_EQ(HexCoordinate::SnapToHex(p), p);
            // The cell size has to be passed to both conversions; the round trip holds only when
            // they agree.
            const Vec2 big = c.GetCartesian({3, 2});
            EXPECT_EQ(HexCoordinate::FromCartesian(big, {3, 2}), c) << c.ToString();
        }
}

TEST(HexCoordinate, RadiusListsEveryCellInOrder) {
    const HexCoordinate c(5, -2, -3);
    EXPECT_EQ(c.GetCoordinatesInRadius(0), std::vector<HexCoordinate>{c});
    // The order is by rising x, then by rising y within each x.
    const std::vector<HexCoordinate> expected = {
        {4, -2, -2}, {4, -1, -3}, {5, -3, -2}, {5, -2, -3}, {5, -1, -4}, {6, -3, -3}, {6, -2, -4}};
    EXPECT_EQ(c.GetCoordinatesInRadius(1), expected);
    for (int r : {2, 3, 5}) {
        const auto cells = c.GetCoordinatesInRadius(r);
        // Ring k adds 6k cells around the centre, so radius 2 holds 1 + 6 + 12 = 19.
        EXPECT_EQ(cells.size(), static_cast<size_t>(3 * r * (r + 1) + 1));
        // The ordering is symmetric about the centre, which puts it in the middle: for 19 cells,
        // index 9 with nine on either side.
        EXPECT_EQ(cells[cells.size() / 2], c);
        std::set<std::tuple<int, int, int>> unique;
        for (const auto& cell : cells) {
            EXPECT_LE(c.DistanceTo(cell), r);
            EXPECT_EQ(cell.X() + cell.Y() + cell.Z(), 0);
            unique.insert({cell.X(), cell.Y(), cell.Z()});
        }
        EXPECT_EQ(unique.size(), cells.size());
    }
    // Radius 0 is valid and gives the centre alone; a negative radius is rejected.
    EXPECT_THROW(c.GetCoordinatesInRadius(-1), engine::ArgumentOutOfRange);
}

TEST(HexCoordinate, NeighboursDirectionsAndDistance) {
    const HexCoordinate c(1, 1, -2);
    const auto n = c.GetNeighbours();
    // Listed in the order of the neighbour array, since the loop pairs both by index.
    const Dir dirs[] = {Dir::East, Dir::SouthEast, Dir::SouthWest, Dir::West, Dir::NorthWest, Dir::NorthEast};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(n[i], c.GetCoordinateInDirection(dirs[i]));
        EXPECT_EQ(c.DistanceTo(n[i]), 1);
    }
    // East adds (1, -1, 0), so (1, 1, -2) becomes (2, 0, -2).
    EXPECT_EQ(n[0], HexCoordinate(2, 0, -2));
    EXPECT_EQ(n[5], HexCoordinate(1, 0, -1));
    // The distance is the largest absolute component of the difference, here |-3| = 3.
    EXPECT_EQ(HexCoordinate::Zero().DistanceTo({2, -3, 1}), 3);
    try {
        (void)c.GetCoordinateInDirection(static_cast<Dir>(6));
        // Reached only when the call accepts 6, one past the last direction, without throwing.
        FAIL();
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "Direction does not exist? What is life?");
    }
}

TEST(HexCoordinate, RotationSteps) {
    const HexCoordinate zero = HexCoordinate::Zero();
    // A positive step goes from East to SouthEast, a negative one to NorthEast, and six steps come
    // back to the start.
    EXPECT_EQ(HexCoordinate::East().RotatedAround(zero, 1), HexCoordinate::SouthEast());
    EXPECT_EQ(HexCoordinate::East().RotatedAround(zero, 2), HexCoordinate::SouthWest());
    EXPECT_EQ(HexCoordinate::East().RotatedAround(zero, 6), HexCoordinate::East());
    EXPECT_EQ(HexCoordinate::East().RotatedAround(zero, -1), HexCoordinate::NorthEast());
    EXPECT_EQ(HexCoordinate::East().RotatedAround(zero, 0), HexCoordinate::East());
    const HexCoordinate pivot(3, -1, -2);
    const HexCoordinate cell = pivot + HexCoordinate(2, -1, -1);
    // Three steps are half a turn, which negates the offset from the pivot: (2, -1, -1) becomes
    // (-2, 1, 1).
    EXPECT_EQ(cell.RotatedAround(pivot, 3), pivot + HexCoordinate(-2, 1, 1));
    EXPECT_EQ(cell.RotatedAround(pivot, 7), cell.RotatedAround(pivot, 1));
    // The smallest int is -2147483648, which leaves -2 when divided by 6. It has no positive
    // counterpart in int, so the step count cannot simply be negated.
    EXPECT_EQ(cell.RotatedAround(pivot, std::numeric_limits<int>::min()), cell.RotatedAround(pivot, -2));
}

TEST(HexCoordinate, ArithmeticAndText) {
    // Dividing by zero gives 0 in each component instead of trapping.
    EXPECT_EQ(HexCoordinate(4, -2, -2) / 0, HexCoordinate(0, 0, 0));
    EXPECT_EQ(HexCoordinate(5, -3, -2) / 2, HexCoordinate(2, -1, -1));
    // Component by component: 5 / 2 = 2, -3 / 0 counts as 0, and -2 / -1 = 2. The result no longer
    // adds up to zero.
    EXPECT_EQ(HexCoordinate(5, -3, -2) / HexCoordinate(2, 0, -1), HexCoordinate(2, 0, 2));
    // The true quotient, 2^31, does not fit in an int; the expected result is the unchanged
    // minimum.
    EXPECT_EQ(HexCoordinate(std::numeric_limits<int>::min(), 0, 0) / -1,
              HexCoordinate(std::numeric_limits<int>::min(), 0, 0));
    EXPECT_EQ(HexCoordinate(1, 2, 3) * 3, HexCoordinate(3, 6, 9));
    EXPECT_EQ(HexCoordinate(1, 2, 3) * HexCoordinate(2, -1, 0), HexCoordinate(2, -2, 0));
    EXPECT_EQ(HexCoordinate(1, 2, 3) - HexCoordinate(1, 1, 1), HexCoordinate(0, 1, 2));
    EXPECT_NE(HexCoordinate(1, 2, 3), HexCoordinate(1, 2, 4));
    EXPECT_EQ(HexCoordinate::NorthWest().ToString(), "(-1, 0, 1)");
    EXPECT_EQ(HexCoordinate::East().ToString(), "(1, -1, 0)");
    // The product is formed in unsigned arithmetic, which wraps, and is converted to int only at
    // the end; signed multiplication would overflow.
    EXPECT_EQ(HexCoordinate(0, 0, 0).GetHashCode(), static_cast<int>(0x050C5D1Fu * 16777619u * 16777619u));
    // The same numbers in other positions must hash differently, so the order of the components
    // counts.
    EXPECT_NE(HexCoordinate(1, 0, -1).GetHashCode(), HexCoordinate(0, 1, -1).GetHashCode());
    const auto neighbours = HexCoordinate::Zero().GetNeighbours();
    const std::unordered_set<HexCoordinate> set(neighbours.begin(), neighbours.end());
    EXPECT_EQ(set.size(), 6u);
}
