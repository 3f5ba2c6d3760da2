// Pointer dispatch of four held touches over 1,000 UI graphics (hit tests, then the events of
// each pointer) against a plain loop that tests the same screen rectangles in reverse draw
// order; prints the time ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/support/Ratios.h"
#include "platform/input/Input.h"
#include "platform/input/testing.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace {

using namespace engine;

constexpr int kColumns = 40, kRows = 25;  // 1,000 images of 48 × 43 pixels on 1920 × 1080
constexpr float kCellW = 48.0f, kCellH = 43.0f;
const Vec2 kPointers[4] = {{100, 100}, {700, 500}, {1300, 320}, {1800, 1000}};  // each over an image

// Counts presses; every image has one, so each pointer's target is a handler.
class Press : public Behaviour, public IPointerDownHandler {
public:
    int downs = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
};

struct Scene {
    testing::Harness harness;
    testing::InputScript input;
    std::vector<Rect> rects;  // screen rectangles in draw order
    Scene() {
        RegisterUiTypes();
        Screen::SetSize(1920, 1080);
        EventSystem::Install();
        auto& root = SceneObject::Create("Canvas");
        root.Add<RectTransform>();
        root.Add<Canvas>();
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                auto& o = SceneObject::Create("Cell");
                o.GetTransform().SetParent(&root.GetTransform(), KeepWorld::No);
                auto& r = o.Add<RectTransform>();
                r.SetAnchorMin({0, 0});
                r.SetAnchorMax({0, 0});
                r.SetPivot({0, 0});
                r.SetAnchoredPosition({static_cast<float>(x) * kCellW, static_cast<float>(y) * kCellH});
                r.SetSizeDelta({kCellW - 2, kCellH - 2});
                o.Add<Image>();
                o.Add<Press>();
                const auto c = r.WorldCorners();
                rects.push_back(Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y));
            }
        for (int i = 0; i < 4; ++i) input.At(0).TouchBegin(i + 1, kPointers[i]);
        harness.Run(2);  // the presses, then the touches are held
    }
};

Scene& TheScene() {
    static Scene* scene = new Scene();
    return *scene;
}

void EventDispatch(benchmark::State& state) {
    TheScene();
    for (auto _ : state) {
        EventSystem::Dispatch();
        benchmark::ClobberMemory();
    }
}

void PlainHitLoop(benchmark::State& state) {
    const std::vector<Rect>& rects = TheScene().rects;
    for (auto _ : state) {
        for (const Vec2& p : kPointers) {
            int hit = -1;
            for (size_t i = rects.size(); i-- > 0;)
                if (rects[i].Contains(p)) {
                    hit = static_cast<int>(i);
                    break;
                }
            benchmark::DoNotOptimize(hit);
        }
        benchmark::ClobberMemory();
    }
}

BENCHMARK(EventDispatch);
BENCHMARK(PlainHitLoop);

}  // namespace

void bench::PrintRatios(const Times& times) {
    if (const auto r = BestRatio(times, "EventDispatch", "PlainHitLoop"))
        std::printf("\nratio dispatch of 4 pointers / plain hit loop over %d graphics (target <= 2): %.2f\n",
                    kColumns * kRows, *r);
}
