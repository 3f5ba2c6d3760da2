#pragma once
// How an enemy walks. Least form: the override velocity that a hook pull sets, which holds
// the enemy's own walking off while it is non-zero.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class EnemyMovement final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(EnemyMovement, engine::Behaviour, "Game.EnemyMovement");

public:
    void SetOverrideVelocity(const engine::Vec3& velocity) noexcept { _overrideVelocity = velocity; }
    const engine::Vec3& OverrideVelocity() const noexcept { return _overrideVelocity; }

private:
    engine::Vec3 _overrideVelocity;
};

}  // namespace Game
