#pragma once
// Operations on a canvas: its size, conversions between world units, canvas units and screen
// pixels, and between screen and world positions.
//
// With k = the canvas rectangle's own width ÷ the screen width in pixels, the pixel
// conversions scale by k (and by the canvas's world scale x where world units take part);
// the conversions between world and canvas units use its local scale x instead. A canvas of
// zero width gives infinite or NaN results, with no error.
//
// Position conversions go through the main camera for overlay and world canvases (overlay at
// depth 0, so an overlay canvas is treated like the main camera's view) and through the
// canvas's own camera at its plane distance for screen-camera canvases. Another render mode
// throws NotImplemented; a missing camera or rectangle throws MissingObject.
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/ui/Canvas.h"

namespace Framework {

class CanvasExtensions {
public:
    // The own width and height times the world scale.
    static float GetWidth(const engine::Canvas& canvas);
    static float GetHeight(const engine::Canvas& canvas);
    static engine::Vec2 GetDimensions(const engine::Canvas& canvas);
    // That size centred on the canvas transform's local position.
    static engine::Rect GetCanvasRect(const engine::Canvas& canvas);

    static float WorldUnitsToCanvasUnits(const engine::Canvas& canvas, float worldUnits);
    static float CanvasUnitsToWorldUnits(const engine::Canvas& canvas, float canvasUnits);
    static float PixelsToCanvasUnits(const engine::Canvas& canvas, float pixels);
    static float CanvasUnitsToPixels(const engine::Canvas& canvas, float canvasUnits);
    static float PixelsToWorldUnits(const engine::Canvas& canvas, float pixels);
    static float WorldUnitsToPixels(const engine::Canvas& canvas, float worldUnits);

    static engine::Vec3 ScreenSpaceToWorldSpace(const engine::Canvas& canvas, engine::Vec2 screenPosition);
    static engine::Vec2 WorldSpaceToScreenSpace(const engine::Canvas& canvas, const engine::Vec3& worldPosition);
};

}  // namespace Framework
