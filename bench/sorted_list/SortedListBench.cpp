// The sorted list against a sorted std::vector searched with lower_bound and against
// std::map: insert, find and remove of N distinct keys in random order. Prints time ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Ratios.h"
#include "framework/data/SortedList.h"

namespace {

// Builds the key order for a size once and keeps it, so the three containers and repeated runs
// work through the same sequence. The returned reference stays valid while other sizes are added,
// because std::map does not move its elements.
const std::vector<int>& Keys(int n) {
    static std::map<int, std::vector<int>> cache;
    auto& keys = cache[n];
    if (keys.empty()) {
        keys.resize(static_cast<size_t>(n));
        std::iota(keys.begin(), keys.end(), 0);
        // Spacing the keys by seven leaves gaps, which the find benchmarks need for their misses:
        // n = 4 gives 0, 7, 14 and 21 before the shuffle. The largest key here, 99,999 * 7 =
        // 699,993, fits an int.
        for (auto& k : keys) k *= 7;
        std::mt19937 rng(12345);
        std::shuffle(keys.begin(), keys.end(), rng);
    }
    return keys;
}

Framework::SortedList<int> BuildOurs(const std::vector<int>& keys) {
    Framework::SortedList<int> list;
    for (int k : keys) list.Add(k);
    return list;
}
std::vector<int> BuildVector(const std::vector<int>& keys) {
    std::vector<int> v;
    // Inserting at the lower bound keeps v sorted, which the next search requires. Later elements
    // shift up by one, so the cost of an insertion grows with the vector's length.
    for (int k : keys) v.insert(std::lower_bound(v.begin(), v.end(), k), k);
    return v;
}
std::map<int, int> BuildMap(const std::vector<int>& keys) {
    std::map<int, int> m;
    for (int k : keys) m.emplace(k, k);
    return m;
}

void OursInsert(benchmark::State& s) {
    const auto& keys = Keys(static_cast<int>(s.range(0)));
    for (auto _ : s) benchmark::DoNotOptimize(BuildOurs(keys));
}
void VectorInsert(benchmark::State& s) {
    const auto& keys = Keys(static_cast<int>(s.range(0)));
    for (auto _ : s) benchmark::DoNotOptimize(BuildVector(keys));
}
void MapInsert(benchmark::State& s) {
    const auto& keys = Keys(static_cast<int>(s.range(0)));
    for (auto _ : s) benchmark::DoNotOptimize(BuildMap(keys));
}

void OursFind(benchmark::State& s) {
    const auto& keys = Keys(static_cast<int>(s.range(0)));
    const auto list = BuildOurs(keys);
    // Even keys are looked up as they are and odd ones as k + 1: 14 is found, while 7 becomes 8,
    // which is no multiple of seven and misses. Half the lookups therefore fail.
    for (auto _ : s)
        for (int k : keys) benchmark::DoNotOptimize(list.Contains(k + (k & 1)));
}
void VectorFind(benchmark::State& s) {
    const auto& keys = Keys(static_cast<int>(s.range(0)));
    const auto v = BuildVector(keys);
    for (auto _ : s)
        for (int k : keys) benchmark::DoNotOptimize(std::binary_search(v.begin(), v.end(), k + (k & 1)));
}
void MapFind(benchmark::State& s) {
    const auto& keys = Keys(static_cast<int>(s.range(0)));
    const auto m = BuildMap(keys);
    for (auto _ : s)
        for (int k : keys) benchmark::DoNotOptimize(m.find(k + (k & 1)) != m.end());
}

void OursRemove(benchmark::State& s) {
    const auto& keys = Keys(static_cast<int>(s.range(0)));
    const auto full = BuildOurs(keys);
    for (auto _ : s) {
        // Removal uses the list up, so each iteration needs a new copy of the full one, made with
        // the clock stopped.
        s.PauseTiming();
        auto list = full;
        s.ResumeTiming();
        for (int k : keys) benchmark::DoNotOptimize(list.Remove(k));
    }
}
void VectorRemove(benchmark::State& s) {
    const auto& keys = Keys(static_cast<int>(s.range(0)));
    const auto full = BuildVector(keys);
    for (auto _ : s) {
        s.PauseTiming();
        auto v = full;
        s.ResumeTiming();
        for (int k : keys) {
            auto it = std::lower_bound(v.begin(), v.end(), k);
            // lower_bound gives the first element not less than k, which may be a larger neighbour
            // or the end; the test makes sure that only k itself is erased.
            if (it != v.end() && *it == k) v.erase(it);
        }
        benchmark::DoNotOptimize(v.data());
    }
}
void MapRemove(benchmark::State& s) {
    const auto& keys = Keys(static_cast<int>(s.range(0)));
    const auto full = BuildMap(keys);
    for (auto _ : s) {
        s.PauseTiming();
        auto m = full;
        s.ResumeTiming();
        for (int k : keys) benchmark::DoNotOptimize(m.erase(k));
    }
}

// Gives the sizes 10, 100, 1000, 10000 and 100000. PrintRatios steps through the same sizes to
// rebuild the names, so both must change together.
#define SIZES RangeMultiplier(10)->Range(10, 100000)
BENCHMARK(OursInsert)->SIZES;
BENCHMARK(VectorInsert)->SIZES;
BENCHMARK(MapInsert)->SIZES;
BENCHMARK(OursFind)->SIZES;
BENCHMARK(VectorFind)->SIZES;
BENCHMARK(MapFind)->SIZES;
BENCHMARK(OursRemove)->SIZES;
BENCHMARK(VectorRemove)->SIZES;
BENCHMARK(MapRemove)->SIZES;

}  // namespace

void bench::PrintRatios(const Times& times) {
    std::printf("\nratio ours/sorted vector and ours/std::map (lower is better; target <= 1.5 against the vector)\n");
    for (const char* op : {"Insert", "Find", "Remove"}) {
        for (int n = 10; n <= 100000; n *= 10) {
            const std::string suffix = std::string(op) + "/" + std::to_string(n);
            const auto ours = times.Best("Ours" + suffix);
            const auto vec = Ratio(ours, times.Best("Vector" + suffix));
            const auto map = Ratio(ours, times.Best("Map" + suffix));
            // A row needs both ratios, so a size whose runs were filtered out or failed is
            // skipped.
            if (!vec || !map) continue;
            std::printf("  %-16s vector %6.2f   map %6.2f\n", suffix.c_str(), *vec, *map);
        }
    }
}
