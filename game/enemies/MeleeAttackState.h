#pragma once
// The attack state of a swinging weapon: runs at the player, swings once in range, finishes
// a swing in place, and taunts when the player stays out of reach for a second.
#include "game/enemies/EnemyState.h"

namespace Game {

class MeleeAttackState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(MeleeAttackState, EnemyState, "Game.MeleeAttackState");

public:
    // Seconds after a swing that the enemy stands and faces the player.
    static constexpr float SWING_RECOVERY = 1.0f;
    // Seconds of unreachable player before it taunts.
    static constexpr float UNREACHABLE_PATIENCE = 1.0f;

    float SwingCooldown() const noexcept { return _swingCooldown; }
    float UnreachableTimer() const noexcept { return _unreachableTimer; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _swingCooldown = 0.0f;
    float _lastSwingTime = -1000.0f;
    float _unreachableTimer = 0.0f;
};

}  // namespace Game
