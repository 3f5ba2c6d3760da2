// A settled UI frame allocates nothing: clean layout, a hovering mouse, a finger dragging a
// slider, a timer label changing every frame within known code points, all drawn.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/gui/Gui.h"
#include "platform/gui/UiDrawing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/CountingAllocator.h"

namespace engine::uitest {
namespace {

using testsupport::g_allocations;
using testsupport::g_counting;

// Formats its text in a stack buffer, so the formatting adds no heap string of its own to the
// count.
class Timer : public Behaviour {
public:
    // Must be set before the first frame, because OnFrame uses it without a check.
    Text* label = nullptr;
    int frames = 0;

protected:
    void OnFrame() override {
        char buffer[16];
        // The text needs 13 of the 16 bytes: six for the two Chinese characters, one for the
        // space, five for the digits and colon, and the terminator.
        std::snprintf(buffer, sizeof buffer, "时间 %02d:%02d", (frames / 60) % 60, frames % 60);
        ++frames;
        label->SetText(buffer);
    }
};

class UiAllocationTest : public UiTest {
protected:
    UiAllocationTest() { Gui::Initialize(GuiMode::Headless); }
};

TEST_F(UiAllocationTest, SettledFramesWithPointersAndAChangingLabelAllocateNothing) {
    Canvas& canvas = MakeCanvas();
    RectTransform& group = MakeRect(canvas.GetTransform(), "Group", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    group.Owner().Add<CanvasGroup>().SetAlpha(0.75f);
    for (int i = 0; i < 40; ++i) {
        Image& image = MakeImage(group, "Cell", {static_cast<float>(i % 10) * 40, 300 + static_cast<float>(i / 10) * 40, 38, 38});
        image.Owner().Add<Button>();
    }
    RectTransform& bar = MakeRect(canvas.GetTransform(), "Volume",
                                  {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchored = {100, 100}, .size = {200, 20}});
    bar.Owner().Add<Image>();
    Slider& slider = bar.Owner().Add<Slider>();
    slider.SetFillRect(&MakeRect(bar, "Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}));
    float heard = 0;
    slider.OnValueChanged().AddListener([&heard](float v) { heard += v; });
    RectTransform& box = MakeRect(canvas.GetTransform(), "Clock", {.size = {200, 40}});
    Text& label = box.Owner().Add<Text>();
    // Brings every digit the timer can show into use before counting starts.
    label.SetText("时间 00:00 0123456789");
    box.Owner().Add<Timer>().label = &label;

    in.At(0).TouchBegin(1, {120, 110});
    // Scripted ahead to frame 89, while only 20 + 60 = 80 frames run, so the pointers keep moving
    // throughout the counted part.
    for (int f = 1; f < 90; ++f) {
        in.At(f).TouchMove(1, {f % 2 ? 250.0f : 150.0f, 110});
        in.At(f).MoveMouse({f % 2 ? 15.0f : 55.0f, 315});  // from one cell to the next
    }
    h.Run(20);  // settle
    g_counting = true;
    // The volatile pointer keeps the compiler from removing the allocation. The exchange below
    // reads the count and resets it for the real measurement.
    int* volatile probe = new int(1);  // the counter sees allocations at all
    delete probe;
    g_counting = false;
    ASSERT_EQ(g_allocations.exchange(0), 1);
    g_counting = true;
    h.Run(60);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Zero allocations would prove little if the slider had not moved or nothing had been drawn.
    EXPECT_GT(heard, 0.0f);
    EXPECT_FALSE(UiDrawing::LastFrame().empty());
}

}  // namespace
}  // namespace engine::uitest
