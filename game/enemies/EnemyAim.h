#pragma once
// Where an armed enemy points its gun. Each frame its attack state names a point; after the
// frame's updates the aim works out the adjusted target (with a slow sway and the kick of
// recoil) and the direction of the next shot. Accuracy climbs with every shot and decays
// while the player has been out of sight for a second; with a bloom that grows per shot and
// shrinks quickly it sets the cone the enemy's shots scatter into.
#include <cstdint>

#include "framework/math/FloatRange.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class Enemy;

class EnemyAim final : public engine::Behaviour {
    ENGINE_TYPE(EnemyAim, engine::Behaviour, "Game.EnemyAim");

public:
    static constexpr float SWAY_RANGE = 0.3f;
    static constexpr float SWAY_RATE = 0.45f;
    static constexpr float ACCURACY_DECAY_DELAY = 1.0f;
    static constexpr float ACCURACY_DECAY_RATE = 0.3f;
    // Bloom shrinks by this many degrees per second.
    static constexpr float BLOOM_RECOVERY_RATE = 15.0f;

    // This frame's aim point, raised by the height offset.
    void AimAt(const engine::Vec3& point);
    // The point raised by the height offset, in full from 3 m away.
    engine::Vec3 ApplyTargetOffset(const engine::Vec3& point) const;
    // Close by, the enemy's facing counts; farther, the weapon's aim transform.
    bool IsAimingAt(const engine::Vec3& point, float toleranceAngle) const;
    // A shot went off: accuracy, bloom and recoil rise.
    void Fire();
    // The full angle of the cone the next shot scatters into, in degrees.
    float GetAccuracyConeAngle() const;

    // The direction of the next shot; the enemy's forward before the first aim.
    engine::Vec3 FireDirection() const;
    const engine::Vec3& AdjustedTarget() const noexcept { return _adjustedTarget; }
    const engine::Vec3& BaseAimPosition() const noexcept { return _baseAimPosition; }
    bool IsAiming() const noexcept { return _aimedThisFrame; }
    float CurrentAccuracy() const noexcept { return _currentAccuracy; }
    float CurrentBloom() const noexcept { return _currentBloom; }

    Framework::FloatRange _accuracySpreadAngle;
    int32_t _shotsToReachMaxAccuracy = 0;
    float _swayMultiplier = 1.0f;
    float _maxBloomAngle = 0.0f;
    float _bloomIncreasePerShot = 0.0f;
    engine::Vec3 _recoil;
    float _targetHeightOffset = 0.0f;

    // Zero: the enemy's forward.
    engine::Vec3 _fireDirection;
    engine::Vec3 _adjustedTarget;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    float AimHeight() const;
    float HorizontalDistanceTo(const engine::Vec3& point) const;

    float _currentAccuracy = 0.0f;
    float _currentBloom = 0.0f;
    engine::Vec3 _targetRecoil;
    engine::Vec3 _currentRecoil;
    engine::Vec3 _rawTarget;
    bool _aimedThisFrame = false;
    engine::Ref<Enemy> _enemy;
    engine::Vec3 _swaySeed;
    engine::Vec3 _baseAimPosition;
};

}  // namespace Game
