// Our vector and rotation operations against GLM on the same data; prints time ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#define GLM_FORCE_CTOR_INIT
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bench/support/Ratios.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace {

constexpr size_t kCount = 1024;

// Both libraries get the same numbers: gv and gq are filled from the values just stored in v and
// q, so the two sides of a pair differ in arithmetic, not in input.
struct Data {
    std::vector<engine::Vec3> v;
    std::vector<engine::Quat> q;
    std::vector<glm::vec3> gv;
    std::vector<glm::quat> gq;
    engine::Mat4 m;
    glm::mat4 gm;
    Data() {
        for (size_t i = 0; i < kCount; ++i) {
            const float f = static_cast<float>(i);
            // No vector has zero length: x and z are zero only at i = 0, where y is 1. Neither
            // normalize therefore meets its zero case.
            v.emplace_back(f * 0.1f, 1.0f - f * 0.01f, f * 0.3f);
            q.push_back(engine::Quat::FromEuler(f, f * 2.0f, f * 3.0f));
            gv.emplace_back(v.back().x, v.back().y, v.back().z);
            // The scalar part goes first, as glm::quat's four-value constructor expects.
            gq.emplace_back(q.back().w, q.back().x, q.back().y, q.back().z);
        }
        m = engine::Mat4::TRS({1, 2, 3}, engine::Quat::FromEuler(10, 20, 30), {1, 2, 3});
        // The indices swap because gm[c] is a GLM column while m takes row, then column: m(0, 3)
        // goes to gm[3][0].
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) gm[c][r] = m(r, c);
    }
};

// Built on the first call. The benchmarks call it before their loops, so the setup is not timed.
const Data& D() {
    static const Data d;
    return d;
}

void OursRotate(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(d.q[i] * d.v[i]);
}
void GlmRotate(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(d.gq[i] * d.gv[i]);
}
// Stops one short of kCount, so q[i + 1] stays in range: 1023 products a pass.
void OursQuatMul(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i + 1 < kCount; ++i) benchmark::DoNotOptimize(d.q[i] * d.q[i + 1]);
}
void GlmQuatMul(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i + 1 < kCount; ++i) benchmark::DoNotOptimize(d.gq[i] * d.gq[i + 1]);
}
void OursMatPoint(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(d.m.MulAffine(d.v[i]));
}
// The w of 1 lets the matrix's translation act on the point.
void GlmMatPoint(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(glm::vec3(d.gm * glm::vec4(d.gv[i], 1.0f)));
}
void OursNormalize(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(d.v[i].Normalized());
}
void GlmNormalize(benchmark::State& s) {
    const auto& d = D();
    for (auto _ : s)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(glm::normalize(d.gv[i]));
}

// PrintRatios finds the results by these function names, so both halves of a pair must keep the
// same ending.
BENCHMARK(OursRotate);
BENCHMARK(GlmRotate);
BENCHMARK(OursQuatMul);
BENCHMARK(GlmQuatMul);
BENCHMARK(OursMatPoint);
BENCHMARK(GlmMatPoint);
BENCHMARK(OursNormalize);
BENCHMARK(GlmNormalize);

}  // namespace

// The navigation and noise benchmarks define this same function, so each needs a program of its
// own.
void bench::PrintRatios(const Times& times) {
    std::printf("\nratio ours/GLM (lower is better; target <= 1.2)\n");
    for (const std::string op : {"Rotate", "QuatMul", "MatPoint", "Normalize"}) {
        if (const auto r = Ratio(times.Best("Ours" + op), times.Best("Glm" + op)))
            std::printf("  %-10s %.2f\n", op.c_str(), *r);
    }
}
