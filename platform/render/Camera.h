#pragma once
// Cameras: projection, viewport, culling mask, depth, clear colour, and the conversions
// between world, viewport and screen space.
//
// Screen points are pixels with the origin at the bottom-left of the screen; viewport
// points run 0..1 over the camera's own rectangle. The z of a screen or viewport point is
// the depth along the camera's forward axis in world units. The camera looks along its
// transform's +z (left-handed, y up); scale on the camera's transform is ignored.
#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/render/LiveSet.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

class RenderTexture;
class CommandBuffer;

enum class CameraClear : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class CameraEvent : int32_t { BeforeLighting = 0, AfterLighting = 1, BeforeImageEffects = 2, AfterEverything = 3, AfterSkybox = 4 };

class Camera : public Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Camera, Behaviour, "Engine.Camera");

public:
    Camera();
    ~Camera() override;

    // The main camera: the first camera that is enabled on an active object and flagged main
    // (SetMainFlag, or the tag "MainCamera"). Cached; re-found when the cached one stops
    // qualifying. Null when there is none.
    static Camera* Main();
    // Every enabled camera on an active object, ordered by depth (ties: the order they were
    // enabled in).
    static std::vector<Camera*> AllEnabled();

    bool MainFlag() const noexcept { return main_; }
    void SetMainFlag(bool main) noexcept { main_ = main; }

    // Vertical field of view in degrees.
    float FieldOfView() const noexcept { return fov_; }
    void SetFieldOfView(float degrees) noexcept { fov_ = degrees; }
    float NearClip() const noexcept { return near_; }
    void SetNearClip(float d) noexcept { near_ = d; }
    float FarClip() const noexcept { return far_; }
    void SetFarClip(float d) noexcept { far_ = d; }
    bool IsOrthographic() const noexcept { return ortho_; }
    void SetOrthographic(bool ortho) noexcept { ortho_ = ortho; }
    // Half the vertical extent of an orthographic view, in world units.
    float OrthographicSize() const noexcept { return orthoSize_; }
    void SetOrthographicSize(float size) noexcept { orthoSize_ = size; }
    // Width over height; follows the pixel rectangle until set, ResetAspect returns to that.
    float Aspect() const;
    void SetAspect(float aspect) noexcept { aspect_ = aspect; }
    void ResetAspect() noexcept { aspect_ = 0.0f; }

    // The normalised viewport rectangle (0..1 of the screen, origin bottom-left).
    Rect ViewportRect() const noexcept { return rect_; }
    void SetViewportRect(const Rect& r) noexcept { rect_ = r; }
    // The viewport in pixels of the current screen (or of the target texture).
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    uint32_t CullingMask() const noexcept { return cullingMask_; }
    void SetCullingMask(uint32_t mask) noexcept { cullingMask_ = mask; }
    bool SeesLayer(int layer) const noexcept { return layer >= 0 && layer < 32 && ((cullingMask_ >> layer) & 1u) != 0; }
    float Depth() const noexcept { return depth_; }
    void SetDepth(float depth) noexcept { depth_ = depth; }
    Color BackgroundColor() const noexcept { return clearColor_; }
    void SetBackgroundColor(const Color& c) noexcept { clearColor_ = c; }
    CameraClear ClearFlags() const noexcept { return clear_; }
    void SetClearFlags(CameraClear c) noexcept { clear_ = c; }

    // Recorded only.
    bool AllowHdr() const noexcept { return hdr_; }
    void SetAllowHdr(bool on) noexcept { hdr_ = on; }
    bool AllowMsaa() const noexcept { return msaa_; }
    void SetAllowMsaa(bool on) noexcept { msaa_ = on; }
    int DepthTextureMode() const noexcept { return depthTextureMode_; }
    void SetDepthTextureMode(int mode) noexcept { depthTextureMode_ = mode; }
    // Rendering into a texture is recorded only; the size still follows the texture.
    const std::shared_ptr<RenderTexture>& TargetTexture() const noexcept { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) noexcept { target_ = std::move(t); }
    void AddCommandBuffer(CameraEvent when, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent when, const std::shared_ptr<CommandBuffer>& buffer);
    struct AttachedBuffer {
        CameraEvent when;
        std::shared_ptr<CommandBuffer> buffer;
    };
    const std::vector<AttachedBuffer>& CommandBuffers() const noexcept { return buffers_; }

    // Matrices (column vectors). The view matrix maps world to camera space (+z forward).
    Mat4 WorldToCameraMatrix() const;
    Mat4 CameraToWorldMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // The ray from the near plane through the point (perspective: away from the eye;
    // orthographic: along forward).
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const;

    // Left, right, bottom, top, near, far; normals point into the view volume.
    std::array<Plane, 6> FrustumPlanes() const;

    Camera(const Camera&) = default;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    LivePlace livePlace_;
    float fov_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool ortho_ = false;
    float orthoSize_ = 5.0f;
    float aspect_ = 0.0f;  // 0: from the pixel rectangle
    Rect rect_{0, 0, 1, 1};
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    float depth_ = 0.0f;
    Color clearColor_{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClear clear_ = CameraClear::SolidColor;
    bool main_ = false;
    bool hdr_ = false;
    bool msaa_ = false;
    int depthTextureMode_ = 0;
    std::shared_ptr<RenderTexture> target_;
    std::vector<AttachedBuffer> buffers_;
};

}  // namespace engine
