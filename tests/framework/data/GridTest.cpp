/*
 * Tests two containers addressed by coordinates: GridCollection, a sparse map of columns and rows
 * that accepts negative indices, and HexGrid, a bounded grid of hexagonal cells. GridCollection
 * goes through a fixed scenario and then random steps beside a std::map. The HexGrid tests think
 * in storage columns and rows, which At turns into hex coordinates for the calls. Fill names each
 * valid cell after its position, so that a list of names shows both which cells came back and in
 * what order.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/GridCollection.h"
#include "framework/math/HexGrid.h"
#include "platform/core/Error.h"

using Framework::GridCollection;
using Framework::HexCoordinate;
using Framework::HexGrid;

TEST(GridCollection, ColumnsOfRowsWithOverwriteAndRemoval) {
    GridCollection<std::string> g;
    g.SetValue(3, -2, "a");
    g.SetValue(3, 5, "b");
    g.SetValue(-1, 0, "c");
    ASSERT_NE(g.GetColumn(-1), nullptr);
    ASSERT_NE(g.GetColumn(3), nullptr);
    EXPECT_EQ(g.GetColumn(0), nullptr);
    EXPECT_EQ(g.GetColumn(3)->Rows.Count(), 2);
    EXPECT_EQ(g.GetColumn(3)->GetRow(-2)->Value, "a");
    EXPECT_EQ(g.GetColumn(3)->GetRow(0), nullptr);
    g.SetValue(3, 5, "B");
    EXPECT_EQ(g.GetValue(3, 5), "B");
    EXPECT_EQ(g.GetColumn(3)->Rows.Count(), 2);

    EXPECT_TRUE(g.RemoveValue(3, -2));
    EXPECT_TRUE(g.RemoveValue(3, 5));
    ASSERT_NE(g.GetColumn(3), nullptr);  // the column stays
    EXPECT_EQ(g.GetColumn(3)->Rows.Count(), 0);
    EXPECT_FALSE(g.HasValue(3, 5));
    EXPECT_FALSE(g.RemoveValue(3, 5));
    EXPECT_FALSE(g.RemoveValue(7, 7));
    EXPECT_EQ(g.GetValue(3, 5), "");
    EXPECT_TRUE(g.HasValue(-1, 0));

    GridCollection<std::shared_ptr<int>> empty;
    // Starts non-null to show that a failed lookup resets the output argument instead of leaving
    // the old pointer in it.
    auto value = std::make_shared<int>(4);
    EXPECT_FALSE(empty.TryGetValue(0, 0, value));
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(empty.GetValue(1, 1), nullptr);
}

TEST(GridCollection, MatchesAMapUnderRandomOperations) {
    std::mt19937 rng(8);
    GridCollection<int> g;
    std::map<std::pair<int, int>, int> ref;
    for (int step = 0; step < 4000; ++step) {
        // Both coordinates lie between -11 and 11, just 529 positions, so 4000 steps often hit a
        // cell again and exercise overwriting and removal.
        const int x = static_cast<int>(rng() % 23) - 11, y = static_cast<int>(rng() % 23) - 11;
        switch (rng() % 4) {
            case 0:
            case 1:
                g.SetValue(x, y, step);
                ref[{x, y}] = step;
                break;
            case 2:
                // The map's erase returns the number of entries removed, 0 or 1, which must match
                // the success flag.
                ASSERT_EQ(g.RemoveValue(x, y), ref.erase({x, y}) > 0);
                break;
            default: {
                // Steps start at 0, so -1 is never a stored value: a lookup that misses must
                // replace it with 0.
                int v = -1;
                const bool has = ref.count({x, y}) > 0;
                ASSERT_EQ(g.TryGetValue(x, y, v), has);
                const int expected = has ? ref[{x, y}] : 0;
                ASSERT_EQ(v, expected);
                ASSERT_EQ(g.HasValue(x, y), has);
            }
        }
    }
    for (const auto& [key, value] : ref) EXPECT_EQ(g.GetValue(key.first, key.second), value);
}

namespace {

using Cell = std::shared_ptr<std::string>;

// The coordinate of a storage (column, row) pair, found through the grid's own mapping.
HexCoordinate At(const HexGrid<Cell>& g, int column, int row) {
    const HexCoordinate origin;
    const int offZ = -g.GetRow(origin);
    const int offX = ((-offZ) >> 1) - g.GetColumn(origin);
    const int z = row + offZ;
    // The shift rounds downwards, so row -1 gives -1 where a division by 2 would give 0 and land
    // one column off.
    const int x = column - (row >> 1) + offX;
    const HexCoordinate c(x, -x - z, z);
    EXPECT_EQ(g.GetColumn(c), column);
    EXPECT_EQ(g.GetRow(c), row);
    return c;
}

Cell Named(int column, int row) { return std::make_shared<std::string>(std::to_string(column) + "," + std::to_string(row)); }

std::vector<std::string> Names(const std::vector<Cell>& cells) {
    std::vector<std::string> out;
    for (const auto& c : cells) out.push_back(*c);
    return out;
}

// Fills every valid cell with its own name.
void Fill(HexGrid<Cell>& g) {
    // The column bound includes Width(), because even rows have a cell there; CheckValidOffset
    // drops it for odd rows.
    for (int column = 0; column <= g.Width(); ++column)
        for (int row = 0; row < g.Height(); ++row)
            if (g.CheckValidOffset(column, row)) g.SetCell(At(g, column, row), Named(column, row));
}

}  // namespace

TEST(HexGrid, EvenRowsHoldOneCellMoreThanOddRows) {
    HexGrid<Cell> g(4, 3);
    EXPECT_EQ(g.Width(), 4);
    EXPECT_EQ(g.Height(), 3);
    std::vector<int> perRow(3, 0);
    // The scan starts before the first cell and runs past the last column, so a column wrongly
    // accepted outside would raise a count. With width 4, even rows accept columns 0 to 4 and odd
    // rows 0 to 3.
    for (int column = -1; column <= 6; ++column)
        for (int row = -1; row <= 3; ++row)
            if (g.CheckValidOffset(column, row)) ++perRow[size_t(row)];
    EXPECT_EQ(perRow, (std::vector<int>{5, 4, 5}));
    EXPECT_TRUE(g.IsOnGrid(At(g, 4, 0)));
    EXPECT_FALSE(g.IsOnGrid(At(g, 4, 1)));
    // Far-off coordinates must be refused too, even near the limits of int, where adding an offset
    // could wrap round to a valid index.
    EXPECT_FALSE(g.IsOnGrid(HexCoordinate(1000000, -2000000, 1000000)));
    EXPECT_FALSE(g.IsOnGrid(HexCoordinate(INT32_MAX, 0, INT32_MIN)));

    // The positioned form with the default size matches the short form.
    HexGrid<Cell> same(4, 3, {0.0f, 0.0f}, HexCoordinate::DefaultHexDimensions());
    EXPECT_EQ(same.GetRow(HexCoordinate()), g.GetRow(HexCoordinate()));
    EXPECT_EQ(same.GetColumn(HexCoordinate()), g.GetColumn(HexCoordinate()));
    HexGrid<Cell> moved(4, 3, {10.0f, 0.0f}, HexCoordinate::DefaultHexDimensions());
    EXPECT_NE(moved.GetColumn(HexCoordinate()), g.GetColumn(HexCoordinate()));
    EXPECT_THROW(HexGrid<Cell>(4, -1), engine::ArgumentOutOfRange);
}

TEST(HexGrid, StorageOnlyColumnIsReachableButNeverShown) {
    HexGrid<Cell> g(4, 3);
    // Column 4 exists in storage for each row, but row 1 is odd and ends at column 3. Writing,
    // clearing and the empty check go by the storage bounds, while reading and enumeration go by
    // the valid cells.
    const HexCoordinate hidden = At(g, 4, 1);
    EXPECT_EQ(g.GetCell(hidden), nullptr);
    const Cell cell = std::make_shared<std::string>("hidden");
    EXPECT_EQ(g.SetCell(hidden, cell), cell);
    EXPECT_FALSE(g.IsCellEmpty(hidden));
    EXPECT_EQ(g.GetCell(hidden), nullptr);
    int shown = 0;
    for (const Cell& c : g) shown += c != nullptr;
    EXPECT_EQ(shown, 0);
    g.ClearCell(hidden);
    EXPECT_TRUE(g.IsCellEmpty(hidden));

    // Each of these lies one step beyond storage, which spans columns 0 to 4 and rows 0 to 2.
    // GetCell answers null there, where the other three calls throw.
    for (const HexCoordinate& outside : {At(g, 5, 0), At(g, -1, 0), At(g, 0, 3), At(g, 0, -1)}) {
        EXPECT_THROW(g.SetCell(outside, cell), engine::IndexOutOfRange);
        EXPECT_THROW(g.IsCellEmpty(outside), engine::IndexOutOfRange);
        EXPECT_THROW(g.ClearCell(outside), engine::IndexOutOfRange);
        EXPECT_EQ(g.GetCell(outside), nullptr);
    }
}

TEST(HexGrid, EnumerationNeighboursAndRadius) {
    HexGrid<Cell> g(2, 3);  // rows of 3, 2, 3 cells
    Fill(g);
    std::vector<std::string> order;
    for (const Cell& c : g) order.push_back(*c);
    // The walk goes column by column with the rows inside; "2,1" is absent because row 1 holds two
    // cells.
    EXPECT_EQ(order, (std::vector<std::string>{"0,0", "0,1", "0,2", "1,0", "1,1", "1,2", "2,0", "2,2"}));

    EXPECT_EQ(Names(g.GetNeighbours(At(g, 0, 0))), (std::vector<std::string>{"1,0", "0,1"}));  // East, NorthEast
    // Neighbours come clockwise from the east. For (1,1) the east cell would be (2,1), which is
    // not valid, so the list begins with the south-east cell (2,0) and ends with the north-east
    // cell (2,2).
    EXPECT_EQ(Names(g.GetNeighbours(At(g, 1, 1))),
              (std::vector<std::string>{"2,0", "1,0", "0,1", "1,2", "2,2"}));  // odd rows are one cell short: no east
    g.ClearCell(At(g, 1, 0));
    // Cleared neighbours are left out, not returned as null; Names dereferences each entry and
    // depends on that.
    EXPECT_EQ(Names(g.GetNeighbours(At(g, 0, 0))), (std::vector<std::string>{"0,1"}));

    EXPECT_EQ(Names(g.GetCellsInRadius(At(g, 2, 2), 0)), (std::vector<std::string>{"2,2"}));
    EXPECT_TRUE(g.GetCellsInRadius(At(g, 1, 0), 0).empty());
    // The result runs through x from one below the centre to one above, with z falling inside each
    // x: first (1,2) and (0,1), then (2,2) and (1,1), last (2,0).
    EXPECT_EQ(Names(g.GetCellsInRadius(At(g, 1, 1), 1)),
              (std::vector<std::string>{"1,2", "0,1", "2,2", "1,1", "2,0"}));  // (1, 0) was cleared
    EXPECT_EQ(g.GetCellsInRadius(At(g, 1, 1), 5).size(), 7u);  // every remaining cell once

    g.ClearGrid();
    // Enumeration skips empty cells, so a cleared grid has nothing between begin and end.
    EXPECT_EQ(g.begin() == g.end(), true);
    EXPECT_TRUE(g.GetNeighbours(At(g, 1, 1)).empty());
}
