/*
 * Pins rectangle layout with worked numbers, from anchors, pivots and offsets up to canvas
 * scaling, layout groups and screen conversions. The tests start on the fixture's 800 × 600
 * screen, build canvases and rectangles with its helpers, and compare what the getters return
 * through ExpectNear or exact equality. No test here runs a frame: reads follow writes directly,
 * so the getters must deliver an up-to-date layout on their own. World corners run lower-left,
 * upper-left, upper-right, lower-right, and on an overlay canvas they are in screen pixels with y
 * pointing up.
 */
#include <cmath>

#include "platform/core/testing.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::uitest {
namespace {

using LayoutTest = UiTest;

// Compares x and y separately, so a failure shows which axis is off; the tolerance of 0.001 units
// absorbs float rounding.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The child of an 800 × 600 overlay canvas (centre (400, 300), scale 1).
struct LayoutCase {
    const char* name;
    // The input; the fields below it are the expected results.
    RectPlan look;
    // Resulting size, not the size delta: a stretched rectangle adds its delta to the span between
    // its anchors.
    Vec2 size;
    // Measured from the canvas centre to the rectangle's pivot, so (0, 0) is pixel (400, 300).
    Vec2 local;       // local xy in the canvas
    Vec2 lowerLeft;   // world corner 0 (pixels)
    Vec2 upperRight;  // world corner 2
};

// Size is the anchor span plus the size delta, and the pivot sits at the anchor reference point
// plus the anchored position. For "stretched pivot inside" the span is 400 × 300 and the default
// delta 100 × 100, giving 500 × 400. The reference point is x = 200 + 0.25·400 = 300 and y = 300 +
// 0.75·300 = 525, which is local (-100, 225). The lower-left corner is then (300 - 0.25·500, 525 -
// 0.75·400) = (175, 225).
TEST_F(LayoutTest, RectanglesFollowAnchorsPivotAndOffsets) {
    const LayoutCase cases[] = {
        {"centred", {.anchored = {10, 20}, .size = {100, 50}}, {100, 50}, {10, 20}, {360, 295}, {460, 345}},
        {"stretched with a pivot corner",
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0}, .size = {-20, -10}},
         {780, 590}, {-400, -300}, {0, 0}, {780, 590}},
        {"upper-right corner",
         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .anchored = {-5, -5}, .size = {50, 50}},
         {50, 50}, {395, 295}, {745, 545}, {795, 595}},
        {"bottom strip", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .anchored = {0, 8}, .size = {0, 40}},
         {800, 40}, {0, -292}, {0, 8}, {800, 48}},
        {"stretched pivot inside", {.anchorMin = {0.25f, 0.5f}, .anchorMax = {0.75f, 1}, .pivot = {0.25f, 0.75f}},
         {500, 400}, {-100, 225}, {175, 225}, {675, 625}},
    };
    Canvas& canvas = MakeCanvas();
    for (const LayoutCase& c : cases) {
        // The rectangles pile up under one canvas; without a layout group, siblings do not move
        // each other.
        RectTransform& r = MakeRect(canvas.GetTransform(), c.name, c.look);
        ExpectNear(r.Size(), c.size, std::string(c.name) + " size");
        const Vec3 local = r.LocalPosition();
        ExpectNear({local.x, local.y}, c.local, std::string(c.name) + " local position");
        const auto corners = r.WorldCorners();
        ExpectNear({corners[0].x, corners[0].y}, c.lowerLeft, std::string(c.name) + " lower-left");
        ExpectNear({corners[2].x, corners[2].y}, c.upperRight, std::string(c.name) + " upper-right");
        // Upper-left and lower-right complete the order.
        ExpectNear({corners[1].x, corners[1].y}, {c.lowerLeft.x, c.upperRight.y}, std::string(c.name) + " upper-left");
        ExpectNear({corners[3].x, corners[3].y}, {c.upperRight.x, c.lowerLeft.y}, std::string(c.name) + " lower-right");
        // The own rectangle is measured from the pivot, so its position is minus pivot times size:
        // (-125, -300) for the last case.
        const Rect own = r.GetRect();
        ExpectNear(own.Position(), {-c.look.pivot.x * c.size.x, -c.look.pivot.y * c.size.y}, std::string(c.name) + " rect");
        // The offsets follow from anchored position, size delta and pivot.
        ExpectNear(r.OffsetMin(), c.look.anchored - Vec2{c.look.size.x * c.look.pivot.x, c.look.size.y * c.look.pivot.y},
                   std::string(c.name) + " offset min");
    }
}

// An offset is the distance of a corner from its anchor. Writing one must change both size delta
// and anchored position, or the opposite corner would move; the uneven pivot (0.3, 0.6) exposes a
// formula that assumes a centred one.
TEST_F(LayoutTest, SettingOneOffsetKeepsTheOtherAndMarginsRoundTrip) {
    Canvas& canvas = MakeCanvas();
    RectTransform& r =
        MakeRect(canvas.GetTransform(), "Panel", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.3f, 0.6f}});
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    ExpectNear(r.OffsetMin(), {10, 20}, "offset min after both");
    ExpectNear(r.OffsetMax(), {-30, -40}, "offset max after both");
    // The size delta is max minus min, (-40, -60), so 800 × 600 shrinks to 760 × 540.
    ExpectNear(r.Size(), {760, 540}, "size");
    // The delta becomes (-30, -40) and the anchored position delta times pivot, (-9, -24), which
    // leaves the upper-right corner at (770, 560).
    r.SetOffsetMin({0, 0});
    ExpectNear(r.OffsetMax(), {-30, -40}, "offset max kept");
    const auto corners = r.WorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {0, 0}, "lower-left");
    ExpectNear({corners[2].x, corners[2].y}, {770, 560}, "upper-right");
}

// The anchored position is the stored truth: a screen resize recomputes the world position from
// it, while a local or world write is converted back into it.
TEST_F(LayoutTest, ParentResizeKeepsTheAnchoredPositionAndLocalWritesMoveIt) {
    Canvas& canvas = MakeCanvas();
    RectTransform& r = MakeRect(canvas.GetTransform(), "Badge",
                                {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .anchored = {-10, 10}, .size = {40, 40}});
    EXPECT_EQ(r.Position(), Vec3(790, 10, 0));
    // The lower-right anchor moves from x = 800 to x = 1000, and the badge stays 10 pixels inside
    // it.
    Screen::SetSize(1000, 500);
    // A plain Transform read sees the new layout.
    EXPECT_EQ(r.Position(), Vec3(990, 10, 0));
    ExpectNear(r.AnchoredPosition(), {-10, 10}, "anchored kept");

    // On the 1000 × 500 screen the anchor lies at local (500, -250), so local (0, 0) is (-500,
    // 250) away from it.
    r.SetLocalPosition({0, 0, 7});  // the canvas centre
    ExpectNear(r.AnchoredPosition(), {-500, 250}, "anchored from a local write");
    EXPECT_EQ(r.LocalPosition(), Vec3(0, 0, 7));
    // The anchor is at world (1000, 0), so the anchored position is (100 - 1000, 100 - 0).
    r.SetPosition({100, 100, 7});
    ExpectNear(r.AnchoredPosition(), {-900, 100}, "anchored from a world write");
    // With the anchor back at x = 800, the kept -900 puts the rectangle off screen at x = -100.
    Screen::SetSize(800, 600);
    EXPECT_EQ(r.Position(), Vec3(-100, 100, 7));  // anchored kept, z kept
}

// Adding a rectangle replaces the object's plain transform, so the parent link, the children, the
// pose and existing handles must all carry over to the new one.
TEST_F(LayoutTest, AddingARectangleConvertsTheTransformInPlace) {
    Canvas& canvas = MakeCanvas();
    auto& o = SceneObject::Create("Plain");
    o.GetTransform().SetParent(&canvas.GetTransform(), KeepWorld::No);
    o.GetTransform().SetLocalPosition({30, -40, 2});
    o.GetTransform().SetLocalScale({2, 2, 1});
    // Gives the plain transform a child, whose parent pointer has to follow the replacement.
    auto& child = SceneObject::Create("Child");
    child.GetTransform().SetParent(&o.GetTransform(), KeepWorld::No);
    // Taken before the swap, to show that a handle resolves to the new transform afterwards.
    const Ref<Transform> before(&o.GetTransform());

    RectTransform& r = o.Add<RectTransform>();
    EXPECT_EQ(&o.GetTransform(), &r);
    EXPECT_EQ(before.TryGet(), &r);  // handles to the old transform name the rectangle
    EXPECT_EQ(r.Parent(), &canvas.GetTransform());
    ASSERT_EQ(r.ChildCount(), 1u);
    EXPECT_EQ(child.GetTransform().Parent(), &r);
    EXPECT_EQ(r.LocalPosition(), Vec3(30, -40, 2));
    EXPECT_EQ(r.LocalScale(), Vec3(2, 2, 1));
    // The default anchors are the parent's centre, where local positions start too, so both values
    // agree.
    ExpectNear(r.AnchoredPosition(), {30, -40}, "anchored from the pose");
    EXPECT_EQ(&o.Add<RectTransform>(), &r);  // a second add finds it
    // The rectangle takes the transform's place and does not count as an extra component.
    EXPECT_EQ(o.ComponentCount(), 1u);
}

// A vector with one non-finite part is refused whole: the valid 0 and 1 beside the bad values are
// not taken over either, and each refused write logs one error.
TEST_F(LayoutTest, BadValuesAreRefusedWithAnErrorLine) {
    testing::ScopedLogCapture log;
    Canvas& canvas = MakeCanvas();
    RectTransform& r = MakeRect(canvas.GetTransform(), "R", {.anchored = {5, 5}});
    const float nan = std::nanf("");
    r.SetAnchoredPosition({nan, 0});
    r.SetSizeDelta({std::numeric_limits<float>::infinity(), 1});
    ExpectNear(r.AnchoredPosition(), {5, 5}, "anchored kept");
    ExpectNear(r.Size(), {100, 100}, "size kept");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Scale factor = (W/refW)^(1−m)·(H/refH)^m; the root is screen ÷ factor, scaled by the factor
// and centred on the screen.
TEST_F(LayoutTest, ScreenCanvasesScaleToTheirReferenceResolution) {
    struct ScalerCase {
        float match;
        float factor;
    };
    // Width is twice the reference and height equal to it, so the factor runs from 2 (match 0,
    // width only) through √2 to 1 (match 1, height only).
    Screen::SetSize(1600, 600);
    Canvas& canvas = MakeCanvas();
    canvas.SetReferenceResolution({800, 600});
    // The cast holds because MakeCanvas adds the rectangle before the canvas.
    auto& root = static_cast<RectTransform&>(canvas.GetTransform());
    for (const ScalerCase c : {ScalerCase{0.0f, 2.0f}, ScalerCase{0.5f, std::sqrt(2.0f)}, ScalerCase{1.0f, 1.0f}}) {
        canvas.SetMatch(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-5f) << c.match;
        // With factor 2 the root is 800 × 300 units; scaled by 2 it covers the 1600 × 600 screen
        // again.
        ExpectNear(root.Size(), {1600 / c.factor, 600 / c.factor}, "root size");
        EXPECT_NEAR(root.LocalScale().x, c.factor, 1e-5f);
        EXPECT_EQ(root.Position(), Vec3(800, 300, 0));
        // A full-stretch child covers the screen in pixels.
        RectTransform& full = MakeRect(root, "Full", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
        const auto corners = full.WorldCorners();
        ExpectNear({corners[2].x, corners[2].y}, {1600, 600}, "upper-right in pixels");
        // Removes the child at once, so the next match value starts with an empty canvas.
        DestroyNow(Ref<Object>(&full.Owner()));
    }
}

TEST_F(LayoutTest, ACameraCanvasFillsItsCamerasViewAtThePlaneDistance) {
    Camera& camera = MakeCamera({0, 0, -10});
    camera.SetFieldOfView(90);
    Canvas& canvas = MakeCanvas("World UI", Canvas::kScreenCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(5);
    auto& root = static_cast<RectTransform&>(canvas.GetTransform());
    // The camera looks along +z from z = -10, so a plane 5 units ahead lies at z = -5.
    EXPECT_EQ(root.Position(), Vec3(0, 0, -5));
    const auto corners = root.WorldCorners();
    // The view is 10 units high at distance 5 (90°), 800/600 wide.
    EXPECT_NEAR(corners[2].y - corners[0].y, 10.0f, 1e-4f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 10.0f * 800 / 600, 1e-4f);
    // Projecting the corner back through the camera proves that the plane fills the view exactly,
    // not just that its size fits.
    const Vec3 screen = camera.WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(screen.x, 800, 1e-2f);
    EXPECT_NEAR(screen.y, 600, 1e-2f);
}

// Covers a grid that imposes its cell size and a row that keeps its children's sizes. Inactive
// children take no place, and the order follows the siblings, not the creation.
TEST_F(LayoutTest, LayoutGroupsArrangeActiveChildrenInSiblingOrder) {
    Canvas& canvas = MakeCanvas();
    RectTransform& grid = MakeRect(canvas.GetTransform(), "Shoes", {.anchored = {0, 0}, .size = {300, 200}});
    auto& g = grid.Owner().Add<GridLayoutGroup>();
    g.SetCellSize({90, 40});
    g.SetSpacing({10, 5});
    g.SetPadding({.left = 5, .right = 5, .top = 10, .bottom = 0});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&MakeRect(grid, "Cell " + std::to_string(i), {.size = {7, 7}}));
    // Were cell 1 still counted, cell 2 would sit at x = 205 and cell 3 would start the second
    // row.
    cells[1]->Owner().SetActive(false);
    // Rows of three (5 + 3·90 + 2·10 = 295 ≤ 300): upper-left corners from the group's top-left.
    auto topLeft = [&](const RectTransform& r) {
        // Distances run right and down from the group's upper-left corner, hence the flipped y;
        // the grid's corners are read anew on each call.
        const auto c = r.WorldCorners();
        return Vec2{c[1].x - grid.WorldCorners()[1].x, grid.WorldCorners()[1].y - c[1].y};
    };
    ExpectNear(topLeft(*cells[0]), {5, 10}, "cell 0");
    ExpectNear(topLeft(*cells[2]), {105, 10}, "cell 2 takes the inactive cell's place");
    ExpectNear(topLeft(*cells[3]), {205, 10}, "cell 3");
    // The second row starts at top padding + cell height + spacing = 10 + 40 + 5 = 55.
    ExpectNear(topLeft(*cells[4]), {5, 55}, "cell 4 on the second row");
    ExpectNear(cells[4]->Size(), {90, 40}, "cells get the cell size");

    // The order is now 4, 0, 2 in the first row and 3 in the second, which leaves the second row's
    // middle place, (105, 55), for the clone below.
    cells[4]->SetAsFirstSibling();
    ExpectNear(topLeft(*cells[4]), {5, 10}, "sibling order");

    // A clone of a cell (a pool's copy) takes the next place without being positioned.
    SceneObject& copy = Clone(cells[0]->Owner(), cells[0]->Position(), cells[0]->Rotation(), &grid);
    auto& copyRect = static_cast<RectTransform&>(copy.GetTransform());
    ExpectNear(topLeft(copyRect), {105, 55}, "the clone after the last cell");
    ExpectNear(copyRect.Size(), {90, 40}, "the clone's size");

    RectTransform& row = MakeRect(canvas.GetTransform(), "Ammo", {.size = {200, 20}});
    auto& h = row.Owner().Add<HorizontalLayoutGroup>();
    h.SetSpacing(4);
    h.SetChildAlignment(TextAnchor::MiddleRight);
    MakeRect(row, "A", {.size = {10, 10}});
    RectTransform& b = MakeRect(row, "B", {.size = {20, 12}});
    // Block of 34 at the right end, centred vertically; children keep their size.
    const auto rc = row.WorldCorners();
    const auto bc = b.WorldCorners();
    // The block is 10 + 4 + 20 = 34 wide, so A spans 166 to 176 and B 180 to 200 from the row's
    // left edge.
    EXPECT_NEAR(bc[2].x, rc[2].x, 1e-3f);
    // B is 12 high in a row of 20, leaving (20 - 12) / 2 = 4 below it.
    EXPECT_NEAR(bc[0].y - rc[0].y, 4.0f, 1e-3f);
    ExpectNear(b.Size(), {20, 12}, "own size");
}

// The button holds x in [100, 180) and y in [50, 90): lower and left edges belong to it, upper and
// right ones do not, so a point on the border of two touching rectangles hits just one.
TEST_F(LayoutTest, ScreenPointTestsAreHalfOpen) {
    Canvas& canvas = MakeCanvas();
    RectTransform& r = MakeRect(canvas.GetTransform(), "Button",
                                {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchored = {100, 50}, .size = {80, 40}});
    EXPECT_TRUE(ContainsScreenPoint(r, {100, 50}, nullptr));
    EXPECT_TRUE(ContainsScreenPoint(r, {179.9f, 89.9f}, nullptr));
    EXPECT_FALSE(ContainsScreenPoint(r, {180, 60}, nullptr));
    EXPECT_FALSE(ContainsScreenPoint(r, {120, 90}, nullptr));
    EXPECT_FALSE(ContainsScreenPoint(r, {99.9f, 60}, nullptr));
}

TEST_F(LayoutTest, CanvasConversionsUseTheRightCamera) {
    Camera& main = MakeCamera({0, 0, -10});
    // Not the main camera, and 100 units to the side, so a conversion through the wrong camera
    // shows up in x.
    Camera& own = MakeCamera({100, 0, -10}, false);
    Canvas& overlay = MakeCanvas("Overlay");
    Canvas& cam = MakeCanvas("Cam", Canvas::kScreenCamera);
    cam.SetWorldCamera(&own);
    cam.SetPlaneDistance(4);
    Canvas& world = MakeCanvas("World", Canvas::kWorld);
    const Vec3 centre{400, 300, 0};
    EXPECT_NEAR(CanvasScreenToWorld(overlay, centre).x, 0.0f, 1e-4f);  // main camera, depth 0
    // Depth 0 is the camera's own position, z = -10.
    EXPECT_NEAR(CanvasScreenToWorld(world, centre).z, -10.0f, 1e-4f);
    // The third coordinate is the depth from the camera: -10 + 4 = -6.
    const Vec3 p = CanvasScreenToWorld(cam, {400, 300, 4});
    EXPECT_NEAR(p.x, 100.0f, 1e-3f);
    EXPECT_NEAR(p.z, -6.0f, 1e-3f);  // the plane distance in front of its own camera
    // The point lies on the own camera's axis, so it lands at the screen's centre, x = 400.
    const Vec3 s = CanvasWorldToScreen(cam, {100, 0, 0});
    EXPECT_NEAR(s.x, 400.0f, 1e-3f);
    // A world canvas with no camera set falls back to the main one.
    EXPECT_EQ(CanvasConversionCamera(world), &main);

    testing::ScopedLogCapture log;
    // Setting this mode does not throw; the conversions and the event camera do when they are
    // used.
    overlay.SetRenderMode(3);
    EXPECT_THROW(CanvasScreenToWorld(overlay, centre), NotImplemented);
    EXPECT_THROW(CanvasWorldToScreen(overlay, {}), NotImplemented);
    EXPECT_THROW(overlay.EventCamera(), NotImplemented);
}

}  // namespace
}  // namespace engine::uitest
