/*
 * Builds one command buffer holding a material blit and keeps it attached to the camera only while
 * the component is enabled.
 */
#include "game/player/PostProcess.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void PostProcess::OnCreate() {
    // Without a material no pass is built, and the null checks below then leave the camera alone.
    if (!PostProcessMat) {
        SetEnabled(false);
        return;
    }
    _pass = std::make_shared<engine::CommandBuffer>("PostProcess");
    _pass->Blit(PostProcessMat);
}

void PostProcess::OnEnabled() {
    engine::Camera* camera = Owner().Get<engine::Camera>();
    if (camera && _pass) camera->AddCommandBuffer(engine::CameraEvent::AfterEverything, _pass);
}

void PostProcess::OnDisabled() {
    engine::Camera* camera = Owner().Get<engine::Camera>();
    // Must name the same event and buffer as OnEnabled.
    if (camera && _pass) camera->RemoveCommandBuffer(engine::CameraEvent::AfterEverything, _pass);
}

}  // namespace Game
