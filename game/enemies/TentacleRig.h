#pragma once
// The rig of a tentacle enemy.
#include "game/enemies/EnemyRig.h"

namespace Game {

class TentacleRig final : public EnemyRig {
    ENGINE_TYPE_NO_MEMBERS(TentacleRig, EnemyRig, "Game.TentacleRig");
};

}  // namespace Game
