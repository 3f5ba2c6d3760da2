/*
 * Builds new rectangles by value and leaves the one passed in unchanged. The With functions copy
 * the fields they do not replace, and the point overload of WithCenter forwards to the one taking
 * two floats. The division functions cut a rectangle into pieces from left to right, starting at
 * rect.x and giving each piece the full height.
 */
#include "framework/math/RectExtensions.h"

#include "platform/core/Error.h"

namespace Framework::RectExtensions {

Rect WithX(const Rect& r, float x) { return {x, r.y, r.width, r.height}; }
Rect WithY(const Rect& r, float y) { return {r.x, y, r.width, r.height}; }
Rect WithWidth(const Rect& r, float width) { return {r.x, r.y, width, r.height}; }
Rect WithHeight(const Rect& r, float height) { return {r.x, r.y, r.width, height}; }
Rect WithPosition(const Rect& r, Vec2 position) { return {position.x, position.y, r.width, r.height}; }
Rect WithPosition(const Rect& r, float x, float y) { return {x, y, r.width, r.height}; }
Rect WithCenter(const Rect& r, Vec2 center) { return WithCenter(r, center.x, center.y); }
// Half the size is taken off the centre: width 10 centred on x = 0 starts at -5.
Rect WithCenter(const Rect& r, float x, float y) { return {x - r.width / 2.0f, y - r.height / 2.0f, r.width, r.height}; }
Rect WithSize(const Rect& r, Vec2 size) { return {r.x, r.y, size.x, size.y}; }
Rect WithSize(const Rect& r, float x, float y) { return {r.x, r.y, x, y}; }

Rect WithAddedLine(const Rect& r, int32_t lineCount) {
    return {r.x, r.y + 20.0f * static_cast<float>(lineCount), r.width, r.height};
}

bool Contains(const Rect& rect, const Rect& other, bool includeEqual) {
    if (includeEqual && rect == other) return true;
    // Far edges are position plus size: x 10 with width 5 fits in x 0 with width 15, as both end
    // at 15.
    return other.x >= rect.x && other.y >= rect.y && other.x + other.width <= rect.x + rect.width &&
           other.y + other.height <= rect.y + rect.height;
}

std::vector<Rect> DivideHorizontally(const Rect& rect, std::span<const float> widths) {
    float total = 0.0f;
    for (float w : widths) total += w;
    std::vector<Rect> result;
    result.reserve(widths.size());
    float x = rect.x;
    for (float w : widths) {
        // The total covers the whole list before any piece is placed, so the 0 entry may stand
        // anywhere: width 100 with {20, 0, 30} gives widths 20, 50, 30.
        if (w == 0.0f) w = rect.width - total;
        result.emplace_back(x, rect.y, w, rect.height);
        x += w;
    }
    return result;
}

std::vector<Rect> DivideHorizontallyEqually(const Rect& rect, int32_t divisions, float spacing) {
    // Must come before the cast to size_t below, which would turn a negative count into a huge
    // reserve.
    if (divisions < 0) throw engine::ArgumentOutOfRange("divisions");
    std::vector<Rect> result;
    // Returns before the division by `divisions`.
    if (divisions == 0) return result;
    result.reserve(static_cast<size_t>(divisions));
    // n pieces have n - 1 gaps: width 100, 3 divisions and spacing 5 give (100 - 10) / 3 = 30,
    // placed at offsets 0, 35 and 70.
    const float w = (rect.width - static_cast<float>(divisions - 1) * spacing) / static_cast<float>(divisions);
    for (int32_t i = 0; i < divisions; ++i)
        result.emplace_back(rect.x + static_cast<float>(i) * (w + spacing), rect.y, w, rect.height);
    return result;
}

}  // namespace Framework::RectExtensions
