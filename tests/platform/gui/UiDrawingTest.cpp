// What the GUI phase draws of the retained UI, read back from its records (headless).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/testing.h"
#include "platform/gui/Gui.h"
#include "platform/gui/UiDrawing.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Sprite.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::uitest {
namespace {

// Starts the GUI headless for each test and finds the records of the last frame, either by kind or
// by the component that produced them.
class UiDrawingTest : public UiTest {
protected:
    UiDrawingTest() { Gui::Initialize(GuiMode::Headless); }

    // Keeps the drawing order of the frame. The pointers refer to the last frame's records, so
    // collect them after h.Frame() and do not hold them across another frame.
    std::vector<const UiDrawRecord*> Drawn(UiDrawRecord::Kind kind) {
        std::vector<const UiDrawRecord*> out;
        for (const UiDrawRecord& r : UiDrawing::LastFrame())
            if (r.kind == kind) out.push_back(&r);
        return out;
    }
    // Gives the first record produced by this component, or null when it drew nothing in the last
    // frame.
    const UiDrawRecord* Of(const Component& c) {
        for (const UiDrawRecord& r : UiDrawing::LastFrame())
            if (r.source == &c) return &r;
        return nullptr;
    }
};

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST_F(UiDrawingTest, CanvasesDrawBottomFirstWithGroupAlphaAndSpriteRectangles) {
    Camera& camera = MakeCamera({0, 0, -10});
    Canvas& top = MakeCanvas("Ctrl");
    top.SetSortingOrder(5);
    Canvas& level = MakeCanvas("Level");
    // Made last but expected to be drawn first, while the canvas made first is expected last, so
    // drawing in creation order would fail this test.
    Canvas& world = MakeCanvas("Behind", Canvas::kScreenCamera);
    world.SetWorldCamera(&camera);
    Image& ctrl = MakeImage(top.GetTransform(), "Back", {0, 0, 50, 50});
    Image& hud = MakeImage(level.GetTransform(), "Bar", {0, 0, 50, 50});
    Image& far = MakeImage(world.GetTransform(), "Far", {0, 0, 50, 50});

    RectTransform& panel = MakeRect(level.GetTransform(), "Panel");
    panel.Owner().Add<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& inner = MakeRect(panel, "Inner");
    inner.Owner().Add<CanvasGroup>().SetAlpha(0.5f);
    Image& faded = MakeImage(inner, "Faded", {10, 10, 20, 20});
    faded.SetColor({1, 0, 0, 0.8f});
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    auto texture = std::make_shared<Texture>(4, 4, pixels, "atlas");
    Sprite sprite(texture, {2, 0, 2, 2}, "corner");
    Ref<Sprite> spriteRef(&sprite);
    faded.SetSprite(&sprite);
    Image& hidden = MakeImage(level.GetTransform(), "Hidden", {0, 0, 5, 5});
    // A disabled component and, below, an inactive object must both be left out, which is why six
    // images give only four records.
    hidden.SetEnabled(false);
    MakeImage(level.GetTransform(), "Gone", {0, 0, 5, 5}).Owner().SetActive(false);

    h.Frame();
    const auto images = Drawn(UiDrawRecord::Kind::Image);
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0]->source, &far);  // the camera canvas lies under the overlays
    EXPECT_EQ(images[1]->source, &hud);
    EXPECT_EQ(images[2]->source, &faded);
    EXPECT_EQ(images[3]->source, &ctrl);  // the higher sort order on top
    // The alphas of the nested groups multiply with the image's own: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(images[2]->color.a, 0.8f * 0.25f);
    EXPECT_EQ(images[2]->texture, texture.get());
    // The sprite's pixel rectangle {2, 0, 2, 2} is divided by the texture size of 4, giving 0.5,
    // 0, 0.5, 0.5.
    EXPECT_EQ(images[2]->uv, (Rect{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(images[1]->texture, nullptr);  // no sprite: its colour
    EXPECT_EQ(Of(hidden), nullptr);
}

TEST_F(UiDrawingTest, RotationMovesTheCornersAndFillsDrawTheirPart) {
    Canvas& canvas = MakeCanvas();
    Image& bar = MakeImage(canvas.GetTransform(), "Bar", {100, 100, 200, 20});
    bar.SetImageType(ImageType::Filled);
    bar.SetFillAmount(0.5f);
    Image& dial = MakeImage(canvas.GetTransform(), "Dial", {400, 400, 100, 100});
    dial.SetImageType(ImageType::Filled);
    dial.SetFillMethod(FillMethod::Radial360);
    // 0.6 of a full turn is 216°. From the middle of the top edge the sweep passes the corners at
    // 45° and 135° and stops before the one at 225°; with the centre, the start and the end that
    // makes five vertices.
    dial.SetFillAmount(0.6f);
    Image& turned = MakeImage(canvas.GetTransform(), "Turned", {0, 0, 40, 20});
    auto& r = static_cast<RectTransform&>(turned.GetTransform());
    // With the pivot in the middle, the anchored position names the centre and the rotation leaves
    // it in place. A pivot at a corner would swing the rectangle away from (600, 100).
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition({600, 100});
    r.SetLocalRotation(Quat::FromEuler(0, 0, 90));
    h.Frame();
    EXPECT_FLOAT_EQ(Of(bar)->fill, 0.5f);
    EXPECT_EQ(Of(bar)->vertices, 4);
    // A fan from the centre: the start on the top edge, two corners, the end on the bottom edge.
    EXPECT_EQ(Of(dial)->vertices, 5);
    // Corners 0 and 2 are diagonally opposite, so their differences give the full width and height
    // and their average gives the centre.
    const auto& c = Of(turned)->corners;
    // 90° about z: the 40-wide rectangle stands 40 high around its centre (600, 100).
    EXPECT_NEAR(std::fabs(c[2].y - c[0].y), 40.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(c[2].x - c[0].x), 20.0f, 1e-3f);
    ExpectNear({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}, {600, 100}, "centre");
}

TEST_F(UiDrawingTest, TextLabelsAndWorldTextEmitTheirGlyphs) {
    Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeRect(canvas.GetTransform(), "Title", {.size = {300, 40}});
    Text& label = box.Owner().Add<Text>();
    label.SetText("关卡 <i>Level</i>");
    label.SetFontSize(20);
    MakeCamera({0, 0, -10});
    auto& sign = SceneObject::Create("Sign").Add<TextMesh>();
    sign.text = "Exit";
    h.Frame();
    const UiDrawRecord* text = Of(label);
    ASSERT_NE(text, nullptr);
    // Two Chinese characters and the five letters of Level; the space between them produces no
    // vertices.
    EXPECT_EQ(text->vertices, 4 * 7);  // seven visible glyphs, no tags
    const UiDrawRecord* world = Of(sign);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->vertices, 4 * 4);
    EXPECT_NEAR(world->corners[0].x, 400.0f, 1e-2f);  // anchored upper-left at the screen centre
}

TEST_F(UiDrawingTest, ABadRenderModeOrAnUndecodableSpriteIsReportedAndSkipped) {
    testing::ScopedLogCapture log;
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.GetTransform(), "A", {0, 0, 10, 10});
    canvas.SetRenderMode(7);
    // Three frames with the refused mode must draw nothing and still log a single error, so the
    // report is not repeated for each frame.
    h.Run(3);
    EXPECT_TRUE(UiDrawing::LastFrame().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // Bytes that are no image give a null sprite, and the log names the path passed in. This comes
    // after the error count above, so its own log line cannot change that count.
    EXPECT_EQ(Sprite::Decode("My/Textrues/3.png", "not an image"), nullptr);
    EXPECT_TRUE(log.Contains("My/Textrues/3.png"));
}

}  // namespace
}  // namespace engine::uitest
