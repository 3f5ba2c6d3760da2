#pragma once
// A loose level object with a rigid body: plays its material's impact sound on every contact,
// may hurt what it slams into and its own damageable parts, and scales the pushes of kicks and
// bullets.
#include <vector>

#include "game/world/WorldObject.h"

namespace engine {
class Rigidbody;
struct Collision;
}  // namespace engine

namespace Game {

class DamageType;
class IDamagable;

class PhysicsObject final : public WorldObject {
    ENGINE_TYPE(PhysicsObject, WorldObject, "Game.PhysicsObject");

public:
    static constexpr float COLLISION_DAMAGE = 100.0f;
    static constexpr float MIN_DAMAGE_VELOCITY = 8.0f;
    static constexpr float MIN_DAMAGE_VELOCITY_SQR = 64.0f;

    PhysicsObject() = default;
    PhysicsObject(const PhysicsObject& other);

    // Absent means "Collision".
    const engine::Ref<DamageType>& GetDamageType() const noexcept { return _damageType; }
    void SetDamageType(const engine::Ref<DamageType>& damageType) { _damageType = damageType; }

    // Scales the kick's push on the body.
    float KickForceMultiplier() const noexcept { return _kickForceMultiplier; }

    engine::Ref<DamageType> _damageType;
    float _kickForceMultiplier = 1.0f;
    // Scales the push of a bullet.
    float ShootForceMultiplier = 1.0f;
    // Hurts what it hits.
    bool _canCauseDamage = false;
    // Hurts its own damageable parts when it hits anything hard.
    bool _canDamageSelf = false;

protected:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnContactBegin(const engine::Collision& collision) override;

private:
    bool WasProcessed(const IDamagable* damagable) const;

    engine::Ref<engine::Rigidbody> _rigidbody;
    // Its own damageable parts, collected at creation only when it can damage itself.
    std::vector<engine::Ref<engine::Component>> _myDamagables;
    // Hit in the current physics step.
    std::vector<const IDamagable*> _processedDamagables;
    bool _hasProcessedDamagables = false;
    std::vector<IDamagable*> _damagableScratch;
};

}  // namespace Game
