#pragma once
// The one place where window coordinates (top-left origin, y down: SDL, the immediate-mode
// GUI) meet the engine's screen space (bottom-left origin, y up). Pixels throughout.
#include "platform/math/Vec.h"

namespace engine::screenspace {

// A point in window coordinates to screen space, for a window `height` pixels tall.
constexpr Vec2 FromTopLeft(float x, float y, float height) { return {x, height - y}; }
// The reverse.
constexpr Vec2 ToTopLeft(Vec2 p, float height) { return {p.x, height - p.y}; }
// A motion in window coordinates (y down) to screen space (y up).
constexpr Vec2 MotionFromTopLeft(float dx, float dy) { return {dx, -dy}; }
// A normalised window point (0..1, top-left) to screen pixels.
constexpr Vec2 FromNormalisedTopLeft(float nx, float ny, float width, float height) {
    return {nx * width, (1.0f - ny) * height};
}

}  // namespace engine::screenspace
