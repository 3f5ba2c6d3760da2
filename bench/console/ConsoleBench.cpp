// The open console's GUI passes of one frame over a 2,000-line history: ours, which keeps the
// history's runs and height until the history or the width changes, against a pass that
// measures and draws the whole history text at every pass; prints the time ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/support/Ratios.h"
#include "game/state/Terminal.h"
#include "platform/gui/Gui.h"
#include "platform/input/testing.h"
#include "platform/render/Screen.h"
#include "platform/scene/testing.h"

namespace {

using namespace engine;
using Game::Terminal;

constexpr int kHistoryLines = 2000;

void (*g_pass)() = nullptr;

// Runs the pass under test in every GUI pass.
struct PassRunner : Behaviour {
    void OnGuiEvent() override {
        if (g_pass) g_pass();
    }
};

// The same box, scroll view and field as the console, with the history measured and drawn
// from its text at every pass.
void MeasuringPass() {
    static GuiStyle text = [] {
        GuiStyle s;
        s.font = "consola";
        s.fontSize = Terminal::FontSize;
        return s;
    }();
    static GuiStyle history = [] {
        GuiStyle s = text;
        s.alignment = TextAnchor::LowerLeft;
        s.wordWrap = true;
        return s;
    }();
    static GuiStyle background = [] {
        GuiStyle s = GuiSkin::Box();
        s.drawBackground = true;
        s.background = Color::White();
        return s;
    }();
    static Vec2 scroll{0.0f, 1e9f};
    static std::string line;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const float size = static_cast<float>(Terminal::FontSize), margin = Terminal::MARGIN;
    const Rect box(0.0f, 0.0f, w, h * 0.33f);
    const Rect input(margin, box.height - size * 1.6f, w - margin * 2.0f, size * 1.6f);
    const Rect view(margin, 0.0f, w - margin * 2.0f, box.height - input.height - margin);
    const float contentWidth = w - margin * 2.0f - 16.0f;
    const float textHeight = Gui::MeasureHeight(Terminal::HistoryString(), contentWidth, history);
    const Rect content(0.0f, 0.0f, contentWidth, std::max(textHeight, view.height));
    Gui::SetBackgroundColor({0, 0, 0, 1});
    Gui::Box(box, {}, background);
    scroll = Gui::BeginScrollView(view, scroll, content);
    Gui::Label(content, Terminal::HistoryString(), history);
    Gui::EndScrollView();
    Gui::SetBackgroundColor({0.1f, 0.1f, 0.1f, 1});
    Gui::Box(Rect(0.0f, input.y, w, input.height), {}, background);
    line = Gui::TextField("InputField", input, line, text);
    Gui::FocusControl("InputField");
    Gui::SetBackgroundColor(Color::White());
}

struct Scene {
    testing::Harness harness;
    testing::InputScript input;
    Scene() {
        Screen::SetSize(1920, 1080);
        Gui::Initialize(GuiMode::Headless);
        SceneObject::Create("Console").Add<PassRunner>();
        const Color grey{0.75f, 0.75f, 0.75f, 1}, red{1, 0, 0, 1};
        for (int i = 0; i < kHistoryLines; ++i)
            Terminal::AddLine("answer " + std::to_string(i) + ": God Mode: " + (i % 2 ? "ON" : "OFF"),
                              i % 7 == 0 ? red : grey);
        input.At(0).Press(Key::BackQuote);
        harness.Frame();
        Terminal::FrameStep();
        input.At(1).Release(Key::BackQuote);
        harness.Frame();
    }
};

Scene& TheScene() {
    static Scene* scene = new Scene();
    return *scene;
}

void Run(benchmark::State& state, void (*pass)()) {
    TheScene();
    g_pass = pass;
    for (int i = 0; i < 3; ++i) Gui::RunEvents();  // settle the layout and the scroll
    for (auto _ : state) {
        Gui::RunEvents();
        benchmark::ClobberMemory();
    }
    g_pass = nullptr;
}

void OursKeptLayout(benchmark::State& state) {
    Run(state, &Terminal::GuiStep);
    int drawn = 0;
    for (const GuiTextRecord& text : Gui::DrawnTexts()) drawn = std::max(drawn, text.lines);
    if (!Terminal::IsOpen() || Terminal::HistoryLayouts() != 1 || drawn == 0)
        state.SkipWithError("the history was laid out again or not drawn");
}

void MeasureEveryPass(benchmark::State& state) { Run(state, &MeasuringPass); }

BENCHMARK(OursKeptLayout);
BENCHMARK(MeasureEveryPass);

}  // namespace

void bench::PrintRatios(const Times& times) {
    if (const auto r = BestRatio(times, "OursKeptLayout", "MeasureEveryPass"))
        std::printf("\nratio console GUI passes, kept layout / measured every pass, over %d lines (target <= 0.5): "
                    "%.5f (%.0f times faster)\n",
                    kHistoryLines, *r, *r > 0.0 ? 1.0 / *r : 0.0);
}
