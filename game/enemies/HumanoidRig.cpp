/*
 * Drives a humanoid enemy's animator and aim solver while it lives and turns it into a ragdoll
 * when it dies. OnCreate collects the bodies and sorts the parts into head, chest, hands and feet;
 * OnFirstFrame then picks what the solver turns and which weapon pose the animator uses.
 * OnLateFrame blends the upper body layer and the aim, and clears _aimIKEnabled, so aiming has to
 * be requested anew for each frame. The remaining setters and triggers only pass values to the
 * animator, and Die switches both animator and solver off before physics takes the bones.
 */
#include "game/enemies/HumanoidRig.h"

#include <cmath>

#include "framework/math/MathUtilsSmoothing.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/EnemyAnimatorState.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/GrenadeThrower.h"
#include "game/enemies/HumanoidPart.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/IDamagable.h"
#include "game/player/Weapon.h"
#include "game/state/Cheats.h"
#include "platform/anim/Animator.h"
#include "platform/anim/IkSolvers.h"
#include "platform/core/Time.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace Game {

namespace {

// Drops the height, so that angles and distances are measured on the level.
engine::Vec3 Ground(const engine::Vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

// These are null when the skeleton has no such part, so callers have to test them.
HumanoidPart* HumanoidRig::Head() const noexcept { return _head.TryGet(); }
HumanoidPart* HumanoidRig::Chest() const noexcept { return _chest.TryGet(); }
HumanoidPart* HumanoidRig::RightHand() const noexcept { return _rightHand.TryGet(); }
HumanoidPart* HumanoidRig::LeftHand() const noexcept { return _leftHand.TryGet(); }
HumanoidPart* HumanoidRig::RightFoot() const noexcept { return _rightFoot.TryGet(); }
HumanoidPart* HumanoidRig::LeftFoot() const noexcept { return _leftFoot.TryGet(); }
engine::AimSolver* HumanoidRig::AimIK() const noexcept { return _aimIK.TryGet(); }

void HumanoidRig::OnCreate() {
    EnemyRig::OnCreate();
    // Keeps a repeated call from listing the bodies twice.
    _bodies.clear();
    for (engine::Rigidbody* body : Owner().FindAllInChildren<engine::Rigidbody>(engine::Inactive::Include))
        _bodies.emplace_back(body);
    _aimIK = Owner().Get<engine::AimSolver>();
    const engine::Transform& rig = GetTransform();
    for (HumanoidPart* part : Owner().FindAllInChildren<HumanoidPart>(engine::Inactive::Include)) {
        // Sides are told by position in the rig's space, not by name: a hand at x = 0.4 is the
        // right one, at x = -0.4 the left one. The limbs must therefore not be crossed when this
        // runs. If several parts match one slot, the last one found stays.
        const engine::Vec3 local = rig.WorldToLocalPoint(part->GetTransform().Position());
        switch (part->BoneType()) {
            case PhysicsRigBoneType::Head: _head = part; break;
            case PhysicsRigBoneType::Hand: (local.x > 0.0f ? _rightHand : _leftHand) = part; break;
            case PhysicsRigBoneType::Foot: (local.x > 0.0f ? _rightFoot : _leftFoot) = part; break;
            case PhysicsRigBoneType::Torso:
                // Of the torso parts only one above the rig's origin can be the chest, which
                // leaves out a part at or below it.
                if (local.y > 0.0f) _chest = part;
                break;
            default: break;
        }
    }
}

void HumanoidRig::OnFirstFrame() {
    _upperBodyWeight = 1.0f;
    engine::AimSolver* solver = AimIK();
    if (solver != nullptr) {
        // Starts without any aim; UpdateAim raises the weight once aiming is wanted.
        solver->weight = 0.0f;
        Weapon* weapon = GetEnemy() != nullptr ? GetEnemy()->GetWeapon() : nullptr;
        auto* aimable = dynamic_cast<IAimableWeapon*>(weapon);
        engine::Transform* aimTransform = aimable != nullptr ? aimable->GetAimTransform() : nullptr;
        if (aimTransform != nullptr) {
            solver->aimTransform = aimTransform;
            // The solver points this axis of the aim transform at the target: the weapon's own z
            // axis here, the chest's y axis below when no weapon can be aimed.
            solver->axis = engine::Vec3{0.0f, 0.0f, 1.0f};
        } else {
            const HumanoidPart* chest = Chest();
            solver->aimTransform = chest != nullptr ? engine::Ref<engine::Transform>(&chest->GetTransform())
                                                    : engine::Ref<engine::Transform>();
            solver->axis = engine::Vec3{0.0f, 1.0f, 0.0f};
        }
    }
    const int32_t weaponType = GetWeaponType();
    // Has to be set before GetTargetUpperBodyLayerWeight is called below, which reads it.
    _hasWeapon = weaponType >= 0;
    if (engine::Animator* animator = GetAnimator()) {
        // The upper body is layer 1; an animator with a single layer has none to weigh.
        if (animator->LayerCount() > 1) animator->SetLayerWeight(1, GetTargetUpperBodyLayerWeight());
        animator->SetParam("WeaponType", weaponType);
    }
}

void HumanoidRig::OnLateFrame() {
    const Enemy* enemy = GetEnemy();
    // After Die the animator and the solver are off, and nothing here may pose the ragdoll any
    // more.
    if (enemy != nullptr && !enemy->IsAlive()) return;
    _upperBodyWeight = Framework::MathUtils::Approach(_upperBodyWeight, GetTargetUpperBodyLayerWeight(), 10.0f);
    engine::Animator* animator = GetAnimator();
    if (animator != nullptr && animator->LayerCount() > 1) animator->SetLayerWeight(1, _upperBodyWeight);
    if (engine::AimSolver* solver = AimIK()) {
        const EnemyAim* aim = enemy != nullptr ? enemy->Aim() : nullptr;
        if (aim != nullptr)
            UpdateAim(*aim, *solver);
        else
            solver->SetEnabled(false);
    }
    // The request counts for one late frame; without a new one the solver's weight sinks back to
    // 0.
    _aimIKEnabled = false;
}

// The target is corrected before and after smoothing. Both ends of a smoothed move may be fine
// while a point between them lies behind the enemy or close to his body, so the smoothed point
// needs the same corrections.
void HumanoidRig::UpdateAim(const EnemyAim& aim, engine::AimSolver& solver) {
    const engine::Vec3& base = aim.BaseAimPosition();
    const engine::Vec3 target = AdjustForDistance(base, AdjustForAngle(base, aim.AdjustedTarget()));
    const engine::Vec3 smoothed = Framework::MathUtils::Approach(solver.target, target, 5.0f);
    solver.target = AdjustForDistance(base, AdjustForAngle(base, smoothed));
    // Aiming waits until the upper body layer is nearly full, so the solver does not bend a pose
    // that still blends in.
    const float wanted = _aimIKEnabled && _upperBodyWeight > 0.9f ? 1.0f : 0.0f;
    // At 5 per second a full change of the weight takes 0.2 s.
    solver.weight = engine::math::MoveTowards(solver.weight, wanted, 5.0f * engine::Time::Step());
}

// Keeps the aim out of the half circle behind the enemy, where the spine would have to twist too
// far. Such a point moves straight to the nearer side at the same distance and keeps its height.
// For example, facing +z with base and rig at the origin, (1, 0, -3) becomes about (3.16, 0, 0).
engine::Vec3 HumanoidRig::AdjustForAngle(const engine::Vec3& base, const engine::Vec3& point) const {
    const engine::Vec3 d = point - base;
    const engine::Vec3 forward = Ground(GetTransform().Forward()).Normalized();
    const engine::Vec3 flat = Ground(d);
    if (!(engine::Vec3::Angle(forward, flat) > 90.0f)) return point;
    const engine::Vec3 right{forward.z, 0.0f, -forward.x};
    const engine::Vec3 left = -right;
    // For a point straight behind, both products are equal and the right side is taken.
    const engine::Vec3 side = engine::Vec3::Dot(left, flat) > engine::Vec3::Dot(right, flat) ? left : right;
    engine::Vec3 result = GetTransform().Position() + side * d.Length();
    result.y = point.y;
    return result;
}

// Keeps the aim from swinging wildly when the target is very near. Up to 1.5 m of level distance
// the result lies 2 m from the base in the same direction, from 2 m on it is the point itself, and
// between them it blends: at 1.75 m on the level, t is 0.5 and the result lies 1.875 m away.
engine::Vec3 HumanoidRig::AdjustForDistance(const engine::Vec3& base, const engine::Vec3& point) {
    const engine::Vec3 d = point - base;
    // A point on the base has no direction; the zero vector then yields the base itself and avoids
    // a division by zero.
    const engine::Vec3 unit = d.Length() > 0.00001f ? d / d.Length() : engine::Vec3{};
    const engine::Vec3 near = base + unit * 2.0f;
    const float h = Ground(d).Length();
    const float t = engine::math::Clamp((h - 1.5f) * 2.0f, 0.0f, 1.0f);
    return near + (point - near) * t;
}

// -1 stands for no weapon, which OnFirstFrame turns into _hasWeapon = false.
int32_t HumanoidRig::GetWeaponType() const {
    const Enemy* enemy = GetEnemy();
    if (enemy == nullptr) return -1;
    // A grenade thrower takes the grenade pose even if it also carries a weapon.
    if (enemy->Owner().Get<GrenadeThrower>() != nullptr) {
        const engine::Ref<HoldableObjectType> grenade = HoldableObjectType::Grenade();
        return grenade ? grenade->AnimatorWeaponType : -1;
    }
    const Weapon* weapon = enemy->GetWeapon();
    const HoldableObjectType* type = weapon != nullptr ? weapon->GetHoldableObjectType().TryGet() : nullptr;
    return type != nullptr ? type->AnimatorWeaponType : -1;
}

float HumanoidRig::GetTargetUpperBodyLayerWeight() const {
    if (!_hasWeapon) return 0.0f;
    // In any other animator state the layer fades out, so that a full body animation such as a
    // throw or a stun is not covered by the weapon pose.
    return IsInAnimatorState("Locomotion", true) ? 1.0f : 0.0f;
}

bool HumanoidRig::CanMove() const {
    const EnemyAnimatorState* state = GetCurrentAnimatorState(true);
    // A state without a description does not hold the enemy in place.
    return state == nullptr || state->AllowMovement;
}

bool HumanoidRig::CanBeInterruptedNow() const { return CanAnimatorStateBeInterrupted(); }

bool HumanoidRig::IsCorpseMoving() const {
    const HumanoidPart* chest = Chest();
    const engine::Rigidbody* body = chest != nullptr ? chest->GetRigidbody() : nullptr;
    // Judged by the chest alone: asleep, or at 0.1 m/s or slower, counts as still, and so does a
    // rig without a chest.
    return body != nullptr && !body->IsSleeping() && body->Velocity().Length() > 0.1f;
}

engine::Vec3 HumanoidRig::GetCenterPosition() const {
    const HumanoidPart* chest = Chest();
    return chest != nullptr ? chest->GetTransform().Position() : GetTransform().Position();
}

void HumanoidRig::Die() {
    // An animator left on would go on posing the bones against the physics.
    if (engine::Animator* animator = GetAnimator()) animator->SetEnabled(false);
    if (engine::AimSolver* solver = AimIK()) solver->SetEnabled(false);
    for (const engine::Ref<engine::Rigidbody>& ref : _bodies) {
        engine::Rigidbody* body = ref.TryGet();
        if (body == nullptr) continue;
        // Undoes the kinematic setting from HumanoidPart::OnRigRebuilt. The list dates from
        // OnCreate, so a body attached later, such as a grenade in the hand, is not freed here.
        body->SetKinematic(false);
        body->SetCollisionDetectionMode(engine::CollisionDetection::ContinuousDynamic);
        body->SetInterpolation(engine::BodyInterpolation::Interpolate);
    }
}

void HumanoidRig::HoldObject(engine::SceneObject& obj, Handedness hand, const engine::Vec3& positionOffset,
                             const engine::Quat& rotationOffset) {
    const HumanoidPart* part = hand == Handedness::Left ? LeftHand() : RightHand();
    engine::Transform& t = obj.GetTransform();
    // Without the wanted hand the object hangs on the rig itself. The local values follow the
    // parenting because they are relative to the new parent.
    t.SetParent(part != nullptr ? &part->GetTransform() : &GetTransform(), engine::KeepWorld::No);
    t.SetLocalPosition(positionOffset);
    t.SetLocalRotation(rotationOffset);
    t.SetLocalScale(engine::Vec3::One());
}

// Only the direction of the velocity and the gait count, not the actual speed. Walking diagonally
// forward to the right on level ground aims for 0.14 forward, 0.14 sideways and 0.2 move; running
// the same way gives 0.71, 0.71 and 1. The values ease towards these goals, so this has to be
// called steadily, also while standing.
void HumanoidRig::SetMoveSpeed(const engine::Vec3& velocity, bool isWalking) {
    float forward = 0.0f, sideways = 0.0f, move = 0.0f;
    const float s = velocity.Length();
    // Guards the division below and keeps tiny drifts from starting a walk animation.
    if (s > 0.1f) {
        const engine::Vec3 u = velocity / s;
        const float m = isWalking ? 0.2f : 1.0f;
        forward = m * engine::Vec3::Dot(u, GetTransform().Forward());
        sideways = m * engine::Vec3::Dot(u, GetTransform().Right());
        move = m;
    }
    _animatorForwardSpeed = Framework::MathUtils::Approach(_animatorForwardSpeed, forward, 5.0f);
    _animatorSidewaysSpeed = Framework::MathUtils::Approach(_animatorSidewaysSpeed, sideways, 5.0f);
    _animatorMoveSpeed = Framework::MathUtils::Approach(_animatorMoveSpeed, move, 5.0f);
    SetFloat("ForwardSpeed", _animatorForwardSpeed);
    SetFloat("SidewaysSpeed", _animatorSidewaysSpeed);
    SetFloat("MoveSpeed", _animatorMoveSpeed);
}

void HumanoidRig::SetBool(std::string_view name, bool value) const {
    if (engine::Animator* animator = GetAnimator()) animator->SetParam(name, value);
}

void HumanoidRig::SetFloat(std::string_view name, float value) const {
    if (engine::Animator* animator = GetAnimator()) animator->SetParam(name, value);
}

void HumanoidRig::SetFalling(bool falling, bool closeToGround) {
    SetBool("IsFalling", falling);
    SetBool("IsCloseToGround", closeToGround);
}
void HumanoidRig::SetTaunting(bool taunt) { SetBool("IsTaunting", taunt); }
void HumanoidRig::SetDancing(bool dance) { SetBool("IsDancing", dance); }
void HumanoidRig::SetDrowning(bool drowning) { SetBool("IsDrowning", drowning); }
void HumanoidRig::SetWeaponDrawn(bool drawn) { SetBool("WeaponIsDrawn", drawn); }

void HumanoidRig::FireWeapon() { FireTrigger("Shoot"); }
void HumanoidRig::SwingMeleeWeapon() {
    // Passive enemies skip the swing here; FireWeapon has no such test of its own.
    if (!Cheats::PassiveEnemies) FireTrigger("Swing");
}
// The details of the hit do not matter to the animation, so every stun looks alike to the
// animator.
void HumanoidRig::Stun(const Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*, engine::Collider*) {
    FireTrigger("Stun");
}
void HumanoidRig::Surprise() { FireTrigger("Surprise"); }
void HumanoidRig::TriggerAggro() { FireTrigger("Aggro"); }
void HumanoidRig::Detonate() { FireTrigger("Detonate"); }
// Plays the motion only; GrenadeThrower makes and launches the grenade, on its own timer.
void HumanoidRig::ThrowGrenade() { FireTrigger("ThrowGrenade"); }
void HumanoidRig::ThrowPlunger() { FireTrigger("ThrowPlunger"); }
void HumanoidRig::RetractPlunger() { FireTrigger("RetractPlunger"); }
void HumanoidRig::ReleaseSnake() { FireTrigger("ReleaseSnake"); }

// Names the state type that belongs to a stun, as GetSurpriseState does for a surprise; neither
// changes the state itself.
const engine::TypeInfo* HumanoidRig::GetStunState() const { return &engine::TypeOf<StunnedState>(); }
const engine::TypeInfo* HumanoidRig::GetSurpriseState() const {
    return &engine::TypeOf<SurprisedState>();
}

ENGINE_DESCRIBE(HumanoidRig) {
    type.Implements<IObjectHolderRig>();
    type.Implements<IWeaponHolderRig>();
    type.Implements<IStunnableRig>();
    type.Implements<ISurprisableRig>();
}

}  // namespace Game
