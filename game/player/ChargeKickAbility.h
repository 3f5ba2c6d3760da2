#pragma once
// The charge kick's ability: holding the kick charges a dashing kick.
#include "game/player/Ability.h"

namespace Game {

class ChargeKickAbility final : public Ability {
    ENGINE_TYPE_NO_MEMBERS(ChargeKickAbility, Ability, "Game.ChargeKickAbility");
};

}  // namespace Game
