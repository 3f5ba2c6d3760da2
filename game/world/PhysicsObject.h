#pragma once
// A loose level object with a rigid body: the damage type it deals when it slams into things.
#include "platform/scene/SceneTypes.h"

namespace Game {

class DamageType;

class PhysicsObject final : public engine::Behaviour {
    ENGINE_TYPE(PhysicsObject, engine::Behaviour, "Game.PhysicsObject");

public:
    // Absent means "Collision".
    const engine::Ref<DamageType>& GetDamageType() const noexcept { return _damageType; }
    void SetDamageType(const engine::Ref<DamageType>& damageType) { _damageType = damageType; }

    engine::Ref<DamageType> _damageType;
    // Scales the push of a bullet.
    float ShootForceMultiplier = 1.0f;
};

}  // namespace Game
