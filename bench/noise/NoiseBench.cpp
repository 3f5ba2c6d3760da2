// Our 2D and 3D gradient noise against stb_perlin on the same coordinates; prints time ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

#include "bench/support/Ratios.h"
#include "framework/math/Noise.h"

namespace {

constexpr size_t kCount = 4096;

struct Data {
    std::vector<float> x, y, z;
    Data() {
        for (size_t i = 0; i < kCount; ++i) {
            const float f = static_cast<float>(i);
            // Each axis has its own step, far below one unit, so neighbouring samples often share
            // a lattice cell. Over the 4096 samples x runs from -20 to about 50.8, y from 3 to
            // about 130.4 and z from -7 to about 16.3, which covers negative coordinates as well.
            x.push_back(f * 0.0173f - 20.0f);
            y.push_back(f * 0.0311f + 3.0f);
            z.push_back(f * 0.0057f - 7.0f);
        }
    }
};

// The first caller builds the coordinates, ahead of its timed loop.
const Data& D() {
    static const Data d;
    return d;
}

void OursPerlin2D(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(Framework::Noise::GetPerlin(d.x[i], d.y[i]));
}
// The 2D baseline is stb's 3D function held at z = 0, so it still does 3D work. The three trailing
// zeros ask for no wrapping.
void StbPerlin2D(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(stb_perlin_noise3(d.x[i], d.y[i], 0.0f, 0, 0, 0));
}
void OursPerlin3D(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i < kCount; ++i)
            benchmark::DoNotOptimize(Framework::Noise::GetPerlin(d.x[i], d.y[i], d.z[i]));
}
void StbPerlin3D(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i < kCount; ++i)
            benchmark::DoNotOptimize(stb_perlin_noise3(d.x[i], d.y[i], d.z[i], 0, 0, 0));
}

// The part after Ours or Stb is the key that PrintRatios joins back together.
BENCHMARK(OursPerlin2D);
BENCHMARK(StbPerlin2D);
BENCHMARK(OursPerlin3D);
BENCHMARK(StbPerlin3D);

}  // namespace

void bench::PrintRatios(const Times& times) {
    std::printf("\nratio ours/stb_perlin (lower is better; target <= 1.5)\n");
    for (const std::string op : {"Perlin2D", "Perlin3D"}) {
        // An empty ratio prints no line.
        if (const auto r = Ratio(times.Best("Ours" + op), times.Best("Stb" + op)))
            std::printf("  %-10s %.2f\n", op.c_str(), *r);
    }
}
