/*
 * Computes where a group's children go and writes the result into their rectangle fields. Setters,
 * loading, enabling and disabling just mark the group's rectangle dirty; the layout pass later
 * calls Arrange once that rectangle has its size. Arrange measures or counts the active children,
 * aligns the block they form within the padding, then calls Place for each. Place does not move
 * anything itself: the layout pass turns the driven fields into poses when it goes on to the
 * children.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

bool Finite(float v) { return std::isfinite(v); }

// Stops at the first bad value, so a call logs at most one line. On false the setters leave the
// stored value as it was.
bool AcceptAll(std::initializer_list<float> values, const char* what, const Object* context) {
    for (float v : values)
        if (!Finite(v)) {
            Log::Error(std::string("A layout group's ") + what + " must be finite; the value is ignored", context);
            return false;
        }
    return true;
}

// The size a child has with its current anchors inside `parent`.
Vec2 ChildSize(const RectTransform& parent, const RectTransform& child) {
    // Worked out from the anchors because the child's own layout runs after the group's. In a
    // parent 200 wide, anchors 0 to 1 with a size delta of -20 give 180. Once placed, the anchors
    // coincide and the delta is 180, so the next pass measures 180 again.
    const Vec2 span = child.AnchorMax() - child.AnchorMin();
    const Vec2 p = parent.Size();
    return child.SizeDelta() + Vec2{span.x * p.x, span.y * p.y};
}

// The active rectangle children in sibling order.
template <class F>
void ForEachActiveChild(RectTransform& self, F&& f) {
    for (Transform* t : self.Children())
        if (auto* c = dynamic_cast<RectTransform*>(t); c && c->Owner().IsActiveFlag()) f(*c);
}

}  // namespace

void LayoutGroup::MarkDirty() {
    if (!IsAttached()) return;
    if (auto* r = dynamic_cast<RectTransform*>(&GetTransform())) r->MarkLayoutDirty();
}

void LayoutGroup::OnEnabled() { MarkDirty(); }
// A disabled group is skipped by the layout pass, but its children keep the anchors and positions
// it last gave them.
void LayoutGroup::OnDisabled() { MarkDirty(); }

void LayoutGroup::SetPadding(const LayoutPadding& p) {
    if (!AcceptAll({p.left, p.right, p.top, p.bottom}, "padding", this)) return;
    _padding = p;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    _childAlignment = a;
    MarkDirty();
}

void LayoutGroup::AfterLoad() {
    if (!AcceptAll({_padding.left, _padding.right, _padding.top, _padding.bottom}, "padding", this)) _padding = {};
    // The arranging code splits this number into a column and a row, so it must stay within 0 to
    // 8.
    const int a = static_cast<int>(_childAlignment);
    if (a < 0 || a > 8) _childAlignment = TextAnchor::UpperLeft;
    MarkDirty();
}

void LayoutGroup::Place(RectTransform&, RectTransform& child, Vec2 topLeft, Vec2 size, bool) {
    const Vec2 pivot = child.Pivot();
    // Both anchors sit at the parent's top-left corner, so the size delta is the full size. The
    // position is that of the pivot, with y turned upwards: top-left (10, 20), size (100, 40) and
    // a centred pivot give (60, -40).
    child.DriveFields({0.0f, 1.0f}, {0.0f, 1.0f}, pivot,
                      {topLeft.x + pivot.x * size.x, -topLeft.y - (1.0f - pivot.y) * size.y}, size);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    if (!AcceptAll({s}, "spacing", this)) return;
    _spacing = s;
    MarkDirty();
}

// Axis 0 runs along x and 1 along y. With width 300, side paddings of 10, children 100 and 60
// wide, spacing 20 and upper-centre alignment, the total is 180 and the inner width 280, so the
// children start at 60 and 180.
void HorizontalOrVerticalLayoutGroup::ArrangeAlong(RectTransform& self, int axis) {
    const Vec2 size = self.Size();
    const Vec2 inner{size.x - _padding.left - _padding.right, size.y - _padding.top - _padding.bottom};
    // Alignment 5, middle-right, gives column 2 and row 1; halved, these become the fractions 1
    // and 0.5 of the free space.
    const int col = static_cast<int>(_childAlignment) % 3;
    const int row = static_cast<int>(_childAlignment) / 3;
    float total = 0.0f;
    int count = 0;
    ForEachActiveChild(self, [&](RectTransform& c) {
        total += ChildSize(self, c)[axis];
        ++count;
    });
    if (count == 0) return;
    total += _spacing * static_cast<float>(count - 1);
    const float mainAlign = (axis == 0 ? col : row) * 0.5f;
    const float crossAlign = (axis == 0 ? row : col) * 0.5f;
    // When the children do not fit, the free space is negative, so a centred block overflows on
    // both sides and a right or bottom one at its start.
    float along = (axis == 0 ? _padding.left : _padding.top) + (inner[axis] - total) * mainAlign;
    ForEachActiveChild(self, [&](RectTransform& c) {
        const Vec2 cs = ChildSize(self, c);
        Vec2 topLeft;
        topLeft[axis] = along;
        const int cross = 1 - axis;
        topLeft[cross] = (cross == 0 ? _padding.left : _padding.top) + (inner[cross] - cs[cross]) * crossAlign;
        Place(self, c, topLeft, cs, false);
        along += cs[axis] + _spacing;
    });
}

void GridLayoutGroup::SetCellSize(Vec2 s) {
    if (!AcceptAll({s.x, s.y}, "cell size", this)) return;
    _cellSize = s;
    MarkDirty();
}

void GridLayoutGroup::SetSpacing(Vec2 s) {
    if (!AcceptAll({s.x, s.y}, "spacing", this)) return;
    _spacing = s;
    MarkDirty();
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    const Vec2 size = self.Size();
    const Vec2 inner{size.x - _padding.left - _padding.right, size.y - _padding.top - _padding.bottom};
    int count = 0;
    ForEachActiveChild(self, [&](RectTransform&) { ++count; });
    if (count == 0) return;
    const float stepX = _cellSize.x + _spacing.x;
    // A row of n cells has n - 1 gaps, so one spacing is added to the width before dividing. Inner
    // width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns; the 0.001 keeps rounding
    // from turning an exact fit into 2. A step of zero or less puts all cells in one row.
    int columns = stepX > 0.0f ? static_cast<int>(std::floor((inner.x + _spacing.x + 0.001f) / stepX)) : count;
    // The upper bound makes the block as wide as the cells really present, so alignment is right
    // for a short single row. It needs the count of at least 1 ensured above.
    columns = std::clamp(columns, 1, count);
    // Rounds up: 7 cells in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vec2 block{columns * _cellSize.x + (columns - 1) * _spacing.x, rows * _cellSize.y + (rows - 1) * _spacing.y};
    const int col = static_cast<int>(_childAlignment) % 3;
    const int row = static_cast<int>(_childAlignment) / 3;
    // The block is aligned as a whole, so a partly filled last row still starts at the block's
    // left edge.
    const Vec2 start{_padding.left + (inner.x - block.x) * col * 0.5f, _padding.top + (inner.y - block.y) * row * 0.5f};
    int i = 0;
    ForEachActiveChild(self, [&](RectTransform& c) {
        const int cx = i % columns, cy = i / columns;
        Place(self, c, {start.x + cx * (_cellSize.x + _spacing.x), start.y + cy * (_cellSize.y + _spacing.y)}, _cellSize,
              true);
        ++i;
    });
}

ENGINE_DESCRIBE(LayoutPadding) {
    ENGINE_FIELD(left);
    ENGINE_FIELD(right);
    ENGINE_FIELD(top);
    ENGINE_FIELD(bottom);
}

ENGINE_DESCRIBE(LayoutGroup) {
    ENGINE_FIELD(_padding).Alias("padding");
    ENGINE_FIELD(_childAlignment).Alias("childAlignment");
}

ENGINE_DESCRIBE(HorizontalOrVerticalLayoutGroup) { ENGINE_FIELD(_spacing).Alias("spacing"); }

ENGINE_DESCRIBE(GridLayoutGroup) {
    ENGINE_FIELD(_cellSize).Alias("cellSize");
    ENGINE_FIELD(_spacing).Alias("spacing");
}

}  // namespace engine
