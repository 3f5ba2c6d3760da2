/*
 * Checks the rectangle helpers: copies with one property replaced, stepping down by lines,
 * containment, and splitting a row into parts. A Rect is written as x, y, width, height, and the
 * expected values are worked out by hand from those four numbers. The splitting tests follow the
 * running x from part to part, so a wrong width shows up in the positions after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/math/RectExtensions.h"
#include "platform/core/Error.h"

using namespace Framework;
using engine::Rect;
using engine::Vec2;
namespace RE = Framework::RectExtensions;

TEST(RectExtensions, CopiesWithOnePropertyChanged) {
    const Rect r{10, 20, 100, 50};
    EXPECT_EQ(RE::WithX(r, 1), (Rect{1, 20, 100, 50}));
    EXPECT_EQ(RE::WithY(r, 1), (Rect{10, 1, 100, 50}));
    EXPECT_EQ(RE::WithWidth(r, 7), (Rect{10, 20, 7, 50}));
    EXPECT_EQ(RE::WithHeight(r, 7), (Rect{10, 20, 100, 7}));
    EXPECT_EQ(RE::WithPosition(r, Vec2{1, 2}), (Rect{1, 2, 100, 50}));
    EXPECT_EQ(RE::WithPosition(r, 1, 2), (Rect{1, 2, 100, 50}));
    // WithCenter moves the position and keeps the size: 0 - 100 / 2 = -50 and 0 - 50 / 2 = -25.
    EXPECT_EQ(RE::WithCenter(r, Vec2{0, 0}), (Rect{-50, -25, 100, 50}));
    EXPECT_EQ(RE::WithCenter(r, 100, 100), (Rect{50, 75, 100, 50}));
    EXPECT_EQ(RE::WithSize(r, Vec2{1, 2}), (Rect{10, 20, 1, 2}));
    EXPECT_EQ(RE::WithSize(r, 1, 2), (Rect{10, 20, 1, 2}));
}

TEST(RectExtensions, AddedLinesMoveByTwentyEach) {
    const Rect r{0, 5, 10, 10};
    EXPECT_EQ(RE::WithAddedLine(r, 1), (Rect{0, 25, 10, 10}));
    // Three lines move y by 3 * 20, from 5 to 65; the rectangle's own height of 10 plays no part.
    EXPECT_EQ(RE::WithAddedLine(r, 3), (Rect{0, 65, 10, 10}));
    EXPECT_EQ(RE::WithAddedLine(r, 0), r);
}

TEST(RectExtensions, ContainsCountsSharedEdgesAsInside) {
    const Rect outer{0, 0, 10, 10};
    struct Case { Rect inner; bool inside; };
    // The two {5, 5, ...} cases reach 5 + 6 = 11 on one axis only, so each axis is tested by
    // itself.
    const Case cases[] = {{{0, 0, 10, 10}, true}, {{2, 2, 3, 3}, true},  {{0, 5, 10, 5}, true},
                          {{-1, 0, 5, 5}, false}, {{5, 5, 6, 1}, false}, {{5, 5, 1, 6}, false}};
    for (const auto& c : cases) {
        // Both values of the last argument must agree here, because no case has a negative size.
        EXPECT_EQ(RE::Contains(outer, c.inner, false), c.inside) << c.inner.x << " " << c.inner.width;
        EXPECT_EQ(RE::Contains(outer, c.inner, true), c.inside) << c.inner.x << " " << c.inner.width;
    }
    // Edges are read as x and x + width, so a negative width does not widen the rectangle.
    EXPECT_FALSE(RE::Contains(Rect{10, 0, -10, 10}, Rect{0, 0, 10, 10}, false));
}

TEST(RectExtensions, DivideHorizontallyGivesZeroEntriesTheRemainder) {
    const Rect r{5, 1, 100, 8};
    // The zero takes what the fixed widths leave, 100 - (20 + 30) = 50, so the parts start at 5,
    // 25 and 75.
    const float widths[] = {20, 0, 30};
    const auto parts = RE::DivideHorizontally(r, widths);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], (Rect{5, 1, 20, 8}));
    EXPECT_EQ(parts[1], (Rect{25, 1, 50, 8}));
    EXPECT_EQ(parts[2], (Rect{75, 1, 30, 8}));
    // Every zero entry takes the whole remainder.
    const float twoZeros[] = {0, 40, 0};
    // Each zero becomes 100 - 40 = 60 wide, 160 in total, so the last part starts at 5 + 60 + 40 =
    // 105, the right edge of r.
    const auto overflow = RE::DivideHorizontally(r, twoZeros);
    EXPECT_EQ(overflow[0].width, 60.0f);
    EXPECT_EQ(overflow[2], (Rect{105, 1, 60, 8}));
    EXPECT_TRUE(RE::DivideHorizontally(r, std::vector<float>{}).empty());
}

TEST(RectExtensions, DivideHorizontallyEquallyLeavesGaps) {
    // Three parts have two gaps: (100 - 2 * 5) / 3 = 30 wide, and each part starts 30 + 5 = 35
    // after the one before.
    const auto parts = RE::DivideHorizontallyEqually(Rect{0, 2, 100, 4}, 3, 5);
    ASSERT_EQ(parts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(parts[i], (Rect{35.0f * static_cast<float>(i), 2, 30, 4}));
    // A count of zero gives an empty list, one part has no gap and keeps the full width, and a
    // negative count throws.
    EXPECT_TRUE(RE::DivideHorizontallyEqually(Rect{0, 0, 100, 4}, 0, 5).empty());
    EXPECT_EQ(RE::DivideHorizontallyEqually(Rect{0, 0, 100, 4}, 1, 5)[0], (Rect{0, 0, 100, 4}));
    EXPECT_THROW(RE::DivideHorizontallyEqually(Rect{0, 0, 100, 4}, -1, 5), engine::ArgumentOutOfRange);
}
