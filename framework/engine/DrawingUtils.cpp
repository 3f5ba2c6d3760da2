/*
 * Turns 2D lines into stretched unit quads on the GUI and hands meshes to the engine one submesh
 * at a time. The mesh filter and skinned mesh paths build a matrix first and then meet in
 * DrawSubMeshes, which chooses a material for each submesh, and Submit, which lends the override
 * that submesh's texture for one draw. The command buffer path and the bare mesh path run their
 * own submesh loops. The line textures are the only state that changes between calls; they are
 * made on demand and dropped by a reset hook.
 */
#include "framework/engine/DrawingUtils.h"

#include "framework/engine/TransformExtensions.h"
#include "platform/core/Reset.h"
#include "platform/gui/Gui.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Rendering.h"

namespace Framework {

using engine::Mat4;

// Empty until the first line is drawn and again after a reset; DrawLine fills both line textures
// together.
std::shared_ptr<engine::Texture> DrawingUtils::_antialiasingLineTexture;
std::shared_ptr<engine::Texture> DrawingUtils::_lineTexture;
DrawingUtils::MaterialPtr DrawingUtils::_blitMaterial;
DrawingUtils::MaterialPtr DrawingUtils::_blendMaterial;
// The unit square that DrawLine's matrix stretches into the line.
const engine::Rect DrawingUtils::_lineRect(0, 0, 1, 1);

// Exists for its initialiser, which registers the hook during static initialisation. After a reset
// the next DrawLine makes the textures again.
[[maybe_unused]] const int DrawingUtils::_resetToken = engine::ResetHooks::Add([] {
    _antialiasingLineTexture.reset();
    _lineTexture.reset();
});

void DrawingUtils::DrawLine(Vec2 start, Vec2 end) { DrawLine(start, end, engine::Gui::ContentColor(), 1.0f, true); }

void DrawingUtils::DrawLine(Vec2 start, Vec2 end, const engine::Color& colour, bool antiAlias) {
    DrawLine(start, end, colour, 1.0f, antiAlias);
}

// Draws the unit square through a matrix whose x axis is the whole line and whose y axis is its
// perpendicular, scaled to the drawn width.
void DrawingUtils::DrawLine(Vec2 start, Vec2 end, const engine::Color& colour, float width, bool antiAlias) {
    const Vec2 d = end - start;
    const float length = d.Length();
    // Also keeps the divisions by length below away from zero.
    if (length < 0.001f) return;
    // One test covers both textures, since they are set and reset together and share a single
    // white texture.
    if (!_lineTexture) {
        _lineTexture = engine::Texture::Solid(engine::Color::White());
        _antialiasingLineTexture = _lineTexture;
    }
    const float w = antiAlias ? width * 3.0f : width;
    const engine::Texture* texture = antiAlias ? _antialiasingLineTexture.get() : _lineTexture.get();
    const engine::Material* material = antiAlias ? _blendMaterial.get() : _blitMaterial.get();
    // Column 0 carries the square along the line and column 1 across it. From (0,0) to (10,0) with
    // width 2 and no anti-aliasing, the scales are 10 and 2 and the offset is (0,-1), so the quad
    // covers x 0 to 10 and y -1 to 1.
    Mat4 m = Mat4::Identity();
    m(0, 0) = d.x;
    m(1, 0) = d.y;
    m(0, 1) = -d.y * w / length;
    m(1, 1) = d.x * w / length;
    // Moves the corner back by half the width, which centres the quad on the line instead of
    // leaving it on one side.
    m(0, 3) = start.x + d.y * w / (2.0f * length);
    m(1, 3) = start.y - d.x * w / (2.0f * length);
    // Multiplying onto the current matrix keeps the line in the caller's GUI space; the push and
    // pop stop the stretch from reaching later drawing.
    engine::Gui::PushMatrix();
    engine::Gui::MultiplyMatrix(m);
    engine::Gui::DrawTexture(_lineRect, texture, _lineRect, engine::Vec4(0, 0, 0, 0), colour, material);
    engine::Gui::PopMatrix();
}

namespace {

// The object's own local pose undone, then the requested pose applied.
Mat4 BaseMatrix(const engine::SceneObject& o, const engine::Vec3& position, const engine::Quat& rotation,
                const engine::Vec3& scale) {
    // Callers multiply this by a part's world pose. For an object without a parent the inverse
    // cancels the object's own share: object at x = 5, part at x = 7 and requested x = 100 put the
    // part at 100 - 5 + 7 = 102.
    return Mat4::TRS(position, rotation, scale) * TransformExtensions::GetLocalTRSMatrix(o.GetTransform()).Inverse();
}

// Submits one submesh, showing the submesh's own main texture through the override; without
// an own material the override shows its own texture.
void Submit(const std::shared_ptr<engine::Mesh>& mesh, int subMesh, const Mat4& matrix,
            const DrawingUtils::MaterialPtr& chosen, const DrawingUtils::MaterialPtr& override,
            const DrawingUtils::MaterialPtr& own, engine::Camera* camera, int32_t layer) {
    // Needs an override with a main texture slot and an own material to take the texture from;
    // otherwise the override is left untouched.
    const bool swap = override && own && override->HasProperty("_MainTex");
    std::shared_ptr<engine::Texture> kept;
    if (swap) {
        kept = override->MainTexture();
        override->SetMainTexture(own->MainTexture());
    }
    engine::Graphics::DrawMesh(mesh, matrix, chosen, layer, camera, subMesh);
    // Must happen before the next submesh, which would otherwise save this submesh's texture as
    // the override's own.
    if (swap) override->SetMainTexture(std::move(kept));
}

// Each submesh with the override, else its own material, else the previous submesh's.
void DrawSubMeshes(const std::shared_ptr<engine::Mesh>& mesh, const std::vector<DrawingUtils::MaterialPtr>& own,
                   const Mat4& matrix, const DrawingUtils::MaterialPtr& material, engine::Camera* camera,
                   int32_t layer) {
    DrawingUtils::MaterialPtr previous;
    for (int i = 0; i < mesh->SubMeshCount(); ++i) {
        const auto index = static_cast<size_t>(i);
        const DrawingUtils::MaterialPtr ownAt = index < own.size() ? own[index] : nullptr;
        // The previous material serves only submeshes beyond the end of the list: own materials A,
        // B with four submeshes give A, B, B, B. An empty slot inside the list is skipped and also
        // clears previous, so with A, empty and three submeshes only the first is drawn.
        DrawingUtils::MaterialPtr chosen = material ? material : (index < own.size() ? ownAt : previous);
        previous = chosen;
        if (!chosen) continue;
        Submit(mesh, i, matrix, chosen, material, ownAt, camera, layer);
    }
}

}  // namespace

void DrawingUtils::DrawMeshFilter(const engine::MeshFilter& meshFilter, const Mat4& matrix,
                                  const MaterialPtr& material, engine::Camera* camera, int32_t layer,
                                  const engine::Renderer* renderer) {
    const std::shared_ptr<engine::Mesh>& mesh = meshFilter.mesh;
    if (!mesh) return;
    // Looked up only when the caller has not already found it. It supplies materials only; whether
    // it is enabled is not checked here.
    if (!renderer) renderer = meshFilter.Owner().Get<engine::Renderer>();
    // Stands in when there is no renderer. Without an override as well, no submesh gets a material
    // and nothing is drawn.
    static const std::vector<MaterialPtr> kNone;
    DrawSubMeshes(mesh, renderer ? renderer->SharedMaterials() : kNone, matrix, material, camera, layer);
}

void DrawingUtils::DrawSkinnedMesh(const engine::SkinnedMeshRenderer& renderer, const Mat4& matrix,
                                   const MaterialPtr& material, engine::Camera* camera, int32_t layer) {
    if (!renderer.sharedMesh) return;
    DrawSubMeshes(renderer.sharedMesh, renderer.SharedMaterials(), matrix, material, camera, layer);
}

void DrawingUtils::DrawSceneObject(const engine::SceneObject& sceneObject, const Vec3& position, const Quat& rotation,
                                   const Vec3& scale, engine::Camera* camera, const MaterialPtr& material,
                                   int32_t layer) {
    const Mat4 base = BaseMatrix(sceneObject, position, rotation, scale);
    for (engine::MeshFilter* filter : sceneObject.FindAllInChildren<engine::MeshFilter>()) {
        const engine::Renderer* renderer = filter->Owner().Get<engine::Renderer>();
        // The enabled test belongs to this loop, so a filter drawn directly through DrawMesh
        // appears even if its renderer is disabled.
        if (!renderer || !renderer->IsEnabled()) continue;
        DrawMeshFilter(*filter, base * TransformExtensions::GetTRSMatrix(filter->GetTransform()), material, camera,
                       layer, renderer);
    }
    for (const engine::SkinnedMeshRenderer* skinned : sceneObject.FindAllInChildren<engine::SkinnedMeshRenderer>()) {
        if (!skinned->IsEnabled()) continue;
        DrawSkinnedMesh(*skinned, base * TransformExtensions::GetTRSMatrix(skinned->GetTransform()), material, camera,
                        layer);
    }
}

void DrawingUtils::DrawSceneObject(const engine::SceneObject& sceneObject, const Vec3& position, const Quat& rotation,
                                   const Vec3& scale, engine::Camera* camera, int32_t layer) {
    // The null override makes each submesh use its own material.
    DrawSceneObject(sceneObject, position, rotation, scale, camera, nullptr, layer);
}

void DrawingUtils::DrawSceneObjectBuffer(const engine::SceneObject& sceneObject, const Vec3& position,
                                         const Quat& rotation, const Vec3& scale, engine::Camera& camera,
                                         const MaterialPtr& materialOverride, int32_t layer) {
    auto buffer = std::make_shared<engine::CommandBuffer>();
    camera.AddCommandBuffer(engine::CameraEvent::AfterLighting, buffer);
    const Mat4 base = BaseMatrix(sceneObject, position, rotation, scale);
    // Inactive descendants are included here, unlike in DrawSceneObject; a disabled renderer is
    // still skipped.
    for (engine::MeshFilter* filter : sceneObject.FindAllInChildren<engine::MeshFilter>(engine::Inactive::Include)) {
        engine::Renderer* renderer = filter->Owner().Get<engine::Renderer>();
        if (!filter->mesh || !renderer || !renderer->IsEnabled()) continue;
        const Mat4 matrix = base * TransformExtensions::GetTRSMatrix(renderer->GetTransform());
        const std::vector<MaterialPtr>& own = renderer->SharedMaterials();
        for (int i = 0; i < filter->mesh->SubMeshCount(); ++i) {
            // Applies even with an override, and there is no falling back to the previous
            // material. It also guarantees that item is not null when its texture is read below.
            if (static_cast<size_t>(i) >= own.size() || !own[static_cast<size_t>(i)]) continue;
            const MaterialPtr& item = own[static_cast<size_t>(i)];
            const MaterialPtr& material = materialOverride ? materialOverride : item;
            const bool swap = materialOverride && materialOverride->HasProperty("_MainTex");
            std::shared_ptr<engine::Texture> kept;
            if (swap) {
                kept = materialOverride->MainTexture();
                materialOverride->SetMainTexture(item->MainTexture());
            }
            buffer->DrawRenderer(*renderer, material, i);
            engine::Graphics::DrawMesh(filter->mesh, matrix, material, layer, &camera, i);
            if (swap) materialOverride->SetMainTexture(std::move(kept));
        }
    }
    buffer->Execute();
    // Uses the same event and buffer as the add above, so the camera does not keep a buffer from
    // each call.
    camera.RemoveCommandBuffer(engine::CameraEvent::AfterLighting, buffer);
}

void DrawingUtils::DrawMesh(const engine::MeshFilter& meshFilter, const Vec3& position, const Quat& rotation,
                            const Vec3& scale, engine::Camera* camera, const MaterialPtr& material, int32_t layer) {
    // The filter's own transform is ignored: the requested pose is the whole matrix. The null
    // renderer makes DrawMeshFilter look on the filter's owner.
    DrawMeshFilter(meshFilter, Mat4::TRS(position, rotation, scale), material, camera, layer, nullptr);
}

void DrawingUtils::DrawMeshTransformed(const engine::MeshFilter& meshFilter, const Vec3& position,
                                       const Quat& rotation, const Vec3& scale, engine::Camera* camera,
                                       const MaterialPtr& material, int32_t layer) {
    // The filter's pose applies first and the requested one on top: a filter at x = 2, drawn at x
    // = 10 with scale 3, lands at 10 + 3 * 2 = 16.
    DrawMeshFilter(meshFilter,
                   Mat4::TRS(position, rotation, scale) * TransformExtensions::GetTRSMatrix(meshFilter.GetTransform()),
                   material, camera, layer, nullptr);
}

void DrawingUtils::DrawMesh(const std::shared_ptr<engine::Mesh>& mesh, const Vec3& position, const Quat& rotation,
                            const Vec3& scale, engine::Camera* camera, const MaterialPtr& material, int32_t layer) {
    if (!mesh) return;
    const Mat4 matrix = Mat4::TRS(position, rotation, scale);
    // The material goes to the engine as given, with no texture swap and no skipping when it is
    // null.
    for (int i = 0; i < mesh->SubMeshCount(); ++i) engine::Graphics::DrawMesh(mesh, matrix, material, layer, camera, i);
}

}  // namespace Framework
