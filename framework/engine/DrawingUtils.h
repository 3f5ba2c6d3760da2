#pragma once
// Immediate drawing: 2D lines of any width as textured quads on the GUI, and the meshes of an
// object, a mesh filter or a bare mesh handed to the engine for this frame at a chosen pose,
// optionally with one override material (whose main texture is swapped per submesh for the
// submesh's own material's, and given back afterwards; a submesh without an own material
// shows the override's texture).
//
// The line textures are plain white textures made on first use; the line materials are
// never made, so lines draw with none.
#include <cstdint>
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Framework {

class DrawingUtils {
public:
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;
    using Quat = engine::Quat;
    using MaterialPtr = std::shared_ptr<engine::Material>;

    // Width 1, anti-aliased, in the GUI's content colour.
    static void DrawLine(Vec2 start, Vec2 end);
    static void DrawLine(Vec2 start, Vec2 end, const engine::Color& colour, bool antiAlias = true);
    // Nothing for ends closer than 0.001; anti-aliased lines are drawn three times as thick.
    static void DrawLine(Vec2 start, Vec2 end, const engine::Color& colour, float width, bool antiAlias);

    // Every enabled mesh renderer of the object and its active descendants, then every enabled
    // skinned renderer (its shared mesh, undeformed), placed as if the object stood at the pose.
    static void DrawSceneObject(const engine::SceneObject& sceneObject, const Vec3& position, const Quat& rotation,
                                const Vec3& scale, engine::Camera* camera, const MaterialPtr& material,
                                int32_t layer = 0);
    static void DrawSceneObject(const engine::SceneObject& sceneObject, const Vec3& position, const Quat& rotation,
                                const Vec3& scale, engine::Camera* camera, int32_t layer = 0);
    // The same through a command buffer executed at once on the camera and then removed;
    // submeshes without a material of their own are left out, and so are skinned renderers.
    static void DrawSceneObjectBuffer(const engine::SceneObject& sceneObject, const Vec3& position,
                                      const Quat& rotation, const Vec3& scale, engine::Camera& camera,
                                      const MaterialPtr& materialOverride, int32_t layer = 0);
    static void DrawMesh(const engine::MeshFilter& meshFilter, const Vec3& position, const Quat& rotation,
                         const Vec3& scale, engine::Camera* camera, const MaterialPtr& material, int32_t layer = 0);
    // At TRS(position, rotation, scale) x the filter's own world pose.
    static void DrawMeshTransformed(const engine::MeshFilter& meshFilter, const Vec3& position, const Quat& rotation,
                                    const Vec3& scale, engine::Camera* camera, const MaterialPtr& material,
                                    int32_t layer = 0);
    // Every submesh with the one material.
    static void DrawMesh(const std::shared_ptr<engine::Mesh>& mesh, const Vec3& position, const Quat& rotation,
                         const Vec3& scale, engine::Camera* camera, const MaterialPtr& material, int32_t layer = 0);

private:
    static void DrawMeshFilter(const engine::MeshFilter& meshFilter, const engine::Mat4& matrix,
                               const MaterialPtr& material, engine::Camera* camera, int32_t layer,
                               const engine::Renderer* renderer);
    static void DrawSkinnedMesh(const engine::SkinnedMeshRenderer& renderer, const engine::Mat4& matrix,
                                const MaterialPtr& material, engine::Camera* camera, int32_t layer);
    static const engine::Texture* LineTexture();

    static std::shared_ptr<engine::Texture> _antialiasingLineTexture;
    static std::shared_ptr<engine::Texture> _lineTexture;
    static MaterialPtr _blitMaterial;
    static MaterialPtr _blendMaterial;
    static const engine::Rect _lineRect;
    static const int _resetToken;
};

}  // namespace Framework
