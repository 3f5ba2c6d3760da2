/*
 * Runs a templated path search over small hand-linked graphs and generated grids, and checks the
 * paths, the costs and the search counter. Test nodes supply neighbours, heuristic and step cost
 * through the search's callback interface, and hold the score record that the search writes into
 * them. On grids, an independent breadth-first count gives the expected length, and a link check
 * confirms that consecutive path nodes are joined. The search counter is static, so it carries
 * over from one test to the next.
 */
#include "framework/data/AStar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using Framework::AStar;
using Framework::AStarScore;
using Framework::IAStarNode;

namespace {

struct Node final : IAStarNode<Node> {
    std::string name;
    float x = 0, y = 0;
    std::vector<Node*> neighbours;
    // Parallel to neighbours by index. Link fills both, while Grid fills neighbours alone and
    // relies on the unit cost, so one node should not mix the two.
    std::vector<float> costs;  // per neighbour; empty means unit cost
    bool zeroHeuristic = false;
    bool throwOnExpand = false;
    AStarScore<Node> score;

    std::span<Node* const> GetAStarNeighbours() override {
        if (throwOnExpand) throw std::runtime_error("broken node");
        return neighbours;
    }
    // Returned by reference, so what a search writes stays in the node afterwards and tests can
    // inspect or spoil it.
    AStarScore<Node>& GetAStarScore() override { return score; }
    // Manhattan distance: from (0,0) to (2,2) it gives 4, the step count on an open four-connected
    // grid. It never overestimates there, which A* needs to return shortest paths.
    float GetAStarHeuristic(Node* d) override { return zeroHeuristic ? 0.0f : std::fabs(d->x - x) + std::fabs(d->y - y); }
    float GetAStarTraversalCost(Node* n) override {
        // The first matching link decides, so a duplicate link to the same node would be charged
        // at the earlier cost.
        for (size_t i = 0; i < neighbours.size(); ++i)
            if (neighbours[i] == n && !costs.empty()) return costs[i];
        return 1.0f;
    }
    void Link(Node* other, float cost = 1.0f) {
        neighbours.push_back(other);
        costs.push_back(cost);
    }
};

// A four-connected grid; '#' cells are walls (no node links).
struct Grid {
    int w, h;
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<bool> wall;
    Grid(int width, int height, std::vector<bool> walls = {}) : w(width), h(height), wall(std::move(walls)) {
        // No wall list means an open grid; a given list must hold w * h entries in row order.
        if (wall.empty()) wall.assign(size_t(w * h), false);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Wall cells get a node too, which keeps the index j * w + i valid for each cell.
                // Linking waits for a second pass because it needs the neighbours to exist.
                auto n = std::make_unique<Node>();
                n->x = float(i);
                n->y = float(j);
                n->name = std::to_string(i) + "," + std::to_string(j);
                nodes.push_back(std::move(n));
            }
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                if (wall[size_t(j * w + i)]) continue;
                for (int k = 0; k < 4; ++k) {
                    const int a = i + dx[k], b = j + dy[k];
                    if (a >= 0 && b >= 0 && a < w && b < h && !wall[size_t(b * w + a)])
                        At(i, j)->neighbours.push_back(At(a, b));
                }
            }
    }
    Node* At(int i, int j) { return nodes[size_t(j * w + i)].get(); }
    // Returns the number of steps, not nodes, or -1 when the target is unreachable. Cells are
    // found again from x and y, so those must keep their grid values.
    int Bfs(int si, int sj, int ti, int tj) {
        std::vector<int> dist(size_t(w * h), -1);
        std::deque<Node*> q{At(si, sj)};
        dist[size_t(sj * w + si)] = 0;
        while (!q.empty()) {
            Node* n = q.front();
            q.pop_front();
            const int d = dist[size_t(int(n->y) * w + int(n->x))];
            for (Node* m : n->neighbours) {
                int& dm = dist[size_t(int(m->y) * w + int(m->x))];
                // -1 marks an unseen cell. The first visit in breadth-first order is already the
                // shortest, so a distance is never rewritten.
                if (dm < 0) {
                    dm = d + 1;
                    q.push_back(m);
                }
            }
        }
        return dist[size_t(tj * w + ti)];
    }
};

// Empty and one-node paths pass, so callers check the length or the emptiness separately.
bool IsWalk(const std::vector<Node*>& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        bool linked = false;
        for (Node* n : path[i - 1]->neighbours) linked |= n == path[i];
        if (!linked) return false;
    }
    return true;
}

}  // namespace

TEST(AStar, SmallCases) {
    Grid g(3, 3);
    const auto corner = AStar<Node>::FindPath(g.At(0, 0), g.At(2, 2));
    ASSERT_EQ(corner.size(), 5u);
    EXPECT_EQ(corner.front(), g.At(0, 0));
    EXPECT_EQ(corner.back(), g.At(2, 2));
    EXPECT_TRUE(IsWalk(corner));
    // The path's links can be read back from the nodes.
    EXPECT_EQ(g.At(2, 2)->score.Previous, corner[3]);

    EXPECT_EQ(AStar<Node>::FindPath(g.At(1, 1), g.At(1, 1)), std::vector<Node*>{g.At(1, 1)});

    // A null end must be turned away before a search number is taken, so the counter stays where
    // it was.
    const int before = AStar<Node>::SearchIndex();
    EXPECT_TRUE(AStar<Node>::FindPath(nullptr, g.At(1, 1)).empty());
    EXPECT_TRUE(AStar<Node>::FindPath(g.At(1, 1), nullptr).empty());
    EXPECT_FALSE(AStar<Node>::PathExists(nullptr, nullptr));
    EXPECT_EQ(AStar<Node>::SearchIndex(), before);

    // Nothing links to this node, so the search has to run out of reachable grid nodes and report
    // no path.
    Node island;
    EXPECT_TRUE(AStar<Node>::FindPath(g.At(0, 0), &island).empty());
    EXPECT_FALSE(AStar<Node>::PathExists(g.At(0, 0), &island));
    EXPECT_TRUE(AStar<Node>::PathExists(g.At(0, 0), g.At(2, 1)));
}

TEST(AStar, StaleScoresFromAnEarlierSearchAreIgnored) {
    Grid g(4, 4);
    const auto first = AStar<Node>::FindPath(g.At(0, 0), g.At(3, 3));
    // Scores left by the first search carry its number; cheap-looking leftovers must not count.
    for (auto& n : g.nodes) {
        // LastSearchIndex is left alone, so the record still looks like the first search's. If
        // -100 were believed, no real cost could beat it.
        n->score.GScore = -100.0f;
        n->score.Previous = g.At(3, 0);
    }
    const auto second = AStar<Node>::FindPath(g.At(0, 0), g.At(3, 3));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second.size(), 7u);
}

TEST(AStar, ACheaperPathFoundLaterWins) {
    Node s, a, b, x, d;
    for (Node* n : {&s, &a, &b, &x, &d}) n->zeroHeuristic = true;
    // x is first scored at 10 straight from s. The detour through a and b reaches it at 1 + 1 + 1
    // = 3 before it is expanded, so its score and Previous must be replaced; d then ends at 3 + 1
    // = 4.
    s.Link(&x, 10.0f);
    s.Link(&a, 1.0f);
    a.Link(&b, 1.0f);
    b.Link(&x, 1.0f);
    x.Link(&d, 1.0f);
    const auto path = AStar<Node>::FindPath(&s, &d);
    EXPECT_EQ(path, (std::vector<Node*>{&s, &a, &b, &x, &d}));
    EXPECT_EQ(d.score.GScore, 4.0f);
}

TEST(AStar, MatchesBreadthFirstDistancesOnRandomMazes) {
    std::mt19937 rng(17);
    for (int trial = 0; trial < 30; ++trial) {
        const int w = 12, h = 9;
        std::vector<bool> walls(size_t(w * h));
        // The first and last cells are skipped so that start and goal stay open; roughly three in
        // ten of the others become walls.
        for (size_t i = 1; i + 1 < walls.size(); ++i) walls[i] = rng() % 10 < 3;
        Grid g(w, h, walls);
        const int expected = g.Bfs(0, 0, w - 1, h - 1);
        const auto path = AStar<Node>::FindPath(g.At(0, 0), g.At(w - 1, h - 1));
        if (expected < 0) {
            EXPECT_TRUE(path.empty());
        } else {
            // A path of n steps has n + 1 nodes.
            ASSERT_EQ(int(path.size()), expected + 1) << "trial " << trial;
            EXPECT_TRUE(IsWalk(path));
        }
    }
}

TEST(AStar, FindsShortestPathsOnLargeOpenMazes) {
    // Many equal scores and many improved nodes: entries already in the open set must keep
    // the order they were queued with, or the search leaves the shortest path.
    std::mt19937 rng(3);
    for (int trial = 0; trial < 3; ++trial) {
        const int n = 96;
        std::vector<bool> walls(size_t(n * n));
        for (size_t i = 1; i + 1 < walls.size(); ++i) walls[i] = rng() % 6 == 0;
        Grid g(n, n, walls);
        const int expected = g.Bfs(0, 0, n - 1, n - 1);
        // This seed has to give mazes whose corners are connected; changing the seed, size or wall
        // rate may break that assumption.
        ASSERT_GT(expected, 0);
        const auto path = AStar<Node>::FindPath(g.At(0, 0), g.At(n - 1, n - 1));
        EXPECT_EQ(int(path.size()), expected + 1) << "trial " << trial;
        EXPECT_TRUE(IsWalk(path));
    }
}

TEST(AStar, CounterWrapsAndCallbackErrorsPassThrough) {
    Grid g(3, 1);
    // The next search advances the counter past the largest int32_t, so it must wrap to the
    // smallest and still tell its own scores from old ones.
    AStar<Node>::SetSearchIndexForTesting(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(AStar<Node>::FindPath(g.At(0, 0), g.At(2, 0)).size(), 3u);
    EXPECT_EQ(AStar<Node>::SearchIndex(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(g.At(2, 0)->score.LastSearchIndex, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(AStar<Node>::FindPath(g.At(0, 0), g.At(2, 0)).size(), 3u);

    // On a 3x1 grid the middle node is the only way across, so the search must expand it and meet
    // the exception.
    g.At(1, 0)->throwOnExpand = true;
    EXPECT_THROW(AStar<Node>::FindPath(g.At(0, 0), g.At(2, 0)), std::runtime_error);
    // What the failed search left queued plays no part in the next one.
    g.At(1, 0)->throwOnExpand = false;
    const auto back = AStar<Node>::FindPath(g.At(2, 0), g.At(0, 0));
    EXPECT_EQ(back, (std::vector<Node*>{g.At(2, 0), g.At(1, 0), g.At(0, 0)}));
    // Puts the shared counter back, so later searches do not start near the wrap.
    AStar<Node>::SetSearchIndexForTesting(0);
}

TEST(AStar, CompareNodesOrdersNaNFirst) {
    Node a, b;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y;
        int expected;
    };
    // NaN sorts before any number, even negative infinity, and two NaNs tie. Plain < and > are
    // both false for NaN, so a comparison built on them alone would report a tie with every
    // number.
    for (const Case& c : {Case{1, 2, -1}, Case{2, 1, 1}, Case{3, 3, 0}, Case{nan, 1, -1}, Case{1, nan, 1},
                          Case{nan, nan, 0}, Case{-std::numeric_limits<float>::infinity(), nan, 1}}) {
        a.score.FScore = c.x;
        b.score.FScore = c.y;
        EXPECT_EQ(AStar<Node>::CompareNodes(&a, &b), c.expected) << c.x << " " << c.y;
    }
}
