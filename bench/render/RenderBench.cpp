// The render phase over a level's worth of scene (3,000 renderers, 30 lights, 2 cameras) on
// the recording back-end, against a plain loop that does the same per-camera layer test and
// visibility write over the same renderers; prints the time ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/support/Ratios.h"
#include "platform/render/Rendering.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/testing.h"

namespace {

constexpr int kRenderers = 3000;
constexpr int kLights = 30;

struct Scene {
    engine::testing::Harness harness;
    std::vector<engine::Renderer*> renderers;
    std::vector<engine::Light*> lights;
    std::vector<engine::Camera*> cameras;
    Scene() {
        engine::Rendering::Install();
        auto cube = engine::Mesh::Primitive(engine::PrimitiveShape::Cube);
        auto material = std::make_shared<engine::Material>("Standard");
        for (int i = 0; i < kRenderers; ++i) {
            auto& o = engine::SceneObject::Create("Prop");
            o.SetLayer(i % 4);
            o.GetTransform().SetPosition({static_cast<float>(i % 60), 0, static_cast<float>(i / 60)});
            o.Add<engine::MeshFilter>().mesh = cube;
            auto& r = o.Add<engine::MeshRenderer>();
            r.SetSharedMaterial(material);
            renderers.push_back(&r);
        }
        for (int i = 0; i < kLights; ++i) lights.push_back(&engine::SceneObject::Create("Lamp").Add<engine::Light>());
        auto& eye = engine::SceneObject::Create("Eye").Add<engine::Camera>();
        auto& hud = engine::SceneObject::Create("Hud").Add<engine::Camera>();
        hud.SetDepth(1);
        hud.SetCullingMask(1u << 3);
        cameras = {&eye, &hud};
        harness.Frame({.unscaled = 1.0 / 64.0, .fixedSteps = 0});  // every component starts
    }
};

Scene& TheScene() {
    static Scene* scene = new Scene();
    return *scene;
}

void RenderPhase(benchmark::State& state) {
    TheScene();
    for (auto _ : state) {
        engine::Rendering::RenderFrame();
        benchmark::ClobberMemory();
    }
}

// What the phase has to do at the least: per camera, the renderers it sees and the lights,
// then each renderer's visibility.
void PlainLoop(benchmark::State& state) {
    Scene& s = TheScene();
    std::vector<engine::Renderer*> seen;
    std::vector<engine::Light*> lights;
    std::vector<uint8_t> visible(s.renderers.size());
    seen.reserve(s.renderers.size());
    for (auto _ : state) {
        std::fill(visible.begin(), visible.end(), uint8_t{0});
        lights.clear();
        for (engine::Light* l : s.lights)
            if (l->IsEnabledInTree()) lights.push_back(l);
        for (engine::Camera* c : s.cameras) {
            seen.clear();
            for (size_t i = 0; i < s.renderers.size(); ++i) {
                engine::Renderer* r = s.renderers[i];
                if (!r->IsEnabledInTree() || !c->SeesLayer(r->Owner().Layer())) continue;
                seen.push_back(r);
                visible[i] = 1;
            }
            benchmark::DoNotOptimize(seen.data());
        }
        for (size_t i = 0; i < s.renderers.size(); ++i) s.renderers[i]->SetVisibleFromRender(visible[i] != 0);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(RenderPhase);
BENCHMARK(PlainLoop);

}  // namespace

void bench::PrintRatios(const Times& times) {
    if (const auto r = Ratio(times.Best("RenderPhase"), times.Best("PlainLoop")))
        std::printf("\nratio render phase / plain loop over %d renderers, %d lights, 2 cameras (target <= 1.5): %.2f\n",
                    kRenderers, kLights, *r);
}
