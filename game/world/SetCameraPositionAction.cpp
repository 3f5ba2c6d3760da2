/*
 * Reads the pose once per execution, so this action does not make the camera follow the transform
 * afterwards.
 */
#include "game/world/SetCameraPositionAction.h"

#include "game/player/PlayerCamera.h"

namespace Game {

void SetCameraPositionAction::Execute() {
    const engine::Transform& t = _positionTransform.Get();
    PlayerCamera::Instance().Get().SetPositionAndRotation(t.Position(), t.Rotation());
}

ENGINE_DESCRIBE(SetCameraPositionAction) { ENGINE_FIELD(_positionTransform); }

}  // namespace Game
