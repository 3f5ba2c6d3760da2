#pragma once
// The grenade enemy's attack: it waits for a first sight of the player, throws, then keeps
// its distance on a slowly wandering ring around the player and throws again whenever a few
// seconds have passed and it sees him.
#include <cstdint>

#include "game/enemies/EnemyState.h"
#include "platform/math/Vec.h"

namespace Game {

class GrenadeThrower;

enum class GrenadeAttackSubstate : int32_t { Idle = 0, Reposition = 1, Throw = 2 };
ENGINE_ENUM(GrenadeAttackSubstate, "Game.GrenadeAttackSubstate", Idle, Reposition, Throw)

class GrenadeAttackState final : public EnemyFsmState<GrenadeAttackSubstate> {
    ENGINE_TYPE(GrenadeAttackState, EnemyState, "Game.GrenadeAttackState");

public:
    using Substate = GrenadeAttackSubstate;
    // Closer than this (horizontally) it backs away from the player.
    static constexpr float MIN_PLAYER_DISTANCE = 6.0f;
    static constexpr float MAX_SEED = 35235.0f;

    // The player's feet when seen now (remembered), else where he was last seen.
    engine::Vec3 FindGrenadeTarget();
    // A point on the ring 6 to 12 m from the player, shifted up to 5 m sideways, both
    // wandering with time.
    engine::Vec3 GetRepositionTarget() const;

    void IdleUpdate();
    void RepositionEnter();
    void RepositionUpdate();
    void ThrowEnter();
    void ThrowUpdate();

    const engine::Vec3& ThrowTarget() const noexcept { return _throwTarget; }
    const engine::Vec3& MoveTarget() const noexcept { return _moveTarget; }
    float RepositionTimer() const noexcept { return _repositionTimer; }
    float Seed() const noexcept { return _seed; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Vec3 _lastSeenPosition;
    engine::Vec3 _throwTarget;
    engine::Vec3 _moveTarget;
    engine::Ref<GrenadeThrower> _grenadeThrower;
    float _moveTimer = 0.0f;
    float _repositionTimer = 0.0f;
    float _seed = 0.0f;
    float _idleTimer = 0.0f;
    bool _hasSeen = false;
};

}  // namespace Game
