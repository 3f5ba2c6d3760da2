#pragma once
// Layout groups: they place their active children, in sibling order, inside their own
// rectangle (less the padding) during layout. Children are driven: their anchors and pivot
// become the top-left corner, their anchored position is set, and a grid also sets their size
// to the cell size. Horizontal and vertical groups keep each child's own size. A child moved
// by code (or a clone placed under the group) goes back to its place at the next layout.
//
// Child alignment (0..8) is upper-left, upper-centre, upper-right, middle-left, ... lower-right:
// where the block of children sits when it is smaller than the group.
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class RectTransform;


// Padding in pixels: left, right, top, bottom.
struct LayoutPadding {
    ENGINE_TYPE(LayoutPadding, NoBase, "Engine.LayoutPadding");
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutGroup : public Behaviour {
    ENGINE_TYPE(LayoutGroup, Behaviour, "Engine.LayoutGroup");

public:
    const LayoutPadding& Padding() const noexcept { return _padding; }
    void SetPadding(const LayoutPadding& p);
    TextAnchor ChildAlignment() const noexcept { return _childAlignment; }
    void SetChildAlignment(TextAnchor a);

    // Places the children of `self` (the group's rectangle, already laid out).
    virtual void Arrange(RectTransform& self) = 0;
    void AfterLoad();

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    void OnEnabled() override;
    void OnDisabled() override;
    void MarkDirty();
    // Sets the child's pose from its top-left corner in the group's rectangle (y down).
    static void Place(RectTransform& self, RectTransform& child, Vec2 topLeft, Vec2 size, bool setSize);

    LayoutPadding _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup, "Engine.HorizontalOrVerticalLayoutGroup");

public:
    float Spacing() const noexcept { return _spacing; }
    void SetSpacing(float s);

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void ArrangeAlong(RectTransform& self, int axis);

    float _spacing = 0.0f;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_TYPE_NO_MEMBERS(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup, "Engine.HorizontalLayoutGroup");

public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    void Arrange(RectTransform& self) override { ArrangeAlong(self, 0); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_TYPE_NO_MEMBERS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup, "Engine.VerticalLayoutGroup");

public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    void Arrange(RectTransform& self) override { ArrangeAlong(self, 1); }
};

// Cells fill rows left to right, top to bottom; a row holds as many cells as fit the width
// (at least one).
class GridLayoutGroup : public LayoutGroup {
    ENGINE_TYPE(GridLayoutGroup, LayoutGroup, "Engine.GridLayoutGroup");

public:
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;
    Vec2 CellSize() const noexcept { return _cellSize; }
    void SetCellSize(Vec2 s);
    Vec2 Spacing() const noexcept { return _spacing; }
    void SetSpacing(Vec2 s);
    void Arrange(RectTransform& self) override;

private:
    Vec2 _cellSize{100.0f, 100.0f};
    Vec2 _spacing{};
};

}  // namespace engine
