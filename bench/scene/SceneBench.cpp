// Per-frame hook dispatch over 10,000 components against a plain loop of virtual calls over
// the same objects; prints the time ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "PlainLoop.h"
#include "bench/support/Ratios.h"
#include "platform/scene/testing.h"

namespace {

constexpr int kCount = 10000;

}  // namespace

namespace {
void Spin(Spinner& s) {
    s.angle += s.speed;
    if (s.angle > 360.0f) s.angle -= 360.0f;
}
}  // namespace

void Spinner::Tick() { Spin(*this); }
void Spinner::OnFrame() { Spin(*this); }

namespace {

struct Scene {
    engine::testing::Harness harness;
    std::vector<Spinner*> spinners;
    Scene() {
        for (int i = 0; i < kCount; ++i) {
            auto& o = engine::SceneObject::Create("spinner");
            auto& s = o.Add<Spinner>();
            s.speed = 0.25f + static_cast<float>(i % 7);
            spinners.push_back(&s);
        }
        harness.Frame({.unscaled = 1.0 / 64.0, .fixedSteps = 0});  // every component starts
    }
};

Scene& TheScene() {
    static Scene* scene = new Scene();
    return *scene;
}

void FrameDispatch(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.harness.Frame({.unscaled = 1.0 / 64.0, .fixedSteps = 0});
        benchmark::ClobberMemory();
    }
}

void PlainVirtualLoop(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        TickAll(s.spinners);
        benchmark::ClobberMemory();
    }
}

// The ratio uses the best time of each (the fastest repetition with --benchmark_repetitions),
// which is the least disturbed by other work on the machine.
BENCHMARK(FrameDispatch);
BENCHMARK(PlainVirtualLoop);

}  // namespace

void bench::PrintRatios(const Times& times) {
    if (const auto r = Ratio(times.Best("FrameDispatch"), times.Best("PlainVirtualLoop")))
        std::printf("\nratio frame dispatch / plain virtual loop over %d components (target <= 1.3): %.2f\n",
                    kCount, *r);
}
