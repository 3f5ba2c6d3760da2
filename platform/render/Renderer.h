#pragma once
// Renderers: the components that draw. Each holds a shared material array; Materials()
// gives per-renderer copies, made on first access, so a change to them leaves the shared
// assets alone. IsVisible() reports whether any camera drew the renderer in the latest frame
// (headless: true, unless a test overrides it).
#include <memory>
#include <optional>
#include <string_view>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/render/LiveSet.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class Renderer : public Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Renderer, Behaviour, "Engine.Renderer");

public:
    ~Renderer() override;

    // The shared materials (slot per sub-mesh). Setting them drops the instances.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const noexcept { return shared_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> SharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Per-renderer copies of the shared materials, made on the first call; afterwards the
    // renderer draws with them.
    const std::vector<std::shared_ptr<Material>>& Materials();
    std::shared_ptr<Material> GetMaterial();
    // Replaces the instance array (making it first when needed).
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    bool HasInstances() const noexcept { return instanced_; }
    // What the renderer draws with: the instances once made, else the shared array.
    const std::vector<std::shared_ptr<Material>>& DrawMaterials() const noexcept { return instanced_ ? instances_ : shared_; }

    bool IsVisible() const noexcept { return visibleOverride_.value_or(visible_); }
    // Tests force the answer; nullopt returns to the renderer's own.
    void OverrideVisible(std::optional<bool> visible) noexcept { visibleOverride_ = visible; }
    void SetVisibleFromRender(bool visible) noexcept { visible_ = visible; }

    // World-space bounds.
    virtual Aabb Bounds() const;

    // Recorded only.
    bool castShadows = true;
    bool receiveShadows = true;
    bool useLightProbes = true;
    bool useReflectionProbes = true;
    bool allowOcclusionWhenDynamic = true;
    int sortingOrder = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    // The tight world bounds of `mesh` (every vertex moved to the world) on this object;
    // without vertices, the base bounds.
    Aabb MeshBoundsInWorld(const Mesh* mesh) const;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    LivePlace livePlace_;
    std::vector<std::shared_ptr<Material>> shared_;
    std::vector<std::shared_ptr<Material>> instances_;
    bool instanced_ = false;
    bool visible_ = true;
    std::optional<bool> visibleOverride_;
};

// The mesh a MeshRenderer draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;
};

class MeshRenderer : public Renderer {
public:
    // The mesh of the MeshFilter on the same object, or null.
    std::shared_ptr<Mesh> GetMesh() const;
    Aabb Bounds() const override;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
};

// A strip of points with a width and colour ramp from start to end.
// How a line lays its texture: once along the whole line, or repeated per world unit.
enum class LineTextureMode : int32_t { Stretch = 0, Tile = 1 };

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    bool loop = false;
    LineTextureMode textureMode = LineTextureMode::Stretch;  // recorded only
    float startWidth = 1.0f, endWidth = 1.0f;
    Color startColor = Color::White(), endColor = Color::White();

    void SetPositions(std::span<const Vec3> p) { points.assign(p.begin(), p.end()); }
    int PositionCount() const noexcept { return static_cast<int>(points.size()); }
    // Resizes, keeping the first points and adding zeros.
    void SetPositionCount(int count) { points.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
    // Throws IndexOutOfRange.
    void SetPosition(int index, const Vec3& p);
    Vec3 GetPosition(int index) const;
    // The points in world space.
    std::vector<Vec3> WorldPoints() const;
    Aabb Bounds() const override;

    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;
};

enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

// One character's measurements at a font size, in pixels of that size.
struct CharacterInfo {
    float advance = 0.0f;
    float glyphHeight = 0.0f;
};

// Font measurements for world text. The GUI installs one built on its font atlas; until then
// a fixed-width stand-in answers: an advance of half the size and a glyph height of three
// quarters of it for every unit from the space on (the space has no height), none for
// control units and for halves of surrogate pairs; line height 1.2 times the size.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // style: 0 normal, 1 bold, 2 italic, 3 both.
    virtual std::optional<CharacterInfo> Character(std::string_view font, char16_t unit, int size, int style) const = 0;
    virtual float LineHeight(std::string_view font, int size) const = 0;
};

// Text in the world: a font name, size, style, spacing and character size. The metrics come
// from the font atlas the GUI builds (Gui::MeasureText); headless with no atlas a fixed
// advance of 0.5 of the size per code unit is used.
class TextMesh : public Renderer {
public:
    std::string text;
    std::string font;
    int fontSize = 0;      // 0: 13
    int fontStyle = 0;     // 0 normal, 1 bold, 2 italic, 3 both
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    int anchor = 0;        // 0..8 as TextAnchor
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::White();
    bool richText = true;
    float tabSize = 4.0f;

    static constexpr int kDefaultFontSize = 13;
    int EffectiveFontSize() const noexcept { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // The font's information for one UTF-16 unit at this mesh's size and style.
    std::optional<CharacterInfo> GetCharacterInfo(char16_t unit) const;
    float FontLineHeight() const;

    // Null puts the stand-in back.
    static void SetFontMetrics(std::shared_ptr<const FontMetrics> metrics);
    static const FontMetrics& Metrics();

    TextMesh();
    TextMesh(const TextMesh& other);
    ~TextMesh() override;
    // Every text mesh alive, in creation order (the GUI draws them).
    static std::span<TextMesh* const> All() noexcept;
};

// Static batching: the static meshes under a root combined into shared batches (recorded).
class StaticBatching {
public:
    static void Combine(SceneObject& root);
    // The roots combined so far, in call order.
    static std::span<const Ref<SceneObject>> CombinedRoots() noexcept;
};

}  // namespace engine
