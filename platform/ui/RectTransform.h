#pragma once
// UI rectangles: a Transform whose local pose follows from anchors, pivot, anchored position
// and size delta inside the parent rectangle.
//
//   size            = size delta + (anchor max − anchor min) ⊙ parent size
//   rect position   = −pivot ⊙ size
//   offset min      = anchored position − size delta ⊙ pivot
//   offset max      = anchored position + size delta ⊙ (1 − pivot)
//   local xy        = parent rect min + lerp(anchor min, anchor max, pivot) ⊙ parent size
//                     + anchored position        (local z is kept as written)
//
// Anchored and local position are one state: a local (or world) position write moves the
// anchored position; a parent resize keeps it.
//
// Layout runs on demand. A write that affects a rectangle queues it and sets the scene's
// layout-pending flag; the next pose read anywhere (every Transform getter tests the flag)
// lays the queued rectangles and their subtrees out, parents first: screen canvases take
// their size from the screen, layout groups place their active children, then each child
// follows its parent. Reads while nothing is queued cost one flag test.
//
// Adding a RectTransform to an object turns its Transform into one in place, keeping the pose
// (the anchored position follows from the local position); scene files give it as a "rect"
// block (docs/data-files.md), whose fields win over the transform's position.
#include <array>
#include <cstdint>

#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

enum class RectAxis : int32_t { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
    ENGINE_TYPE(RectTransform, Transform, "Engine.RectTransform");

public:
    RectTransform();
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    Vec2 AnchorMin() const;
    void SetAnchorMin(Vec2 v);
    Vec2 AnchorMax() const;
    void SetAnchorMax(Vec2 v);
    Vec2 Pivot() const;
    void SetPivot(Vec2 v);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    Vec2 SizeDelta() const;
    void SetSizeDelta(Vec2 v);
    // Setting one offset keeps the other.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 v);
    // Sets the size along one axis, keeping the anchors (the size delta changes).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in local space: position −pivot ⊙ size, then the size.
    engine::Rect GetRect() const;
    Vec2 Size() const;
    // World corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> WorldCorners() const;
    void GetWorldCorners(std::array<Vec3, 4>& out) const { out = WorldCorners(); }

    // Queues this rectangle's subtree for layout.
    void MarkLayoutDirty();
    // Queues every rectangle of every canvas.
    static void MarkAllLayoutsDirty();
    // Runs the queued layout now (pose reads do it on their own).
    static void RunLayout();

    // Sets the fields without layout or checks: layout groups drive their children.
    void DriveFields(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) noexcept;

    // After fields were read from data.
    void AfterLoad();

protected:
    void OnLocalPositionWritten() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnTookTransformsPlace() override;

private:
    friend class LayoutEngine;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100.0f, 100.0f};

    Vec2 size_{100.0f, 100.0f};  // derived
    bool queued_ = false;
    // Made by Add (not read from data nor copied): the pose it takes over sets the anchored
    // position.
    bool fromPose_ = true;
};

}  // namespace engine
