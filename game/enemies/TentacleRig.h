#pragma once
// The tentacle: an enemy that waits hidden 4 m below a liquid surface, rises when the player
// comes near and stabs or shoots with the weapon at its tip. Its body is a chain of physics
// segments (TentaclePart), base first; an invisible skeleton of the same shape ("IK Rig") is
// bent each frame by a chain IK solver toward the aim, stab or dance target, and every
// physics step each segment is pulled by damped springs toward its joint of that skeleton.
// A chain has six to eight segments: the centre is the sixth, the rise pose has eight angles.
#include <array>
#include <vector>

#include "game/enemies/EnemyRig.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/IEnemyPart.h"
#include "game/enemies/IObjectHolderRig.h"
#include "game/enemies/IStunnableRig.h"
#include "game/enemies/IWeaponHolderRig.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"
#include "sound/SoundBank.h"

namespace engine {
class CapsuleCollider;
class ChainSolver;
class Collider;
class Rigidbody;
class SixDofJoint;
class Template;
}  // namespace engine

namespace SoundManager {
class EffectSoundInstance;
}

namespace Game {

class Enemy;
class TentacleRig;

// One segment of the chain: a body with a capsule along its local x axis and a joint to the
// segment before it. It follows its joint of the IK skeleton.
class TentaclePart final : public engine::Behaviour, public IEnemyPart {
    ENGINE_TYPE(TentaclePart, engine::Behaviour, "Game.TentaclePart");

public:
    // Where the tip ends, locally.
    static constexpr float TIP_LENGTH = 0.2f;
    static constexpr float STAB_PULL_FORCE = 30.0f;

    TentaclePart() = default;
    TentaclePart(const TentaclePart& other) : engine::Behaviour(other), _radius(other._radius) {}

    void SetIKTarget(engine::Transform* target);
    // Builds the segment's body, joint and capsule (each only when missing), as an editor does.
    void Setup(engine::Rigidbody* connectedBody, float mass, bool isBase);

    // The position of its IK joint (its own without one).
    engine::Vec3 IKTarget() const;
    engine::Vec3 EndPosition() const;
    bool IsTip() const noexcept { return _nextPart.TryGet() == nullptr; }
    engine::CapsuleCollider* Collider() const noexcept;
    engine::Transform* IKJoint() const noexcept;
    engine::SixDofJoint* Joint() const noexcept;
    TentaclePart* NextPart() const noexcept { return _nextPart.TryGet(); }
    float AlignMultiplier() const noexcept { return _alignMultiplier; }

    bool IsHead() const override { return false; }
    engine::Rigidbody* PartRigidbody() const override;

    float _radius = 0.1f;

protected:
    void OnCreate() override;
    void OnFixedStep() override;

private:
    void FindParts();
    // A damped spring force pulling the point toward the target.
    void Align(engine::Rigidbody& body, const engine::Vec3& point, const engine::Vec3& target) const;

    engine::Ref<engine::SixDofJoint> _joint;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Transform> _ikTarget;
    engine::Ref<Enemy> _enemy;
    engine::Ref<TentacleRig> _rig;
    engine::Ref<engine::CapsuleCollider> _collider;
    engine::Ref<TentaclePart> _nextPart;
    engine::Vec3 _endPointOffset{-TIP_LENGTH, 0.0f, 0.0f};
    float _alignMultiplier = 0.0f;
};

class TentacleRig final : public EnemyRig, public IObjectHolderRig, public IWeaponHolderRig, public IStunnableRig {
    ENGINE_TYPE(TentacleRig, EnemyRig, "Game.TentacleRig");

public:
    static constexpr float HIDDEN_HEIGHT = -4.0f;
    static constexpr float STUN_TIME = 0.75f;
    static constexpr float STAB_DISTANCE = 4.0f;
    static constexpr float ALERT_DISTANCE = 9.0f;
    static constexpr float ALERT_PROPOGATION_DELAY = 1.0f;
    // Degrees: the base's pitch, then each other segment's yaw, while it rises.
    static constexpr std::array<float, 8> RISE_POSE = {25.0f, -55.0f, -20.0f, 40.0f, 55.0f, 40.0f, 40.0f, 25.0f};
    static constexpr float OBSTACLE_RADIUS = 3.5f;

    TentacleRig() = default;
    TentacleRig(const TentacleRig&) = default;

    // Shows the rig and its IK skeleton and starts the rise.
    void Rise();
    // Nothing while enemies are passive.
    void Stab(const engine::Vec3& stabTarget);
    // Turns the enemy to look along the direction on the ground plane.
    void FaceDirection(const engine::Vec3& direction);

    bool CanBeInterruptedNow() const override { return true; }
    // The end segment's body is awake and faster than 0.1 m/s.
    bool IsCorpseMoving() const override;
    // The sixth segment's body; the rig's own position for a shorter chain.
    engine::Vec3 GetCenterPosition() const override;
    void SetDancing(bool dance) override { _isDancing = dance; }
    // The chain falls limp; the ripples sink away.
    void Die() override;
    // The hand and offsets are ignored: the object goes to the tip at the rig's own offsets.
    void HoldObject(engine::SceneObject& obj, Handedness hand, const engine::Vec3& positionOffset,
                    const engine::Quat& rotationOffset) override;
    void FireWeapon() override;
    float GetAimHeight() const override { return _aimBaseHeight; }
    // Limp for a while; the struck segment is knocked along the hit.
    void Stun(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
              engine::Component* source, engine::Collider* target) override;
    // The enemy's alert state: a stun keeps it attacking.
    const engine::TypeInfo* GetStunState() const override;

    float JointLimit() const noexcept { return _jointLimit; }
    float JointTwistLimit() const noexcept { return _jointTwistLimit; }
    float AlignmentForce() const noexcept { return _alignmentForce; }
    float AlignmentDamping() const noexcept { return _alignmentDamping; }
    float UpwardsForce() const noexcept { return _upwardsForce; }
    float TwistForce() const noexcept { return _twistForce; }
    const engine::Vec3& TipIKTarget() const noexcept { return _tipIKTarget; }
    const engine::Vec3& StabTarget() const noexcept { return _stabTarget; }
    bool IsStabbing() const noexcept { return _isStabbing; }
    bool IsFloppy() const noexcept { return _isFloppy; }
    bool IsHidden() const noexcept { return _isHidden; }
    bool IsDancing() const noexcept { return _isDancing; }
    float Recoil() const noexcept { return _recoil; }
    float StunTimer() const noexcept { return _stunTimer; }
    const std::vector<engine::Ref<TentaclePart>>& Parts() const noexcept { return _parts; }
    TentaclePart* EndPart() const noexcept { return _endPart.TryGet(); }
    engine::ChainSolver* IK() const noexcept;
    // Segment colliders that still pass through what stands near the base.
    const std::vector<engine::Ref<engine::Collider>>& InactiveColliders() const noexcept { return _inactiveColliders; }
    const std::vector<engine::Ref<engine::Collider>>& Obstacles() const noexcept { return _obstacles; }
    engine::SceneObject* Ripples() const noexcept;

    float _ikRotationLimit = 35.0f;
    float _baseTilt = 0.0f;
    float _aimBaseHeight = 2.0f;
    float _targetDistance = 1.0f;
    float _tipHeight = 0.2f;
    engine::Vec2 _swaySpeed;
    engine::Vec2 _swayAmount;
    float _danceSpeed = 0.0f;
    float _danceDistance = 0.0f;
    float _headBangHeight = 0.0f;
    float _headBangSpeed = 0.0f;
    float _headBangDistance = 0.0f;
    float _riseTime = 1.5f;
    float _splashTime = 1.2f;
    float _ikStartTime = 0.4f;
    engine::Curve _riseCurve;
    float _jointLimit = 90.0f;
    float _jointTwistLimit = 30.0f;
    float _twistForce = 5.0f;
    float _alignmentForce = 5.0f;
    float _alignmentDamping = 0.2f;
    float _upwardsForce = 1.5f;
    engine::Ref<engine::Transform> _tip;
    engine::Vec3 _weaponPositionOffset;
    engine::Vec3 _weaponRotationOffset;
    engine::Ref<engine::SceneObject> _bubbles;
    engine::Ref<engine::Template> _rippleEffectTemplate;
    engine::Ref<engine::Template> _spashEffectTemplate;
    engine::Ref<SoundManager::EffectSoundBank> _bubbleSounds;
    engine::Ref<SoundManager::EffectSoundBank> _riseSound;
    engine::Ref<SoundManager::EffectSoundBank> _growlSound;
    engine::Ref<SoundManager::EffectSoundBank> _swipeSound;

    bool _isDancing = false;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnFixedStep() override;
    void OnDestroyed() override;

private:
    static engine::Routine RiseRoutine(engine::Ref<TentacleRig> self);
    // One step of the rise at progress t (0 to 1).
    void RiseStep(float t, bool& splashed);
    void Splash();
    void UpdateTargets();
    void ReleaseInactiveColliders();
    bool EnemyIsAlive() const;
    TentaclePart* Part(size_t index) const;
    void IgnorePartCollisions(bool ignore) const;
    // The segments still rising, the base and the held object pass through the obstacles,
    // and the segments and the held object through each other.
    void IgnoreWhileRising() const;

    std::vector<engine::Ref<TentaclePart>> _parts;
    engine::Ref<TentaclePart> _endPart;
    engine::Ref<engine::SceneObject> _ikRig;
    std::vector<engine::Ref<engine::Transform>> _ikJoints;
    engine::Ref<engine::ChainSolver> _ik;
    std::vector<engine::Ref<engine::Collider>> _obstacles;
    std::vector<engine::Ref<engine::Collider>> _partColliders;
    std::vector<engine::Ref<engine::Collider>> _inactiveColliders;
    std::vector<engine::Ref<engine::Collider>> _heldObjectColliders;
    engine::Ref<engine::SceneObject> _ripples;
    engine::Vec3 _swaySeed;
    engine::Vec3 _tipIKTarget;
    engine::Vec3 _stabTarget;
    float _recoil = 0.0f;
    float _stunTimer = 0.0f;
    bool _isStabbing = false;
    bool _isHidden = true;
    bool _isFloppy = true;
    engine::Ref<SoundManager::EffectSoundInstance> _bubbleSoundInstance;
};

// After the enemy's aim has placed its target.
ENGINE_EXECUTION_ORDER(TentacleRig, 100);

// Waits under the surface.
class TentacleHiddenState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(TentacleHiddenState, EnemyState, "Game.TentacleHiddenState");
};

// Rises when the player comes within 7 m on the ground with a clear line.
class TentacleLurkState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(TentacleLurkState, EnemyState, "Game.TentacleLurkState");

public:
    static constexpr float ALERT_DISTANCE = 7.0f;

protected:
    void OnFrame() override;
};

// Stabs a player within 4 m on the ground every 1 to 2 s.
class TentacleStabState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(TentacleStabState, EnemyState, "Game.TentacleStabState");

public:
    float StabCooldown() const noexcept { return _stabCooldown; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _stabCooldown = 0.0f;
};

// Shoots the player every 1 to 2 s once its aim is on him.
class TentacleShootState final : public EnemyState {
    ENGINE_TYPE_NO_MEMBERS(TentacleShootState, EnemyState, "Game.TentacleShootState");

public:
    float ShotCooldown() const noexcept { return _shotCooldown; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _shotCooldown = 0.0f;
};

}  // namespace Game
