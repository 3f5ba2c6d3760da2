/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local pose, lazily. A
 * change queues the rectangle, and the next read or write through the accessors settles the queue,
 * parents before children. Each rectangle is sized from its parent, then its layout group may
 * drive the children's fields, then the children are laid out. Root canvases that are not in world
 * mode take size and pose from the screen or a camera instead. Writing the local position runs the
 * sum backwards to find the anchored position.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpV(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Accept(Vec2 v, const char* what, const Object* context) {
    if (Finite(v)) return true;
    Log::Error(std::string("A UI rectangle's ") + what + " must be finite; the value is ignored", context);
    return false;
}

}  // namespace

// The queue of rectangles waiting for layout, and the layout itself.
class LayoutEngine {
public:
    // Kept apart from the batch so that rectangles marked during a pass do not disturb the list
    // being walked.
    static std::vector<RectTransform*>& Queue() {
        static std::vector<RectTransform*> q;
        return q;
    }
    static std::vector<RectTransform*>& Batch() {
        static std::vector<RectTransform*> b;
        return b;
    }

    static void Enqueue(RectTransform& r) {
        detail::g_layoutHook = &RectTransform::RunLayout;
        detail::g_layoutPending = true;
        // A layout group's children are placed by the group: lay out from the group.
        RectTransform* target = &r;
        // Climbs through nested groups: a child of a grid that itself sits in a vertical group
        // queues the vertical group. The climb ends at the first parent without a group.
        while (target->IsAttached()) {
            auto* parent = dynamic_cast<RectTransform*>(target->Parent());
            if (!parent || !parent->Owner().Get<LayoutGroup>()) break;
            target = parent;
        }
        if (target->queued_) return;
        target->queued_ = true;
        Queue().push_back(target);
    }

    static void Forget(RectTransform& r) {
        if (!r.queued_) return;
        auto& q = Queue();
        q.erase(std::remove(q.begin(), q.end(), &r), q.end());
        auto& b = Batch();
        // Entries are nulled, not erased, so the indices used by the loop in Run stay valid.
        std::replace(b.begin(), b.end(), &r, static_cast<RectTransform*>(nullptr));
    }

    // Layout may queue more work, so it repeats, but for at most 8 rounds; anything still pending
    // then waits for the next run.
    static void Run() {
        // Layout reads poses (canvases follow cameras); a nested read sees nothing pending.
        for (int round = 0; round < 8 && detail::g_layoutPending; ++round) {
            detail::g_layoutPending = false;
            auto& batch = Batch();
            batch.swap(Queue());
            // Shallow rectangles go first because laying one out covers its whole subtree and
            // clears the queued flags there. Deeper entries of the same batch are then skipped
            // instead of being done twice, and each one sees a current parent size.
            std::sort(batch.begin(), batch.end(),
                      [](const RectTransform* a, const RectTransform* b) { return a->Depth() < b->Depth(); });
            for (size_t i = 0; i < batch.size(); ++i)
                if (RectTransform* r = batch[i]; r && r->queued_) LayOut(*r);
            batch.clear();
        }
    }

    // Lays out one rectangle, its group's children, then its subtree.
    static void LayOut(RectTransform& r) {
        // Cleared before the work, so a mark made during it can queue the rectangle again.
        r.queued_ = false;
        if (!r.IsAttached()) return;  // attaching queues it again
        auto* parent = dynamic_cast<RectTransform*>(r.Parent());
        Canvas* canvas = r.Owner().Get<Canvas>();
        if (canvas && !parent && canvas->RenderMode() != Canvas::kWorld) {
            LayOutScreenCanvas(r, *canvas);
        } else {
            const Vec2 parentSize = parent ? parent->size_ : Vec2{};
            // The parent's lower-left corner in its own space, whose origin is its pivot.
            const Vec2 parentMin = parent ? -Mul(parent->_pivot, parent->size_) : Vec2{};
            // Example in x: a parent 800 wide with a centred pivot, anchors 0.25 and 0.75, size
            // delta 20, own pivot 0.5 and anchored position 10. The size is 20 + 0.5 * 800 = 420,
            // and the position is -400 + 0.5 * 800 + 10 = 10.
            r.size_ = r._sizeDelta + Mul(r._anchorMax - r._anchorMin, parentSize);
            const Vec2 xy = parentMin + Mul(LerpV(r._anchorMin, r._anchorMax, r._pivot), parentSize) + r._anchoredPosition;
            const Vec3 local = r.RawLocalPosition();
            r.SetDerivedPose({xy.x, xy.y, local.z}, r.RawLocalScale());
        }
        // Must come after this size is known, which the group reads, and before the loop below,
        // which turns the fields the group drives into poses.
        if (LayoutGroup* group = r.Owner().Get<LayoutGroup>(); group && group->IsEnabled()) group->Arrange(r);
        for (Transform* child : r.Children())
            if (auto* c = dynamic_cast<RectTransform*>(child)) LayOut(*c);
    }

    // Overwrites the rectangle's own fields, so values set on such a canvas last until its next
    // layout. A 1920 by 1080 screen with factor 2 gives a size of 960 by 540 at scale 2, centred
    // on the screen.
    static void LayOutScreenCanvas(RectTransform& r, Canvas& canvas) {
        const float factor = canvas.ScaleFactor();
        const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        const Vec2 size = screen / factor;
        r._anchorMin = r._anchorMax = Vec2{};
        r._pivot = {0.5f, 0.5f};
        r._sizeDelta = size;
        r._anchoredPosition = {};
        r.size_ = size;
        Vec3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
        Quat rotation = Quat::Identity();
        float scale = factor;
        // Without a camera, a camera-mode canvas keeps the plain screen pose computed above.
        Camera* camera = canvas.RenderMode() == Canvas::kScreenCamera ? canvas.WorldCamera() : nullptr;
        if (camera) {
            const Transform& ct = camera->GetTransform();
            const float d = canvas.PlaneDistance();
            rotation = ct.Rotation();
            position = ct.Position() + ct.Forward() * d;
            // The height the camera sees at the plane's distance. A 60 degree view at distance 100
            // sees about 115.5 units, so a canvas 1080 high gets a scale of about 0.107 and just
            // fills the view.
            const float height = camera->IsOrthographic()
                                     ? 2.0f * camera->OrthographicSize()
                                     : 2.0f * d * std::tan(camera->FieldOfView() * 0.5f * math::kDeg2Rad);
            scale = size.y > 0.0f ? height / size.y : 1.0f;
        }
        Transform* p = r.Parent();
        // The pose so far is in world space while the derived pose is local. This parent is a
        // plain transform, as a canvas under a rectangle takes the other path.
        if (p) {
            position = p->WorldToLocalPoint(position);
            rotation = (p->Rotation().Inverse() * rotation).Normalized();
        }
        r.SetDerivedPose(position, rotation, {scale, scale, scale});
    }
};

RectTransform::RectTransform() = default;

// The queued flag is not copied: the copy has no entry in the queue, and a flag saying otherwise
// would keep it from being added.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _anchoredPosition(other._anchoredPosition),
      _sizeDelta(other._sizeDelta),
      size_(other.size_),
      fromPose_(false) {}

RectTransform::~RectTransform() { LayoutEngine::Forget(*this); }

void RectTransform::MarkLayoutDirty() { LayoutEngine::Enqueue(*this); }

void RectTransform::RunLayout() { LayoutEngine::Run(); }

// Marking the canvases is enough for what lies below them, since layout goes down through the
// rectangle children.
void RectTransform::MarkAllLayoutsDirty() {
    for (Canvas* c : Canvas::All())
        if (auto* r = dynamic_cast<RectTransform*>(&c->GetTransform())) r->MarkLayoutDirty();
}

// The getters settle layout first even for stored fields, because a group or a screen canvas may
// be about to drive them.
Vec2 RectTransform::AnchorMin() const {
    detail::EnsureLayout();
    return _anchorMin;
}
Vec2 RectTransform::AnchorMax() const {
    detail::EnsureLayout();
    return _anchorMax;
}
Vec2 RectTransform::Pivot() const {
    detail::EnsureLayout();
    return _pivot;
}
Vec2 RectTransform::AnchoredPosition() const {
    detail::EnsureLayout();
    return _anchoredPosition;
}
Vec2 RectTransform::SizeDelta() const {
    detail::EnsureLayout();
    return _sizeDelta;
}
Vec2 RectTransform::Size() const {
    detail::EnsureLayout();
    return size_;
}

// The setters settle pending layout before writing, so it cannot overwrite the new value, then
// queue another pass. An active child of an enabled group is still driven back by that pass.
void RectTransform::SetAnchorMin(Vec2 v) {
    if (!Accept(v, "anchor", this)) return;
    detail::EnsureLayout();
    _anchorMin = v;
    MarkLayoutDirty();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    if (!Accept(v, "anchor", this)) return;
    detail::EnsureLayout();
    _anchorMax = v;
    MarkLayoutDirty();
}
void RectTransform::SetPivot(Vec2 v) {
    if (!Accept(v, "pivot", this)) return;
    detail::EnsureLayout();
    _pivot = v;
    MarkLayoutDirty();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (!Accept(v, "anchored position", this)) return;
    detail::EnsureLayout();
    _anchoredPosition = v;
    MarkLayoutDirty();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (!Accept(v, "size", this)) return;
    detail::EnsureLayout();
    _sizeDelta = v;
    MarkLayoutDirty();
}

// The lower-left corner measured from the lower anchor. Anchored position 10, size delta 100 and
// pivot 0.5 give -40 here and 60 for the maximum.
Vec2 RectTransform::OffsetMin() const {
    detail::EnsureLayout();
    return _anchoredPosition - Mul(_sizeDelta, _pivot);
}
Vec2 RectTransform::OffsetMax() const {
    detail::EnsureLayout();
    return _anchoredPosition + Mul(_sizeDelta, Vec2{1.0f, 1.0f} - _pivot);
}

// Moves one corner and leaves the opposite one in place. Going from -40 to -20 in the example
// above, the size delta drops to 80 and the anchored position rises to 20, so the maximum is still
// 60.
void RectTransform::SetOffsetMin(Vec2 v) {
    if (!Accept(v, "offset", this)) return;
    detail::EnsureLayout();
    const Vec2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Mul(offset, Vec2{1.0f, 1.0f} - _pivot);
    MarkLayoutDirty();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    if (!Accept(v, "offset", this)) return;
    detail::EnsureLayout();
    // Going from 60 to 80, the size delta becomes 120 and the anchored position 20, so the minimum
    // stays at -40.
    const Vec2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Mul(offset, _pivot);
    MarkLayoutDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    if (!std::isfinite(size)) {
        Log::Error("A UI rectangle's size must be finite; the value is ignored", this);
        return;
    }
    detail::EnsureLayout();
    const int i = static_cast<int>(axis);
    auto* parent = dynamic_cast<RectTransform*>(Parent());
    const float parentSize = parent ? parent->size_[i] : 0.0f;
    // Solves the layout's size formula for the delta: size 420 with anchors spanning half of an
    // 800 wide parent gives 20. Without a rectangle parent the delta is the size itself.
    _sizeDelta[i] = size - (_anchorMax[i] - _anchorMin[i]) * parentSize;
    MarkLayoutDirty();
}

// In local space with the pivot at the origin: 100 by 40 with a centred pivot starts at (-50,
// -20).
engine::Rect RectTransform::GetRect() const {
    detail::EnsureLayout();
    return engine::Rect(-Mul(_pivot, size_), size_);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const engine::Rect r = GetRect();
    const Mat4& m = LocalToWorld();
    // Order is lower-left, upper-left, upper-right, lower-right, in the rectangle's own axes.
    return {m.MulAffine({r.x, r.y, 0.0f}), m.MulAffine({r.x, r.y + r.height, 0.0f}),
            m.MulAffine({r.x + r.width, r.y + r.height, 0.0f}), m.MulAffine({r.x + r.width, r.y, 0.0f})};
}

// Neither checks nor marks anything dirty. It runs inside Arrange, just before the child is laid
// out; a mark here would queue the group again in each round.
void RectTransform::DriveFields(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                                Vec2 sizeDelta) noexcept {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
}

void RectTransform::AfterLoad() {
    // Non-finite values from data fall back to the defaults.
    auto fix = [&](Vec2& v, Vec2 fallback, const char* what) {
        if (!Accept(v, what, this)) v = fallback;
    };
    fix(_anchorMin, {0.5f, 0.5f}, "anchor");
    fix(_anchorMax, {0.5f, 0.5f}, "anchor");
    fix(_pivot, {0.5f, 0.5f}, "pivot");
    fix(_anchoredPosition, {}, "anchored position");
    fix(_sizeDelta, {100.0f, 100.0f}, "size");
    fromPose_ = false;
    MarkLayoutDirty();
}

void RectTransform::OnLocalPositionWritten() {
    // Read first, because settling the layout below may replace the local position with a derived
    // one.
    const Vec3 written = RawLocalPosition();
    // The parent's rectangle must be current; this one's own pending layout is superseded.
    detail::EnsureLayout();
    auto* parent = dynamic_cast<RectTransform*>(Parent());
    const Vec2 parentSize = parent ? parent->size_ : Vec2{};
    const Vec2 parentMin = parent ? -Mul(parent->_pivot, parent->size_) : Vec2{};
    // The reverse of the position sum in LayOut, so a later layout with the same parent size and
    // anchors gives the written x and y again.
    const Vec2 anchored = Vec2{written.x, written.y} - parentMin - Mul(LerpV(_anchorMin, _anchorMax, _pivot), parentSize);
    // If the result is not finite, the old anchored position is kept.
    if (Finite(anchored)) _anchoredPosition = anchored;
    SetDerivedPose(written, RawLocalScale());
    // A layout group's child is placed by the group: the group's layout wins at the next read.
    if (parent && parent->Owner().Get<LayoutGroup>()) MarkLayoutDirty();
}

void RectTransform::OnParentChanged() {
    Graphic::BumpEpoch();
    MarkLayoutDirty();
}
void RectTransform::OnTookTransformsPlace() {
    // A position taken over from a plain transform is converted to an anchored position first;
    // otherwise the layout queued next would replace it with one derived from the old fields.
    if (fromPose_) OnLocalPositionWritten();
    OnParentChanged();
}

void RectTransform::OnChildrenChanged() {
    Graphic::BumpEpoch();  // draw and hit order follow the hierarchy
    // Without a group, a rectangle's own size and pose do not depend on its children.
    if (Owner().Get<LayoutGroup>()) MarkLayoutDirty();
}

// The computed size is not listed, as layout derives it again after AfterLoad queues the
// rectangle.
ENGINE_DESCRIBE(RectTransform) {
    ENGINE_FIELD(_anchorMin).Alias("anchorMin");
    ENGINE_FIELD(_anchorMax).Alias("anchorMax");
    ENGINE_FIELD(_pivot).Alias("pivot");
    ENGINE_FIELD(_anchoredPosition).Alias("anchoredPosition");
    ENGINE_FIELD(_sizeDelta).Alias("sizeDelta");
}

namespace {
// The constant exists for its initialiser, which registers the observer during static
// initialisation. A new screen size then queues the canvases, whose sizes may depend on it.
[[maybe_unused]] const bool kScreenObserver = [] {
    Screen::SetSizeObserver([] { RectTransform::MarkAllLayoutsDirty(); });
    return true;
}();
}  // namespace

}  // namespace engine
