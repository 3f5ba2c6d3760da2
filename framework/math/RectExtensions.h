#pragma once
// Copies of rectangles with one property changed, containment and horizontal division,
// called as RectExtensions::WithWidth(rect, width).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Rect.h"

namespace Framework::RectExtensions {

using engine::Rect;
using engine::Vec2;

// Moved so that x (or y) is the given value; size kept.
Rect WithX(const Rect& rect, float x);
Rect WithY(const Rect& rect, float y);
// Resized; position kept.
Rect WithWidth(const Rect& rect, float width);
Rect WithHeight(const Rect& rect, float height);
Rect WithPosition(const Rect& rect, Vec2 position);
Rect WithPosition(const Rect& rect, float x, float y);
// Moved so that its centre is at the point; size kept.
Rect WithCenter(const Rect& rect, Vec2 center);
Rect WithCenter(const Rect& rect, float x, float y);
Rect WithSize(const Rect& rect, Vec2 size);
Rect WithSize(const Rect& rect, float x, float y);
// y increased by lineCount lines of 20 units.
Rect WithAddedLine(const Rect& rect, int32_t lineCount);
// True when other lies inside rect, shared edges included; with includeEqual an identical
// rectangle answers true at once.
bool Contains(const Rect& rect, const Rect& other, bool includeEqual);
// Rectangles side by side with the given widths; an entry of exactly 0 takes the remainder
// rect.width - sum(widths).
std::vector<Rect> DivideHorizontally(const Rect& rect, std::span<const float> widths);
// `divisions` equal rectangles with `spacing` between them. Negative divisions throw.
std::vector<Rect> DivideHorizontallyEqually(const Rect& rect, int32_t divisions, float spacing);

}  // namespace Framework::RectExtensions
