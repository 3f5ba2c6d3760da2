/*
 * Turns the point an enemy wants to hit into an adjusted target and a shot direction. AimAt stores
 * the wanted point during the frame; OnLateFrame then decays accuracy and bloom, moves the recoil
 * and derives both results, so they reflect the latest AimAt only after that step. Fire feeds the
 * same accuracy, bloom and recoil values, which carry over between frames. AimAt has to be called
 * again every frame, because OnLateFrame clears its flag and otherwise aims straight ahead.
 */
#include "game/enemies/EnemyAim.h"

#include <algorithm>

#include "framework/math/MathUtilsScalar.h"
#include "framework/math/MathUtilsSmoothing.h"
#include "framework/math/Noise.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyRig.h"
#include "game/enemies/IWeaponHolderRig.h"
#include "game/player/IDamagable.h"
#include "game/player/Weapon.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Game {

using engine::Vec3;
namespace mu = Framework::MathUtils;

namespace {

constexpr float kLookAheadDistance = 5.0f;
constexpr float kFullOffsetDistance = 3.0f;
constexpr float kSwayStartDistance = 1.25f;
constexpr float kFullSwayDistance = 3.0f;
constexpr float kCloseAimDistance = 1.5f;
constexpr float kCloseAimAngle = 45.0f;
// The kick is followed faster than it fades, so the current recoil catches up with the target
// before both settle back to zero.
constexpr float kRecoilSpeed = 8.0f;
constexpr float kRecoilRecoverySpeed = 5.0f;
// Without a weapon-holding rig.
constexpr float kDefaultAimHeight = 1.5f;

Vec3 Horizontal(const Vec3& v) { return {v.x, 0.0f, v.z}; }

// Null when the enemy has no weapon or its weapon is not aimable.
engine::Transform* WeaponAimTransform(const Enemy& enemy) {
    auto* aimable = dynamic_cast<IAimableWeapon*>(enemy.GetWeapon());
    return aimable != nullptr ? aimable->GetAimTransform() : nullptr;
}

}  // namespace

void EnemyAim::OnCreate() {
    _enemy = engine::Ref<Enemy>(Owner().FindInParents<Enemy>(engine::Inactive::Include));
    // Separate noise offsets keep the sideways and vertical sway from moving in step, and enemies
    // from swaying alike.
    const float x = engine::Random::Value();
    const float y = engine::Random::Value();
    const float z = engine::Random::Value();
    _swaySeed = {x, y, z};
    // Without a shot count there is no warm-up: accuracy starts full, and the decay in OnLateFrame
    // skips this case.
    if (_shotsToReachMaxAccuracy <= 0) _currentAccuracy = 1.0f;
}

float EnemyAim::AimHeight() const {
    const Enemy* enemy = _enemy.TryGet();
    const auto* rig = enemy != nullptr ? dynamic_cast<const IWeaponHolderRig*>(enemy->Rig()) : nullptr;
    return rig != nullptr ? rig->GetAimHeight() : kDefaultAimHeight;
}

void EnemyAim::OnFirstFrame() { _baseAimPosition = GetTransform().Position() + Vec3(0.0f, AimHeight(), 0.0f); }

float EnemyAim::HorizontalDistanceTo(const Vec3& point) const {
    return Horizontal(point - GetTransform().Position()).Length();
}

void EnemyAim::AimAt(const Vec3& point) {
    _rawTarget = ApplyTargetOffset(point);
    _aimedThisFrame = true;
}

Vec3 EnemyAim::ApplyTargetOffset(const Vec3& point) const {
    // The offset grows with horizontal distance: at 1.5 m half of it is added, at 0 m none.
    return point + Vec3(0.0f, _targetHeightOffset * mu::Map(HorizontalDistanceTo(point), 0.0f, kFullOffsetDistance,
                                                            0.0f, 1.0f),
                        0.0f);
}

bool EnemyAim::IsAimingAt(const Vec3& point, float toleranceAngle) const {
    const Enemy* enemy = _enemy.TryGet();
    const engine::Transform* aim = enemy != nullptr ? WeaponAimTransform(*enemy) : nullptr;
    if (aim == nullptr) return false;
    const Vec3 h = Horizontal(point - GetTransform().Position());
    const Vec3 forward = GetTransform().Forward();
    // Within 1.5 m the body's facing is enough, and a point straight above or below counts as
    // aimed at. A failed close check still falls through to the weapon test.
    if (h.Length() < kCloseAimDistance) {
        if (h.SqrLength() == 0.0f || forward.SqrLength() == 0.0f || Vec3::Angle(h, forward) < kCloseAimAngle)
            return true;
    }
    return Vec3::Angle(aim->Forward(), ApplyTargetOffset(point) - aim->Position()) < toleranceAngle;
}

void EnemyAim::Fire() {
    // With a count of 4 each shot adds 0.25, so the fourth shot from zero reaches 1 and later ones
    // stay there.
    _currentAccuracy = _shotsToReachMaxAccuracy <= 0
                           ? 1.0f
                           : std::min(1.0f, _currentAccuracy + 1.0f / static_cast<float>(_shotsToReachMaxAccuracy));
    _currentBloom = std::min(_maxBloomAngle, _currentBloom + _bloomIncreasePerShot);
    // Only the target recoil jumps; the current recoil eases toward it in OnLateFrame, so the kick
    // is not instant.
    _targetRecoil += _recoil;
}

float EnemyAim::GetAccuracyConeAngle() const {
    // Full accuracy reads the spread range at 0, no accuracy at 1; bloom is added on top either
    // way.
    return _accuracySpreadAngle.GetValue(1.0f - _currentAccuracy) + _currentBloom;
}

Vec3 EnemyAim::FireDirection() const {
    return _fireDirection.SqrLength() > 0.0f ? _fireDirection.Normalized() : GetTransform().Forward();
}

void EnemyAim::OnLateFrame() {
    const float dt = engine::Time::Step();
    const engine::Transform& transform = GetTransform();
    _baseAimPosition = transform.Position() + Vec3(0.0f, AimHeight(), 0.0f);

    const Enemy* enemy = _enemy.TryGet();
    // At 0.3 per second, full accuracy is gone about 3.3 seconds after the one-second delay.
    if (_shotsToReachMaxAccuracy > 0 && enemy != nullptr && enemy->TimeSinceLastSawPlayer() > ACCURACY_DECAY_DELAY)
        _currentAccuracy = std::max(0.0f, _currentAccuracy - ACCURACY_DECAY_RATE * dt);
    _currentBloom = mu::MoveTowards(_currentBloom, 0.0f, BLOOM_RECOVERY_RATE * dt);
    // The current recoil moves before the target relaxes, so the first step after a shot still
    // chases the whole kick.
    _currentRecoil.x = mu::Approach(_currentRecoil.x, _targetRecoil.x, kRecoilSpeed);
    _currentRecoil.y = mu::Approach(_currentRecoil.y, _targetRecoil.y, kRecoilSpeed);
    _targetRecoil = {mu::Approach(_targetRecoil.x, 0.0f, kRecoilRecoverySpeed),
                     mu::Approach(_targetRecoil.y, 0.0f, kRecoilRecoverySpeed),
                     mu::Approach(_targetRecoil.z, 0.0f, kRecoilRecoverySpeed)};

    if (!_aimedThisFrame) _rawTarget = _baseAimPosition + transform.Forward() * kLookAheadDistance;
    const Vec3 v = _rawTarget - _baseAimPosition;
    const Vec3 side = Vec3::Cross(v, Vec3::Up()).Normalized();
    // No sway at 1.25 m, half at 2.125 m, full at 3 m, which keeps the gun steady on close
    // targets.
    const float sway =
        _swayMultiplier * mu::Map(Horizontal(v).Length(), kSwayStartDistance, kFullSwayDistance, 0.0f, 1.0f);
    const float time = engine::Time::Now() * SWAY_RATE;
    const float a = Framework::Noise::GetPerlin(time + _swaySeed.x);
    const float b = Framework::Noise::GetPerlin(time + _swaySeed.y);
    const float distance = v.Length();
    // Converts the recoil angles into shifts at the target's distance, so the same kick moves a
    // far target point more than a near one.
    const float yawOffset = mu::OppositeFromAdjacentAndAngle(distance, _currentRecoil.y);
    const float pitchOffset = mu::OppositeFromAdjacentAndAngle(distance, _currentRecoil.x);
    // The shot direction takes the recoil but not the sway; sway only moves the adjusted target.
    _fireDirection = engine::Quat::FromEuler(_currentRecoil.x, _currentRecoil.y, 0.0f) * v.Normalized();
    _aimedThisFrame = false;
    _adjustedTarget = _rawTarget + side * (sway * SWAY_RANGE * a - yawOffset) +
                      Vec3::Up() * (sway * SWAY_RANGE * b + pitchOffset);
}

ENGINE_DESCRIBE(EnemyAim) {
    ENGINE_FIELD(_accuracySpreadAngle);
    ENGINE_FIELD(_shotsToReachMaxAccuracy);
    ENGINE_FIELD(_swayMultiplier);
    ENGINE_FIELD(_maxBloomAngle);
    ENGINE_FIELD(_bloomIncreasePerShot);
    ENGINE_FIELD(_recoil);
    ENGINE_FIELD(_targetHeightOffset);
}

}  // namespace Game
