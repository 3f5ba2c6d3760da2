/*
 * Finds the camera to treat as main and converts points between world, viewport and screen space.
 * PixelRect is the base of the screen conversions and of the derived aspect, which feeds
 * ProjectionMatrix. World to screen goes through the view matrix, the projection and the pixel
 * rectangle, and the reverse path undoes this without inverting the projection. The main camera is
 * held in one cached handle shared by the whole process.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Reset.h"
#include "platform/math/Scalar.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Rendering.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

Ref<Camera>& CachedMain() {
    static Ref<Camera> main;
    return main;
}

// Runs during static initialisation. The hook drops the cached handle so that a reset doesn't
// carry the old camera over.
const int kReset = ResetHooks::Add([] { CachedMain() = nullptr; });

bool Qualifies(const Camera& c) {
    return c.IsEnabledInTree() && (c.MainFlag() || c.Owner().CompareTag("MainCamera"));
}

}  // namespace

Camera::Camera() = default;
Camera::~Camera() { detail::LeaveLiveSet(&detail::RenderSets::cameras, livePlace_); }
void Camera::OnEnabled() { detail::EnterLiveSet(&detail::RenderSets::cameras, *this, livePlace_); }
void Camera::OnDisabled() { detail::LeaveLiveSet(&detail::RenderSets::cameras, livePlace_); }

// A cached camera that still qualifies wins without a search, even if another one has qualified
// since. The tests are repeated on each call because flag, tag and enabled state can change
// without the cache being told.
Camera* Camera::Main() {
    if (Camera* c = CachedMain().TryGet(); c && !c->IsDoomed() && Qualifies(*c)) return c;
    CachedMain() = nullptr;
    for (Camera* c : FindAll<Camera>(Inactive::Exclude)) {
        if (!c->IsDoomed() && Qualifies(*c)) {
            CachedMain() = Ref<Camera>(c);
            return c;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> out;
    detail::EnabledCameras(out);
    return out;
}

float Camera::Aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    const Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (target_) {
        w = static_cast<float>(target_->Width());
        h = static_cast<float>(target_->Height());
    }
    // Clamps the edges, not the size: a rectangle from -0.25 to 0.75 on an 800 pixel wide screen
    // gives x 0 and width 600.
    const float x0 = math::Clamp(rect_.XMin(), 0.0f, 1.0f), x1 = math::Clamp(rect_.XMax(), 0.0f, 1.0f);
    const float y0 = math::Clamp(rect_.YMin(), 0.0f, 1.0f), y1 = math::Clamp(rect_.YMax(), 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::PixelWidth() const { return math::FloatToIntSaturating(PixelRect().width); }
int Camera::PixelHeight() const { return math::FloatToIntSaturating(PixelRect().height); }

void Camera::AddCommandBuffer(CameraEvent when, std::shared_ptr<CommandBuffer> buffer) {
    if (buffer) buffers_.push_back({when, std::move(buffer)});
}

// Removes every entry with this event and buffer, so one call undoes repeated adds of the same
// pair.
void Camera::RemoveCommandBuffer(CameraEvent when, const std::shared_ptr<CommandBuffer>& buffer) {
    std::erase_if(buffers_, [&](const AttachedBuffer& b) { return b.when == when && b.buffer == buffer; });
}

// Unit scale keeps camera-space z in world units, which the depth in viewport and screen points
// relies on.
Mat4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One());
}

Mat4 Camera::WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (ortho_) return Mat4::Ortho(-orthoSize_ * aspect, orthoSize_ * aspect, -orthoSize_, orthoSize_, near_, far_);
    return Mat4::Perspective(fov_, aspect, near_, far_);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec3 view = WorldToCameraMatrix().MulAffine(world);
    const Vec4 clip = ProjectionMatrix() * Vec4{view.x, view.y, view.z, 1.0f};
    // Behind the eye w is negative; dividing still gives the mirrored point, as callers
    // expect from the depth sign.
    const float w = clip.w == 0.0f ? 1.0f : clip.w;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    const Rect r = PixelRect();
    return {r.width != 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Rebuilds the camera-space point from its depth. With a 60 degree field of view, aspect 1 and
// depth 10, the right edge (x = 1) lies at 1 * 10 * tan(30) = 5.77.
Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    const float aspect = Aspect();
    Vec3 view;
    if (ortho_) {
        view = {nx * orthoSize_ * aspect, ny * orthoSize_, v.z};
    } else {
        const float t = math::Tan(fov_ * math::kDeg2Rad * 0.5f);
        view = {nx * v.z * t * aspect, ny * v.z * t, v.z};
    }
    return CameraToWorldMatrix().MulAffine(view);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vec3& v) const {
    const Vec3 onNear = ViewportToWorldPoint({v.x, v.y, near_});
    if (ortho_) return Ray(onNear, GetTransform().Forward());
    const Vec3 eye = GetTransform().Position();
    return Ray(onNear, onNear - eye);
}

Ray Camera::ScreenPointToRay(const Vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

// A point is inside when -w <= x, y, z <= w in clip space, so sums and differences of the fourth
// row with the others give the planes. The offset is divided by the normal's length to make
// distances come out in world units.
std::array<Plane, 6> Camera::FrustumPlanes() const {
    const Mat4 m = ViewProjectionMatrix();
    const Vec4 r0 = m.Row(0), r1 = m.Row(1), r2 = m.Row(2), r3 = m.Row(3);
    auto make = [](const Vec4& p) {
        const Vec3 n{p.x, p.y, p.z};
        const float len = n.Length();
        return len > 0.0f ? Plane(n, p.w / len) : Plane();
    };
    return {make(r3 + r0), make(r3 - r0), make(r3 + r1), make(r3 - r1), make(r3 + r2), make(r3 - r2)};
}

}  // namespace engine
