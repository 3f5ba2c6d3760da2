#pragma once
// A swinging weapon held by an enemy: the trigger raises it, the release swings it, and after
// a delay a sphere sweep in front of the enemy hurts what it reaches. In the player's hands the
// swing reaches nothing.
#include "game/player/Damage.h"
#include "game/player/IDamagable.h"
#include "game/player/Weapon.h"

namespace Game {

class MeleeWeapon final : public Weapon, public IInterruptable {
    ENGINE_TYPE(MeleeWeapon, Weapon, "Game.MeleeWeapon");

public:
    void PullTrigger() override;
    void ReleaseTrigger() override;
    // Stops the pending hit and swing sound; a raised weapon stays raised.
    void OnInterrupted() override;

    // The horizontal distance to the point is below the range less half a metre.
    bool IsInRange(const engine::Vec3& point) const;
    float SwingDelay() const noexcept { return _swingDelay; }
    float AttackRange() const noexcept { return _attackRange; }
    bool IsRaised() const noexcept { return _isRaised; }
    bool IsSwingPending() const noexcept;

    engine::Ref<SoundManager::EffectSoundBank> _swingSound;
    float _attackRange = 1.5f;
    Damage _damage;
    float _swingDelay = 0.0f;
    float _swingSoundDelay = 0.0f;

private:
    static engine::Routine SwingSoundAfterDelay(engine::Ref<MeleeWeapon> self, float delay);
    static engine::Routine HitAfterDelay(engine::Ref<MeleeWeapon> self, float delay);
    void Hit();

    bool _isRaised = false;
    engine::RoutineHandle _swingSoundRoutine;
    engine::RoutineHandle _swingRoutine;
};

}  // namespace Game
