#pragma once
// An enemy: the component on an enemy's root that its health, rig, shield and weapons answer to.
#include "game/player/IDamagable.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class Damage;
class EnemyRig;
class RiotShield;

class Enemy final : public engine::Behaviour, public IDamagable {
    ENGINE_TYPE(Enemy, engine::Behaviour, "Game.Enemy");

public:
    void OnDamageTaken(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                       engine::Component* source, engine::Collider* target) override;

    // Tries to stun the enemy with the hit; false when it cannot be stunned.
    bool TryStun(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
                 engine::Component* source, engine::Collider* target);

    bool ImmuneToFriendlyFire() const noexcept { return _immuneToFriendlyFire; }
    // A riot shield is held.
    bool HasShield() const noexcept;
    EnemyRig* Rig() const noexcept;

    bool _immuneToFriendlyFire = false;

protected:
    void OnCreate() override;

private:
    engine::Ref<EnemyRig> _rig;
    engine::Ref<RiotShield> _shield;
};

ENGINE_EXECUTION_ORDER(Enemy, -100);

}  // namespace Game
