// Searches into a reused path allocate nothing once the shared open set has grown.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/data/AStar.h"

namespace {

struct Cell final : Framework::IAStarNode<Cell> {
    int x = 0, y = 0;
    std::vector<Cell*> neighbours;
    Framework::AStarScore<Cell> score;
    std::span<Cell* const> GetAStarNeighbours() override { return neighbours; }
    Framework::AStarScore<Cell>& GetAStarScore() override { return score; }
    // Manhattan distance: with four-way moves that cost 1 each it never exceeds the true remaining
    // cost, so the search can be held to the shortest length.
    float GetAStarHeuristic(Cell* d) override { return static_cast<float>(std::abs(d->x - x) + std::abs(d->y - y)); }
    float GetAStarTraversalCost(Cell*) override { return 1.0f; }
};

TEST(AStarAllocation, RepeatedSearchesAllocateNothing) {
    // If the counter saw nothing, the zero expected below would prove nothing.
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    constexpr int kSide = 24;
    // Sized once and never grown, because the neighbour lists hold pointers into it.
    std::vector<Cell> cells(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            Cell& c = cells[static_cast<size_t>(y * kSide + x)];
            c.x = x;
            c.y = y;
            // A wall down the middle with a gap at the far end makes the search wander.
            const bool wall = x == kSide / 2 && y < kSide - 1;
            if (wall) continue;
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                const int a = x + dx[k], b = y + dy[k];
                // Skips cells off the grid and wall cells. The wall is x = 12 for y from 0 to 22,
                // which leaves (12, 23) as the only crossing.
                if (a < 0 || b < 0 || a >= kSide || b >= kSide || (a == kSide / 2 && b < kSide - 1)) continue;
                c.neighbours.push_back(&cells[static_cast<size_t>(b * kSide + a)]);
            }
        }
    Cell* from = &cells.front();
    Cell* to = &cells[kSide - 1];
    std::vector<Cell*> path;
    ASSERT_TRUE(Framework::AStar<Cell>::FindPath(from, to, path));  // the buffers grow here
    const size_t length = path.size();

    testsupport::g_allocations = 0;
    testsupport::g_counting = true;
    bool all = true;
    for (int i = 0; i < 50; ++i) {
        // The call stands before "&& all" so that the search still runs after an earlier failure.
        all = Framework::AStar<Cell>::FindPath(from, to, path) && all;
        all = Framework::AStar<Cell>::PathExists(to, from) && all;
    }
    // Counting stops before the checks, so the test framework's own allocations are not included.
    testsupport::g_counting = false;
    EXPECT_EQ(testsupport::g_allocations.load(), 0);
    EXPECT_TRUE(all);
    EXPECT_EQ(path.size(), length);
    // From (0, 0) to (23, 0) through the gap takes 23 steps along y, 23 across and 23 back: 69
    // steps, so 70 cells with the start.
    EXPECT_EQ(length, static_cast<size_t>(2 * (kSide - 1) + kSide - 1 + 1));
    EXPECT_EQ(path.front(), from);
    EXPECT_EQ(path.back(), to);
}

}  // namespace
