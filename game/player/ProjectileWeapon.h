#pragma once
// The gun of the player and of enemies alike: shots per pull, cooldown, automatic fire, an
// accuracy cone whose bloom grows per projectile and settles while the trigger rests, sounds,
// flashes and the camera's kick. Each projectile comes from a template.
#include "framework/math/FloatRange.h"
#include "game/player/CameraShake.h"
#include "game/player/IDamagable.h"
#include "game/player/Weapon.h"
#include "platform/assets/SceneFile.h"

namespace Game {

enum class AlertLevel : int32_t;

class ProjectileWeapon final : public Weapon, public IAimableWeapon {
    ENGINE_TYPE(ProjectileWeapon, Weapon, "Game.ProjectileWeapon");

public:
    struct MuzzleFlashData {
        ENGINE_TYPE(MuzzleFlashData, engine::NoBase, "Game.ProjectileWeapon.MuzzleFlashData");

    public:
        engine::Ref<engine::Template> Template;
        float Scale = 1.0f;
    };

    // Seconds without a shot before the bloom settles, and its rate.
    static constexpr float kBloomRestDelay = 0.1f;
    static constexpr float kBloomDecayRate = 5.0f;

    void PullTrigger() override;
    void ReleaseTrigger() override;
    engine::Transform* GetAimTransform() override { return _muzzlePosition.TryGet(); }

    // One projectile from the template, owned by `owner`; a hitscan one fires at once.
    void CreateProjectile(const engine::Vec3& position, const engine::Quat& rotation, engine::Component* owner);

    float CrosshairDisplayAngle() const noexcept;
    float CurrentBloom() const noexcept { return _currentBloom; }
    const engine::Ref<engine::Template>& ShellTemplate() const noexcept { return _shellTemplate; }
    const engine::Ref<engine::Template>& PlayerMuzzleFlashTemplate() const noexcept { return _playerMuzzleFlash.Template; }
    float PlayerMuzzleFlashScale() const noexcept { return _playerMuzzleFlash.Scale; }

    engine::Ref<SoundManager::EffectSoundBank> _playerFireSound;
    engine::Ref<SoundManager::EffectSoundBank> _enemyFireSound;
    engine::Ref<SoundManager::EffectSoundBank> _noAmmoSound;
    engine::Ref<engine::Template> _projectileTemplate;
    engine::Ref<engine::Template> _shellTemplate;
    engine::Ref<engine::Transform> _muzzlePosition;
    MuzzleFlashData _enemyMuzzleFlash;
    MuzzleFlashData _playerMuzzleFlash;
    bool _isAutomatic = false;
    int32_t _numShots = 1;
    float _fireCooldown = 0.0f;
    float _alertDistance = 20.0f;
    Framework::FloatRange _accuracyConeAngle;
    float _angleIncreasePerShot = 0.0f;
    CameraShake::ShakeData _cameraShake;
    engine::Vec3 _cameraRecoil;

protected:
    void OnFrame() override;

private:
    void PlayerFire();
    void EnemyFire();
    void AlertEnemies(const engine::Vec3& point, AlertLevel level) const;
    // Reports a broken shot once per weapon.
    void ReportOnce(const char* what);

    float _cooldownTimer = 0.0f;
    bool _triggerReady = true;
    float _currentBloom = 0.0f;
    float _lastFireTime = 0.0f;
    bool _noAmmoSoundIsReady = true;
    bool _reported = false;
};

}  // namespace Game
