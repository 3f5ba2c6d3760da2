/*
 * Stores local poses, derives world poses from them on demand and records which watched transforms
 * moved. A setter writes the local pose and calls MarkDirty, which flags the whole subtree; a
 * world read goes through UpdateWorld, which lets pending layout run and then recomputes stale
 * ancestors from the top down. Since marking covers the subtree, a clean transform has no stale
 * ancestor, and the update relies on that. Watched transforms also join a global list that
 * TakeMoved hands over and empties.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <limits>

#include "platform/scene/SubtreeWalk.h"
#include "platform/scene/World.h"

namespace engine {

namespace detail {

namespace {
thread_local std::vector<std::vector<WalkFrame>> t_walkStacks;
}  // namespace

// With an empty pool frames_ starts without memory, and what it grows to joins the pool
// afterwards. A nested walk takes a different vector, so walks do not share frames.
WalkStack::WalkStack() {
    if (!t_walkStacks.empty()) {
        frames_ = std::move(t_walkStacks.back());
        t_walkStacks.pop_back();
    }
}

// clear() keeps the capacity and drops the frames that a stopped walk leaves behind, so the next
// borrower starts empty.
WalkStack::~WalkStack() {
    frames_.clear();
    t_walkStacks.push_back(std::move(frames_));
}

const std::vector<Transform*>& ChildrenOf(const Transform& t) noexcept { return t.Children(); }

}  // namespace detail

// Copies the local pose alone. Parent, children, watches and the moved-list place keep their
// initial values, and the copy starts dirty with HasChanged() true.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

namespace {
// Grows by one for each transform that MarkDirty visits: moving a parent with three leaf children
// adds 4.
uint64_t g_poseWrites = 0;
std::vector<Transform*> g_moved;  // entries of destroyed transforms are null
}  // namespace

// The entry is nulled, not erased, because the other queued transforms find theirs by index
// through movedSlot_.
Transform::~Transform() {
    if (movedSlot_ != 0) g_moved[movedSlot_ - 1] = nullptr;
}

uint64_t Transform::PoseWrites() noexcept { return g_poseWrites; }

void Transform::QueueMoved() noexcept {
    if (watchers_ == 0 || movedSlot_ != 0) return;
    g_moved.push_back(this);
    movedSlot_ = static_cast<uint32_t>(g_moved.size());
}

// A change made before the first watch is not lost: a transform whose flag is still set, as on a
// fresh one, is queued at once.
void Transform::Watch() noexcept {
    ++watchers_;
    if (hasChanged_) QueueMoved();
}

// A place already held in the moved list stays, so TakeMoved can still return a transform that
// nobody watches any more.
void Transform::Unwatch() noexcept {
    if (watchers_ > 0) --watchers_;
}

// Clearing old's slot matters: otherwise its destructor would null the list entry that now names
// this transform.
void Transform::TakeWatchesOf(Transform& old) noexcept {
    watchers_ = old.watchers_;
    movedSlot_ = old.movedSlot_;
    if (movedSlot_ != 0) g_moved[movedSlot_ - 1] = this;
    old.watchers_ = 0;
    old.movedSlot_ = 0;
    // What the watchers hold is not known here.
    seenWrites_ = writes_ - 1;
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
    for (Transform* t : g_moved) {
        if (t == nullptr) continue;
        // A zero slot lets the next pose write queue the transform again. hasChanged_ is left for
        // the caller to clear.
        t->movedSlot_ = 0;
        out.push_back(t);
    }
    g_moved.clear();
}

// Visits descendants even if they are already dirty, because the write counts and the moved list
// must register each write, not just the first since a read.
void Transform::MarkDirty() noexcept {
    WalkSubtree(*this, [](Transform& t) {
        ++g_poseWrites;
        t.dirty_ = true;
        t.hasChanged_ = true;
        ++t.writes_;
        if (t.watchers_ == 0) t.seenWrites_ = t.writes_;
        t.QueueMoved();
    });
}

void Transform::SetDerivedPose(const Vec3& localPosition, const Vec3& localScale) noexcept {
    SetDerivedPose(localPosition, localRotation_, localScale);
}

// An unchanged pose returns before MarkDirty, so repeating a layout with the same result disturbs
// neither matrices nor watchers. The rotation is compared by component: q and -q count as
// different. OnLocalPositionWritten is not called for derived poses.
void Transform::SetDerivedPose(const Vec3& localPosition, const Quat& localRotation, const Vec3& localScale) noexcept {
    if (localPosition == localPosition_ && localScale == localScale_ && localRotation.x == localRotation_.x &&
        localRotation.y == localRotation_.y && localRotation.z == localRotation_.z && localRotation.w == localRotation_.w)
        return;
    localPosition_ = localPosition;
    localRotation_ = localRotation;
    localScale_ = localScale;
    MarkDirty();
}

void Transform::UpdateWorld() const {
    // Layout comes before the dirty test because it may write poses and set dirty_; the other
    // order could return a stale matrix.
    detail::EnsureLayout();
    if (!dirty_) return;
    if (parent_ && parent_->dirty_) {
        // The dirty ancestors, nearest first, then updated from the top down.
        thread_local std::vector<const Transform*> chain;
        chain.clear();
        for (const Transform* t = this; t && t->dirty_; t = t->parent_) chain.push_back(t);
        // Backwards through the chain, so each parent is ready before its child. With this, parent
        // and grandparent dirty, the indices run 2, 1, 0.
        for (size_t i = chain.size(); i-- > 0;) chain[i]->UpdateOwnWorld();
        return;
    }
    UpdateOwnWorld();
}

void Transform::UpdateOwnWorld() const {
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        world_ = parent_->world_ * local;
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
        // Scale is tracked beside the matrix, so signs survive: parent (2, 2, 2) and local (1, -1,
        // 3) give (2, -2, 6).
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

// The reference points into the cache, which later updates overwrite. Copy it to keep a pose
// across a write.
const Mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return world_;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
    OnLocalPositionWritten();
}
void Transform::SetLocalRotation(const Quat& r) {
    localRotation_ = r;
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::Position() const {
    UpdateWorld();
    return world_.GetPosition();
}

Quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vec3 Transform::WorldScale() const {
    UpdateWorld();
    return worldScale_;
}

// Under an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as local x = 2.
void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->WorldToLocalPoint(p) : p;
    MarkDirty();
    OnLocalPositionWritten();
}

void Transform::SetRotation(const Quat& r) {
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * r).Normalized() : r;
    MarkDirty();
}

void Transform::SetWorldPose(const Vec3& p, const Quat& r) {
    localPosition_ = parent_ ? parent_->WorldToLocalPoint(p) : p;
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * r).Normalized() : r;
    MarkDirty();
    OnLocalPositionWritten();
}

void Transform::SetWorldPoseKeepChildren(const Vec3& p, const Quat& r) {
    // Copied by value, since SetWorldPose below makes the cached matrix change.
    const Mat4 oldWorld = LocalToWorld();
    const Quat oldRotation = Rotation();
    SetWorldPose(p, r);
    const Quat newRotationInverse = Rotation().Inverse();
    // Each child's old world pose is rebuilt from the saved parent pose, then expressed in the new
    // one: if the parent moves from x = 0 to 5, a child at local 3 gets -2. Local scale stays. The
    // hook called here must not change children_, which is being iterated.
    for (Transform* child : children_) {
        const Vec3 childPosition = oldWorld.MulAffine(child->localPosition_);
        const Quat childRotation = (oldRotation * child->localRotation_).Normalized();
        child->localPosition_ = WorldToLocalPoint(childPosition);
        child->localRotation_ = (newRotationInverse * childRotation).Normalized();
        child->MarkDirty();
        child->OnLocalPositionWritten();
    }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    const Quat q = Quat::FromAxisAngle(axis.Normalized(), degrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation((localRotation_ * q).Normalized());
    else
        SetRotation((q * Rotation()).Normalized());
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = Quat::FromEuler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation((localRotation_ * q).Normalized());
    else
        SetRotation((q * Rotation()).Normalized());
}

void Transform::Translate(const Vec3& offset, Space space) {
    // Self uses the rotation without scale, so an offset of length 1 moves one world unit at any
    // scale.
    SetPosition(Position() + (space == Space::Self ? LocalToWorldDirection(offset) : offset));
}

Vec3 Transform::WorldToLocalPoint(const Vec3& p) const { return LocalToWorld().Inverse().MulAffine(p); }

Vec3 Transform::WorldToLocalVector(const Vec3& v) const { return LocalToWorld().Inverse().MulVector(v); }

Transform& Transform::Root() noexcept {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, KeepWorld keep) { detail::World::Get().SetParent(*this, parent, keep); }

Transform& Transform::Child(size_t index) const {
    if (index >= children_.size()) throw IndexOutOfRange();
    return *children_[index];
}

namespace {
detail::RootList* RootsOf(const Transform& t) {
    auto* s = detail::World::Get().FindScene(t.Owner().GetScene().Id());
    return s ? &s->roots : nullptr;
}
}  // namespace

int Transform::ChildIndex() const {
    if (parent_) {
        const auto& c = parent_->children_;
        return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
    }
    if (auto* roots = RootsOf(*this)) return std::max(roots->IndexOf(Owner()), 0);
    return 0;
}

namespace {
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C.
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
}
}  // namespace

void Transform::SetChildIndex(int index) {
    if (parent_) {
        MoveTo(parent_->children_, this, index);
        parent_->OnChildrenChanged();
    } else if (auto* roots = RootsOf(*this)) {
        roots->MoveTo(Owner(), index);
    }
}

void Transform::SetAsLastSibling() {
    SetChildIndex(std::numeric_limits<int>::max());
}

Transform* Transform::FindChild(std::string_view path) const {
    const Transform* current = this;
    while (true) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking: if two children are
        // called A and just the second has a B, "A/B" gives null.
        for (Transform* c : current->children_)
            if (c->Owner().Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Transform*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
}

bool Transform::IsDescendantOf(const Transform& other, IncludeSelf includeSelf) const noexcept {
    const Transform* t = includeSelf == IncludeSelf::Yes ? this : parent_;
    for (; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::Depth() const noexcept {
    int d = 0;
    for (const Transform* t = parent_; t; t = t->parent_) ++d;
    return d;
}

}  // namespace engine
