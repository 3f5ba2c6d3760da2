#pragma once
// The component through which an enemy's states, movement and weapons reach its animator and
// ragdoll.
#include "platform/scene/SceneTypes.h"

namespace Game {

class EnemyRig : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(EnemyRig, engine::Behaviour, "Game.EnemyRig");

protected:
    EnemyRig() = default;
    EnemyRig(const EnemyRig&) = default;
};

}  // namespace Game
