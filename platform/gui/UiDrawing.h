#pragma once
// The retained UI's canvases and the world text, drawn by the GUI phase under the GUI's own
// window (onto the background draw list).
//
// Canvases draw bottom first (Canvas::RootsInDrawOrder); inside one, parents before children
// and siblings in order. An image draws its sprite's sub-rectangle (its colour alone without a
// sprite, or when the sprite did not load) tinted by its colour and the alpha of the enabled
// canvas groups above it; a Filled image draws the part its fill amount covers (horizontal,
// vertical, or a radial fan). A label lays its text out in its rectangle (UI Text). Each
// element is emitted in its rectangle's own space and its vertices are then mapped through the
// rectangle's world matrix and the canvas's camera, so rotation, scale and perspective apply.
// Preserve-aspect is not drawn. A canvas with a render mode outside 0..2 is skipped with one
// error line. World text (TextMesh) draws through the main camera, 0.1 × character size world
// units per font pixel.
//
// Headless the same runs without pixels; tests read what was drawn from LastFrame().
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

struct ImDrawList;

namespace engine {

class Component;
class Texture;

struct UiDrawRecord {
    enum class Kind : uint8_t { Image, Text, WorldText };
    Kind kind = Kind::Image;
    const Component* source = nullptr;  // the image, label or text mesh
    // The element's rectangle on the screen (pixels, bottom-left origin): lower-left,
    // upper-left, upper-right, lower-right.
    std::array<Vec2, 4> corners{};
    Color color;                       // with the groups' alpha
    const Texture* texture = nullptr;  // the sprite's, or null for a plain colour
    Rect uv{0, 0, 1, 1};
    float fill = 1.0f;  // the part drawn
    int vertices = 0;   // emitted for it
};

class UiDrawing {
public:
    // What the latest GUI phase drew, in draw order.
    static std::span<const UiDrawRecord> LastFrame() noexcept;
};

namespace detail {
// Draws every canvas and text mesh into `list` (the GUI phase calls it after NewFrame).
void DrawRetainedUi(ImDrawList& list);
}  // namespace detail

}  // namespace engine
