#pragma once
// Canvases, canvas groups and the conversions between screen, canvas and world space.
//
// Render modes: 0 overlay (pixels over everything), 1 screen-camera (drawn by a camera at the
// plane distance), 2 world (a rectangle in the scene). Another value makes the conversions
// throw NotImplemented; drawing and hit tests skip the canvas with one error line.
//
// A root overlay canvas has size screen ÷ scale factor and local scale = factor, centred on
// the screen, so its world units are pixels. A screen-camera canvas with a camera fills the
// camera's view at the plane distance (without one it acts as an overlay). The scale factor
// is (W/refW)^(1−m)·(H/refH)^m from the reference resolution and match m; with no reference
// resolution it is the constant scale factor field.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
    ENGINE_TYPE(Canvas, Behaviour, "Engine.Canvas");

public:
    static constexpr int32_t kOverlay = 0, kScreenCamera = 1, kWorld = 2;

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    int32_t RenderMode() const noexcept { return _renderMode; }
    void SetRenderMode(int32_t mode);
    // The camera set (data naming another component of the camera's object finds the camera).
    Camera* WorldCamera() const noexcept;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const noexcept { return _planeDistance; }
    void SetPlaneDistance(float d);
    int32_t SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int32_t order) noexcept { _sortingOrder = order; }
    Vec2 ReferenceResolution() const noexcept { return _referenceResolution; }
    void SetReferenceResolution(Vec2 r);
    float Match() const noexcept { return _match; }
    void SetMatch(float m);
    // The scale factor now (from the screen size for screen canvases).
    float ScaleFactor() const;
    void SetConstantScaleFactor(float f);

    // A canvas with no canvas above it.
    bool IsRootCanvas() const;
    // The nearest root canvas at or above this one.
    Canvas& RootCanvas();
    // False for a render mode outside 0..2, with one error line per canvas for the run:
    // drawing and hit tests skip such a canvas.
    bool HasValidRenderMode() const;
    // The camera of screen conversions for this canvas: none for overlay, its camera for
    // screen-camera, the main camera for world canvases. Throws NotImplemented for other modes.
    Camera* EventCamera() const;
    RectTransform* Rect() const;

    // Every canvas alive (enabled or not), in creation order.
    static std::span<Canvas* const> All() noexcept;
    // The root canvases that draw and take pointer events (enabled on active objects), bottom
    // first: screen-camera and world canvases, then overlay canvases, each by sort order
    // (ties in creation order). Fills `out`, reusing its storage.
    static void RootsInDrawOrder(std::vector<Canvas*>& out);
    // Changes whenever that order, a root's render mode or camera, or which canvases are
    // live may have changed.
    static uint64_t OrderStamp();
    // Marks every layout dirty (layout itself runs on the next read).
    static void ForceUpdateCanvases();

    void AfterLoad();

protected:
    void OnEnabled() override;

private:
    int32_t _renderMode = kOverlay;
    Ref<Component> _camera;  // a Camera, or a component beside one
    float _planeDistance = 100.0f;
    int32_t _sortingOrder = 0;
    Vec2 _referenceResolution{};
    float _match = 0.0f;
    float _scaleFactor = 1.0f;
};

// Subtree alpha and pointer blocking.
class CanvasGroup : public Behaviour {
    ENGINE_TYPE(CanvasGroup, Behaviour, "Engine.CanvasGroup");

public:
    float Alpha() const noexcept { return _alpha; }
    void SetAlpha(float a);
    bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool b) noexcept;
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool b) noexcept { _interactable = b; }

    // The product of the enabled groups' alpha on the object and its ancestors.
    static float AlphaFor(const SceneObject& object);
    // False when an enabled group at or above the object has blocks-pointer off.
    static bool RaycastsAllowed(const SceneObject& object);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _alpha = 1.0f;
    bool _blocksRaycasts = true;
    bool _interactable = true;
};

// The canvas-drawable marker (recorded only).
class CanvasRenderer : public Component {
    ENGINE_TYPE(CanvasRenderer, Component, "Engine.CanvasRenderer");

public:
    bool cull = false;
};

// Screen points are pixels, bottom-left origin. `camera` is null for overlay canvases.
// True when the point lies in the rectangle (half-open: min edges in, max edges out).
bool ContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera);
// The world point on the rectangle's plane under a screen point; false when the ray misses it.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec3& world);
// The screen point of a world point seen by `camera` (overlay: the world point is in pixels).
Vec2 WorldToScreenPoint(const Camera* camera, const Vec3& world);

// The canvas's conversions: screen ↔ world through the main camera for overlay and world
// canvases, through the canvas's own camera for screen-camera canvases. Throw NotImplemented
// for render modes outside 0..2.
Vec3 CanvasScreenToWorld(const Canvas& canvas, Vec3 screen);
Vec3 CanvasWorldToScreen(const Canvas& canvas, const Vec3& world);
// The camera those conversions use.
Camera* CanvasConversionCamera(const Canvas& canvas);

}  // namespace engine
