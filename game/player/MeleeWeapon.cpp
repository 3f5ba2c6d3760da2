/*
 * Runs a swing in stages: pulling the trigger raises the weapon, releasing it starts two
 * independent delays, one for the sound and one for the hit. When the hit delay ends, a sphere is
 * swept forward from the holding enemy and damage goes to the damagables on and above each struck
 * collider. The routine handles tell whether a stage is still pending and let an interruption
 * cancel both.
 */
#include "game/player/MeleeWeapon.h"

#include "game/enemies/Enemy.h"
#include "game/player/AmmoStorage.h"
#include "game/state/Cheats.h"
#include "game/state/LayerMasks.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {

constexpr float kSweepRadius = 0.5f;
constexpr float kSweepHeight = 1.0f;
// The in-range test stops this much short of the sweep's length.
constexpr float kRangeMargin = 0.5f;

}  // namespace

bool MeleeWeapon::IsInRange(const engine::Vec3& point) const {
    engine::Vec3 offset = point - GetTransform().Position();
    // Height is ignored, so a point far above or below can still be in range. With the default
    // range of 1.5, the horizontal distance must be under 1.
    offset.y = 0.0f;
    return offset.Length() < _attackRange - kRangeMargin;
}

bool MeleeWeapon::IsSwingPending() const noexcept { return _swingRoutine.IsRunning(); }

void MeleeWeapon::PullTrigger() {
    if (HeldByEnemy() && Cheats::PassiveEnemies) return;
    // Ammo is only checked here; it is spent when the hit lands, so an interrupted swing costs
    // none.
    if (_isRaised || !HasSomeAmmo()) return;
    _isRaised = true;
}

void MeleeWeapon::ReleaseTrigger() {
    if (!_isRaised) return;
    _swingSoundRoutine = StartRoutine(SwingSoundAfterDelay(this, _swingSoundDelay));
    _swingRoutine = StartRoutine(HitAfterDelay(this, _swingDelay));
    _isRaised = false;
}

void MeleeWeapon::OnInterrupted() {
    StopRoutine(_swingRoutine);
    StopRoutine(_swingSoundRoutine);
    _swingRoutine = nullptr;
    _swingSoundRoutine = nullptr;
}

engine::Routine MeleeWeapon::SwingSoundAfterDelay(engine::Ref<MeleeWeapon> self, float delay) {
    co_yield engine::WaitSeconds{delay};
    // The weapon may have been destroyed during the wait, so the reference is tested before any
    // member is touched.
    if (!self) co_return;
    self->_swingSoundRoutine = nullptr;
    if (self->HeldByEnemy() && self->_swingSound)
        SoundManager::EffectSoundBankExtenstions::Play(self->_swingSound, self->GetTransform().Position());
}

engine::Routine MeleeWeapon::HitAfterDelay(engine::Ref<MeleeWeapon> self, float delay) {
    co_yield engine::WaitSeconds{delay};
    if (!self) co_return;
    self->Hit();
}

void MeleeWeapon::Hit() {
    // Cleared before the holder check, so the swing stops counting as pending even when no enemy
    // holds the weapon any more.
    _swingRoutine = nullptr;
    const Enemy* enemy = HoldingEnemy();
    if (!enemy) return;
    if (AmmoStorage* storage = GetAmmoStorage()) storage->ConsumeAmmo();
    const engine::Transform& holder = enemy->GetTransform();
    const engine::Vec3 start = holder.Position() + engine::Vec3(0.0f, kSweepHeight, 0.0f);
    const std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
        start, kSweepRadius, holder.Forward(), _attackRange, LayerMasks::ThingsMeleeWeaponsCanHit);
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        // An all-zero hit point is treated as having no real contact position. The sweep's start
        // stands in for it; otherwise the blow would be placed at, and directed towards, the world
        // origin.
        const bool atStart = hit.point.x == 0.0f && hit.point.y == 0.0f && hit.point.z == 0.0f;
        const engine::Vec3 point = atStart ? start : hit.point;
        // The direction runs from the weapon's own position, not from the holder or the sweep's
        // start.
        const engine::Vec3 direction = (point - GetTransform().Position()).Normalized();
        for (IDamagable* damagable : hit.collider->Owner().FindAllInParents<IDamagable>())
            damagable->OnDamageTaken(_damage, point, direction, this, hit.collider);
    }
}

ENGINE_DESCRIBE(MeleeWeapon) {
    ENGINE_FIELD(_swingSound);
    ENGINE_FIELD(_attackRange);
    ENGINE_FIELD(_damage);
    ENGINE_FIELD_ALIAS(_swingDelay, "_swingTime");
    ENGINE_FIELD(_swingSoundDelay);
    type.Implements<IInterruptable>();
}

}  // namespace Game
