/*
 * Implements the renderers' material handling, world bounds, text measurement and static batch
 * list. An enabled renderer sits in the live set that the render frame reads. Materials start out
 * shared and switch to private copies on first access, with instanced_ telling which array is
 * drawn. Text meshes, font metrics and batch roots live in function-local statics, built on first
 * use.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Error.h"
#include "platform/core/Reset.h"
#include "platform/render/Rendering.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {

class FixedMetrics final : public FontMetrics {
public:
    // At size 20 a letter gets advance 10 and glyph height 15, a space 10 and 0.
    std::optional<CharacterInfo> Character(std::string_view, char16_t unit, int size, int) const override {
        if (unit < 0x20 || (unit >= 0xD800 && unit <= 0xDFFF)) return std::nullopt;
        const auto s = static_cast<float>(size);
        return CharacterInfo{s * 0.5f, unit == 0x20 ? 0.0f : s * 0.75f};
    }
    float LineHeight(std::string_view, int size) const override { return static_cast<float>(size) * 1.2f; }
};

std::shared_ptr<const FontMetrics>& MetricsSlot() {
    static std::shared_ptr<const FontMetrics> m = std::make_shared<FixedMetrics>();
    return m;
}

}  // namespace

// Leaving here as well covers a renderer destroyed while still enabled, whose raw pointer would
// otherwise stay in the set.
Renderer::~Renderer() { detail::LeaveLiveSet(&detail::RenderSets::renderers, livePlace_); }
void Renderer::OnEnabled() { detail::EnterLiveSet(&detail::RenderSets::renderers, *this, livePlace_); }
void Renderer::OnDisabled() { detail::LeaveLiveSet(&detail::RenderSets::renderers, livePlace_); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    shared_ = std::move(materials);
    instances_.clear();
    instanced_ = false;
}

// Replaces slot 0 and keeps the other shared slots, but drops the instances of all slots, so edits
// made to those copies are lost.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (shared_.empty()) shared_.resize(1);
    shared_[0] = std::move(material);
    if (instanced_) {
        instances_.clear();
        instanced_ = false;
    }
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    if (!instanced_) {
        instances_.clear();
        // A null slot stays null, so indices still match the sub-meshes.
        for (const auto& m : shared_) instances_.push_back(m ? std::make_shared<Material>(*m) : nullptr);
        for (auto& m : instances_)
            if (m) m->SetName(m->Name() + " (Instance)");
        instanced_ = true;
    }
    return instances_;
}

// Even a read through here copies all slots and switches the renderer to its instances;
// SharedMaterial has no such effect.
std::shared_ptr<Material> Renderer::GetMaterial() {
    const auto& m = Materials();
    return m.empty() ? nullptr : m[0];
}

// Takes the given materials as they are, without copying or renaming them. The shared array is
// left alone and comes back into use when shared materials are next set.
void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    instances_ = std::move(materials);
    instanced_ = true;
}

Aabb Renderer::Bounds() const { return Aabb(GetTransform().Position(), Vec3{}); }

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const {
    const MeshFilter* f = Owner().Get<MeshFilter>();
    return f ? f->mesh : nullptr;
}

Aabb MeshRenderer::Bounds() const { return MeshBoundsInWorld(GetMesh().get()); }

// The box starts at the first vertex, not at the origin, so that the origin isn't drawn in by
// mistake. The cost grows with the vertex count on each call, as nothing is cached.
Aabb Renderer::MeshBoundsInWorld(const Mesh* mesh) const {
    if (!mesh || mesh->vertices.empty()) return Renderer::Bounds();
    const Mat4 m = GetTransform().LocalToWorld();
    // The tight bounds: every vertex moved to the world.
    Aabb b(m.MulAffine(mesh->vertices[0]), Vec3{});
    for (const Vec3& v : mesh->vertices) b.Encapsulate(m.MulAffine(v));
    return b;
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= PositionCount()) throw IndexOutOfRange();
    points[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) throw IndexOutOfRange();
    return points[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vec3> out;
    out.reserve(points.size());
    const Mat4 m = GetTransform().LocalToWorld();
    for (const Vec3& p : points) out.push_back(m.MulAffine(p));
    return out;
}

Aabb LineRenderer::Bounds() const {
    const auto pts = WorldPoints();
    if (pts.empty()) return Renderer::Bounds();
    Aabb b(pts[0], Vec3{});
    for (const Vec3& p : pts) b.Encapsulate(p);
    return b;
}

namespace {
std::vector<TextMesh*>& TextMeshes() {
    static std::vector<TextMesh*> all;
    return all;
}
}  // namespace

TextMesh::TextMesh() { TextMeshes().push_back(this); }
// Written out because a copy must enter the list under its own address. A field added to the class
// must be added here too, or copies get its default.
TextMesh::TextMesh(const TextMesh& other) : Renderer(other), text(other.text), font(other.font), fontSize(other.fontSize),
    fontStyle(other.fontStyle), characterSize(other.characterSize), lineSpacing(other.lineSpacing), anchor(other.anchor),
    alignment(other.alignment), color(other.color), richText(other.richText), tabSize(other.tabSize) {
    TextMeshes().push_back(this);
}
TextMesh::~TextMesh() { std::erase(TextMeshes(), this); }
// The span is good until a text mesh is next created or destroyed.
std::span<TextMesh* const> TextMesh::All() noexcept { return TextMeshes(); }

std::optional<CharacterInfo> TextMesh::GetCharacterInfo(char16_t unit) const {
    return Metrics().Character(font, unit, EffectiveFontSize(), fontStyle);
}

float TextMesh::FontLineHeight() const { return Metrics().LineHeight(font, EffectiveFontSize()); }

// The slot is never left null, so Metrics can dereference it unchecked. Replacing the metrics can
// end the life of the old object, so don't keep the reference Metrics returned.
void TextMesh::SetFontMetrics(std::shared_ptr<const FontMetrics> metrics) {
    MetricsSlot() = metrics ? std::move(metrics) : std::make_shared<FixedMetrics>();
}

const FontMetrics& TextMesh::Metrics() { return *MetricsSlot(); }

namespace {
std::vector<Ref<SceneObject>>& BatchRoots() {
    static std::vector<Ref<SceneObject>> roots;
    return roots;
}
const int kBatchReset = ResetHooks::Add([] { BatchRoots().clear(); });
}  // namespace

// Combining the same root twice lists it twice.
void StaticBatching::Combine(SceneObject& root) { BatchRoots().push_back(Ref<SceneObject>(&root)); }

std::span<const Ref<SceneObject>> StaticBatching::CombinedRoots() noexcept { return BatchRoots(); }

}  // namespace engine
