#pragma once
// Where an enemy points its gun and how widely it spreads. Least form: the members the gun
// calls; the aim's own bookkeeping comes with the enemy's aiming.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class EnemyAim final : public engine::Behaviour {
    ENGINE_TYPE(EnemyAim, engine::Behaviour, "Game.EnemyAim");

public:
    engine::Vec3 FireDirection() const;
    float GetAccuracyConeAngle() const noexcept { return _accuracyConeAngle; }
    // A shot went off.
    void Fire() noexcept { ++_shotsFired; }
    int32_t ShotsFired() const noexcept { return _shotsFired; }

    // Where the enemy aims now.
    const engine::Vec3& AdjustedTarget() const noexcept { return _adjustedTarget; }

    // Zero: the enemy's forward.
    engine::Vec3 _fireDirection;
    float _accuracyConeAngle = 0.0f;
    engine::Vec3 _adjustedTarget;

private:
    int32_t _shotsFired = 0;
};

}  // namespace Game
