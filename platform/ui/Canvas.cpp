/*
 * Keeps a registry of living canvases and derives draw order, scale and cameras from it and from
 * each canvas's fields. Setters that affect size or placement mark the layout dirty instead of
 * computing it, while changes to pointer blocking bump the graphics epoch. Hit tests cast a ray
 * from the screen point onto the rectangle's plane and compare the hit in local space. Canvas
 * groups are evaluated by walking up the ancestors on each query, so no combined value is stored.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/math/Plane.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Both constructors append and the destructor erases, so the list holds only living canvases.
// Being a function-local static, it exists before the first canvas registers.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

bool FiniteOrError(float v, const char* what, const Object* context) {
    if (std::isfinite(v)) return true;
    Log::Error(std::string("A canvas's ") + what + " must be finite; the value is ignored", context);
    return false;
}

void CheckMode(int32_t mode) {
    if (mode < Canvas::kOverlay || mode > Canvas::kWorld) throw NotImplemented();
}

}  // namespace

Canvas::Canvas() { Registry().push_back(this); }
Canvas::Canvas(const Canvas& other)
    : Behaviour(other),
      _renderMode(other._renderMode),
      _camera(other._camera),
      _planeDistance(other._planeDistance),
      _sortingOrder(other._sortingOrder),
      _referenceResolution(other._referenceResolution),
      _match(other._match),
      _scaleFactor(other._scaleFactor) {
    // The default constructor doesn't run for a copy, so the copy has to register itself.
    Registry().push_back(this);
}
Canvas::~Canvas() {
    auto& r = Registry();
    // Erasing this way keeps the order of the others, which settles ties between equal sorting
    // orders.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// The span views the registry itself, so creating or destroying a canvas while holding it can
// leave it stale.
std::span<Canvas* const> Canvas::All() noexcept { return Registry(); }

namespace {
bool LiveRoot(const Canvas& c) { return c.IsAttached() && c.IsEnabledInTree() && c.IsRootCanvas(); }
bool DrawsBelowOverlays(const Canvas& c) { return c.RenderMode() != Canvas::kOverlay; }
}  // namespace

void Canvas::RootsInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry())
        if (LiveRoot(*c)) out.push_back(c);
    // The layer is compared before the sorting order: a world canvas with order 5 still comes
    // before an overlay with order 0. The stable sort leaves equal canvases in creation order.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (DrawsBelowOverlays(*a) != DrawsBelowOverlays(*b)) return DrawsBelowOverlays(*a);
        return a->SortingOrder() < b->SortingOrder();
    });
}

// The result is meaningful only when compared for equality with an earlier stamp. Each step
// multiplies the running value, so the order of the registry counts too.
uint64_t Canvas::OrderStamp() {
    uint64_t h = 1469598103934665603ull;
    for (Canvas* c : Registry()) {
        // Casting to unsigned before widening stops a negative order from filling the upper bits:
        // -1 becomes 0xFFFFFFFF, then 0xFFFFFFFF00 after the shift. The low eight bits are left
        // for the mode and the live flag, which is 16.
        const uint64_t v = (static_cast<uint64_t>(static_cast<uint32_t>(c->SortingOrder())) << 8) ^
                           static_cast<uint64_t>(static_cast<uint32_t>(c->RenderMode())) ^ (LiveRoot(*c) ? 1u << 4 : 0u) ^
                           reinterpret_cast<uintptr_t>(c->WorldCamera()) ^ (static_cast<uint64_t>(c->Id()) << 32);
        h = (h ^ v) * 1099511628211ull;
    }
    return h;
}

void Canvas::ForceUpdateCanvases() { RectTransform::MarkAllLayoutsDirty(); }

RectTransform* Canvas::Rect() const { return IsAttached() ? dynamic_cast<RectTransform*>(&GetTransform()) : nullptr; }

namespace {
void Relayout(const Canvas& c) {
    if (RectTransform* r = c.Rect()) r->MarkLayoutDirty();
}
}  // namespace

// The mode is stored unchecked; HasValidRenderMode and CheckMode deal with bad values when the
// canvas is used.
void Canvas::SetRenderMode(int32_t mode) {
    _renderMode = mode;
    Relayout(*this);
}
// If the reference names some other component, the camera is looked for on that component's
// object.
Camera* Canvas::WorldCamera() const noexcept {
    Component* c = _camera.TryGet();
    if (!c) return nullptr;
    if (auto* camera = dynamic_cast<Camera*>(c)) return camera;
    return c->IsAttached() ? c->Owner().Get<Camera>() : nullptr;
}

void Canvas::SetWorldCamera(Camera* camera) {
    _camera = camera;
    Relayout(*this);
}
void Canvas::SetPlaneDistance(float d) {
    if (!FiniteOrError(d, "plane distance", this)) return;
    _planeDistance = d;
    Relayout(*this);
}
void Canvas::SetReferenceResolution(Vec2 r) {
    if (!FiniteOrError(r.x, "reference resolution", this) || !FiniteOrError(r.y, "reference resolution", this)) return;
    _referenceResolution = r;
    Relayout(*this);
}
void Canvas::SetMatch(float m) {
    if (!FiniteOrError(m, "match", this)) return;
    // Outside 0..1 the match would extrapolate past the width and height ratios, so it is clamped.
    _match = math::Saturate(m);
    Relayout(*this);
}
void Canvas::SetConstantScaleFactor(float f) {
    if (!FiniteOrError(f, "scale factor", this)) return;
    if (f <= 0.0f) {
        Log::Error("A canvas's scale factor must be positive; the value is ignored", this);
        return;
    }
    _scaleFactor = f;
    Relayout(*this);
}

// The ratios are blended as powers, not averaged. A 1600x900 screen with an 800x600 reference
// gives ratios 2 and 1.5: match 0 yields 2, match 1 yields 1.5 and match 0.5 yields about 1.73. If
// either reference side is zero or negative, the constant factor applies.
float Canvas::ScaleFactor() const {
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f) return _scaleFactor;
    const float w = static_cast<float>(Screen::Width()) / _referenceResolution.x;
    const float h = static_cast<float>(Screen::Height()) / _referenceResolution.y;
    return std::pow(w, 1.0f - _match) * std::pow(h, _match);
}

// A canvas above counts even when it is disabled, and an unattached canvas counts as a root.
bool Canvas::IsRootCanvas() const {
    if (!IsAttached()) return true;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->Owner().Get<Canvas>()) return false;
    return true;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    if (!IsAttached()) return *root;
    // The walk goes on to the top and keeps the last canvas found, so with three nested canvases
    // the outermost is returned.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->Owner().Get<Canvas>()) root = c;
    return *root;
}

bool Canvas::HasValidRenderMode() const {
    if (_renderMode >= kOverlay && _renderMode <= kWorld) return true;
    // The id in the key gives each bad canvas its own single log line.
    Log::Once("ui.canvas.mode." + text::IntToText(Id()), LogLevel::Error,
              "A canvas has a render mode outside 0..2; it is neither drawn nor hit-tested", this);
    return false;
}

// A null result means screen points are treated as world pixels. That also covers a screen-camera
// canvas with no camera set, while a world canvas falls back to the main camera.
Camera* Canvas::EventCamera() const {
    CheckMode(_renderMode);
    if (_renderMode == kOverlay) return nullptr;
    if (_renderMode == kScreenCamera) return WorldCamera();
    return WorldCamera() ? WorldCamera() : Camera::Main();
}

// Applies the setters' limits to values that were stored in the fields without going through them.
void Canvas::AfterLoad() {
    if (!std::isfinite(_planeDistance)) {
        Log::Error("A canvas's plane distance must be finite; 100 is used", this);
        _planeDistance = 100.0f;
    }
    // Non-finite values are replaced first, so the clamp gets an ordinary number.
    if (!std::isfinite(_match)) _match = 0.0f;
    _match = math::Saturate(_match);
    if (!std::isfinite(_scaleFactor) || _scaleFactor <= 0.0f) _scaleFactor = 1.0f;
    if (!std::isfinite(_referenceResolution.x) || !std::isfinite(_referenceResolution.y)) _referenceResolution = {};
}

void Canvas::OnEnabled() { Relayout(*this); }

ENGINE_DESCRIBE(Canvas) {
    ENGINE_FIELD(_renderMode).Alias("renderMode");
    ENGINE_FIELD(_camera).Alias("camera");
    ENGINE_FIELD(_planeDistance).Alias("planeDistance");
    ENGINE_FIELD(_sortingOrder).Alias("sortingOrder");
    ENGINE_FIELD(_referenceResolution).Alias("referenceResolution");
    ENGINE_FIELD(_match).Alias("match");
    ENGINE_FIELD(_scaleFactor).Alias("scaleFactor");
}

// ---- groups ---------------------------------------------------------------------------

void CanvasGroup::SetAlpha(float a) {
    if (!std::isfinite(a)) {
        Log::Error("A canvas group's alpha must be finite; the value is ignored", this);
        return;
    }
    _alpha = math::Saturate(a);
}

// Hit tests keep the groups' blocking with their graphics list.
void CanvasGroup::SetBlocksRaycasts(bool b) noexcept {
    // Setting the same value again leaves the epoch alone and so doesn't invalidate cached lists.
    if (b == _blocksRaycasts) return;
    _blocksRaycasts = b;
    Graphic::BumpEpoch();
}
// RaycastsAllowed ignores disabled groups, so switching one on or off can change the result just
// as the flag does.
void CanvasGroup::OnEnabled() { Graphic::BumpEpoch(); }
void CanvasGroup::OnDisabled() { Graphic::BumpEpoch(); }

// Nested groups multiply: 0.5 inside 0.5 gives 0.25. With no enabled group the result is 1.
float CanvasGroup::AlphaFor(const SceneObject& object) {
    float alpha = 1.0f;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* g = t->Owner().Get<CanvasGroup>(); g && g->IsEnabled()) alpha *= g->_alpha;
    return alpha;
}

// A single blocking-off group is decisive; a group nested below it can't turn pointer hits back
// on.
bool CanvasGroup::RaycastsAllowed(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* g = t->Owner().Get<CanvasGroup>(); g && g->IsEnabled() && !g->_blocksRaycasts) return false;
    return true;
}

ENGINE_DESCRIBE(CanvasGroup) {
    ENGINE_FIELD(_alpha).Alias("alpha").Range(0.0f, 1.0f);
    ENGINE_FIELD(_blocksRaycasts).Alias("blocksRaycasts");
    ENGINE_FIELD(_interactable).Alias("interactable");
}

ENGINE_DESCRIBE(CanvasRenderer) { ENGINE_FIELD(cull); }

// ---- conversions ----------------------------------------------------------------------

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec3& world) {
    const Mat4& m = rect.LocalToWorld();
    const Vec3 origin = m.MulAffine(Vec3{});
    // The normal is scaled to unit length, so the edge-on threshold below doesn't depend on the
    // rectangle's scale.
    const Vec3 normal = m.MulVector(Vec3::Forward()).Normalized();
    if (!camera) {
        // Overlay: world units are pixels on the z = plane of the rectangle.
        Ray ray(Vec3{screenPoint.x, screenPoint.y, -1000.0f}, Vec3::Forward());
        const float denom = Vec3::Dot(normal, ray.direction);
        if (std::fabs(denom) < 1e-6f) return false;
        // A negative distance is accepted here: a plane at z = -2000 gives t = -1000 and is still
        // hit, so depth never hides an overlay rectangle.
        const float t = Vec3::Dot(origin - ray.origin, normal) / denom;
        world = ray.origin + ray.direction * t;
        return true;
    }
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    const float denom = Vec3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = Vec3::Dot(origin - ray.origin, normal) / denom;
    // With a camera, a plane behind the ray's start is a miss; the output point is then left
    // untouched.
    if (t < 0.0f) return false;
    world = ray.origin + ray.direction * t;
    return true;
}

bool ContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    // Testing in local space lets rotated and scaled rectangles use the plain bounds test.
    const Vec3 local = rect.WorldToLocalPoint(world);
    return rect.GetRect().Contains({local.x, local.y});
}

Vec2 WorldToScreenPoint(const Camera* camera, const Vec3& world) {
    if (!camera) return {world.x, world.y};
    const Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Unlike EventCamera, this gives the main camera for overlays too. The result can be null, which
// both conversions below turn into an InvalidOperation.
Camera* CanvasConversionCamera(const Canvas& canvas) {
    CheckMode(canvas.RenderMode());
    if (canvas.RenderMode() == Canvas::kScreenCamera) return canvas.WorldCamera();
    return Camera::Main();
}

Vec3 CanvasScreenToWorld(const Canvas& canvas, Vec3 screen) {
    Camera* camera = CanvasConversionCamera(canvas);
    if (!camera) throw InvalidOperation("The canvas has no camera for its screen conversions.");
    return camera->ScreenToWorldPoint(screen);
}

Vec3 CanvasWorldToScreen(const Canvas& canvas, const Vec3& world) {
    Camera* camera = CanvasConversionCamera(canvas);
    if (!camera) throw InvalidOperation("The canvas has no camera for its screen conversions.");
    return camera->WorldToScreenPoint(world);
}

}  // namespace engine
