// Anchors, margins and sizes of UI rectangles; their rectangles on the screen and in the
// world; the canvas's sizes, unit conversions and position conversions.
#include "framework/engine/UiRectExtensions.h"

#include <cmath>

#include "framework/engine/CanvasExtensions.h"
#include "platform/core/Error.h"
#include "platform/core/testing.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::uitest {
namespace {

using Framework::CanvasExtensions;
using Framework::UiRectHorizontalAnchor;
using Framework::UiRectVerticalAnchor;
using UX = Framework::UiRectExtensions;

void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// Compares corner and size, so the far edges may differ by up to twice the tolerance.
void ExpectNear(const Rect& a, const Rect& b, float tolerance = 1e-4f) {
    ExpectNear(a.Position(), b.Position(), tolerance);
    ExpectNear(a.Size(), b.Size(), tolerance);
}

class UiRectExtensionsTest : public UiTest {
protected:
    // A 400 × 300 rectangle with no canvas, and a child in it.
    RectTransform& parent = AddRect(SceneObject::Create("Panel"), {.size = {400, 300}});
    // Built from the parent, which therefore has to be declared first.
    RectTransform& rect = MakeRect(parent, "Item");
};

TEST_F(UiRectExtensionsTest, AnchorModesSetOneAxisAndKeepTheOther) {
    struct Case {
        int32_t mode;
        Vec2 expected;  // min, max on the axis the mode sets
    };
    // Modes 0 to 3 are left, centre, right and stretch. 7 is none of them and must leave the axis
    // as it was, here 0.2 to 0.6.
    const Case horizontal[] = {{0, {0, 0}}, {1, {0.5f, 0.5f}}, {2, {1, 1}}, {3, {0, 1}}, {7, {0.2f, 0.6f}}};
    // Mode 0 is the top and 2 the bottom; y grows upwards, so their values are the reverse of the
    // horizontal ones.
    const Case vertical[] = {{0, {1, 1}}, {1, {0.5f, 0.5f}}, {2, {0, 0}}, {3, {0, 1}}, {7, {0.3f, 0.7f}}};
    for (const Case& c : horizontal) {
        // Set again for each row, with four different values: a mode that did nothing, or wrote to
        // the wrong axis, can't hide behind the row before.
        rect.SetAnchorMin({0.2f, 0.3f});
        rect.SetAnchorMax({0.6f, 0.7f});
        UX::SetHorizontalAnchor(rect, static_cast<UiRectHorizontalAnchor>(c.mode));
        EXPECT_EQ(rect.AnchorMin(), Vec2(c.expected.x, 0.3f)) << "horizontal " << c.mode;
        EXPECT_EQ(rect.AnchorMax(), Vec2(c.expected.y, 0.7f)) << "horizontal " << c.mode;
    }
    for (const Case& c : vertical) {
        rect.SetAnchorMin({0.2f, 0.3f});
        rect.SetAnchorMax({0.6f, 0.7f});
        UX::SetVerticalAnchor(rect, static_cast<UiRectVerticalAnchor>(c.mode));
        EXPECT_EQ(rect.AnchorMin(), Vec2(0.2f, c.expected.x)) << "vertical " << c.mode;
        EXPECT_EQ(rect.AnchorMax(), Vec2(0.6f, c.expected.y)) << "vertical " << c.mode;
    }

    UX::SetAnchors(rect, UiRectHorizontalAnchor::Stretch, UiRectVerticalAnchor::Top);
    EXPECT_EQ(rect.AnchorMin(), Vec2(0, 1));
    EXPECT_EQ(rect.AnchorMax(), Vec2(1, 1));
    EXPECT_TRUE(UX::IsStretchedHorizontally(rect));
    EXPECT_FALSE(UX::IsStretchedVertically(rect));

    // Stretched means that the two anchors differ, not that they span the whole parent: 0.1 to 0.9
    // counts, 0.25 to 0.25 doesn't.
    UX::SetHorizontalAnchor(rect, 0.25f, 0.25f);
    UX::SetVerticalAnchor(rect, 0.1f, 0.9f);
    EXPECT_EQ(UX::GetHorizontalAnchor(rect).Min(), 0.25f);
    EXPECT_EQ(UX::GetHorizontalAnchor(rect).Max(), 0.25f);
    EXPECT_EQ(UX::GetVerticalAnchor(rect).Min(), 0.1f);
    EXPECT_EQ(UX::GetVerticalAnchor(rect).Max(), 0.9f);
    EXPECT_FALSE(UX::IsStretchedHorizontally(rect));
    EXPECT_TRUE(UX::IsStretchedVertically(rect));
}

TEST_F(UiRectExtensionsTest, MarginsRoundTripAndPlaceAStretchedRectangle) {
    UX::SetAnchors(rect, UiRectHorizontalAnchor::Stretch, UiRectVerticalAnchor::Stretch);
    // The order is left, right, top, bottom, and the Vec4 form uses the same one in x, y, z, w.
    UX::SetMargins(rect, 10, 20, 30, 40);
    EXPECT_EQ(UX::GetMargins(rect), Vec4(10, 20, 30, 40));
    EXPECT_EQ(UX::GetLeftMargin(rect), 10.0f);
    EXPECT_EQ(UX::GetRightMargin(rect), 20.0f);
    EXPECT_EQ(UX::GetTopMargin(rect), 30.0f);
    EXPECT_EQ(UX::GetBottomMargin(rect), 40.0f);
    // Inside the 400 × 300 parent: 370 × 230, its lower-left 10 in and 40 up.
    ExpectNear(UX::GetLocalDimensions(rect), {370, 230});
    // Measured from the parent's centre, whose lower-left corner is at (-200, -150): adding 10 and
    // 40 gives (-190, -110).
    ExpectNear(UX::GetLocalPosition(rect), {-190, -110});

    // Each single margin keeps the other three.
    UX::SetRightMargin(rect, 5);
    // Set in a different order from the stored one, so a mix-up of sides would show in the vector
    // below.
    UX::SetTopMargin(rect, 7);
    UX::SetLeftMargin(rect, 1);
    UX::SetBottomMargin(rect, 2);
    EXPECT_EQ(UX::GetMargins(rect), Vec4(1, 5, 7, 2));
    // 400 - 1 - 5 across and 300 - 7 - 2 down.
    EXPECT_NEAR(UX::GetLocalWidth(rect), 394.0f, 1e-4f);
    EXPECT_NEAR(UX::GetLocalHeight(rect), 291.0f, 1e-4f);

    // Margins are not clamped: -3 puts the left edge 3 units outside the parent.
    UX::SetMargins(rect, Vec4(-3, 4.5f, 0, 12));
    EXPECT_EQ(UX::GetMargins(rect), Vec4(-3, 4.5f, 0, 12));
}

TEST_F(UiRectExtensionsTest, OffsetsAndSizesKeepTheOtherAxis) {
    // Off-centre and different on each axis, so the corner check below fails if the pivot is
    // ignored or its axes are swapped.
    rect.SetPivot({0.25f, 0.75f});
    UX::SetLocalOffset(rect, {10, 20});
    UX::SetLocalOffsetX(rect, 30);
    EXPECT_EQ(UX::GetLocalOffset(rect), Vec2(30, 20));
    UX::SetLocalOffsetY(rect, -5);
    EXPECT_EQ(UX::GetLocalOffset(rect), Vec2(30, -5));
    EXPECT_EQ(UX::GetLocalOffsetX(rect), 30.0f);
    EXPECT_EQ(UX::GetLocalOffsetY(rect), -5.0f);

    UX::SetLocalDimensions(rect, {50, 50});
    UX::SetLocalWidth(rect, 80);
    UX::SetLocalHeight(rect, 60);
    // The two anchors coincide on both axes here, so the size delta is the size itself.
    EXPECT_EQ(rect.SizeDelta(), Vec2(80, 60));
    // The lower-left corner: the position less the pivot's share of the size.
    ExpectNear(UX::GetLocalPosition(rect), {30 - 80 * 0.25f, -5 - 60 * 0.75f});

    // Stretched, the own size is not the size delta.
    UX::SetHorizontalAnchor(rect, UiRectHorizontalAnchor::Stretch);
    // Setter and getter don't mirror each other on a stretched axis: the setter writes the size
    // delta, while the getter returns the resulting width, 400 - 100 = 300.
    UX::SetLocalWidth(rect, -100);
    EXPECT_NEAR(UX::GetLocalWidth(rect), 300.0f, 1e-4f);
    EXPECT_EQ(rect.SizeDelta(), Vec2(-100, 60));
}

// A camera canvas 10 units high at distance 5 (90°) on an 800 × 600 screen: 60 px per unit.
class ScreenRectTest : public UiTest {
protected:
    // Not a main camera: the conversions that need one fail below until a second camera is made.
    Camera& camera = MakeCamera({0, 0, -10}, false);
    // Member order matters: the lambda runs at once and uses the camera declared above, and the
    // rectangle below needs the finished canvas.
    Canvas& canvas = [this]() -> Canvas& {
        camera.SetFieldOfView(90);
        Canvas& c = MakeCanvas("World UI", Canvas::kScreenCamera);
        c.SetWorldCamera(&camera);
        c.SetPlaneDistance(5);
        return c;
    }();
    // 200 × 100 pixels with its lower-left corner at (100, 50).
    RectTransform& rect = MakeRect(canvas.GetTransform(), "Button",
                                   {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                    .anchored = {100, 50}, .size = {200, 100}});
};

TEST_F(ScreenRectTest, TheRectangleOnTheScreenAndInTheWorld) {
    // The corners pass through the camera's projection, so the tolerance is a hundredth of a
    // pixel, not the tighter default.
    ExpectNear(UX::GetScreenSpaceRect(rect, canvas), {100, 50, 200, 100}, 1e-2f);
    ExpectNear(UX::GetScreenSpacePosition(rect, canvas), {100, 50}, 1e-2f);
    ExpectNear(UX::GetScreenSpaceDimensions(rect, canvas), {200, 100}, 1e-2f);
    EXPECT_NEAR(UX::GetScreenSpaceWidth(rect, canvas), 200.0f, 1e-2f);
    EXPECT_NEAR(UX::GetScreenSpaceHeight(rect, canvas), 100.0f, 1e-2f);
    // Offset from the lower-left corner over the size: (200 - 100) / 200 and (100 - 50) / 100.
    ExpectNear(UX::GetNormalizedPositionOfScreenSpacePoint(rect, canvas, {200, 100}), {0.5f, 0.5f});
    // Points outside are not clamped: (50 - 100) / 200 = -0.25, while y = 150 is exactly the upper
    // edge, 1.
    ExpectNear(UX::GetNormalizedPositionOfScreenSpacePoint(rect, canvas, {50, 150}), {-0.25f, 1.0f});

    // Lower and left edges are in, upper and right edges out.
    const Rect r = UX::GetScreenSpaceRect(rect, canvas);
    // The edges come from the computed rectangle, not from the nominal 100 and 50, because
    // rounding in the projection would upset a test exactly on an edge.
    EXPECT_TRUE(UX::ContainsScreenSpacePoint(rect, canvas, {r.x, r.y}));
    EXPECT_TRUE(UX::ContainsScreenSpacePoint(rect, canvas, {r.x + r.width - 0.01f, r.y + r.height - 0.01f}));
    EXPECT_FALSE(UX::ContainsScreenSpacePoint(rect, canvas, {r.x + r.width, r.y + 1}));
    EXPECT_FALSE(UX::ContainsScreenSpacePoint(rect, canvas, {r.x + 1, r.y + r.height}));
    EXPECT_FALSE(UX::ContainsScreenSpacePoint(rect, canvas, {r.x - 0.01f, r.y + 1}));

    // In the world the rectangle lies on the canvas plane: 60 px per unit about (0, 0).
    ExpectNear(UX::GetWorldSpaceRect(rect), {-300 / 60.0f, -250 / 60.0f, 200 / 60.0f, 100 / 60.0f});
}

TEST_F(ScreenRectTest, PositionConversionsPerRenderMode) {
    // A camera canvas: its own camera, at the plane distance in front of it.
    camera.GetTransform().SetRotation(Quat::FromEuler(0, 90, 0));  // looks along +x
    // The screen centre lies on the view axis, so the result is the camera's position plus 5 along
    // +x: (5, 0, -10).
    const Vec3 centre = CanvasExtensions::ScreenSpaceToWorldSpace(canvas, {400, 300});
    EXPECT_NEAR(centre.x, 5.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.z, -10.0f, 1e-4f);
    // The plane is perpendicular to the view axis, so a point off the centre has the same x of 5.
    const Vec3 corner = CanvasExtensions::ScreenSpaceToWorldSpace(canvas, {100, 50});
    EXPECT_NEAR(corner.x, 5.0f, 1e-4f);
    // On a camera canvas the two conversions are inverses of each other.
    ExpectNear(CanvasExtensions::WorldSpaceToScreenSpace(canvas, corner), {100, 50}, 1e-2f);

    // Overlay and world canvases: the main camera, at depth 0 (its own position).
    Canvas& overlay = MakeCanvas("Overlay");
    Canvas& world = MakeCanvas("Board", Canvas::kWorld);
    // No main camera exists yet. The world canvas fails in the same way below, even when only a
    // rectangle is asked for.
    EXPECT_THROW(CanvasExtensions::ScreenSpaceToWorldSpace(overlay, {100, 50}), MissingObject);
    EXPECT_THROW(UX::GetScreenSpaceRect(rect, world), MissingObject);
    // From here on a main camera exists, and the same kinds of canvas convert.
    Camera& main = MakeCamera({5, 1, 0});
    main.GetTransform().SetRotation(Quat::FromEuler(0, 90, 0));
    for (Canvas* c : {&overlay, &world}) {
        const Vec3 p = CanvasExtensions::ScreenSpaceToWorldSpace(*c, {100, 50});
        // At depth 0 the view has no extent, so any pixel collapses to the camera's position.
        EXPECT_NEAR((p - Vec3(5, 1, 0)).Length(), 0.0f, 1e-3f);
        // The way back is an ordinary projection: this point lies 10 units straight ahead, hence
        // the screen centre. In these modes the two conversions are not inverses.
        ExpectNear(CanvasExtensions::WorldSpaceToScreenSpace(*c, {15, 1, 0}), {400, 300}, 1e-2f);
    }

    // A camera canvas without its camera, and a render mode outside the three.
    canvas.SetWorldCamera(nullptr);
    // There is no fallback to the main camera, although one exists by now.
    EXPECT_THROW(CanvasExtensions::WorldSpaceToScreenSpace(canvas, {}), MissingObject);
    // The canvas still has no camera, yet the error below is the one for the mode, so the mode is
    // examined first.
    canvas.SetRenderMode(5);
    EXPECT_THROW(CanvasExtensions::ScreenSpaceToWorldSpace(canvas, {}), NotImplemented);
    EXPECT_THROW(CanvasExtensions::WorldSpaceToScreenSpace(canvas, {}), NotImplemented);
    EXPECT_THROW(UX::ContainsScreenSpacePoint(rect, canvas, {}), NotImplemented);
}

// A 1920-pixel-wide screen: an overlay canvas at scale factor 2 (960 × 540 units) and a world
// canvas 960 units wide at local scale 0.5 under a parent at scale 3.
class CanvasUnitsTest : public UiTest {
protected:
    // The canvases already exist when this body runs, because member initialisers come first; the
    // screen size and scales are applied to them afterwards.
    CanvasUnitsTest() {
        Screen::SetSize(1920, 1080);
        overlay.SetConstantScaleFactor(2);
        SceneObject& stand = SceneObject::Create("Stand");
        stand.GetTransform().SetLocalScale({3, 3, 3});
        // Not keeping the world pose lets the stand's scale reach the board.
        board.GetTransform().SetParent(&stand.GetTransform(), KeepWorld::No);
        // An unchecked cast, valid because MakeCanvas gives its canvas a rectangle transform; a
        // canvas added to a bare object has none.
        auto& r = static_cast<RectTransform&>(board.GetTransform());
        r.SetSizeDelta({960, 100});
        r.SetAnchoredPosition({4, 5});
        // Together with the stand this makes a world scale of 0.5 * 3 = 1.5, so local and world
        // scale give different answers in the table.
        r.SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    Canvas& overlay = MakeCanvas("Overlay");
    Canvas& board = MakeCanvas("Board", Canvas::kWorld);
};

TEST_F(CanvasUnitsTest, SizesAndUnitConversions) {
    struct Case {
        const char* name;
        Canvas* canvas;
        Vec2 dimensions;
        Rect canvasRect;
        // The number in each name is the amount passed in, and the value is the expected result.
        float worldToCanvas3, canvasToWorld6, pixelsToWorld100, worldToPixels75;
    };
    // k = 960 / 1920 on both; world-canvas units use the local scale, pixels the world scale.
    const Case cases[] = {
        {"overlay", &overlay, {1920, 1080}, {0, 0, 1920, 1080}, 1.5f, 12, 100, 75},
        {"world", &board, {1440, 150}, {4 - 720, 5 - 75, 1440, 150}, 6, 3, 75, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The board measures 960 * 1.5 by 100 * 1.5 in the world, but the overlay's size is in
        // pixels.
        ExpectNear(CanvasExtensions::GetDimensions(*c.canvas), c.dimensions);
        EXPECT_NEAR(CanvasExtensions::GetWidth(*c.canvas), c.dimensions.x, 1e-3f);
        EXPECT_NEAR(CanvasExtensions::GetHeight(*c.canvas), c.dimensions.y, 1e-3f);
        // The board's rectangle starts half its size below and left of its position: 4 - 720 and 5
        // - 75.
        ExpectNear(CanvasExtensions::GetCanvasRect(*c.canvas), c.canvasRect, 1e-3f);
        // Divides by the local scale: 3 / 0.5 = 6 on the board, and 3 / 2 = 1.5 on the overlay,
        // where a unit covers two pixels. The next line multiplies instead.
        EXPECT_FLOAT_EQ(CanvasExtensions::WorldUnitsToCanvasUnits(*c.canvas, 3), c.worldToCanvas3);
        EXPECT_FLOAT_EQ(CanvasExtensions::CanvasUnitsToWorldUnits(*c.canvas, 6), c.canvasToWorld6);
        // Goes by k alone, 100 * 0.5, so both canvases share one expected value.
        EXPECT_FLOAT_EQ(CanvasExtensions::PixelsToCanvasUnits(*c.canvas, 100), 50);
        EXPECT_FLOAT_EQ(CanvasExtensions::CanvasUnitsToPixels(*c.canvas, 50), 100);
        // Pixels become canvas units and are then scaled to the world: 100 * 0.5 * 1.5 = 75 on the
        // board, 100 * 0.5 * 2 = 100 on the overlay.
        EXPECT_FLOAT_EQ(CanvasExtensions::PixelsToWorldUnits(*c.canvas, 100), c.pixelsToWorld100);
        EXPECT_FLOAT_EQ(CanvasExtensions::WorldUnitsToPixels(*c.canvas, 75), c.worldToPixels75);
    }
}

TEST_F(CanvasUnitsTest, ScreenSizesThroughACanvasNarrowerThanTheScreen) {
    RectTransform& badge = MakeRect(overlay.GetTransform(), "Badge");
    // Pixels times k, 960 / 1920 = 0.5, give the size delta: 100 by 50 pixels become 50 by 25
    // units.
    UX::SetScreenSpaceDimensions(badge, overlay, {100, 50});
    EXPECT_EQ(badge.SizeDelta(), Vec2(50, 25));
    // 40 * 0.5 = 20, and the height of 25 stays. The height call below likewise leaves the width
    // alone.
    UX::SetScreenSpaceWidth(badge, overlay, 40);
    EXPECT_EQ(badge.SizeDelta(), Vec2(20, 25));
    UX::SetScreenSpaceHeight(badge, overlay, 10);
    EXPECT_EQ(badge.SizeDelta(), Vec2(20, 5));

    // A canvas of zero width: infinities and NaN, no error.
    static_cast<RectTransform&>(board.GetTransform()).SetSizeDelta({0, 100});
    testing::ScopedLogCapture log;
    // k is now 0 / 1920 = 0, so pixels to units multiplies by zero and the opposite direction
    // divides by it.
    EXPECT_EQ(CanvasExtensions::PixelsToCanvasUnits(board, 100), 0.0f);
    EXPECT_EQ(CanvasExtensions::CanvasUnitsToPixels(board, 5), INFINITY);
    // 0 / 0 has no value, unlike 5 / 0 above.
    EXPECT_TRUE(std::isnan(CanvasExtensions::CanvasUnitsToPixels(board, 0)));
    EXPECT_EQ(CanvasExtensions::WorldUnitsToPixels(board, -1), -INFINITY);
    // k comes from the canvas passed in, not from the one the badge sits under, so the board's
    // zero width reduces the badge to nothing.
    UX::SetScreenSpaceDimensions(badge, board, {100, 50});
    EXPECT_EQ(badge.SizeDelta(), Vec2(0, 0));
    // The odd results are silent: neither an exception nor a log entry marks them.
    EXPECT_TRUE(log.Entries().empty());

    // A canvas whose transform is not a rectangle has no width.
    Canvas& bare = SceneObject::Create("Bare").Add<Canvas>();
    EXPECT_THROW(CanvasExtensions::PixelsToCanvasUnits(bare, 1), MissingObject);
}

}  // namespace
}  // namespace engine::uitest
