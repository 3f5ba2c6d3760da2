// The retained UI drawn in a real window on a virtual X display, checked by pixels: a
// half-filled bar, a rotated image, Chinese and italic text, and a group at half alpha.
// Starts its own Xvfb; skips when that is impossible.
#include <gtest/gtest.h>

#include "platform/gui/Gui.h"
#include "platform/render/Camera.h"
#include "platform/render/Rendering.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/testing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/WindowTest.h"

// The X, D-Bus and Mesa libraries keep allocations until exit; leak checking stays off here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace engine {
namespace {

constexpr int kWidth = 240, kHeight = 160;

struct Pixel {
    int r, g, b;
};

class UiWindowTest : public testsupport::WindowTest<kWidth, kHeight> {
protected:
    UiWindowTest() { RegisterUiTypes(); }

    // Screen space: bottom-left origin.
    Pixel At(int x, int y) {
        const size_t row = static_cast<size_t>(kHeight - 1 - y);
        const size_t i = (row * static_cast<size_t>(kWidth) + static_cast<size_t>(x)) * 4u;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    int BrightIn(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y).r > 128 && At(x, y).g > 128 && At(x, y).b > 128;
        return n;
    }
    void Capture() {
        int w = 0, h = 0;
        pixels_ = Window::ReadPixels(w, h);
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }

    RectTransform& Rect(Transform& parent, const char* name, engine::Rect pixels) {
        auto& o = SceneObject::Create(name);
        o.GetTransform().SetParent(&parent, KeepWorld::No);
        auto& r = o.Add<RectTransform>();
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({0, 0});
        r.SetPivot({0.5f, 0.5f});
        r.SetSizeDelta(pixels.Size());
        r.SetAnchoredPosition(pixels.Center());
        return r;
    }

    testing::Harness h;
    std::vector<uint8_t> pixels_;
};

TEST_F(UiWindowTest, BarsRotationTextAndGroupAlphaShowInTheWindow) {
    auto& cam = SceneObject::Create("Camera");
    cam.Add<Camera>().SetBackgroundColor(Color::Black());
    auto& canvasObject = SceneObject::Create("Canvas");
    canvasObject.Add<RectTransform>();
    canvasObject.Add<Canvas>();
    Transform& root = canvasObject.GetTransform();

    Image& bar = Rect(root, "Bar", {10, 10, 100, 20}).Owner().Add<Image>();
    bar.SetColor({1, 0, 0, 1});
    bar.SetImageType(ImageType::Filled);
    bar.SetFillAmount(0.5f);

    RectTransform& turned = Rect(root, "Turned", {120, 40, 60, 10});
    turned.SetLocalRotation(Quat::FromEuler(0, 0, 90));
    turned.Owner().Add<Image>().SetColor({0, 1, 0, 1});

    RectTransform& group = Rect(root, "Group", {200, 20, 30, 30});
    group.Owner().Add<CanvasGroup>().SetAlpha(0.5f);
    Image& grey = Rect(group, "Square", {15, 15, 30, 30}).Owner().Add<Image>();
    grey.SetColor(Color::White());

    Text& label = Rect(root, "Title", {5, 105, 150, 40}).Owner().Add<Text>();
    label.SetFontSize(28);
    label.SetText("关卡 <i>II</i>");

    h.Run(2);
    Capture();
    // Half of the bar: red on its left half, the background on its right half.
    EXPECT_GT(At(30, 20).r, 200);
    EXPECT_LT(At(90, 20).r, 30);
    // Turned by 90°: 60 tall and 10 wide around (150, 45).
    EXPECT_GT(At(150, 70).g, 200);
    EXPECT_LT(At(170, 45).g, 30);
    // Half alpha over black.
    const Pixel half = At(215, 35);
    EXPECT_NEAR(half.r, 128, 20);
    EXPECT_NEAR(half.g, 128, 20);
    // The Chinese glyphs on the left of the label, the italic ones after them.
    EXPECT_GT(BrightIn(5, 110, 65, 146), 60);
    EXPECT_GT(BrightIn(70, 110, 115, 146), 20);
}

}  // namespace
}  // namespace engine
