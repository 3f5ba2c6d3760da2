#pragma once
// The rig of every human enemy: an animator-driven body of HumanoidPart bones that turns into
// a ragdoll on death, with an aim IK solver that points the weapon (or the chest) at the aim
// target while an aiming animator state asks for it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/enemies/EnemyRig.h"
#include "game/enemies/IObjectHolderRig.h"
#include "game/enemies/IStunnableRig.h"
#include "game/enemies/ISurprisableRig.h"
#include "game/enemies/IWeaponHolderRig.h"

namespace engine {
class AimSolver;
class Rigidbody;
}  // namespace engine

namespace Game {

class EnemyAim;
class HumanoidPart;

class HumanoidRig final : public EnemyRig,
                          public IObjectHolderRig,
                          public IWeaponHolderRig,
                          public IStunnableRig,
                          public ISurprisableRig {
    ENGINE_TYPE(HumanoidRig, EnemyRig, "Game.HumanoidRig");

public:
    HumanoidRig() = default;
    HumanoidRig(const HumanoidRig&) = default;

    HumanoidPart* Head() const noexcept;
    HumanoidPart* Chest() const noexcept;
    HumanoidPart* RightHand() const noexcept;
    HumanoidPart* LeftHand() const noexcept;
    HumanoidPart* RightFoot() const noexcept;
    HumanoidPart* LeftFoot() const noexcept;
    engine::AimSolver* AimIK() const noexcept;
    float UpperBodyWeight() const noexcept { return _upperBodyWeight; }

    bool CanBeInterruptedNow() const override;
    // The chest's body is awake and faster than 0.1 m/s.
    bool IsCorpseMoving() const override;
    // The chest's position (the rig's own without a chest).
    engine::Vec3 GetCenterPosition() const override;
    void SetDancing(bool dance) override;
    // Stops the animator and the aim IK and lets every body of the rig fall.
    void Die() override;

    void HoldObject(engine::SceneObject& obj, Handedness hand, const engine::Vec3& positionOffset,
                    const engine::Quat& rotationOffset) override;
    void FireWeapon() override;
    float GetAimHeight() const override { return 1.5f; }
    // The stun's damage data is not used.
    void Stun(const Damage& damage, const engine::Vec3& position, const engine::Vec3& direction,
              engine::Component* source, engine::Collider* target) override;
    const engine::TypeInfo* GetStunState() const override;
    void Surprise() override;
    const engine::TypeInfo* GetSurpriseState() const override;

    // This frame's request for aim IK; cleared after every late step.
    void SetAimIKActive(bool active) noexcept { _aimIKEnabled = active; }
    bool IsAimIKRequested() const noexcept { return _aimIKEnabled; }
    // The grenade's animator weapon type for a grenade thrower, else the held weapon's; -1
    // with empty hands.
    int32_t GetWeaponType() const;
    // 0 unarmed; armed, 1 while layer 0 is in (or moving to) "Locomotion", else 0.
    float GetTargetUpperBodyLayerWeight() const;
    // No animator state entered yet, or the current one allows movement.
    bool CanMove() const;
    // Drives the speed parameters toward the velocity's share along the rig's forward and
    // right, at 0.2 walking and 1 running.
    void SetMoveSpeed(const engine::Vec3& velocity, bool isWalking);
    void SetFalling(bool falling, bool closeToGround);
    void SetTaunting(bool taunt);
    void SetDrowning(bool drowning);
    void SetWeaponDrawn(bool drawn);
    // Nothing while enemies are passive.
    void SwingMeleeWeapon();
    void TriggerAggro();
    void ThrowGrenade();
    void ThrowPlunger();
    void RetractPlunger();
    void Detonate();
    void ReleaseSnake();

    // Aim point helpers, from the aim base `base` (a point behind the rig's facing is moved to
    // its side; one too close on the ground is pushed out to 2 m).
    engine::Vec3 AdjustForAngle(const engine::Vec3& base, const engine::Vec3& point) const;
    static engine::Vec3 AdjustForDistance(const engine::Vec3& base, const engine::Vec3& point);

    engine::Ref<HumanoidPart> _head;
    engine::Ref<HumanoidPart> _chest;
    engine::Ref<HumanoidPart> _rightHand;
    engine::Ref<HumanoidPart> _leftHand;
    engine::Ref<HumanoidPart> _rightFoot;
    engine::Ref<HumanoidPart> _leftFoot;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    void SetBool(std::string_view name, bool value) const;
    void SetFloat(std::string_view name, float value) const;
    void UpdateAim(const EnemyAim& aim, engine::AimSolver& solver);

    std::vector<engine::Ref<engine::Rigidbody>> _bodies;
    engine::Ref<engine::AimSolver> _aimIK;
    bool _aimIKEnabled = false;
    bool _hasWeapon = false;
    float _upperBodyWeight = 1.0f;
    float _animatorMoveSpeed = 0.0f;
    float _animatorForwardSpeed = 0.0f;
    float _animatorSidewaysSpeed = 0.0f;
};

// After the enemy's aim has placed its target.
ENGINE_EXECUTION_ORDER(HumanoidRig, 100);

}  // namespace Game
