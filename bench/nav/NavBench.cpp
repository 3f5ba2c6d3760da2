// Path and sampling queries on a 40 x 40 m level of rooms and doors: ours against the same
// Detour calls made directly on the same mesh with a query object of their own. Prints the
// time ratios.
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <cstdio>
#include <vector>

#include "bench/support/Lcg.h"
#include "bench/support/Ratios.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavState.h"
#include "platform/nav/testing.h"
#include "platform/scene/testing.h"

namespace {

constexpr int kQueries = 64;
constexpr float kSampleDistance = 1.0f;

struct Level {
    engine::testing::Harness harness;
    engine::testing::RoomGrid grid;
    std::vector<engine::Vec3> from, to, samples;
    Level() {
        // The mesh is built before the loop below switches any doors off.
        engine::NavMesh::Rebuild();
        // Two doors in three open.
        for (size_t i = 0; i < grid.doors.size(); ++i)
            if (i % 3 != 0) grid.doors[i]->SetEnabled(false);
        // The fixed seed gives the same queries on each run, and both sides read them from this
        // one level. Braced lists are evaluated left to right, so the order of the draws is fixed
        // too.
        bench::Lcg rng(2024u);
        // Keeps the points half a metre inside the level's edge.
        const float h = grid.half - 0.5f;
        for (int i = 0; i < kQueries; ++i) {
            from.push_back({rng.Range(-h, h), 0, rng.Range(-h, h)});
            to.push_back({rng.Range(-h, h), 0, rng.Range(-h, h)});
            // Sample points float up to 0.5 above height 0, within the 1.0 that kSampleDistance
            // allows.
            samples.push_back({rng.Range(-h, h), rng.Range(0.0f, 0.5f), rng.Range(-h, h)});
        }
    }
};

// Allocated once and not deleted, so no destructor runs at exit, when other statics may already be
// gone.
Level& TheLevel() {
    static Level* level = new Level();
    return *level;
}

// The same calls on raw Detour: nearest polygons within the agent's extents, the polygon
// path, its corners.
struct Raw {
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;
    std::array<dtPolyRef, engine::nav::kMaxPathPolys> polys{};
    // Three floats per corner. Path passes the size of flags, one per corner, as the limit for
    // both arrays.
    std::array<float, engine::NavPath::kMaxCorners * 3> corners{};
    std::array<unsigned char, engine::NavPath::kMaxCorners> flags{};
    Raw() {
        // Called for its effect: the level's constructor builds the mesh that the next line hands
        // to the query. Detour keeps that pointer without owning it, so the mesh must outlive this
        // object's use.
        TheLevel();
        query->init(engine::NavState::Get().mesh.get(), engine::nav::kMaxQueryNodes);
        // Detour lets a polygon through if it has an included flag and no excluded one, so a
        // blocked polygon is refused even when it is walkable.
        filter.setIncludeFlags(engine::nav::kWalkFlag);
        filter.setExcludeFlags(engine::nav::kBlockedFlag);
    }
    // Returns the number of corners, or 0 when either end has no polygon nearby or no polygon path
    // comes back.
    int Path(const engine::Vec3& a, const engine::Vec3& b) {
        // Detour takes half extents: the search box reaches two agent radii to each side and half
        // the agent's height up and down.
        const float extents[3] = {engine::kNavAgentRadius * 2, engine::kNavAgentHeight * 0.5f,
                                  engine::kNavAgentRadius * 2};
        const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
        // The nearest points on the mesh. The path runs between these, not between a and b, and
        // they are used only after both polygon references prove nonzero.
        float sa[3], sb[3];
        dtPolyRef ra = 0, rb = 0;
        query->findNearestPoly(pa, extents, &filter, &ra, sa);
        query->findNearestPoly(pb, extents, &filter, &rb, sb);
        if (!ra || !rb) return 0;
        int n = 0;
        // When the goal cannot be reached, Detour returns the path to the closest polygon it
        // found, so a nonzero n does not mean a complete path.
        query->findPath(ra, rb, sa, sb, &filter, polys.data(), &n, int(polys.size()));
        if (n == 0) return 0;
        int count = 0;
        query->findStraightPath(sa, sb, polys.data(), n, corners.data(), flags.data(), nullptr, &count,
                                int(flags.size()));
        return count;
    }
    // Counts a hit when a polygon lies in the box reaching d along each axis around p. The nearest
    // point itself is not used.
    bool Sample(const engine::Vec3& p, float d) {
        const float c[3] = {p.x, p.y, p.z}, e[3] = {d, d, d};
        float out[3];
        dtPolyRef ref = 0;
        query->findNearestPoly(c, e, &filter, &ref, out);
        return ref != 0;
    }
};

Raw& TheRaw() {
    static Raw* raw = new Raw();
    return *raw;
}

void OursCalculatePath(benchmark::State& s) {
    Level& l = TheLevel();
    // One path object serves all the queries, so its construction stays out of the timing.
    engine::NavPath path;
    size_t corners = 0;
    for (auto _ : s)
        for (int i = 0; i < kQueries; ++i) {
            engine::NavMesh::CalculatePath(l.from[size_t(i)], l.to[size_t(i)], path);
            corners += path.CornerCount();
        }
    // Using the sum keeps the compiler from dropping the path work.
    benchmark::DoNotOptimize(corners);
}

void RawCalculatePath(benchmark::State& s) {
    Level& l = TheLevel();
    // Fetched before the loop, so allocating and initialising the query is not timed.
    Raw& r = TheRaw();
    size_t corners = 0;
    for (auto _ : s)
        for (int i = 0; i < kQueries; ++i) corners += size_t(r.Path(l.from[size_t(i)], l.to[size_t(i)]));
    benchmark::DoNotOptimize(corners);
}

void OursSamplePosition(benchmark::State& s) {
    Level& l = TheLevel();
    int found = 0;
    engine::Vec3 hit;
    for (auto _ : s)
        for (const engine::Vec3& p : l.samples) found += engine::NavMesh::SamplePosition(p, kSampleDistance, hit);
    benchmark::DoNotOptimize(found);
}

void RawSamplePosition(benchmark::State& s) {
    Level& l = TheLevel();
    Raw& r = TheRaw();
    int found = 0;
    for (auto _ : s)
        for (const engine::Vec3& p : l.samples) found += r.Sample(p, kSampleDistance);
    benchmark::DoNotOptimize(found);
}

// Compared by their best runs (run with --benchmark_repetitions on the noisy shared machine).
BENCHMARK(OursCalculatePath);
BENCHMARK(RawCalculatePath);
BENCHMARK(OursSamplePosition);
BENCHMARK(RawSamplePosition);

}  // namespace

void bench::PrintRatios(const Times& times) {
    Level& l = TheLevel();
    // Indexed by the result of CalculatePath cast to int, so its values must stay 0, 1 and 2 for
    // complete, partial and invalid, in the order printed below.
    int status[3] = {0, 0, 0};
    engine::NavPath path;
    // Runs the queries once more, untimed, to show what kind of paths the ratios were measured on.
    for (int i = 0; i < kQueries; ++i)
        ++status[int(engine::NavMesh::CalculatePath(l.from[size_t(i)], l.to[size_t(i)], path))];
    std::printf("\n%d polygons; %d paths: %d complete, %d partial, %d invalid\n", engine::NavMesh::PolygonCount(),
                kQueries, status[0], status[1], status[2]);
    std::printf("\nratio ours/raw Detour, best runs (lower is better; target <= 1.1)\n");
    for (const std::string op : {"CalculatePath", "SamplePosition"})
        if (const auto r = BestRatio(times, "Ours" + op, "Raw" + op))
            std::printf("  %-15s %.2f\n", op.c_str(), *r);
}
