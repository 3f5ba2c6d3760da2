#pragma once
// The attack states of the ranged weapons. Each frame they move the enemy, face and aim at the
// player, and pull the trigger once the cooldown has run out and the weapon points at the
// player. The pistol, shotgun and uzzi enemies strafe sideways around the player and chase
// the last sighting; the shield and hook enemies wander about where they started and stand
// when they lose sight. Fresh timers on every entry.
#include "game/enemies/EnemyState.h"
#include "platform/math/Vec.h"

namespace Game {

class PistolAttackState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(PistolAttackState, EnemyState, "Game.PistolAttackState");

public:
    float ShotCooldown() const noexcept { return _shotCooldown; }
    float StrafeTimer() const noexcept { return _strafeTimer; }
    float StrafeDirection() const noexcept { return _strafeDirection; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void StartStrafing();

    float _shotCooldown = 0.0f;
    float _strafeTimer = 0.0f;
    float _strafeDirection = 0.0f;
    float _strafeCooldown = 0.0f;
};

class ShotgunAttackState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(ShotgunAttackState, EnemyState, "Game.ShotgunAttackState");

public:
    // It stands still for this long before each shot.
    static constexpr float STAND_BEFORE_SHOT = 1.0f;

    float ShotCooldown() const noexcept { return _shotCooldown; }
    float StrafeDirection() const noexcept { return _strafeDirection; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _shotCooldown = 0.0f;
    float _strafeDirection = 0.0f;
};

class UzziAttackState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(UzziAttackState, EnemyState, "Game.UzziAttackState");

public:
    static constexpr float BURST_DURATION = 0.75f;

    bool IsBursting() const noexcept { return _shootTimer > 0.0f; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void StartStrafing();

    float _shootCooldownTimer = 0.0f;
    float _strafeTimer = 0.0f;
    float _strafeDirection = 0.0f;
    float _strafeCooldown = 0.0f;
    float _shootTimer = 0.0f;
};

class ShieldAttackState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(ShieldAttackState, EnemyState, "Game.ShieldAttackState");

public:
    static constexpr float WANDER_RADIUS = 2.0f;

    const engine::Vec3& WanderPosition() const noexcept { return _wanderPosition; }
    const engine::Vec3& BasePosition() const noexcept { return _basePosition; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _shotCooldown = 0.0f;
    engine::Vec3 _wanderPosition;
    engine::Vec3 _basePosition;
    float _wanderTimer = 0.0f;
};

class HookAttackState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(HookAttackState, EnemyState, "Game.HookAttackState");

public:
    static constexpr float WANDER_RADIUS = 3.0f;
    // Farthest horizontal distance to the player it throws at.
    static constexpr float MAX_THROW_DISTANCE = 12.0f;

    const engine::Vec3& WanderPosition() const noexcept { return _wanderPosition; }
    const engine::Vec3& BasePosition() const noexcept { return _basePosition; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _shotCooldown = 0.0f;
    engine::Vec3 _wanderPosition;
    engine::Vec3 _basePosition;
    float _wanderTimer = 0.0f;
};

}  // namespace Game
