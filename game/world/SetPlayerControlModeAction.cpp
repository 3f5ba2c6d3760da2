/*
 * Passes the stored mode to the player, and takes the mode's name for the description from the
 * enum's reflection data.
 */
#include "game/world/SetPlayerControlModeAction.h"

namespace Game {

void SetPlayerControlModeAction::Execute() { Player::Instance().Get().SetControlMode(_mode); }

std::string SetPlayerControlModeAction::GetDescription() const {
    return Prefixed("Set Control Mode: ", engine::TypeOf<PlayerControlMode>().Enum()->NameOf(static_cast<int32_t>(_mode)));
}

ENGINE_DESCRIBE(SetPlayerControlModeAction) { ENGINE_FIELD(_mode); }

}  // namespace Game
