// The sphere visibility query over 2,000 spheres against a plain loop that tests each sphere
// against the camera's six frustum planes, and against the same loop that also finds each
// sphere's distance band. Prints the time ratios.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/support/Lcg.h"
#include "bench/support/Ratios.h"
#include "platform/addons/SphereVisibilityQuery.h"
#include "platform/render/Camera.h"
#include "platform/scene/testing.h"

namespace {

constexpr int kSpheres = 2000;
constexpr std::array<float, 2> kBands{10.0f, 35.0f};

struct Scene {
    engine::testing::Harness harness;
    engine::Camera* camera = nullptr;
    std::vector<engine::BoundingSphere> spheres;
    engine::SphereVisibilityQuery query;
    std::array<engine::Plane, 6> planes;
    std::vector<uint8_t> visible;
    std::vector<int32_t> band;
    Scene() {
        engine::SceneObject& o = engine::SceneObject::Create("Camera");
        o.GetTransform().SetPosition({0, 1.7f, 0});
        camera = &o.Add<engine::Camera>();
        camera->SetAspect(16.0f / 9.0f);
        // A level around the camera: about a third of the spheres in view.
        bench::Lcg rng(77u);
        for (int i = 0; i < kSpheres; ++i)
            spheres.push_back({{rng.Range(-60, 60), rng.Range(0, 4), rng.Range(-60, 60)}, rng.Range(0.3f, 1.5f)});
        query.SetCamera(camera);
        query.SetSpheres(spheres);
        query.SetCount(kSpheres);
        query.SetBands(kBands);
        query.SetReferencePoint({0, 1.7f, 0});
        query.SetChangeCallback([](const engine::VisibilityChange&) {});
        query.SetEnabled(true);
        query.Evaluate();  // settles: later evaluations report nothing
        visible.assign(kSpheres, 0);
        band.assign(kSpheres, 0);
    }
};

Scene& TheScene() {
    static Scene* s = new Scene();
    return *s;
}

void Query(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.query.Evaluate();
        benchmark::ClobberMemory();
    }
}

bool InView(const engine::BoundingSphere& b, const std::array<engine::Plane, 6>& planes) {
    for (const engine::Plane& p : planes)
        if (p.GetDistanceToPoint(b.position) < -b.radius) return false;
    return true;
}

// The obvious loop: the planes, then each sphere against them.
void PlainSixPlanes(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.planes = s.camera->FrustumPlanes();
        for (size_t i = 0; i < s.spheres.size(); ++i) {
            const engine::BoundingSphere& b = s.spheres[i];
            s.visible[i] = InView(b, s.planes);
        }
        benchmark::ClobberMemory();
    }
}

// The same, plus the band by the distance to the sphere's surface.
void PlainSixPlanesAndBands(benchmark::State& state) {
    Scene& s = TheScene();
    const engine::Vec3 reference{0, 1.7f, 0};
    for (auto _ : state) {
        s.planes = s.camera->FrustumPlanes();
        for (size_t i = 0; i < s.spheres.size(); ++i) {
            const engine::BoundingSphere& b = s.spheres[i];
            s.visible[i] = InView(b, s.planes);
            const float d = engine::Vec3::Distance(b.position, reference) - b.radius;
            int k = 0;
            while (k < int(kBands.size()) && d >= kBands[size_t(k)]) ++k;
            s.band[i] = k;
        }
        benchmark::ClobberMemory();
    }
}

// Compared by their best runs (run with --benchmark_repetitions on the noisy shared machine).
BENCHMARK(Query);
BENCHMARK(PlainSixPlanes);
BENCHMARK(PlainSixPlanesAndBands);

}  // namespace

void bench::PrintRatios(const Times& times) {
    int buffer[kSpheres];
    std::printf("\n%d spheres, %d in view\n", kSpheres, TheScene().query.QueryVisible(buffer));
    std::printf("ratio query / plain loop, best runs (lower is better; target <= 1.3)\n");
    if (const auto r = BestRatio(times, "Query", "PlainSixPlanes"))
        std::printf("  %-28s %.2f\n", "six planes", *r);
    if (const auto r = BestRatio(times, "Query", "PlainSixPlanesAndBands"))
        std::printf("  %-28s %.2f\n", "six planes and bands", *r);
}
