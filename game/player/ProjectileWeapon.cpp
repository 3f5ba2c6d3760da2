/*
 * Turns trigger pulls into shots for whoever holds the gun. PullTrigger checks cooldown, trigger
 * and ammo, then takes the player's or the enemy's path; both spread their shots inside a cone,
 * spawn them through CreateProjectile and alert enemies nearby. The player's path widens the cone
 * with each shot through the bloom, which OnFrame shrinks again after a rest. A gun that is not
 * automatic needs ReleaseTrigger between two shots.
 */
#include "framework/engine/SceneObjectExtensions.h"
#include "game/player/ProjectileWeapon.h"

#include <algorithm>
#include <cmath>

#include "framework/math/MathUtilsSmoothing.h"
#include "framework/math/RandomUtils.h"
#include "game/enemies/AlertLevel.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/IWeaponHolderRig.h"
#include "game/player/AmmoStorage.h"
#include "game/player/HandRig.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/Projectile.h"
#include "game/player/ServiceSlots.h"
#include "game/state/Cheats.h"
#include "game/state/GameSettings.h"
#include "game/state/GameplayManager.h"
#include "game/state/Layer.h"
#include "game/state/TutorialPrompt.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

// A gun with several shots per pull shows its widest cone; a single-shot gun shows the cone its
// next shot will use.
float ProjectileWeapon::CrosshairDisplayAngle() const noexcept {
    return _numShots > 1 ? _accuracyConeAngle.Max() : _accuracyConeAngle.Min() + _currentBloom;
}

void ProjectileWeapon::OnFrame() {
    _cooldownTimer -= engine::Time::Step();
    // The bloom starts to shrink only once the gun has rested for kBloomRestDelay since its last
    // shot, so steady fire keeps it wide.
    if (engine::Time::Now() - _lastFireTime > kBloomRestDelay)
        _currentBloom = Framework::MathUtils::Approach(_currentBloom, 0.0f, kBloomDecayRate);
}

// One flag serves all messages, so a gun reports only the first problem it meets, however many
// follow.
void ProjectileWeapon::ReportOnce(const char* what) {
    if (!_reported) engine::Log::Error(std::string(what) + ": " + Owner().Name(), this);
    _reported = true;
}

void ProjectileWeapon::PullTrigger() {
    if (HeldByEnemy() && Cheats::PassiveEnemies) return;
    if (_cooldownTimer > 0.0f || !_triggerReady) return;
    if (HasSomeAmmo()) {
        if (HeldByPlayer())
            PlayerFire();
        else if (HeldByEnemy())
            EnemyFire();
        else
            return;
        // Keeps the growth within one pull: each blast starts from the narrowest cone again.
        if (_numShots > 1) _currentBloom = 0.0f;
        if (!_isAutomatic) _triggerReady = false;
        // Set after either path has returned, even if that path gave up early, so a gun that
        // cannot fire also waits before trying again.
        _cooldownTimer = _fireCooldown;
        _lastFireTime = engine::Time::Now();
    } else if (HeldByPlayer() && _noAmmoSoundIsReady) {
        if (_noAmmoSound) SoundManager::EffectSoundBankExtenstions::Play(_noAmmoSound);
        _noAmmoSoundIsReady = false;
    }
}

void ProjectileWeapon::ReleaseTrigger() {
    _triggerReady = true;
    if (HeldByPlayer()) _noAmmoSoundIsReady = true;
}

void ProjectileWeapon::CreateProjectile(const engine::Vec3& position, const engine::Quat& rotation,
                                        engine::Component* owner) {
    if (!_projectileTemplate) {
        ReportOnce("Gun without a projectile template");
        return;
    }
    engine::Ref<Projectile> projectile = _projectileTemplate->Instantiate<Projectile>(position, rotation);
    if (!projectile) {
        ReportOnce("Gun whose projectile template has no projectile");
        return;
    }
    // The owner must be in place before Fire, which takes its layer mask and the choice of trail
    // from it. Only hitscan bullets are fired here; other kinds act by themselves once created.
    projectile->SetOwner(owner);
    if (auto* hitscan = dynamic_cast<HitscanProjectile*>(projectile.TryGet())) hitscan->Fire();
}

void ProjectileWeapon::PlayerFire() {
    // May be null when the holder is not a Player; the shots are still made, but without hands,
    // shake or owner.
    Player* player = dynamic_cast<Player*>(HoldingPlayer());
    if (player)
        if (HandRig* hands = player->GetHandRig()) hands->FireWeapon(*this);
    if (_playerFireSound) SoundManager::EffectSoundBankExtenstions::Play(_playerFireSound);
    const engine::Vec3 forward = Player::CameraForward();
    // Starts 0.1 inside the player's radius, ahead of the camera, so shots come from the centre of
    // the view and not from the gun.
    const engine::Vec3 origin = Player::CameraPosition() + forward * (Player::Radius() - 0.1f);
    for (int32_t i = 0; i < _numShots; ++i) {
        const engine::Vec3 direction =
            Framework::RandomUtils::OnUnitSphereCap(forward, _accuracyConeAngle.Min() + _currentBloom);
        CreateProjectile(origin, engine::Quat::LookAlong(direction), player);
        // Grows between the shots of one pull too: with a minimum of 1 and 1.5 per shot, the first
        // three cones are 1, 2.5 and 4.
        _currentBloom = std::min(_accuracyConeAngle.Max(), _currentBloom + _angleIncreasePerShot);
    }
    if (GameplayManager* manager = GameplayManager::Instance().TryGet()) manager->OnWeaponUsed();
    if (AmmoStorage* storage = GetAmmoStorage()) {
        // Once per pull, however many projectiles it made.
        storage->ConsumeAmmo();
        const ServiceSlots& services = ServiceSlots::Get();
        // Suggests throwing when this shot used up the ammo, provided both services are set and
        // the shooting prompt has been shown before.
        if (!storage->HasSomeAmmo() && services.hasShownTutorial && services.showTutorial &&
            services.hasShownTutorial(TutorialPrompt::Shooting()))
            services.showTutorial(TutorialPrompt::Throwing());
    }
    if (player)
        if (PlayerCamera* camera = player->Camera())
            if (CameraShake* shake = camera->GetCameraShake()) {
                shake->AddShake(_cameraShake);
                shake->AddRecoil(_cameraRecoil, engine::math::kInfinity);
            }
    AlertEnemies(GetTransform().Position(), AlertLevel::Alerted);
}

void ProjectileWeapon::AlertEnemies(const engine::Vec3& point, AlertLevel level) const {
    // The service slot may be empty, in which case nobody is alerted.
    if (const auto& alert = ServiceSlots::Get().alertNearbyEnemies) alert(point, _alertDistance, level, true);
}

void ProjectileWeapon::EnemyFire() {
    engine::Transform* muzzle = _muzzlePosition.TryGet();
    // Unlike the player's shots, an enemy's start at the muzzle, so without one nothing is fired,
    // played or alerted.
    if (!muzzle) {
        ReportOnce("Enemy gun without a muzzle");
        return;
    }
    if (_enemyFireSound) SoundManager::EffectSoundBankExtenstions::Play(_enemyFireSound, GetTransform().Position());
    Enemy* enemy = HoldingEnemy();
    if (auto* rig = enemy ? enemy->Owner().FindInChildren<IWeaponHolderRig>(engine::Inactive::Include) : nullptr)
        rig->FireWeapon();
    EnemyAim* aim = enemy ? enemy->Owner().FindInChildren<EnemyAim>(engine::Inactive::Include) : nullptr;
    // Without an EnemyAim the shots follow the muzzle exactly, with a cone of 0. Direction and
    // cone are read once, before aim->Fire, so all shots of a pull share them.
    const engine::Vec3 aimDirection = aim ? aim->FireDirection() : muzzle->Forward();
    const float cone = aim ? aim->GetAccuracyConeAngle() : 0.0f;
    for (int32_t i = 0; i < _numShots; ++i) {
        const engine::Vec3 direction = Framework::RandomUtils::OnUnitSphereCap(aimDirection, cone);
        CreateProjectile(muzzle->Position(), engine::Quat::LookAlong(direction), enemy);
    }
    if (aim) aim->Fire();
    if (_enemyMuzzleFlash.Template && GameSettings::MobilePerformanceEffectsEnabled()) {
        const engine::Quat roll =
            engine::Quat::FromAxisAngle(engine::Vec3::Forward(), static_cast<float>(engine::Random::Range(0, 359)));
        engine::Ref<engine::SceneObject> flash =
            _enemyMuzzleFlash.Template->Instantiate(muzzle->Position(), muzzle->Rotation() * roll, &GetTransform());
        if (flash) {
            // Over the muzzle's signed world scale, so a mirrored muzzle mirrors the flash.
            const engine::Vec3 scale = muzzle->WorldScale();
            // Dividing by the muzzle's scale evens it out: a Scale of 1 over 0.5 gives 2, and over
            // -2 gives -0.5. An axis of 0 falls back to the plain Scale instead of dividing by
            // zero.
            const auto over = [&](float s) { return s != 0.0f ? _enemyMuzzleFlash.Scale / s : _enemyMuzzleFlash.Scale; };
            flash->GetTransform().SetLocalScale(engine::Vec3(over(scale.x), over(scale.y), over(scale.z)));
            Framework::SceneObjectExtensions::SetLayerRecursively(*flash, Layer::Effect);
        }
    }
    // A lower level than the player's shot raises, and from the muzzle instead of the gun's own
    // position.
    AlertEnemies(muzzle->Position(), AlertLevel::Curious);
}

ENGINE_DESCRIBE(ProjectileWeapon::MuzzleFlashData) {
    ENGINE_FIELD(Template);
    ENGINE_FIELD(Scale);
}
ENGINE_DESCRIBE(ProjectileWeapon) {
    ENGINE_FIELD(_playerFireSound);
    ENGINE_FIELD(_enemyFireSound);
    ENGINE_FIELD(_noAmmoSound);
    ENGINE_FIELD(_projectileTemplate);
    ENGINE_FIELD(_shellTemplate);
    ENGINE_FIELD(_muzzlePosition);
    ENGINE_FIELD(_enemyMuzzleFlash);
    ENGINE_FIELD(_playerMuzzleFlash);
    ENGINE_FIELD(_isAutomatic);
    ENGINE_FIELD(_numShots);
    ENGINE_FIELD(_fireCooldown);
    ENGINE_FIELD(_alertDistance);
    ENGINE_FIELD(_accuracyConeAngle);
    // The data name differs from the member's, so renaming the member must leave the quoted name
    // as it is.
    ENGINE_FIELD_ALIAS(_angleIncreasePerShot, "_bloomIncreasePerShot");
    ENGINE_FIELD(_cameraShake);
    ENGINE_FIELD(_cameraRecoil);
    type.Implements<IAimableWeapon>();
}

}  // namespace Game
