#pragma once
// A loose level object with a rigid body: the damage type it deals when it slams into things
// and how hard a kick pushes it.
#include "game/world/WorldObject.h"

namespace Game {

class DamageType;

class PhysicsObject final : public WorldObject {
    ENGINE_TYPE(PhysicsObject, WorldObject, "Game.PhysicsObject");

public:
    // Absent means "Collision".
    const engine::Ref<DamageType>& GetDamageType() const noexcept { return _damageType; }
    void SetDamageType(const engine::Ref<DamageType>& damageType) { _damageType = damageType; }

    // Scales the kick's push on the body.
    float KickForceMultiplier() const noexcept { return _kickForceMultiplier; }

    engine::Ref<DamageType> _damageType;
    float _kickForceMultiplier = 1.0f;
    // Scales the push of a bullet.
    float ShootForceMultiplier = 1.0f;
};

}  // namespace Game
