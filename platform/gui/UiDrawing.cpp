/*
 * Walks the scene's canvases into a flat list of graphics and emits their vertices into an ImGui
 * draw list, with one record per element that reaches the emitting stage. DrawRetainedUi drives
 * it: layout first, then the cached list, then group alphas and canvas cameras, then the elements
 * in list order and the world text. Geometry is emitted in an element's local space and afterwards
 * moved to GUI space by a ToGui map. The list, the per-frame tables and the records live in one
 * static DrawState.
 */
#include "platform/gui/UiDrawing.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Reset.h"
#include "platform/gui/GuiText.h"
#include "platform/gui/GuiTextures.h"
#include "platform/input/ScreenSpace.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

struct Element {
    Graphic* graphic;
    int canvas;  // index into roots
    int group;   // innermost enclosing canvas group, or -1
};

// Parent is an index into the same list and is smaller than the entry's own index, because Collect
// appends an outer group before it descends.
struct GroupEntry {
    CanvasGroup* group;
    int parent;
};

// Roots, elements and groups are kept between frames until a stamp changes; the alphas, cameras
// and skip flags are refilled at every draw.
struct DrawState {
    uint64_t epoch = 0;
    uint64_t order = 0;
    std::vector<Canvas*> roots;
    std::vector<Element> elements;
    std::vector<GroupEntry> groups;
    std::vector<float> groupAlpha;
    std::vector<const Camera*> cameras;  // per root, this frame
    std::vector<uint8_t> skip;           // per root, this frame
    std::vector<UiDrawRecord> records;
};

DrawState& D() {
    static DrawState d;
    return d;
}

// Drops the cached raw pointers on a reset so that none is followed into a scene that is gone. The
// per-frame tables can stay, as each draw refills them before reading them.
const int kReset = ResetHooks::Add([] {
    DrawState& d = D();
    d.epoch = d.order = 0;
    d.roots.clear();
    d.elements.clear();
    d.groups.clear();
    d.records.clear();
});

// Depth-first, so a parent's graphics come before its children's. An inactive object ends the walk
// for its whole subtree. The group index is passed by value: a group found here covers this
// object's own graphics and its descendants, but not its siblings. Disabled components are still
// listed, as their state is checked at draw time.
void Collect(const SceneObject& o, int canvas, int group, DrawState& d) {
    if (!o.IsActiveInTree()) return;
    for (size_t i = 0; i < o.ComponentCount(); ++i)
        if (auto* g = dynamic_cast<CanvasGroup*>(&o.ComponentAt(i))) {
            d.groups.push_back({g, group});
            group = static_cast<int>(d.groups.size()) - 1;
            break;
        }
    for (size_t i = 0; i < o.ComponentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i))) d.elements.push_back({g, canvas, group});
    for (Transform* child : o.GetTransform().Children()) Collect(child->Owner(), canvas, group, d);
}

// Rebuilds the list only when the graphics' epoch or the canvas order stamp has moved. Alpha and
// enabled state are read at each draw, so changing them does not depend on a rebuild.
void Refresh(DrawState& d) {
    const uint64_t order = Canvas::OrderStamp();
    if (d.epoch == Graphic::Epoch() && d.order == order) return;
    d.epoch = Graphic::Epoch();
    d.order = order;
    Canvas::RootsInDrawOrder(d.roots);
    d.elements.clear();
    d.groups.clear();
    for (size_t c = 0; c < d.roots.size(); ++c) Collect(d.roots[c]->Owner(), static_cast<int>(c), -1, d);
}

// Local rectangle space (y up) to GUI space, through the world matrix and the camera.
struct ToGui {
    // Held by reference, so a map should live no longer than the draw call that built it.
    const Mat4& world;
    const Camera* camera;
    float height;

    Vec2 Screen(Vec2 local) const {
        const Vec3 w = world.MulAffine({local.x, local.y, 0.0f});
        // Without a camera the world coordinates already are screen pixels.
        if (!camera) return {w.x, w.y};
        const Vec3 s = camera->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    bool InFront(Vec2 local) const {
        return !camera || camera->WorldToScreenPoint(world.MulAffine({local.x, local.y, 0.0f})).z > 0.0f;
    }
    Vec2 operator()(Vec2 local) const { return screenspace::ToTopLeft(Screen(local), height); }
};

// Corners go through Screen, not the call operator, so records keep a bottom-left origin while the
// vertices get a top-left one.
UiDrawRecord RecordFor(UiDrawRecord::Kind kind, const Component& source, const Rect& r, const ToGui& map, const Color& c) {
    UiDrawRecord rec;
    rec.kind = kind;
    rec.source = &source;
    rec.corners = {map.Screen({r.x, r.y}), map.Screen({r.x, r.y + r.height}), map.Screen({r.x + r.width, r.y + r.height}),
                   map.Screen({r.x + r.width, r.y})};
    rec.color = c;
    return rec;
}

// Demands all four corners in front of the camera: projecting a point behind it would give a
// meaningless position, and a rectangle that is partly behind is left out whole, not clipped.
bool RectInFront(const Rect& r, const ToGui& map) {
    return map.InFront({r.x, r.y}) && map.InFront({r.x, r.y + r.height}) && map.InFront({r.x + r.width, r.y + r.height}) &&
           map.InFront({r.x + r.width, r.y});
}

// The part of the rectangle a radial fill covers: a fan from `centre`, from `start` degrees
// (counter-clockwise from +x) clockwise over `sweep` degrees, out to the rectangle's edge.
template <class Emit>
void RadialFan(const Rect& r, Vec2 centre, float start, float sweep, Emit&& emit) {
    // Casts a ray from the centre and stops at the nearest side it heads for. Components within
    // 1e-6 of zero are ignored to avoid dividing by almost nothing. In a 100 by 50 rectangle at
    // the origin with centre (50, 25), 0 degrees gives t = 50 and the point (100, 25).
    auto edge = [&](float degrees) {
        const double a = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        const float dx = static_cast<float>(std::cos(a)), dy = static_cast<float>(std::sin(a));
        float t = 1e30f;
        if (dx > 1e-6f) t = std::min(t, (r.x + r.width - centre.x) / dx);
        if (dx < -1e-6f) t = std::min(t, (r.x - centre.x) / dx);
        if (dy > 1e-6f) t = std::min(t, (r.y + r.height - centre.y) / dy);
        if (dy < -1e-6f) t = std::min(t, (r.y - centre.y) / dy);
        return Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    // The corners' angles split the sweep so that the fan follows the rectangle exactly.
    float cuts[8];
    // At most six of the eight places are used: the start, up to four corners and the end.
    int n = 0;
    cuts[n++] = start;
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    float angles[4];
    for (int i = 0; i < 4; ++i)
        angles[i] = static_cast<float>(std::atan2(static_cast<double>(corners[i].y - centre.y),
                                                  static_cast<double>(corners[i].x - centre.x)) *
                                       180.0 / 3.14159265358979323846);
    // Walk clockwise: each corner angle below start and above start - sweep, in order.
    float sorted[4];
    int m = 0;
    for (float a : angles) {
        // Brings the clockwise distance into the range above 0 up to 360. A corner exactly at the
        // start becomes 360 and is left out, since the start cut already covers it. For a square
        // filled from its lower-left corner with start 90 and sweep 67.5, only the upper-right
        // corner (45 degrees away) qualifies, so the cuts are 90, 45 and 22.5.
        float rel = start - a;  // degrees clockwise from start
        while (rel <= 0.0f) rel += 360.0f;
        while (rel > 360.0f) rel -= 360.0f;
        if (rel < sweep) sorted[m++] = rel;
    }
    // The corners must be in sweep order, or the fan's triangles would fold back over each other.
    for (int i = 1; i < m; ++i)  // at most four
        for (int j = i; j > 0 && sorted[j - 1] > sorted[j]; --j) std::swap(sorted[j - 1], sorted[j]);
    for (int i = 0; i < m; ++i) cuts[n++] = start - sorted[i];
    cuts[n++] = start - sweep;
    emit(centre, [&](int i) { return edge(cuts[i]); }, n);
}

void DrawImage(ImDrawList& dl, const Image& image, const RectTransform& rect, const ToGui& map, float alpha,
               std::vector<UiDrawRecord>& records) {
    const Rect r = rect.GetRect();
    // Written as a negated test so that NaN sizes are refused too; uvAt divides by the width and
    // height. Returning here leaves no record for the image.
    if (!(r.width > 0.0f && r.height > 0.0f) || !RectInFront(r, map)) return;
    Color c = image.GetColor();
    c.a *= alpha;
    const Sprite* sprite = image.OverrideSprite();
    const Texture* texture = sprite && sprite->GetTexture() ? sprite->GetTexture().get() : nullptr;
    const Rect uv = texture ? sprite->UvRect() : Rect{0, 0, 1, 1};
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    // Without a texture every vertex samples the font atlas's white pixel, so the vertex colour
    // shows unchanged. With one, a partial fill cuts the picture off instead of squeezing it,
    // because coordinates follow the position in the full rectangle.
    auto uvAt = [&](Vec2 p) {
        if (!texture) return white;
        return ImVec2(uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height);
    };
    const float fill = image.GetImageType() == ImageType::Filled ? image.FillAmount() : 1.0f;
    UiDrawRecord rec = RecordFor(UiDrawRecord::Kind::Image, image, r, map, c);
    rec.texture = texture;
    rec.uv = uv;
    rec.fill = fill;
    // Marks where this image's vertices start: MapVertices must move only these, and the record
    // counts them.
    const int begin = dl.VtxBuffer.Size;
    // An invisible image emits nothing but still gets its record, with zero vertices.
    if (fill > 0.0f && c.a > 0.0f) {
        // Must come before any vertices are reserved, since ImGui ties the texture to the draw
        // command they go into. The pop below has to match it.
        if (texture) dl.PushTextureID(detail::GuiTextureId(*texture));
        const ImU32 col = detail::ToImColor(c);
        // Corners run upper-left, upper-right, lower-right, lower-left in the local y-up space.
        auto quad = [&](float x0, float y0, float x1, float y1) {
            dl.PrimReserve(6, 4);
            dl.PrimQuadUV(ImVec2(x0, y1), ImVec2(x1, y1), ImVec2(x1, y0), ImVec2(x0, y0), uvAt({x0, y1}), uvAt({x1, y1}),
                          uvAt({x1, y0}), uvAt({x0, y0}), col);
        };
        // Count edge points plus the centre make count - 1 triangles: three points need four
        // vertices and six indices.
        auto fan = [&](Vec2 centre, auto&& point, int count) {
            const ImDrawIdx first = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
            dl.PrimReserve(3 * (count - 1), count + 1);
            dl.PrimWriteVtx(ImVec2(centre.x, centre.y), uvAt(centre), col);
            for (int i = 0; i < count; ++i) {
                const Vec2 p = point(i);
                dl.PrimWriteVtx(ImVec2(p.x, p.y), uvAt(p), col);
            }
            for (int i = 1; i < count; ++i) {
                dl.PrimWriteIdx(first);
                dl.PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
                dl.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
            }
        };
        const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
        const int origin = image.FillOrigin();
        // A full image needs just one quad whatever its method, so the radial cases see a fill
        // strictly between 0 and 1.
        switch (fill >= 1.0f ? FillMethod::Horizontal : image.GetFillMethod()) {
            case FillMethod::Horizontal:
                // Origin 1 fills from the right and other values from the left. With x0 = 0, width
                // 200 and fill 0.25, the quad spans 150 to 200 or 0 to 50.
                if (origin == 1)
                    quad(x1 - r.width * fill, y0, x1, y1);
                else
                    quad(x0, y0, x0 + r.width * fill, y1);
                break;
            case FillMethod::Vertical:
                // Origin 1 fills down from the top edge, other values up from the bottom.
                if (origin == 1)
                    quad(x0, y1 - r.height * fill, x1, y1);
                else
                    quad(x0, y0, x1, y0 + r.height * fill);
                break;
            case FillMethod::Radial90: {
                // Origin: lower-left, upper-left, upper-right, lower-right corner.
                static constexpr float kDiagonal[4] = {45.0f, -45.0f, -135.0f, 135.0f};
                const Vec2 corner[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
                // The mask keeps the table index within 0..3 for any origin; 5 is read as 1.
                const int o = origin & 3;
                // The quarter turn starts 45 degrees counter-clockwise of the inward diagonal.
                // From the lower-left corner that is 90 degrees, straight up, and a fill of 0.5
                // sweeps down to 45.
                RadialFan(r, corner[o], kDiagonal[o] + 45.0f, 90.0f * fill, fan);
                break;
            }
            case FillMethod::Radial180: {
                // Origin: bottom, left, top, right edge.
                static constexpr float kInward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
                const Vec2 mid[4] = {{(x0 + x1) * 0.5f, y0}, {x0, (y0 + y1) * 0.5f}, {(x0 + x1) * 0.5f, y1}, {x1, (y0 + y1) * 0.5f}};
                const int o = origin & 3;
                // Starts along the edge, 90 degrees counter-clockwise of the inward direction.
                // From the bottom edge that is 180 degrees, so a fill of 0.5 covers the left half.
                RadialFan(r, mid[o], kInward[o] + 90.0f, 180.0f * fill, fan);
                break;
            }
            case FillMethod::Radial360: {
                // Origin: bottom, right, top, left.
                static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
                // Origin 0 starts straight down and turns clockwise, so a fill of 0.25 covers the
                // lower-left quarter.
                RadialFan(r, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, kStart[origin & 3], 360.0f * fill, fan);
                break;
            }
        }
        if (texture) dl.PopTextureID();
        // Runs after all emission, because the fill shapes and texture coordinates are worked out
        // in local space.
        detail::MapVertices(dl, begin, map);
    }
    rec.vertices = dl.VtxBuffer.Size - begin;
    records.push_back(rec);
}

void DrawLabel(ImDrawList& dl, const Text& label, const RectTransform& rect, const ToGui& map, float alpha,
               std::vector<UiDrawRecord>& records) {
    const Rect r = rect.GetRect();
    if (!RectInFront(r, map)) return;
    detail::TextLook look;
    look.face = Fonts::FaceForName(label.FontName());
    const FontStyle style = label.GetFontStyle();
    look.bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    look.italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    look.size = label.FontSize();
    look.lineSpacing = label.LineSpacing();
    look.alignment = label.Alignment();
    look.wrap = label.Wrap();
    look.rich = label.RichText();
    look.color = label.GetColor();
    // Group alpha travels as a tint beside the label's own colour; the combined colour c serves
    // only the record and the visibility test below.
    look.tint = {1, 1, 1, alpha};
    Color c = label.GetColor();
    c.a *= alpha;
    UiDrawRecord rec = RecordFor(UiDrawRecord::Kind::Text, label, r, map, c);
    const int begin = dl.VtxBuffer.Size;
    if (look.size > 0.0f && c.a > 0.0f) {
        // Text is laid out from (0, 0) in the rectangle's size and then flipped: with r.y = -25
        // and height 50, a vertex 10 down lands at local y 15.
        detail::EmitText(dl, label.GetText(), look, {0, 0}, {r.width, r.height});
        // Layout space runs down from the rectangle's upper-left corner.
        detail::MapVertices(dl, begin, [&](Vec2 p) { return map({r.x + p.x, r.y + r.height - p.y}); });
    }
    rec.vertices = dl.VtxBuffer.Size - begin;
    records.push_back(rec);
}

// Measures the text first, places that block around the object's origin by its anchor, and scales
// font pixels to world units only when the vertices are mapped.
void DrawWorldText(ImDrawList& dl, const TextMesh& mesh, const Camera& camera, float height,
                   std::vector<UiDrawRecord>& records) {
    if (!mesh.IsEnabledInTree() || mesh.text.empty()) return;
    const Mat4& world = mesh.GetTransform().LocalToWorld();
    const ToGui map{world, &camera, height};
    if (!map.InFront({0, 0})) return;
    detail::TextLook look;
    look.face = Fonts::FaceForName(mesh.font);
    // The style is a bit set: 1 is bold, 2 is italic, and 3 is both.
    look.bold = (mesh.fontStyle & 1) != 0;
    look.italic = (mesh.fontStyle & 2) != 0;
    look.size = static_cast<float>(mesh.EffectiveFontSize());
    look.lineSpacing = mesh.lineSpacing;
    look.rich = mesh.richText;
    look.color = mesh.color;
    look.alignment = mesh.alignment == TextAlignment::Center  ? TextAnchor::UpperCenter
                     : mesh.alignment == TextAlignment::Right ? TextAnchor::UpperRight
                                                              : TextAnchor::UpperLeft;
    const Vec2 block = detail::MeasureTextBlock(mesh.text, look, 0.0f);
    const float k = mesh.characterSize * 0.1f;  // world units per font pixel
    // Anchors count row by row from the upper left, three to a row; a value outside 0..8 falls
    // back to 0. Anchor 4 with a 200 by 40 block gives left = -100 and top = 20, which centres it.
    // At character size 1, k is 0.1 and the rectangle becomes x -10, y -2, width 20, height 4.
    const int anchor = mesh.anchor >= 0 && mesh.anchor <= 8 ? mesh.anchor : 0;
    const float left = -static_cast<float>(anchor % 3) * 0.5f * block.x;
    const float top = static_cast<float>(anchor / 3) * 0.5f * block.y;
    const Rect r{left * k, (top - block.y) * k, block.x * k, block.y * k};
    UiDrawRecord rec = RecordFor(UiDrawRecord::Kind::WorldText, mesh, r, map, mesh.color);
    const int begin = dl.VtxBuffer.Size;
    detail::EmitText(dl, mesh.text, look, {0, 0}, block);
    detail::MapVertices(dl, begin, [&](Vec2 p) { return map({(left + p.x) * k, (top - p.y) * k}); });
    rec.vertices = dl.VtxBuffer.Size - begin;
    records.push_back(rec);
}

}  // namespace

// The span views the live record list, so it must not be kept across the next draw, which clears
// and refills that list.
std::span<const UiDrawRecord> UiDrawing::LastFrame() noexcept { return D().records; }

void detail::DrawRetainedUi(ImDrawList& dl) {
    DrawState& d = D();
    d.records.clear();
    // Layout is brought up to date before any rectangle is read below.
    detail::EnsureLayout();
    Refresh(d);
    const float height = static_cast<float>(Screen::Height());

    d.groupAlpha.resize(d.groups.size());
    // One forward pass is enough because parents come first. A disabled group counts as 1 but
    // still hands on its parent's alpha; two nested groups at 0.5 give 0.25.
    for (size_t i = 0; i < d.groups.size(); ++i) {
        const GroupEntry& g = d.groups[i];
        const float own = g.group->IsEnabled() ? g.group->Alpha() : 1.0f;
        d.groupAlpha[i] = (g.parent >= 0 ? d.groupAlpha[static_cast<size_t>(g.parent)] : 1.0f) * own;
    }
    d.cameras.assign(d.roots.size(), nullptr);
    d.skip.assign(d.roots.size(), 0);
    for (size_t c = 0; c < d.roots.size(); ++c) {
        const Canvas& canvas = *d.roots[c];
        if (!canvas.HasValidRenderMode()) {
            d.skip[c] = 1;
            continue;
        }
        // A null camera means the canvas's coordinates are taken as pixels, which is also how a
        // screen-camera canvas without a camera draws. A world canvas falls back to the main
        // camera and is skipped when there is none.
        switch (canvas.RenderMode()) {
            case Canvas::kOverlay: break;
            case Canvas::kScreenCamera: d.cameras[c] = canvas.WorldCamera(); break;
            case Canvas::kWorld:
                d.cameras[c] = canvas.WorldCamera() ? canvas.WorldCamera() : Camera::Main();
                d.skip[c] = d.cameras[c] == nullptr;
                break;
            default: break;
        }
    }
    for (const Element& e : d.elements) {
        if (d.skip[static_cast<size_t>(e.canvas)] || !e.graphic->IsEnabledInTree()) continue;
        const RectTransform* rect = e.graphic->Rect();
        if (!rect) continue;
        const float alpha = e.group >= 0 ? d.groupAlpha[static_cast<size_t>(e.group)] : 1.0f;
        const ToGui map{rect->LocalToWorld(), d.cameras[static_cast<size_t>(e.canvas)], height};
        // Graphics that are neither an image nor a text draw nothing and leave no record.
        if (const auto* image = dynamic_cast<const Image*>(e.graphic))
            DrawImage(dl, *image, *rect, map, alpha, d.records);
        else if (const auto* label = dynamic_cast<const Text*>(e.graphic))
            DrawLabel(dl, *label, *rect, map, alpha, d.records);
    }
    // World text is emitted last, so it lies over the canvases in the same draw list.
    if (const Camera* camera = Camera::Main())
        for (const TextMesh* mesh : TextMesh::All()) DrawWorldText(dl, *mesh, *camera, height, d.records);
}

}  // namespace engine
