#pragma once
// Abilities: what a shoe grants. Each is a component on a child of the player, found by its
// exact type; most only carry tuning that the code they change reads.
#include "platform/scene/SceneTypes.h"

namespace Game {

class Ability : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Ability, engine::Behaviour, "Game.Ability");

protected:
    Ability() = default;
    Ability(const Ability&) = default;
};

// The player's standing height becomes Height at start.
class ShortAbility final : public Ability {
    ENGINE_TYPE(ShortAbility, Ability, "Game.ShortAbility");

public:
    float Height() const noexcept { return _height; }

    float _height = 1.0f;
};

// The world's gravity, the player's own gravity and the jump speed are scaled.
class LowGravityAbility final : public Ability {
    ENGINE_TYPE(LowGravityAbility, Ability, "Game.LowGravityAbility");

public:
    float PlayerGravityMultiplier() const noexcept { return _playerGravityMultiplier; }
    float JumpMultiplier() const noexcept { return _jumpMultiplier; }
    float GravityMultiplier() const noexcept { return _gravityMultiplier; }

    float _playerGravityMultiplier = 1.0f;
    float _jumpMultiplier = 0.5f;
    float _gravityMultiplier = 0.2f;
};

// When an enemy dies while the held weapon has ammunition storage, it gains one round.
class AmmoRegenAbility final : public Ability {
    ENGINE_TYPE_NO_MEMBERS(AmmoRegenAbility, Ability, "Game.AmmoRegenAbility");
};

// Multiplies the kick's push on enemies, physics props and doors.
class PowerKickAbility final : public Ability {
    ENGINE_TYPE(PowerKickAbility, Ability, "Game.PowerKickAbility");

public:
    float EnemyKnockBackMultiplier = 2.0f;
    float PropKnockBackMultiplier = 2.0f;
    float DoorKnockBackMultiplier = 2.0f;
};

}  // namespace Game
