/*
 * Applies a configured depth-texture mode to a camera: one type does so at creation and on
 * request, for an assigned camera or its own object's, the other once on the first frame.
 */
#include "game/player/CameraForceDepth.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void CameraForceDepth::OnCreate() { SetDepthTextureMode(); }

void CameraForceDepth::SetDepthTextureMode() {
    if (!thisCamera) thisCamera = Owner().Get<engine::Camera>();
    engine::Camera* camera = thisCamera.TryGet();
    // The mode is written only when it differs, and without a camera nothing happens.
    if (camera && camera->DepthTextureMode() != depthTextureMode) camera->SetDepthTextureMode(depthTextureMode);
}

void SetCameraDepthTextureMode::OnFirstFrame() {
    if (engine::Camera* camera = Owner().Get<engine::Camera>()) camera->SetDepthTextureMode(_mode);
}

ENGINE_DESCRIBE(CameraForceDepth) {
    ENGINE_FIELD(depthTextureMode);
    ENGINE_FIELD(thisCamera);
    ENGINE_METHOD(SetDepthTextureMode);
}
ENGINE_DESCRIBE(SetCameraDepthTextureMode) { ENGINE_FIELD(_mode); }

}  // namespace Game
