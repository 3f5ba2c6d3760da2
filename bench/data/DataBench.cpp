// Our containers and path search against the standard library and Boost on the same data;
// prints time ratios.
#include <benchmark/benchmark.h>

#include <boost/circular_buffer.hpp>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/support/Ratios.h"
#include "framework/data/AStar.h"
#include "framework/data/BinaryTree.h"
#include "framework/data/DoubleEndedQueue.h"
#include "framework/data/PriorityQueue.h"
#include "framework/data/RingBuffer.h"

namespace {

// The fixed seed gives the same values on every run, from 0 to 999999. Values can repeat: among
// 10000 draws about 50 pairs are equal, which is why the tree benchmarks must handle duplicates.
std::vector<int> RandomInts(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<int> v(n);
    for (auto& x : v) x = static_cast<int>(rng() % 1000000);
    return v;
}

// ---- priority queue: push 4096 random values, then pop them all
const std::vector<int>& HeapData() {
    // Built at the first call and then shared, so both queues get identical input.
    static const auto d = RandomInts(4096, 1);
    return d;
}
void OursHeap(benchmark::State& s) {
    for (auto _ : s) {
        // A new queue for each iteration puts the growth of its storage into the measured time, on
        // both sides.
        Framework::PriorityQueue<int> q;
        for (int v : HeapData()) q.Enqueue(v);
        long sum = 0;
        while (q.Count() > 0) sum += q.Dequeue();
        // Marks the sum as used, so that the compiler cannot drop the pops that produced it.
        benchmark::DoNotOptimize(sum);
    }
}
void StdHeap(benchmark::State& s) {
    for (auto _ : s) {
        // std::priority_queue hands out the largest value by default; std::greater turns it round
        // to smallest first.
        std::priority_queue<int, std::vector<int>, std::greater<>> q;
        for (int v : HeapData()) q.push(v);
        long sum = 0;
        while (!q.empty()) {
            sum += q.top();
            q.pop();
        }
        benchmark::DoNotOptimize(sum);
    }
}

// ---- ring buffer: 4096 pushes into 256 slots, reading newest and oldest after each
void OursRing(benchmark::State& s) {
    // The buffer outlives the iterations, so its allocation is not timed, and from the second
    // iteration on it starts out full. The Boost side does the same.
    Framework::RingBuffer<int> b(256);
    for (auto _ : s) {
        long sum = 0;
        for (int i = 0; i < 4096; ++i) {
            b.Push(i);
            sum += b.Peek() + b.PeekBottom();
        }
        for (int v : b) sum += v;
        benchmark::DoNotOptimize(sum);
    }
}
void BoostRing(benchmark::State& s) {
    boost::circular_buffer<int> b(256);
    for (auto _ : s) {
        long sum = 0;
        for (int i = 0; i < 4096; ++i) {
            // Once all 256 slots are taken, a push overwrites the oldest value: in the first
            // iteration, after pushing 300, back is 300 and front is 45.
            b.push_back(i);
            sum += b.back() + b.front();
        }
        for (auto it = b.rbegin(); it != b.rend(); ++it) sum += *it;
        benchmark::DoNotOptimize(sum);
    }
}

// ---- double-ended queue: alternate pushes and pops at both ends, then index every element
void OursDeque(benchmark::State& s) {
    for (auto _ : s) {
        Framework::DoubleEndedQueue<int> q;
        long sum = 0;
        for (int i = 0; i < 4096; ++i) {
            q.PushBack(i);
            q.PushFront(i);
            // Two values were just pushed, so neither pop can meet an empty queue, and as they
            // work at opposite ends their order does not change the sum. This happens 1366 times,
            // so of 8192 pushed values 5460 are left for the indexing loop.
            if (i % 3 == 0) sum += q.PopFront() + q.PopBack();
        }
        for (int i = 0; i < q.Count(); ++i) sum += q[i];
        benchmark::DoNotOptimize(sum);
    }
}
void StdDeque(benchmark::State& s) {
    for (auto _ : s) {
        std::deque<int> q;
        long sum = 0;
        for (int i = 0; i < 4096; ++i) {
            q.push_back(i);
            q.push_front(i);
            if (i % 3 == 0) {
                // The standard pops return nothing, so each end is read before it is removed.
                sum += q.front();
                q.pop_front();
                sum += q.back();
                q.pop_back();
            }
        }
        for (size_t i = 0; i < q.size(); ++i) sum += q[i];
        benchmark::DoNotOptimize(sum);
    }
}

// ---- AVL tree against std::map: 10000 random keys
const std::vector<int>& TreeKeys() {
    static const auto d = RandomInts(10000, 2);
    return d;
}
// Insertions only; each tree is torn down outside the timed part.
void OursTreeInsert(benchmark::State& s) {
    for (auto _ : s) {
        // Held by pointer so that reset can destroy the tree while the timer is paused. A plain
        // local would be destroyed at the end of the loop body, inside the timed part.
        auto t = std::make_unique<Framework::AVLTree<int>>();
        for (int k : TreeKeys()) t->Add(k);
        benchmark::DoNotOptimize(t->Root().get());
        s.PauseTiming();
        t.reset();
        s.ResumeTiming();
    }
}
void StdTreeInsert(benchmark::State& s) {
    for (auto _ : s) {
        auto m = std::make_unique<std::multiset<int>>();  // the tree keeps equal keys, so the peer does too
        for (int k : TreeKeys()) m->insert(k);
        benchmark::DoNotOptimize(m.get());
        s.PauseTiming();
        m.reset();
        s.ResumeTiming();
    }
}
// The tree is filled once before timing starts, and the loop only searches it.
void OursTreeFind(benchmark::State& s) {
    Framework::AVLTree<int> t;
    for (int k : TreeKeys()) t.Add(k);
    for (auto _ : s) {
        int found = 0;
        // Odd keys are rounded up to the next even number, so about half of the searches look for
        // a value that is mostly absent: 6 is found, while 7 looks for 8, which is there only if
        // it was drawn too. This times failed searches as well as successful ones.
        for (int k : TreeKeys()) found += t.Contains(k + (k & 1));
        benchmark::DoNotOptimize(found);
    }
}
void StdTreeFind(benchmark::State& s) {
    std::multiset<int> m(TreeKeys().begin(), TreeKeys().end());
    for (auto _ : s) {
        int found = 0;
        // Uses the same rounding as OursTreeFind, so both sides look for the same values.
        for (int k : TreeKeys()) found += m.find(k + (k & 1)) != m.end();
        benchmark::DoNotOptimize(found);
    }
}
// Filling and teardown happen while the timer is paused, so the removals alone are measured. Keys
// leave in the order they were added.
void OursTreeRemove(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        auto t = std::make_unique<Framework::AVLTree<int>>();
        for (int k : TreeKeys()) t->Add(k);
        s.ResumeTiming();
        for (int k : TreeKeys()) t->Remove(k);
        benchmark::DoNotOptimize(t->Root().get());
        s.PauseTiming();
        t.reset();
        s.ResumeTiming();
    }
}
void StdTreeRemove(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        auto m = std::make_unique<std::multiset<int>>(TreeKeys().begin(), TreeKeys().end());
        s.ResumeTiming();
        // Erasing through an iterator removes one element. Erasing by key would remove all equal
        // ones at once, and the next find for that key would then return end(), which must not be
        // erased.
        for (int k : TreeKeys()) m->erase(m->find(k));
        benchmark::DoNotOptimize(m->size());
        s.PauseTiming();
        m.reset();
        s.ResumeTiming();
    }
}

// ---- A* on a four-connected grid with unit steps and the Manhattan heuristic; about one
// cell in six is a wall. Corner to corner.
struct GridNode final : Framework::IAStarNode<GridNode> {
    int x = 0, y = 0;
    std::vector<GridNode*> neighbours;
    Framework::AStarScore<GridNode> score;
    std::span<GridNode* const> GetAStarNeighbours() override { return neighbours; }
    Framework::AStarScore<GridNode>& GetAStarScore() override { return score; }
    // With unit steps in four directions this never exceeds the real distance, which A* needs to
    // find a shortest path. From corner to corner of the 64 grid it is 63 + 63 = 126.
    float GetAStarHeuristic(GridNode* d) override { return static_cast<float>(std::abs(d->x - x) + std::abs(d->y - y)); }
    float GetAStarTraversalCost(GridNode*) override { return 1.0f; }
};

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, float>>;
using BoostVertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

// Holds one maze in two forms, linked nodes for our search and a Boost graph for the peer, built
// together so that both have the same edges. The nodes vector gets its full size at construction
// and must not grow or be copied elsewhere, because neighbours point into it.
struct Maze {
    int n;
    std::vector<GridNode> nodes;
    BoostGraph graph;
    explicit Maze(int size) : n(size), nodes(size_t(size * size)), graph(size_t(size * size)) {
        std::mt19937 rng(3);
        std::vector<bool> wall(nodes.size());
        // Skips the first and last cell, so the start and the goal are never walls.
        for (size_t i = 1; i + 1 < wall.size(); ++i) wall[i] = rng() % 6 == 0;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // Cells are numbered row by row, and the same number is the Boost vertex: in the
                // 64 grid, column 3 of row 2 is 2 * 64 + 3 = 131.
                GridNode& g = nodes[size_t(j * n + i)];
                g.x = i;
                g.y = j;
                if (wall[size_t(j * n + i)]) continue;
                const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const int a = i + dx[k], b = j + dy[k];
                    // The bounds come first, because a wrong column can still give a valid index:
                    // column -1 of row 1 in the 64 grid would be 63, the last cell of row 0.
                    if (a < 0 || b < 0 || a >= n || b >= n || wall[size_t(b * n + a)]) continue;
                    g.neighbours.push_back(&nodes[size_t(b * n + a)]);
                    // The graph is directed, so this adds one direction; the way back is added
                    // when the loop reaches the other cell.
                    boost::add_edge(BoostVertex(j * n + i), BoostVertex(b * n + a), 1.0f, graph);
                }
            }
    }
};

// The first call builds both mazes, whichever size is asked for. Any size other than 64 gets the
// 256 one, so a new Arg needs a maze of its own here.
const Maze& MazeOf(int n) {
    static const Maze small(64), large(256);
    return n == 64 ? small : large;
}

struct FoundGoal {};
// Boost's search has no early exit, so the visitor throws FoundGoal when the goal is taken from
// the queue. Without it the search would go on through the remaining reachable cells.
struct GoalVisitor : boost::default_astar_visitor {
    BoostVertex goal;
    explicit GoalVisitor(BoostVertex g) : goal(g) {}
    void examine_vertex(BoostVertex u, const BoostGraph&) const {
        if (u == goal) throw FoundGoal{};
    }
};
// Gives the same estimate as GridNode's heuristic, with the coordinates worked out from the vertex
// number: 131 in the 64 grid is column 3, row 2.
struct Manhattan : boost::astar_heuristic<BoostGraph, float> {
    int n;
    BoostVertex goal;
    Manhattan(int size, BoostVertex g) : n(size), goal(g) {}
    float operator()(BoostVertex v) const {
        const int vx = int(v) % n, vy = int(v) / n, gx = int(goal) % n, gy = int(goal) / n;
        return static_cast<float>(std::abs(vx - gx) + std::abs(vy - gy));
    }
};

void OursAStar(benchmark::State& s) {
    auto& maze = const_cast<Maze&>(MazeOf(int(s.range(0))));
    GridNode* from = &maze.nodes.front();
    GridNode* to = &maze.nodes.back();
    size_t length = 0;
    std::vector<GridNode*> path;  // reused, as Boost's side reuses its arrays
    for (auto _ : s) {
        Framework::AStar<GridNode>::FindPath(from, to, path);
        length = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    s.counters["path"] = double(length);
}
void BoostAStar(benchmark::State& s) {
    auto& maze = const_cast<Maze&>(MazeOf(int(s.range(0))));
    const size_t count = boost::num_vertices(maze.graph);
    const BoostVertex from = 0, to = BoostVertex(count - 1);
    // Allocated once and reused, because astar_search resets the entries of all vertices when it
    // starts.
    std::vector<BoostVertex> previous(count);
    std::vector<float> distance(count), rank(count);
    size_t length = 0;
    for (auto _ : s) {
        try {
            boost::astar_search(maze.graph, from, Manhattan(maze.n, to),
                                boost::predecessor_map(boost::make_iterator_property_map(
                                                           previous.begin(), boost::get(boost::vertex_index, maze.graph)))
                                    .distance_map(boost::make_iterator_property_map(
                                        distance.begin(), boost::get(boost::vertex_index, maze.graph)))
                                    .rank_map(boost::make_iterator_property_map(
                                        rank.begin(), boost::get(boost::vertex_index, maze.graph)))
                                    .visitor(GoalVisitor(to)));
        } catch (const FoundGoal&) {
            std::vector<BoostVertex> path;
            // Follows the predecessors back from the goal, so the path is in reverse order and
            // includes both ends: 127 cells at the least in the 64 grid. This runs only after
            // FoundGoal; if the goal were out of reach, the search would return normally and the
            // length would stay 0.
            for (BoostVertex v = to; v != from; v = previous[v]) path.push_back(v);
            path.push_back(from);
            length = path.size();
            benchmark::DoNotOptimize(path.data());
        }
    }
    // Reported on both sides, so that the path lengths can be compared next to the times.
    s.counters["path"] = double(length);
}

BENCHMARK(OursHeap);
BENCHMARK(StdHeap);
BENCHMARK(OursRing);
BENCHMARK(BoostRing);
BENCHMARK(OursDeque);
BENCHMARK(StdDeque);
BENCHMARK(OursTreeInsert);
BENCHMARK(StdTreeInsert);
BENCHMARK(OursTreeFind);
BENCHMARK(StdTreeFind);
BENCHMARK(OursTreeRemove);
BENCHMARK(StdTreeRemove);
// Each Arg becomes part of the benchmark's name, as in OursAStar/64, and reaches the function as
// range(0).
BENCHMARK(OursAStar)->Arg(64)->Arg(256);
BENCHMARK(BoostAStar)->Arg(64)->Arg(256);

}  // namespace

void bench::PrintRatios(const Times& times) {
    struct Pair {
        const char* label;
        const char* ours;
        const char* peer;
        double target;
    };
    // The names must match the registered ones exactly, with the argument for A*, since the times
    // are looked up by them.
    const Pair pairs[] = {
        {"priority queue / std::priority_queue", "OursHeap", "StdHeap", 1.5},
        {"ring buffer / boost::circular_buffer", "OursRing", "BoostRing", 1.5},
        {"double-ended queue / std::deque", "OursDeque", "StdDeque", 1.5},
        {"AVL insert / std::multiset", "OursTreeInsert", "StdTreeInsert", 1.5},
        {"AVL find / std::multiset", "OursTreeFind", "StdTreeFind", 1.5},
        {"AVL remove / std::multiset", "OursTreeRemove", "StdTreeRemove", 1.5},
        {"A* 64x64 / Boost Graph", "OursAStar/64", "BoostAStar/64", 1.2},
        {"A* 256x256 / Boost Graph", "OursAStar/256", "BoostAStar/256", 1.2},
    };
    std::printf("\nratio ours/peer (lower is better)\n");
    for (const Pair& p : pairs) {
        // A pair without a ratio is left out of the table. Below 1 ours is the faster; the target
        // is printed for the reader and nothing fails when it is missed.
        if (const auto r = Ratio(times.Best(p.ours), times.Best(p.peer)))
            std::printf("  %-40s %.2f  (target <= %.1f)\n", p.label, *r, p.target);
    }
}
