/*
 * Records a grab-and-blur command buffer for each camera that sees the object's layer and attaches
 * it after the skybox. The late pass offers every such camera to OnWillRenderObject, which returns
 * early if a buffer exists. Screen size and blur scale are written into the buffer when it is
 * built, so new values show only after Cleanup has emptied the list and the buffers are built
 * again.
 */
#include "game/world/ScreenBlurRefraction.h"

#include "platform/render/Rendering.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {
constexpr int kFullSize = -1;
constexpr int kHalfSize = -2;
}  // namespace

void ScreenBlurRefraction::OnEnabled() { Cleanup(); }

void ScreenBlurRefraction::OnDisabled() { Cleanup(); }

// Buffers are detached before the list is cleared, since the list holds the pairs needed to remove
// them; cameras that are gone are skipped.
void ScreenBlurRefraction::Cleanup() {
    for (auto& [cameraRef, buffer] : m_Cameras)
        if (engine::Camera* camera = cameraRef.TryGet()) camera->RemoveCommandBuffer(engine::CameraEvent::AfterSkybox, buffer);
    m_Cameras.clear();
    m_Material.reset();
}

std::shared_ptr<engine::CommandBuffer> ScreenBlurRefraction::BufferFor(const engine::Camera& camera) const {
    for (const auto& [cameraRef, buffer] : m_Cameras)
        if (cameraRef.TryGet() == &camera) return buffer;
    return nullptr;
}

void ScreenBlurRefraction::OnLateFrame() {
    engine::detail::EnabledCameras(_cameraScratch);
    const int layer = Owner().Layer();
    for (engine::Camera* camera : _cameraScratch)
        if (camera->SeesLayer(layer)) OnWillRenderObject(camera);
}

void ScreenBlurRefraction::OnWillRenderObject(engine::Camera* camera) {
    // An inactive object or disabled component drops the buffers of all cameras, not just this
    // one.
    if (!Owner().IsActiveInTree() || !IsEnabled()) {
        Cleanup();
        return;
    }
    if (camera == nullptr || BufferFor(*camera)) return;
    // One material serves all cameras and is created with the first buffer.
    if (!m_Material) m_Material = std::make_shared<engine::Material>(m_BlurShader);

    auto buffer = std::make_shared<engine::CommandBuffer>(kBufferName);
    using engine::FilterMode;
    buffer->GetTemporaryTexture("_ScreenCopyTexture", kFullSize, kFullSize, 0, FilterMode::Bilinear, renderTexFormat);
    buffer->Blit(engine::CommandBuffer::kCurrentTarget, "_ScreenCopyTexture");
    buffer->GetTemporaryTexture("_Temp1", kHalfSize, kHalfSize, 0, FilterMode::Bilinear, renderTexFormat);
    buffer->GetTemporaryTexture("_Temp2", kHalfSize, kHalfSize, 0, FilterMode::Bilinear, renderTexFormat);
    // The copy is shrunk to half size first, so the full-size texture can be released before the
    // blur passes.
    buffer->Blit("_ScreenCopyTexture", "_Temp1");
    buffer->ReleaseTemporaryTexture("_ScreenCopyTexture");

    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    struct Pass {
        engine::Vec4 offsets;
        const char* from;
        const char* to;
    };
    // Horizontal and vertical passes alternate, first with a narrow step, then a double one. At
    // blur scale 1 and width 1920 the horizontal steps are 2/1920 and 4/1920. Each pass reads one
    // texture and writes the other, and an even number of passes leaves the result in "_Temp1".
    const Pass passes[] = {
        {{blurScale * 2.0f / width, 0, 0, 0}, "_Temp1", "_Temp2"},
        {{0, blurScale * 2.0f / height, 0, 0}, "_Temp2", "_Temp1"},
        {{blurScale * 4.0f / width, 0, 0, 0}, "_Temp1", "_Temp2"},
        {{0, blurScale * 4.0f / height, 0, 0}, "_Temp2", "_Temp1"},
    };
    for (const Pass& pass : passes) {
        buffer->SetGlobalVector("offsets", pass.offsets);
        buffer->Blit(pass.from, pass.to, m_Material);
    }
    buffer->SetGlobalTexture("_GrabBlurTexture", "_Temp1");

    // The list takes its shared copy before the pointer is moved away on the next line.
    m_Cameras.emplace_back(engine::Ref<engine::Camera>(camera), buffer);
    camera->AddCommandBuffer(engine::CameraEvent::AfterSkybox, std::move(buffer));
}

ENGINE_DESCRIBE(ScreenBlurRefraction) {
    ENGINE_FIELD(m_BlurShader);
    ENGINE_FIELD(renderTexFormat);
    ENGINE_FIELD(blurScale).Range(1.0f, 8.0f);
    ENGINE_FIELD(oldBlurScale);
}

}  // namespace Game
