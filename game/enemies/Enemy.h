#pragma once
// An enemy: the component on an enemy's root that its health, rig, shield and weapons answer to.
#include "game/player/IDamagable.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class Damage;
class EnemyMovement;
class EnemyRig;
class Health;
class RiotShield;

class Enemy final : public engine::Behaviour, public IDamagable {
    ENGINE_TYPE(Enemy, engine::Behaviour, "Game.Enemy");

public:
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;

    // Tries to stun the enemy with the hit; false when it cannot be stunned.
    bool TryStun(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target);

    // True while its health (on the enemy's object or below) lasts; an enemy without one lives.
    bool IsAlive() const noexcept;
    bool ImmuneToFriendlyFire() const noexcept { return _immuneToFriendlyFire; }
    // A riot shield is held.
    bool HasShield() const noexcept;
    EnemyRig* Rig() const noexcept;
    // The walking part; null for enemies that do not walk.
    EnemyMovement* Movement() const noexcept;
    bool HasMovement() const noexcept { return Movement() != nullptr; }
    // A hook landed on the enemy; refused (false) for an enemy that does not walk.
    bool TryHook();

    bool _immuneToFriendlyFire = false;

protected:
    void OnCreate() override;

private:
    engine::Ref<EnemyRig> _rig;
    engine::Ref<EnemyMovement> _movement;
    engine::Ref<RiotShield> _shield;
    engine::Ref<Health> _health;
};

ENGINE_EXECUTION_ORDER(Enemy, -100);

}  // namespace Game
