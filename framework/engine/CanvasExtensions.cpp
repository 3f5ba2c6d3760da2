/*
 * Computes canvas sizes and converts lengths and positions, reading the canvas afresh on each
 * call, so nothing is cached and no order of calls is needed. The size and pixel functions start
 * from the canvas rectangle's own width or height, and the pixel ones divide that width by the
 * current screen width. The position conversions first choose a camera by render mode and then
 * leave the projection to it.
 */
#include "framework/engine/CanvasExtensions.h"

#include "framework/engine/SceneReference.h"
#include "platform/core/Error.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace Framework {

namespace {

using engine::Canvas;

const engine::RectTransform& RectOf(const Canvas& canvas) { return engine::Ref<engine::RectTransform>(canvas.Rect()).Get(); }

float OwnWidth(const Canvas& canvas) { return RectOf(canvas).GetRect().width; }

// Canvas units per pixel.
float K(const Canvas& canvas) { return OwnWidth(canvas) / static_cast<float>(engine::Screen::Width()); }

float WorldScaleX(const Canvas& canvas) { return canvas.GetTransform().WorldScale().x; }

// The camera of the position conversions; throws for a render mode outside 0..2.
engine::Camera& ConversionCamera(const Canvas& canvas) {
    switch (canvas.RenderMode()) {
        case Canvas::kOverlay:
        case Canvas::kWorld: return engine::Ref<engine::Camera>(SceneUtils::MainCamera()).Get();
        case Canvas::kScreenCamera: return engine::Ref<engine::Camera>(canvas.WorldCamera()).Get();
        default: throw engine::NotImplemented();
    }
}

}  // namespace

float CanvasExtensions::GetWidth(const Canvas& canvas) { return OwnWidth(canvas) * WorldScaleX(canvas); }

float CanvasExtensions::GetHeight(const Canvas& canvas) {
    return RectOf(canvas).GetRect().height * canvas.GetTransform().WorldScale().y;
}

engine::Vec2 CanvasExtensions::GetDimensions(const Canvas& canvas) { return {GetWidth(canvas), GetHeight(canvas)}; }

// The local position is taken as the centre, so half of each side comes off it: a size of 200 by
// 100 at (10, 20) gives the corner (-90, -30).
engine::Rect CanvasExtensions::GetCanvasRect(const Canvas& canvas) {
    const float width = GetWidth(canvas);
    const float height = GetHeight(canvas);
    const engine::Vec3 local = canvas.GetTransform().LocalPosition();
    return {local.x - width / 2.0f, local.y - height / 2.0f, width, height};
}

float CanvasExtensions::WorldUnitsToCanvasUnits(const Canvas& canvas, float worldUnits) {
    return worldUnits / canvas.GetTransform().LocalScale().x;
}

float CanvasExtensions::CanvasUnitsToWorldUnits(const Canvas& canvas, float canvasUnits) {
    return canvasUnits * canvas.GetTransform().LocalScale().x;
}

// With an own width of 960 on a screen 1920 pixels wide, K is 0.5 and 100 pixels become 50 canvas
// units; CanvasUnitsToPixels divides by the same factor, so the two undo each other.
float CanvasExtensions::PixelsToCanvasUnits(const Canvas& canvas, float pixels) { return K(canvas) * pixels; }

float CanvasExtensions::CanvasUnitsToPixels(const Canvas& canvas, float canvasUnits) { return canvasUnits / K(canvas); }

// Continuing that example with a world scale x of 0.01, 100 pixels become 0.5 world units.
float CanvasExtensions::PixelsToWorldUnits(const Canvas& canvas, float pixels) {
    return K(canvas) * WorldScaleX(canvas) * pixels;
}

float CanvasExtensions::WorldUnitsToPixels(const Canvas& canvas, float worldUnits) {
    return worldUnits / (K(canvas) * WorldScaleX(canvas));
}

engine::Vec3 CanvasExtensions::ScreenSpaceToWorldSpace(const Canvas& canvas, engine::Vec2 screenPosition) {
    engine::Camera& camera = ConversionCamera(canvas);
    const float depth = canvas.RenderMode() == Canvas::kScreenCamera ? canvas.PlaneDistance() : 0.0f;
    return camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
}

// The projected z is dropped, so ScreenSpaceToWorldSpace returns the original point only if that
// point lay at the depth it supplies itself.
engine::Vec2 CanvasExtensions::WorldSpaceToScreenSpace(const Canvas& canvas, const engine::Vec3& worldPosition) {
    const engine::Vec3 screen = ConversionCamera(canvas).WorldToScreenPoint(worldPosition);
    return {screen.x, screen.y};
}

}  // namespace Framework
