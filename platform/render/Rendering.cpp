/*
 * Runs the render phase: it steps particles, gathers the enabled renderers and lights, then goes
 * through the cameras by depth, raising their hooks around a call to the backend. The backend
 * marks what it drew, and those marks become each renderer's visibility and the frame's
 * statistics. Meshes and debug lines submitted through Graphics and Debug wait in the same shared
 * state until a frame takes them. All of it lives in one RenderState, whose scratch vectors are
 * reused to avoid allocating each frame.
 */
#include "platform/render/Rendering.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

class RecordingBackend final : public RenderBackend {
public:
    void RenderCamera(const Camera&, const RenderQueue&, std::span<uint8_t> visible) override {
        std::fill(visible.begin(), visible.end(), uint8_t{1});
    }
};

// Kept outside RenderState so that it can still be read after that object is destroyed. At program
// exit LiveRenderSets then gives null instead of a dead set.
bool g_gone = false;

struct RenderState {
    ~RenderState() { g_gone = true; }
    detail::RenderSets sets;
    std::unique_ptr<RenderBackend> backend = std::make_unique<RecordingBackend>();
    bool installed = false;
    RenderStats stats;
    std::vector<MeshSubmission> pending, drawn;
    std::vector<DebugLine> lines;
    // Scratch, reused every frame.
    std::vector<Renderer*> allRenderers, cameraRenderers;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particles;
    std::vector<Camera*> cameras;
    std::vector<uint8_t> visible, cameraVisible;
};

RenderState& R() {
    static RenderState r;
    return r;
}

// The backend and the installed flag survive a reset, so a later Install returns at once.
const int kReset = ResetHooks::Add([] {
    RenderState& r = R();
    r.stats = {};
    r.pending.clear();
    r.drawn.clear();
    r.lines.clear();
    r.sets.renderers.Clear();
    r.sets.lights.Clear();
    r.sets.cameras.Clear();
    r.sets.particles.Clear();
});

}  // namespace

detail::RenderSets* detail::LiveRenderSets() noexcept { return g_gone ? nullptr : &R().sets; }

void detail::EnabledCameras(std::vector<Camera*>& out) {
    R().sets.cameras.Snapshot(out);
    std::erase_if(out, [](const Camera* c) { return !c->IsEnabledInTree() || c->IsDoomed(); });
    // By depth, in enable order among equals (an insertion sort: few cameras, no buffer).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->Depth() < out[j - 1]->Depth(); --j) std::swap(out[j], out[j - 1]);
}

namespace {

// The count is read again on each pass, so a hook may add components while this runs. Exceptions
// are caught per component, so one failing hook doesn't keep the rest from running.
void RaiseOnCameraObject(const Camera& camera, Hook hook) {
    SceneObject& o = camera.Owner();
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (!c.Type().Implements(hook) || c.IsDoomed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->IsEnabled()) continue;
        try {
            switch (hook) {
                case Hook::BeforeCull: detail::HookAccess::BeforeCull(c); break;
                case Hook::BeforeRender: detail::HookAccess::BeforeRender(c); break;
                case Hook::AfterRender: detail::HookAccess::AfterRender(c); break;
                default: break;
            }
        } catch (const std::exception& e) {
            Log::Exception(e, &c);
        } catch (...) {
            Log::Error("unknown exception", &c);
        }
    }
}

}  // namespace

void Rendering::Install() {
    RenderState& r = R();
    if (r.installed) return;
    r.installed = true;
    FrameLoop::AddSlot(FrameSlot::Render, [] { RenderFrame(); });
}

void Rendering::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // Null brings back the recording backend, so Backend always has an object to return.
    R().backend = backend ? std::move(backend) : std::make_unique<RecordingBackend>();
}

RenderBackend& Rendering::Backend() { return *R().backend; }

void Rendering::RenderFrame() {
    RenderState& r = R();
    const float step = Time::Step();

    // Particles move before anything is drawn, so cameras see this frame's positions.
    r.sets.particles.Snapshot(r.particles);
    for (ParticleSystem* p : r.particles)
        if (p->IsEnabledInTree()) p->Simulate(step);

    r.sets.renderers.Snapshot(r.allRenderers);
    std::erase_if(r.allRenderers, [](Renderer* x) { return !x->IsEnabledInTree() || x->IsDoomed(); });
    r.sets.lights.Snapshot(r.lights);
    std::erase_if(r.lights, [](Light* l) { return !l->IsEnabledInTree() || l->IsDoomed(); });
    // Runs parallel to allRenderers: entry i belongs to renderer i, so that vector must not change
    // until the flags are written back.
    r.visible.assign(r.allRenderers.size(), 0);

    // Swapping first means that a mesh submitted from a camera hook lands in pending and is drawn
    // next frame, while the queue's view of drawn stays valid.
    std::swap(r.drawn, r.pending);
    r.pending.clear();

    RenderStats stats;
    stats.frames = r.stats.frames + 1;
    stats.meshesSubmitted = static_cast<int>(r.drawn.size());
    stats.lines = static_cast<int>(r.lines.size());
    r.backend->BeginFrame();
    detail::EnabledCameras(r.cameras);
    for (Camera* camera : r.cameras) {
        RaiseOnCameraObject(*camera, Hook::BeforeCull);
        // The hook just raised may have disabled or destroyed its own camera.
        if (!camera->IsEnabledInTree() || camera->IsDoomed()) continue;
        r.cameraRenderers.clear();
        for (Renderer* x : r.allRenderers)
            if (camera->SeesLayer(x->Owner().Layer())) r.cameraRenderers.push_back(x);
        RaiseOnCameraObject(*camera, Hook::BeforeRender);
        r.cameraVisible.assign(r.cameraRenderers.size(), 0);
        const RenderQueue queue{r.cameraRenderers, r.lights, r.drawn, r.lines};
        try {
            r.backend->RenderCamera(*camera, queue, r.cameraVisible);
        } catch (const std::exception& e) {
            Log::Exception(e, camera);
        }
        // cameraRenderers keeps the order of allRenderers, so j only moves forward. With A, B, C
        // in all and A, C for the camera, j goes from 0 to 2. A renderer drawn by two cameras
        // counts twice in renderersDrawn.
        for (size_t i = 0, j = 0; i < r.cameraRenderers.size(); ++i) {
            if (!r.cameraVisible[i]) continue;
            ++stats.renderersDrawn;
            while (r.allRenderers[j] != r.cameraRenderers[i]) ++j;
            r.visible[j] = 1;
        }
        ++stats.cameras;
        RaiseOnCameraObject(*camera, Hook::AfterRender);
    }
    r.backend->EndFrame();
    // Written once after the last camera, so being drawn by one is enough. With no cameras all
    // become invisible.
    for (size_t i = 0; i < r.allRenderers.size(); ++i) r.allRenderers[i]->SetVisibleFromRender(r.visible[i] != 0);

    // Timed debug lines count down; one-frame lines go once drawn.
    for (DebugLine& l : r.lines) l.remaining -= step;
    // With a step of 0.02, a duration of 0.05 lasts three frames and a duration of 0 lasts one.
    std::erase_if(r.lines, [](const DebugLine& l) { return l.remaining <= 0.0f; });
    r.stats = stats;
}

const RenderStats& Rendering::LastFrame() noexcept { return R().stats; }

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& matrix, std::shared_ptr<Material> material, int layer,
                        Camera* camera, int subMesh) {
    // A submission without a mesh or material is dropped silently.
    if (!mesh || !material) return;
    // Read now, so a later change of the material's main texture doesn't affect this submission,
    // and before the move below empties the pointer.
    std::shared_ptr<Texture> mainTexture = material->MainTexture();
    R().pending.push_back(
        {std::move(mesh), matrix, std::move(material), layer, Ref<Camera>(camera), subMesh, std::move(mainTexture)});
}

std::span<const MeshSubmission> Graphics::Pending() noexcept { return R().pending; }
std::span<const MeshSubmission> Graphics::LastDrawn() noexcept { return R().drawn; }

void Debug::DrawLine(const Vec3& start, const Vec3& end, const Color& color, float duration, bool depthTest) {
    R().lines.push_back({start, end, color, duration, depthTest});
}

void Debug::DrawRay(const Vec3& origin, const Vec3& direction, const Color& color, float duration, bool depthTest) {
    DrawLine(origin, origin + direction, color, duration, depthTest);
}

std::span<const DebugLine> Debug::Lines() noexcept { return R().lines; }

}  // namespace engine
