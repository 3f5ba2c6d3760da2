#pragma once
// Depth-texture settings of a camera: kept in force from creation, or set once at start.
#include <cstdint>

#include "platform/scene/SceneTypes.h"

namespace engine {
class Camera;
}

namespace Game {

class CameraForceDepth final : public engine::Behaviour {
    ENGINE_TYPE(CameraForceDepth, engine::Behaviour, "Game.CameraForceDepth");

public:
    // Finds the camera when unset and sets its mode when it differs (also the menu entry
    // "Set Depth Texture Mode").
    void SetDepthTextureMode();

    int32_t depthTextureMode = 0;
    engine::Ref<engine::Camera> thisCamera;

protected:
    void OnCreate() override;
};

class SetCameraDepthTextureMode final : public engine::Behaviour {
    ENGINE_TYPE(SetCameraDepthTextureMode, engine::Behaviour, "Game.SetCameraDepthTextureMode");

public:
    int32_t _mode = 0;

protected:
    void OnFirstFrame() override;
};

}  // namespace Game
