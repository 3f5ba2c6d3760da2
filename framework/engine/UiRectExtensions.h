#pragma once
// Operations on a UI rectangle: anchors by named mode or by range, margins, the anchored
// offset and size delta, its own size and lower-left local position, and its rectangle on
// the screen and in the world.
//
// Margins are (left, right, top, bottom): left and bottom are the offset minimum, right and
// top the negated offset maximum.
//
// The screen and world rectangle queries share one four-corner buffer as the target of the
// world-corner query, so they allocate nothing and are not reentrant; after a screen query
// its first and third corners hold the screen points (x, y, 0) of the lower-left and
// upper-right corners. Screen points come from CanvasExtensions::WorldSpaceToScreenSpace of
// the canvas given, whose errors they share.
#include <array>
#include <cstdint>

#include "framework/math/FloatRange.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Framework {

// The anchor x minimum and maximum: Left 0, 0; Middle 0.5, 0.5; Right 1, 1; Stretch 0, 1.
enum class UiRectHorizontalAnchor : int32_t { Left = 0, Middle = 1, Right = 2, Stretch = 3 };
ENGINE_ENUM(UiRectHorizontalAnchor, "Framework.UiRectHorizontalAnchor", Left, Middle, Right, Stretch)

// The anchor y minimum and maximum: Top 1, 1; Middle 0.5, 0.5; Bottom 0, 0; Stretch 0, 1.
enum class UiRectVerticalAnchor : int32_t { Top = 0, Middle = 1, Bottom = 2, Stretch = 3 };
ENGINE_ENUM(UiRectVerticalAnchor, "Framework.UiRectVerticalAnchor", Top, Middle, Bottom, Stretch)

class UiRectExtensions {
public:
    using RectTransform = engine::RectTransform;
    using Canvas = engine::Canvas;

    static void SetAnchors(RectTransform& rect, UiRectHorizontalAnchor horizontalAnchor,
                           UiRectVerticalAnchor verticalAnchor);
    // A mode outside the table changes nothing. The other axis is kept.
    static void SetHorizontalAnchor(RectTransform& rect, UiRectHorizontalAnchor anchorMode);
    static void SetVerticalAnchor(RectTransform& rect, UiRectVerticalAnchor anchorMode);
    static void SetHorizontalAnchor(RectTransform& rect, float min, float max);
    static void SetVerticalAnchor(RectTransform& rect, float min, float max);
    static FloatRange GetHorizontalAnchor(const RectTransform& rect);
    static FloatRange GetVerticalAnchor(const RectTransform& rect);

    static float GetLeftMargin(const RectTransform& rect);
    static float GetRightMargin(const RectTransform& rect);
    static float GetTopMargin(const RectTransform& rect);
    static float GetBottomMargin(const RectTransform& rect);
    static void SetLeftMargin(RectTransform& rect, float margin);
    static void SetRightMargin(RectTransform& rect, float margin);
    static void SetTopMargin(RectTransform& rect, float margin);
    static void SetBottomMargin(RectTransform& rect, float margin);
    static void SetMargins(RectTransform& rect, float left, float right, float top, float bottom);
    // (x, y, z, w) = (left, right, top, bottom).
    static void SetMargins(RectTransform& rect, const engine::Vec4& margins);
    static engine::Vec4 GetMargins(const RectTransform& rect);

    static bool IsStretchedHorizontally(const RectTransform& rect);
    static bool IsStretchedVertically(const RectTransform& rect);

    // The anchored position.
    static void SetLocalOffsetX(RectTransform& rect, float offset);
    static void SetLocalOffsetY(RectTransform& rect, float offset);
    static void SetLocalOffset(RectTransform& rect, engine::Vec2 offset);
    static float GetLocalOffsetX(const RectTransform& rect);
    static float GetLocalOffsetY(const RectTransform& rect);
    static engine::Vec2 GetLocalOffset(const RectTransform& rect);

    // Setters write the size delta; getters read the own rectangle's size.
    static void SetLocalWidth(RectTransform& rect, float width);
    static void SetLocalHeight(RectTransform& rect, float height);
    static void SetLocalDimensions(RectTransform& rect, engine::Vec2 dimensions);
    static float GetLocalWidth(const RectTransform& rect);
    static float GetLocalHeight(const RectTransform& rect);
    static engine::Vec2 GetLocalDimensions(const RectTransform& rect);
    // The lower-left corner in the parent's space.
    static engine::Vec2 GetLocalPosition(const RectTransform& rect);

    // The screen point of the lower-left corner.
    static engine::Vec2 GetScreenSpacePosition(const RectTransform& rect, const Canvas& canvas);
    // The sides' lengths between the lower-left and upper-right screen points.
    static engine::Vec2 GetScreenSpaceDimensions(const RectTransform& rect, const Canvas& canvas);
    static float GetScreenSpaceWidth(const RectTransform& rect, const Canvas& canvas);
    static float GetScreenSpaceHeight(const RectTransform& rect, const Canvas& canvas);
    // At the lower-left screen point, with those lengths.
    static engine::Rect GetScreenSpaceRect(const RectTransform& rect, const Canvas& canvas);
    // Lower and left edges in, upper and right edges out.
    static bool ContainsScreenSpacePoint(const RectTransform& rect, const Canvas& canvas, engine::Vec2 point);
    static engine::Vec2 GetNormalizedPositionOfScreenSpacePoint(const RectTransform& rect, const Canvas& canvas,
                                                                engine::Vec2 point);
    // At the lower-left world corner's x and y, with the sides' lengths to the upper-right
    // one (world z ignored).
    static engine::Rect GetWorldSpaceRect(const RectTransform& rect);

    // Pixels to size delta through the canvas's k (the same on both axes).
    static void SetScreenSpaceDimensions(RectTransform& rect, const Canvas& canvas, engine::Vec2 dimensions);
    static void SetScreenSpaceWidth(RectTransform& rect, const Canvas& canvas, float width);
    static void SetScreenSpaceHeight(RectTransform& rect, const Canvas& canvas, float height);

private:
    // Fills the corners and turns the lower-left and upper-right ones into screen points.
    static void ScreenCorners(const RectTransform& rect, const Canvas& canvas);

    static std::array<engine::Vec3, 4> _corners;
};

}  // namespace Framework
