#pragma once
// The pose of a scene object and its place in the hierarchy. Every scene object has exactly
// one Transform, its first component.
//
// World scale is the signed, component-wise product of the local scales up the chain.
// World matrices are cached and recomputed after a pose write anywhere above.
// Pose writes also set HasChanged(), which physics reads and clears.
//
// Subtypes (the UI's rectangles) derive their local pose from other state and compute it on
// demand: every pose read first runs the pending layout (detail::EnsureLayout, one flag test
// when nothing is pending), and the protected hooks below tell a subtype of local-position
// writes and hierarchy changes. Adding a subtype to an object replaces its plain Transform in
// place (SceneObject::Add): pose, parent, children and handles carry over.
#include <string_view>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace engine {

enum class KeepWorld { No, Yes };
enum class IncludeSelf { No, Yes };
enum class Space { World, Self };

namespace detail {
// Set when some transform's derived pose is out of date; the hook brings it up to date.
inline bool g_layoutPending = false;
inline void (*g_layoutHook)() = nullptr;
inline void EnsureLayout() {
    if (g_layoutPending && g_layoutHook) g_layoutHook();
}
}  // namespace detail

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // Local pose, relative to the parent.
    Vec3 LocalPosition() const {
        detail::EnsureLayout();
        return localPosition_;
    }
    void SetLocalPosition(const Vec3& p);
    Quat LocalRotation() const {
        detail::EnsureLayout();
        return localRotation_;
    }
    void SetLocalRotation(const Quat& r);
    Vec3 LocalScale() const {
        detail::EnsureLayout();
        return localScale_;
    }
    void SetLocalScale(const Vec3& s);
    // Degrees, each in [0, 360).
    Vec3 LocalEulerAngles() const { return LocalRotation().ToEuler(); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }

    // World pose.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& r);
    // Position and rotation in one write; the children follow.
    void SetWorldPose(const Vec3& p, const Quat& r);
    // Position and rotation in one write; the immediate children keep their world position
    // and rotation (their local poses are rewritten). Allocates nothing.
    void SetWorldPoseKeepChildren(const Vec3& p, const Quat& r);
    Vec3 WorldScale() const;
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::FromEuler(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    // Rotates by `degrees` about `axis`, given in world or local space.
    void Rotate(const Vec3& axis, float degrees, Space space);
    // Euler rotation in degrees (roll, then pitch, then yaw).
    void Rotate(const Vec3& eulerDegrees, Space space);
    void Translate(const Vec3& offset, Space space);

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }

    // Points: full pose with scale. Directions: rotation only. Vectors: rotation and scale.
    Vec3 LocalToWorldPoint(const Vec3& p) const { return LocalToWorld().MulAffine(p); }
    Vec3 WorldToLocalPoint(const Vec3& p) const;
    Vec3 LocalToWorldDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 WorldToLocalDirection(const Vec3& d) const { return Rotation().Inverse() * d; }
    Vec3 LocalToWorldVector(const Vec3& v) const { return LocalToWorld().MulVector(v); }
    Vec3 WorldToLocalVector(const Vec3& v) const;

    // Hierarchy.
    Transform* Parent() const noexcept { return parent_; }
    Transform& Root() noexcept;
    // Reparents (null makes it a root of its scene). KeepWorld::Yes keeps the world pose by
    // rewriting the local one; No keeps the local pose. A parent that is this transform or
    // one of its descendants is refused with an ArgumentError.
    void SetParent(Transform* parent, KeepWorld keep);
    size_t ChildCount() const noexcept { return children_.size(); }
    // Throws IndexOutOfRange.
    Transform& Child(size_t index) const;
    const std::vector<Transform*>& Children() const noexcept { return children_; }
    // Index among the siblings (or among the scene's roots for a root).
    int ChildIndex() const;
    // Moves among the siblings; out-of-range indices clamp to the ends.
    void SetChildIndex(int index);
    void SetAsFirstSibling() { SetChildIndex(0); }
    void SetAsLastSibling();
    // An immediate child by exact name, or by a '/'-separated path of names; null if none.
    Transform* FindChild(std::string_view nameOrPath) const;
    bool IsDescendantOf(const Transform& other, IncludeSelf includeSelf) const noexcept;
    int Depth() const noexcept;

    bool HasChanged() const noexcept { return hasChanged_; }
    void SetHasChanged(bool changed) noexcept {
        hasChanged_ = changed;
        if (changed) {
            seenWrites_ = writes_ - 1;
            QueueMoved();
        }
    }
    // True while the watchers hold this pose: no pose write (of this transform or an
    // ancestor) since MarkPoseSeen, nor since the first watch; SetHasChanged(true) counts as
    // a write. Writes while nobody watches leave it true: a new watcher reads the pose itself.
    bool PoseSeen() const noexcept { return seenWrites_ == writes_; }
    void MarkPoseSeen() noexcept { seenWrites_ = writes_; }
    // Counts pose writes on every transform (a change stamp).
    static uint64_t PoseWrites() noexcept;

    // A watched transform (physics watches those of its colliders and bodies) joins the moved
    // list, once, when it gets HasChanged(); TakeMoved appends that list to `out` and empties
    // it. Watches are counted.
    void Watch() noexcept;
    void Unwatch() noexcept;
    static void TakeMoved(std::vector<Transform*>& out);
    ~Transform() override;

protected:
    // After a write of the local position (directly or through a world write).
    virtual void OnLocalPositionWritten() {}
    // After this transform got a new parent.
    virtual void OnParentChanged() {}
    // After a child was added, removed, reordered, activated or deactivated.
    virtual void OnChildrenChanged() {}
    // After this transform took the place of the object's plain transform (pose, parent and
    // children are the old one's).
    virtual void OnTookTransformsPlace() {}
    // Raw pose access for subtypes that derive it; marks the world matrices stale.
    void SetDerivedPose(const Vec3& localPosition, const Vec3& localScale) noexcept;
    void SetDerivedPose(const Vec3& localPosition, const Quat& localRotation, const Vec3& localScale) noexcept;
    Vec3 RawLocalPosition() const noexcept { return localPosition_; }
    Vec3 RawLocalScale() const noexcept { return localScale_; }

private:
    friend class detail::World;
    friend class SceneObject;

    void MarkDirty() noexcept;
    void UpdateWorld() const;
    void QueueMoved() noexcept;
    // A transform taking another's place takes its watches and its moved-list place.
    void TakeWatchesOf(Transform& old) noexcept;
    // Recomputes the cached world pose from a parent that is up to date.
    void UpdateOwnWorld() const;

    Vec3 localPosition_{};
    Quat localRotation_ = Quat::Identity();
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool hasChanged_ = true;
    uint32_t watchers_ = 0;
    uint32_t movedSlot_ = 0;  // place + 1 in the moved list
    uint64_t writes_ = 0;     // pose writes
    uint64_t seenWrites_ = 0;  // writes_ when the watchers last held the pose

    mutable bool dirty_ = true;
    mutable Mat4 world_ = Mat4::Identity();
    mutable Quat worldRotation_ = Quat::Identity();
    mutable Vec3 worldScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
