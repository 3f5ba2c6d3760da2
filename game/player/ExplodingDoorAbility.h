#pragma once
// With these shoes a door that breaks on a collision explodes.
#include "game/player/Ability.h"
#include "game/player/Explosion.h"

namespace Game {

class ExplodingDoorAbility final : public Ability {
    ENGINE_TYPE(ExplodingDoorAbility, Ability, "Game.ExplodingDoorAbility");

public:
    static constexpr float kPlayerDamage = 80.0f;
    static constexpr float kEnemyDamage = 100.0f;

    // The blast on behalf of the ability, then the default explosion effect.
    void CreateExplosion(const engine::Vec3& position);

    Explosion _explosion;
};

}  // namespace Game
