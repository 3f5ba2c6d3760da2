#include "game/enemies/Enemy.h"

#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemyRig.h"
#include "game/enemies/RiotShield.h"
#include "game/player/Health.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void Enemy::OnCreate() {
    _rig = Owner().FindInChildren<EnemyRig>(engine::Inactive::Include);
    _shield = Owner().FindInChildren<RiotShield>(engine::Inactive::Include);
    _health = Owner().FindInChildren<Health>(engine::Inactive::Include);
    _movement = Owner().Get<EnemyMovement>();
}

EnemyMovement* Enemy::Movement() const noexcept { return _movement.TryGet(); }

bool Enemy::TryHook() { return HasMovement(); }

bool Enemy::IsAlive() const noexcept {
    const Health* health = _health.TryGet();
    return health == nullptr || health->IsAlive();
}

EnemyRig* Enemy::Rig() const noexcept { return _rig.TryGet(); }
bool Enemy::HasShield() const noexcept { return static_cast<bool>(_shield); }

void Enemy::OnDamageTaken(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                          engine::Collider*) {}

bool Enemy::TryStun(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*, engine::Collider*) {
    return false;
}

ENGINE_DESCRIBE(Enemy) {
    ENGINE_FIELD(_immuneToFriendlyFire);
    type.Implements<IDamagable>();
}

}  // namespace Game
