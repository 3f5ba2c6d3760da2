#pragma once
// The render phase: particles advance, every enabled camera (by depth) gets its camera hooks
// and is drawn by the back-end, and renderers learn whether a camera saw them.
//
// Headless the recording back-end is in place: it counts what each camera would draw and
// marks every enabled renderer visible. Window.h installs the OpenGL forward renderer.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LiveSet.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace engine {

// A mesh handed in for this frame only (Graphics::DrawMesh).
struct MeshSubmission {
    std::shared_ptr<Mesh> mesh;
    Mat4 matrix = Mat4::Identity();
    std::shared_ptr<Material> material;
    int layer = 0;
    Ref<Camera> camera;  // empty: every camera
    int subMesh = 0;
    // The material's main texture when the mesh was handed in; the draw uses it, so a texture
    // swapped in around the call shows.
    std::shared_ptr<Texture> mainTexture;
};

struct DebugLine {
    Vec3 start, end;
    Color color = Color::White();
    float remaining = 0.0f;  // seconds; 0 draws one frame
    bool depthTest = true;
};

// What one camera draws. Pointers are good for the render call only.
struct RenderQueue {
    std::span<Renderer* const> renderers;  // enabled, on active objects, layer seen by the camera
    std::span<Light* const> lights;        // enabled, on active objects
    std::span<const MeshSubmission> meshes;
    std::span<const DebugLine> lines;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame() {}
    // Draws the queue for the camera; returns whether each renderer was drawn (same order)
    // through `visible`.
    virtual void RenderCamera(const Camera& camera, const RenderQueue& queue, std::span<uint8_t> visible) = 0;
    virtual void EndFrame() {}
};

struct RenderStats {
    int cameras = 0;
    int renderersDrawn = 0;  // summed over cameras
    int meshesSubmitted = 0;
    int lines = 0;
    int64_t frames = 0;
};

class Rendering {
public:
    // Adds the render phase to the frame loop (once).
    static void Install();
    // Null puts the recording back-end back.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend& Backend();
    // Runs the render phase (the frame loop calls it).
    static void RenderFrame();
    static const RenderStats& LastFrame() noexcept;
};

namespace detail {
// What the render phase visits: the enabled renderers, lights, cameras and particle systems
// on active objects, each set in enable order. Null once gone (program exit).
struct RenderSets {
    LiveSet<Renderer> renderers;
    LiveSet<Light> lights;
    LiveSet<Camera> cameras;
    LiveSet<ParticleSystem> particles;
};
RenderSets* LiveRenderSets() noexcept;
// A component enters or leaves its set (nothing once the sets are gone).
template <class T>
void EnterLiveSet(LiveSet<T> RenderSets::*set, T& item, LivePlace& place) {
    if (RenderSets* sets = LiveRenderSets()) (sets->*set).Add(item, place);
}
template <class T>
void LeaveLiveSet(LiveSet<T> RenderSets::*set, LivePlace& place) noexcept {
    if (RenderSets* sets = LiveRenderSets()) (sets->*set).Remove(place);
}
// The enabled cameras by depth (Camera::AllEnabled without the allocation).
void EnabledCameras(std::vector<Camera*>& out);
}  // namespace detail

class Graphics {
public:
    static void DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& matrix, std::shared_ptr<Material> material, int layer,
                         Camera* camera = nullptr, int subMesh = 0);
    // Submissions waiting for this frame's render phase.
    static std::span<const MeshSubmission> Pending() noexcept;
    // Those drawn by the latest render phase.
    static std::span<const MeshSubmission> LastDrawn() noexcept;
};

class Debug {
public:
    static void DrawLine(const Vec3& start, const Vec3& end, const Color& color = Color::White(), float duration = 0.0f,
                         bool depthTest = true);
    static void DrawRay(const Vec3& origin, const Vec3& direction, const Color& color = Color::White(),
                        float duration = 0.0f, bool depthTest = true);
    // Lines still to be drawn (including those of the latest frame until the next one).
    static std::span<const DebugLine> Lines() noexcept;
};

}  // namespace engine
