#pragma once
// The plunger: a weapon that fires a hook on a cable. The player shoots it along the view with
// aim assistance; an enemy throws it at the player after a wind-up. The weapon picks what a
// shot hits and starts the matching hook flight; the hook reports each stage back so the
// weapon can drive the hands and its sounds.
#include <vector>

#include "game/player/CameraShake.h"
#include "game/player/IDamagable.h"
#include "game/player/Weapon.h"
#include "platform/assets/SceneFile.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Routine.h"

namespace Game {

class HandRig;
class Hook;

class HookWeapon final : public Weapon, public IAimableWeapon {
    ENGINE_TYPE(HookWeapon, Weapon, "Game.HookWeapon");

public:
    static constexpr float CAST_RADIUS = 0.5f;
    static constexpr float MAX_ENEMY_RANGE = 12.0f;
    static constexpr float START_DELAY = 0.125f;
    static constexpr float HOOK_LANDED_PAUSE = 0.1f;
    static constexpr float HOOK_LANDED_PAUSE_MISSED = 0.05f;
    static constexpr float MAX_PLAYER_HOOK_TIME = 1.0f;
    static constexpr float MAX_HOOK_TIME = 2.0f;
    static constexpr float CATCH_DISTANCE = 5.0f;
    static constexpr float CATCH_CLOSE_DISTANCE = 4.0f;
    static constexpr float CATCH_HOOK_DELAY = 0.075f;
    static constexpr float PLAYER_CAN_BE_HOOKED_COOLDOWN = 1.0f;
    static constexpr float kEnemyThrowTime = 1.5f;
    static constexpr float kEnemyAimSpread = 0.25f;

    void OnDropped() override;
    void PullTrigger() override;
    void ReleaseTrigger() override;
    engine::Transform* GetAimTransform() override;

    // Where the cable leaves the holder.
    engine::Vec3 GetCableOrigin() const;
    // Where a pulled object of that radius is brought.
    engine::Vec3 GetHookDestination(float objectRadius) const;
    // Makes a hook at the cable origin and sends it at what the ray finds; null when the
    // template cannot make a working hook.
    Hook* FireHook(const engine::Vec3& origin, const engine::Vec3& direction, engine::LayerMask mask, float range,
                   bool guideAim);
    // Fixed to the world, part of a tentacle, or under a kinematic root body.
    static bool HasStaticJoint(engine::Rigidbody& body);

    // The hook's reports.
    void OnHookStarted(bool hitSomething);
    void OnHookLanded();
    void OnHookMissed(bool bounceOff);
    void OnHookRetracting();
    void OnHookCaught();
    void OnObjectRetracted(engine::Collider& collider);
    void OnHookFinished();

    float MaxRange() const noexcept { return _maxRange; }
    bool TriggerIsReady() const noexcept { return _triggerReady; }
    Hook* FiredHook() const noexcept;
    bool IsHeld() const noexcept { return HeldByPlayer() || HeldByEnemy(); }
    // The holding player's hand rig; null otherwise.
    HandRig* PlayerHands() const;

    engine::Ref<SoundManager::EffectSoundBank> _playerFireSound;
    engine::Ref<SoundManager::EffectSoundBank> _enemyFireSound;
    engine::Ref<SoundManager::EffectSoundBank> _attachSound;
    engine::Ref<SoundManager::EffectSoundBank> _detachSound;
    engine::Ref<SoundManager::EffectSoundBank> _catchSound;
    engine::Ref<SoundManager::EffectSoundBank> _dudHitSound;
    engine::Ref<SoundManager::EffectSoundBank> _hitPlayerSound;
    engine::Ref<engine::Template> _hookTemplate;
    float _fireCooldown = 0.5f;
    float _maxRange = 20.0f;
    CameraShake::ShakeData _cameraShake;
    engine::Vec3 _cameraRecoil;

protected:
    void OnFrame() override;

private:
    friend struct HookWeaponRoutines;

    // The nearest hookable hit among the first `count` buffered hits; false when none.
    bool CheckHits(int count, const engine::Vec3& origin, const engine::Vec3& direction, engine::RaycastHit& best) const;
    bool InOwnTree(const engine::Collider& collider) const;

    float _cooldownTimer = 0.0f;
    bool _triggerReady = true;
    float _lastFireTime = 0.0f;
    engine::Ref<engine::Transform> _ikTransform;
    engine::Ref<Hook> _firedHook;
    engine::RoutineHandle _enemyThrowRoutine;
    std::vector<engine::RaycastHit> _hits = std::vector<engine::RaycastHit>(64);
};

}  // namespace Game
