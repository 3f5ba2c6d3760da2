/*
 * Reads the target pose at execution and applies position and rotation to the player's transform
 * in a single call.
 */
#include "game/world/SetPlayerPositionAction.h"

#include "game/player/Player.h"

namespace Game {

void SetPlayerPositionAction::Execute() {
    const engine::Transform& t = _positionTransform.Get();
    Player::Instance().Get().GetTransform().SetWorldPose(t.Position(), t.Rotation());
}

ENGINE_DESCRIBE(SetPlayerPositionAction) { ENGINE_FIELD(_positionTransform); }

}  // namespace Game
