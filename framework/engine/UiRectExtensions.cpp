/*
 * Reads and writes a UI rectangle's layout one axis or one edge at a time, and measures it on the
 * screen and in the world. The layout setters change one component by reading the current pair and
 * writing it back with the other component intact. The screen queries build on each other:
 * ScreenCorners fills the shared buffer, the dimensions come from it, the rectangle adds the
 * position, and the point tests use the rectangle. Each of these queries refills the buffer, so
 * nothing in it lasts past the next one.
 */
#include "framework/engine/UiRectExtensions.h"

#include <cmath>

#include "framework/engine/CanvasExtensions.h"

namespace Framework {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

std::array<Vec3, 4> UiRectExtensions::_corners{};

void UiRectExtensions::SetAnchors(RectTransform& rect, UiRectHorizontalAnchor horizontalAnchor,
                                  UiRectVerticalAnchor verticalAnchor) {
    // Each call keeps the other axis, so the order of the two does not matter.
    SetHorizontalAnchor(rect, horizontalAnchor);
    SetVerticalAnchor(rect, verticalAnchor);
}

void UiRectExtensions::SetHorizontalAnchor(RectTransform& rect, UiRectHorizontalAnchor anchorMode) {
    switch (anchorMode) {
        // The two float arguments select the range overload, so this does not recurse.
        case UiRectHorizontalAnchor::Left: SetHorizontalAnchor(rect, 0.0f, 0.0f); break;
        case UiRectHorizontalAnchor::Middle: SetHorizontalAnchor(rect, 0.5f, 0.5f); break;
        case UiRectHorizontalAnchor::Right: SetHorizontalAnchor(rect, 1.0f, 1.0f); break;
        case UiRectHorizontalAnchor::Stretch: SetHorizontalAnchor(rect, 0.0f, 1.0f); break;
    }
}

void UiRectExtensions::SetVerticalAnchor(RectTransform& rect, UiRectVerticalAnchor anchorMode) {
    switch (anchorMode) {
        case UiRectVerticalAnchor::Top: SetVerticalAnchor(rect, 1.0f, 1.0f); break;
        case UiRectVerticalAnchor::Middle: SetVerticalAnchor(rect, 0.5f, 0.5f); break;
        case UiRectVerticalAnchor::Bottom: SetVerticalAnchor(rect, 0.0f, 0.0f); break;
        case UiRectVerticalAnchor::Stretch: SetVerticalAnchor(rect, 0.0f, 1.0f); break;
    }
}

// Both ends are written as given: min is not compared with max or limited to 0..1. Each y is read
// back from the same corner that is being written, so the vertical range survives.
void UiRectExtensions::SetHorizontalAnchor(RectTransform& rect, float min, float max) {
    rect.SetAnchorMin({min, rect.AnchorMin().y});
    rect.SetAnchorMax({max, rect.AnchorMax().y});
}

void UiRectExtensions::SetVerticalAnchor(RectTransform& rect, float min, float max) {
    rect.SetAnchorMin({rect.AnchorMin().x, min});
    rect.SetAnchorMax({rect.AnchorMax().x, max});
}

FloatRange UiRectExtensions::GetHorizontalAnchor(const RectTransform& rect) {
    return {rect.AnchorMin().x, rect.AnchorMax().x};
}

FloatRange UiRectExtensions::GetVerticalAnchor(const RectTransform& rect) {
    return {rect.AnchorMin().y, rect.AnchorMax().y};
}

float UiRectExtensions::GetLeftMargin(const RectTransform& rect) { return rect.OffsetMin().x; }
float UiRectExtensions::GetBottomMargin(const RectTransform& rect) { return rect.OffsetMin().y; }
// The sign flips because a positive right or top margin means an inset from the upper anchor: an
// offset maximum x of -20 is a right margin of 20. The setters negate again, so a value set here
// reads back unchanged.
float UiRectExtensions::GetRightMargin(const RectTransform& rect) { return -rect.OffsetMax().x; }
float UiRectExtensions::GetTopMargin(const RectTransform& rect) { return -rect.OffsetMax().y; }

void UiRectExtensions::SetLeftMargin(RectTransform& rect, float margin) {
    rect.SetOffsetMin({margin, rect.OffsetMin().y});
}
void UiRectExtensions::SetBottomMargin(RectTransform& rect, float margin) {
    rect.SetOffsetMin({rect.OffsetMin().x, margin});
}
void UiRectExtensions::SetRightMargin(RectTransform& rect, float margin) {
    rect.SetOffsetMax({-margin, rect.OffsetMax().y});
}
void UiRectExtensions::SetTopMargin(RectTransform& rect, float margin) {
    rect.SetOffsetMax({rect.OffsetMax().x, -margin});
}

// The arguments go edge by edge but are stored corner by corner: left 10, right 20, top 5, bottom
// 8 gives the offset minimum (10, 8) and the offset maximum (-20, -5).
void UiRectExtensions::SetMargins(RectTransform& rect, float left, float right, float top, float bottom) {
    rect.SetOffsetMin({left, bottom});
    rect.SetOffsetMax({-right, -top});
}

void UiRectExtensions::SetMargins(RectTransform& rect, const Vec4& margins) {
    SetMargins(rect, margins.x, margins.y, margins.z, margins.w);
}

Vec4 UiRectExtensions::GetMargins(const RectTransform& rect) {
    const Vec2 min = rect.OffsetMin();
    const Vec2 max = rect.OffsetMax();
    // The order matches the Vec4 overload of SetMargins, so the result can be passed straight back
    // to it.
    return {min.x, -max.x, -max.y, min.y};
}

// The comparison is exact: Stretch (0, 1) is stretched, Middle (0.5, 0.5) is not, and even a tiny
// difference between the two ends counts.
bool UiRectExtensions::IsStretchedHorizontally(const RectTransform& rect) {
    return rect.AnchorMin().x != rect.AnchorMax().x;
}
bool UiRectExtensions::IsStretchedVertically(const RectTransform& rect) {
    return rect.AnchorMin().y != rect.AnchorMax().y;
}

void UiRectExtensions::SetLocalOffsetX(RectTransform& rect, float offset) {
    rect.SetAnchoredPosition({offset, rect.AnchoredPosition().y});
}
void UiRectExtensions::SetLocalOffsetY(RectTransform& rect, float offset) {
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, offset});
}
void UiRectExtensions::SetLocalOffset(RectTransform& rect, Vec2 offset) { rect.SetAnchoredPosition(offset); }
float UiRectExtensions::GetLocalOffsetX(const RectTransform& rect) { return rect.AnchoredPosition().x; }
float UiRectExtensions::GetLocalOffsetY(const RectTransform& rect) { return rect.AnchoredPosition().y; }
Vec2 UiRectExtensions::GetLocalOffset(const RectTransform& rect) { return rect.AnchoredPosition(); }

void UiRectExtensions::SetLocalWidth(RectTransform& rect, float width) {
    rect.SetSizeDelta({width, rect.SizeDelta().y});
}
void UiRectExtensions::SetLocalHeight(RectTransform& rect, float height) {
    rect.SetSizeDelta({rect.SizeDelta().x, height});
}
void UiRectExtensions::SetLocalDimensions(RectTransform& rect, Vec2 dimensions) { rect.SetSizeDelta(dimensions); }
// Reads a different property from the one SetLocalWidth writes, so a width just set need not be
// the width returned.
float UiRectExtensions::GetLocalWidth(const RectTransform& rect) { return rect.GetRect().width; }
float UiRectExtensions::GetLocalHeight(const RectTransform& rect) { return rect.GetRect().height; }
Vec2 UiRectExtensions::GetLocalDimensions(const RectTransform& rect) { return rect.GetRect().Size(); }

Vec2 UiRectExtensions::GetLocalPosition(const RectTransform& rect) {
    const Vec3 local = rect.LocalPosition();
    const engine::Rect own = rect.GetRect();
    const Vec2 pivot = rect.Pivot();
    // Steps back from the pivot to the corner: local position (100, 50), size 40 by 20 and pivot
    // (0.5, 0.5) give (80, 40). The transform's own rotation and scale do not enter.
    return {local.x - own.width * pivot.x, local.y - own.height * pivot.y};
}

// Corners 1 and 3 stay world points after this call, so callers must use only corners 0 and 2.
void UiRectExtensions::ScreenCorners(const RectTransform& rect, const Canvas& canvas) {
    rect.GetWorldCorners(_corners);
    const Vec2 s0 = CanvasExtensions::WorldSpaceToScreenSpace(canvas, _corners[0]);
    const Vec2 s2 = CanvasExtensions::WorldSpaceToScreenSpace(canvas, _corners[2]);
    _corners[0] = {s0.x, s0.y, 0.0f};
    _corners[2] = {s2.x, s2.y, 0.0f};
}

Vec2 UiRectExtensions::GetScreenSpacePosition(const RectTransform& rect, const Canvas& canvas) {
    ScreenCorners(rect, canvas);
    return {_corners[0].x, _corners[0].y};
}

Vec2 UiRectExtensions::GetScreenSpaceDimensions(const RectTransform& rect, const Canvas& canvas) {
    ScreenCorners(rect, canvas);
    // The absolute value keeps the size non-negative when the upper-right corner lands left of or
    // below the lower-left one. Only this diagonal is measured: screen points (100, 50) and (300,
    // 20) give 200 by 30.
    return {std::fabs(_corners[2].x - _corners[0].x), std::fabs(_corners[2].y - _corners[0].y)};
}

float UiRectExtensions::GetScreenSpaceWidth(const RectTransform& rect, const Canvas& canvas) {
    return GetScreenSpaceDimensions(rect, canvas).x;
}

float UiRectExtensions::GetScreenSpaceHeight(const RectTransform& rect, const Canvas& canvas) {
    return GetScreenSpaceDimensions(rect, canvas).y;
}

engine::Rect UiRectExtensions::GetScreenSpaceRect(const RectTransform& rect, const Canvas& canvas) {
    // This must come first: it fills the buffer from which the next line takes the position.
    const Vec2 size = GetScreenSpaceDimensions(rect, canvas);
    return {_corners[0].x, _corners[0].y, size.x, size.y};
}

bool UiRectExtensions::ContainsScreenSpacePoint(const RectTransform& rect, const Canvas& canvas, Vec2 point) {
    const engine::Rect r = GetScreenSpaceRect(rect, canvas);
    // With x 100 and width 50, x = 100 is inside and x = 150 is not, so two rectangles sharing an
    // edge never both claim a point on it. A rectangle of zero width or height contains nothing.
    return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

Vec2 UiRectExtensions::GetNormalizedPositionOfScreenSpacePoint(const RectTransform& rect, const Canvas& canvas,
                                                               Vec2 point) {
    const engine::Rect r = GetScreenSpaceRect(rect, canvas);
    // The result is 0 at the lower-left edges and 1 at the upper-right ones, and is not clamped:
    // with x 100 and width 50, point x 125 gives 0.5 and 175 gives 1.5. Width and height must not
    // be zero.
    return {(point.x - r.x) / r.width, (point.y - r.y) / r.height};
}

engine::Rect UiRectExtensions::GetWorldSpaceRect(const RectTransform& rect) {
    rect.GetWorldCorners(_corners);
    // These are references into the shared buffer, valid only until the next query refills it.
    const Vec3& w0 = _corners[0];
    const Vec3& w2 = _corners[2];
    return {w0.x, w0.y, std::fabs(w2.x - w0.x), std::fabs(w2.y - w0.y)};
}

void UiRectExtensions::SetScreenSpaceDimensions(RectTransform& rect, const Canvas& canvas, Vec2 dimensions) {
    rect.SetSizeDelta({CanvasExtensions::PixelsToCanvasUnits(canvas, dimensions.x),
                       CanvasExtensions::PixelsToCanvasUnits(canvas, dimensions.y)});
}

void UiRectExtensions::SetScreenSpaceWidth(RectTransform& rect, const Canvas& canvas, float width) {
    // The height part of the size delta is kept as it is, without conversion.
    rect.SetSizeDelta({CanvasExtensions::PixelsToCanvasUnits(canvas, width), rect.SizeDelta().y});
}

void UiRectExtensions::SetScreenSpaceHeight(RectTransform& rect, const Canvas& canvas, float height) {
    rect.SetSizeDelta({rect.SizeDelta().x, CanvasExtensions::PixelsToCanvasUnits(canvas, height)});
}

}  // namespace Framework
