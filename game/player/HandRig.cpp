/*
 * Drives the first-person hands and the item rigs beneath them. Each frame OnFrame reads the
 * hands' animator, works out what the current state permits and shows the one sub-rig that matches
 * the player's weapon. Throws and prop animations run as routines that raise
 * _isPlayingCustomAnimation; while it is up, OnFrame leaves the choice of rig alone, so each
 * routine must lower it when it ends. Triggers and parameters go to both the hands' animator and
 * the current rig's, which is why the current rig is set before they are sent. OnLateFrame adds
 * the bob on top.
 */
#include "game/player/HandRig.h"

#include <cmath>

#include "framework/math/Noise.h"
#include "game/player/FirstPersonGunRig.h"
#include "game/player/HandRigAnimation.h"
#include "game/player/Health.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/ProjectileWeapon.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Weapon.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {
// Both the hands' animator and the item rigs' animators are expected to have a state of this name
// on layer 0.
constexpr std::string_view kIdle = "Idle";

// Grants the permission from a state behaviour's pair.
void Grant(bool& permission, const Framework::BoolFloatPair& pair, bool during, float normalizedTime) {
    // A disabled pair leaves the permission as it was. Grant can only add a permission, so one
    // already given by the idle test stays.
    if (!pair.Enabled()) return;
    // During a transition only a value of 0 grants. A value of 0.4 grants nothing while blending
    // in, then grants once the state's normalized time reaches 0.4.
    if (during ? pair.Value() == 0.0f : pair.Value() <= normalizedTime) permission = true;
}

// Steps toward the target without passing it: from 0.9 toward 1 with a rise of 0.2 the result is
// 1, not 1.1. Both steps must be non-negative.
float MoveToward(float current, float target, float rise, float fall) {
    if (current < target) return current + rise < target ? current + rise : target;
    if (current > target) return current - fall > target ? current - fall : target;
    return current;
}

}  // namespace

// The rig's per-frame routines; each re-checks its handles after every wait.
struct HandRigRoutines {
    static engine::Routine PlayIdleNextFrame(engine::Ref<HandRig> rig) {
        co_yield engine::NextFrame{};
        if (!rig) co_return;
        if (engine::Animator* animator = rig->GetAnimator()) animator->PlayState(kIdle, 0, 0.0f);
        // OnFrame may have picked a current rig during the wait, so its animator is put into idle
        // along with the hands'.
        if (FirstPersonRig* current = rig->CurrentRig())
            if (engine::Animator* animator = current->GetAnimator()) animator->PlayState(kIdle, 0, 0.0f);
    }

    static engine::Routine Throw(engine::Ref<HandRig> rig, engine::Ref<FirstPersonRig> itemRig,
                                 engine::Ref<Weapon> weapon) {
        // Keeps OnFrame from switching rigs while the throw plays, even if the player's weapon
        // changes meanwhile.
        rig->_isPlayingCustomAnimation = true;
        rig->TriggerAnimation("Throw");
        // Taken after the trigger, so that a ThrowStart left from an earlier throw doesn't count.
        // The waits have no time limit: short of death or loss of the rig, the animation has to
        // raise both events.
        float start = engine::Time::Now();
        // The handle is tested first because the rig may have been destroyed during the yield.
        while (rig && !rig->HasEventArrivedSince(AnimationEvent::ThrowStart, start) && !rig->PlayerIsDead())
            co_yield engine::NextFrame{};
        if (!rig) co_return;
        bool released = false;
        if (!rig->PlayerIsDead()) {
            if (Player* player = rig->_player.TryGet())
                FirstPersonRig::AddThrowRecoil(*player, weapon ? weapon->GetHoldableObjectType().TryGet() : nullptr);
            start = engine::Time::Now();
            while (rig && !rig->HasEventArrivedSince(AnimationEvent::ThrowRelease, start) && !rig->PlayerIsDead())
                co_yield engine::NextFrame{};
            if (!rig) co_return;
            // The wait ends on the release event or on death; if both fall in the same frame,
            // death wins and the weapon is dropped.
            released = !rig->PlayerIsDead();
        }
        // Hides the rig that was current when the throw began, which the caller passed in, and
        // does so before the weapon is let go.
        HandRig::SetShown(itemRig.TryGet(), false);
        if (Weapon* w = weapon.TryGet()) {
            if (released)
                w->OnThrown();
            else
                w->Drop();  // a death before the release leaves the weapon loose, not lost in the hand
        }
        // Reached even when the weapon is gone, so OnFrame gets the choice of rig back.
        rig->_isPlayingCustomAnimation = false;
    }

    static engine::Routine Custom(engine::Ref<HandRig> rig, engine::Ref<HandRigAnimation> animation,
                                  engine::Ref<engine::SceneObject> prop) {
        rig->_isPlayingCustomAnimation = true;
        if (!rig->_isInIdleState) rig->TriggerAnimation("ReturnToIdle");
        // The flag is refreshed by OnFrame, which does so before its early return for custom
        // animations; otherwise this loop would never see idle.
        while (!rig->_isInIdleState) {
            if (rig->PlayerIsDead()) {
                rig->OnHandAnimationCancelled(animation, prop);
                co_return;
            }
            co_yield engine::NextFrame{};
            if (!rig) co_return;
        }
        // The weapon's rig is hidden before the prop's rig takes its place. Without an animation
        // or a matching rig the current rig becomes null and the hands play alone.
        HandRig::SetShown(rig->_currentRig.TryGet(), false);
        const HoldableObjectType* propType = animation ? animation->PropRig.TryGet() : nullptr;
        rig->_currentRig = engine::Ref<FirstPersonRig>(rig->GetRig(propType));
        FirstPersonRig* itemRig = rig->_currentRig.TryGet();
        HandRig::SetShown(itemRig, true);
        if (itemRig != nullptr) itemRig->OnHandAnimationStart(animation, prop);
        // Sent after the current rig has changed, so the prop's animator receives it and the
        // trigger as well.
        rig->SetAnimatorParameter("IsInteracting", true);
        if (animation) rig->TriggerAnimation(animation->HandRigAnimationTrigger);
        // Idle again means settled in it: while the blend out of idle runs, the current state
        // still reads as idle.
        do {
            // Yielding before the first test gives the trigger a frame to move the animator out of
            // idle; tested at once, the animation would seem finished already.
            co_yield engine::NextFrame{};
            if (!rig) co_return;
            if (rig->PlayerIsDead()) {
                rig->OnHandAnimationCancelled(animation, prop);
                co_return;
            }
        } while (!rig->IsSettledInIdle());
        // Read again after the waits, since the rig found earlier may no longer exist.
        FirstPersonRig* current = rig->_currentRig.TryGet();
        if (current != nullptr) current->OnHandAnimationEnd(animation, prop);
        // Called for a null rig too, because it also lowers the custom-animation flag.
        rig->EndCustomAnimation(current);
    }
};

void HandRig::OnCreate() {
    FirstPersonRig::OnCreate();
    // Shifts the noise and the sine in OnLateFrame, so that two rigs are unlikely to bob in step.
    _seed = engine::Random::Range(0.0f, 690.0f);
    _player = Owner().FindInParents<Player>(engine::Inactive::Include);
    _subRigs.clear();
    // A HandRig is itself a FirstPersonRig and would turn up in its own search; kept in the list,
    // it would be hidden with the others. Inactive objects are included so that rigs saved as
    // hidden are found.
    for (FirstPersonRig* rig : Owner().FindAllInChildren<FirstPersonRig>(engine::Inactive::Include))
        if (rig != this) _subRigs.emplace_back(rig);
    _basePosition = GetTransform().LocalPosition();
}

void HandRig::OnFirstFrame() {
    for (size_t i = 0; i < _subRigs.size(); ++i) SetShown(_subRigs[i].TryGet(), false);
    StartRoutine(HandRigRoutines::PlayIdleNextFrame(engine::Ref<HandRig>(this)));
}

bool HandRig::IsSettledInIdle() const {
    const engine::Animator* animator = GetAnimator();
    // Without an animator this is false, not true.
    return _isInIdleState && animator != nullptr && !animator->InTransition(0);
}

bool HandRig::PlayerIsDead() const {
    const Player* player = _player.TryGet();
    // Having no player counts as dead, which lets the waiting routines finish.
    return player == nullptr || player->IsDead();
}

void HandRig::SetShown(FirstPersonRig* rig, bool shown) {
    if (rig == nullptr) return;
    // Skips the call when the flag already has the wanted value, as OnFrame comes through here
    // every frame.
    if (rig->Owner().IsActiveFlag() != shown) rig->Owner().SetActive(shown);
}

void HandRig::ShowOnly(FirstPersonRig* shown) {
    // Passing null hides all the sub-rigs, as with empty hands.
    for (size_t i = 0; i < _subRigs.size(); ++i) {
        FirstPersonRig* rig = _subRigs[i].TryGet();
        if (rig != nullptr && rig != shown) SetShown(rig, false);
    }
    SetShown(shown, true);
}

void HandRig::OnFrame() {
    const engine::Animator* animator = GetAnimator();
    if (animator == nullptr) {
        engine::Log::Once("HandRig.NoAnimator", engine::LogLevel::Error,
                          "Hand rig: no animator under " + Owner().Name(), &Owner());
        return;
    }
    // Sent before the custom-animation return, so the animators learn of a death in the middle of
    // a throw or prop animation.
    SetAnimatorParameter("IsDead", PlayerIsDead());
    _isInIdleState = animator->CurrentStateInfo(0).IsName(kIdle);
    _isGoingToIdleState = animator->NextStateInfo(0).IsName(kIdle);
    UpdatePermissions();
    if (_isPlayingCustomAnimation) return;

    const Player* player = _player.TryGet();
    const Weapon* weapon = player ? player->GetWeapon() : nullptr;
    const HoldableObjectType* type = weapon ? weapon->GetHoldableObjectType().TryGet() : nullptr;
    _currentRig = engine::Ref<FirstPersonRig>(GetRig(type));
    // The new rig is shown before the weapon type goes out, so its animator's object has been
    // activated by then.
    ShowOnly(_currentRig.TryGet());
    // -1 stands for no weapon, or for a weapon without a type.
    SetAnimatorParameter("WeaponType", type ? type->AnimatorWeaponType : int32_t{-1});
}

void HandRig::UpdatePermissions() {
    _canShootFromCurrentState = false;
    _canThrowFromCurrentState = false;
    // Interacting and picking up are allowed in idle or on the way to it, whatever the state
    // behaviours say. Shooting and throwing start out denied and need a grant.
    _canInteractFromCurrentState = _isInIdleState || _isGoingToIdleState;
    _canPickupFromCurrentState = _isInIdleState || _isGoingToIdleState;
    const engine::Animator* animator = GetAnimator();
    if (animator == nullptr) return;
    if (animator->InTransition(0)) {
        HandAnimatorState* source = nullptr;
        HandAnimatorState* destination = nullptr;
        GetTransitionStateBehaviours(source, destination);
        // In a transition only the destination's permissions count, not the source's. A
        // destination without a behaviour keeps the idle defaults set above.
        if (destination == nullptr) return;
        Grant(_canShootFromCurrentState, destination->CanShoot, true, 0.0f);
        Grant(_canThrowFromCurrentState, destination->CanThrow, true, 0.0f);
        Grant(_canInteractFromCurrentState, destination->CanInteract, true, 0.0f);
        Grant(_canPickupFromCurrentState, destination->CanPickup, true, 0.0f);
        return;
    }
    const HandAnimatorState* state = GetCurrentStateBehaviour<HandAnimatorState>();
    if (state == nullptr) return;
    const float t = animator->CurrentStateInfo(0).normalizedTime;
    Grant(_canShootFromCurrentState, state->CanShoot, false, t);
    Grant(_canThrowFromCurrentState, state->CanThrow, false, t);
    Grant(_canInteractFromCurrentState, state->CanInteract, false, t);
    Grant(_canPickupFromCurrentState, state->CanPickup, false, t);
}

void HandRig::OnLateFrame() {
    const float now = engine::Time::Now();
    const float n = Framework::Noise::GetPerlin(0.25f * now + 3.0f * _seed);
    // The sine is computed in double so that its phase keeps its precision when the clock value is
    // large.
    const float s = static_cast<float>(std::sin(7.0 * static_cast<double>(now) + static_cast<double>(_seed)));
    float idleTarget = 0.0f;
    float runTarget = 0.0f;
    const HandAnimatorState* state = GetCurrentStateBehaviour<HandAnimatorState>();
    // In a state without bob both targets stay 0, so the movement fades out instead of stopping
    // dead.
    if (state != nullptr && state->Bob) {
        const Player* player = _player.TryGet();
        const PlayerMovement* movement = player ? player->Movement() : nullptr;
        const float speed = movement ? movement->MeasuredVelocity().Length() : 0.0f;
        if (speed > 1.0f)
            runTarget = 1.0f;
        else
            idleTarget = 1.0f;
    }
    const float dt = engine::Time::Step();
    // Fading in takes a third of a second and fading out half a second, so idle and run bob
    // overlap when the player starts or stops.
    _currentIdleBob = MoveToward(_currentIdleBob, idleTarget, 3.0f * dt, 2.0f * dt);
    _currentRunBob = MoveToward(_currentRunBob, runTarget, 3.0f * dt, 2.0f * dt);
    // The offset is added to the stored rest position, not the current one, so it can't build up
    // over frames. At full run bob, n = 1 and s = 1 move the rig 0.015 sideways and 0.02 up.
    GetTransform().SetLocalPosition(_basePosition + engine::Vec3{n * 0.015f * _currentIdleBob + n * 0.015f * _currentRunBob,
                                                                 n * 0.015f * _currentIdleBob + s * 0.02f * _currentRunBob,
                                                                 0.0f});
}

// Only the animation is started here; OnFrame shows the weapon's rig once the player reports the
// weapon.
void HandRig::PickUpWeapon(Weapon&) { TriggerAnimation("ReturnToIdle"); }

void HandRig::ThrowWeapon(Weapon& weapon) {
    // The current rig is handed over now, so the routine later hides the one that was thrown from.
    StartRoutine(HandRigRoutines::Throw(engine::Ref<HandRig>(this), _currentRig, engine::Ref<Weapon>(&weapon)));
}

void HandRig::DropWeapon(Weapon& weapon) {
    // A drop has no animation to wait for: the rig is hidden and the weapon let go in the same
    // call.
    SetShown(_currentRig.TryGet(), false);
    weapon.Drop();
}

void HandRig::PlayHandAnimation(const engine::Ref<HandRigAnimation>& animation,
                                const engine::Ref<engine::SceneObject>& prop) {
    StartRoutine(HandRigRoutines::Custom(engine::Ref<HandRig>(this), animation, prop));
}

void HandRig::EndCustomAnimation(FirstPersonRig* rig) {
    SetShown(rig, false);
    SetAnimatorParameter("IsInteracting", false);
    // From here the next OnFrame picks the rig for the player's weapon again.
    _isPlayingCustomAnimation = false;
}

void HandRig::OnHandAnimationCancelled(const engine::Ref<HandRigAnimation>& animation,
                                       const engine::Ref<engine::SceneObject>& prop) {
    const HoldableObjectType* propType = animation ? animation->PropRig.TryGet() : nullptr;
    // Death can come before the routine has switched to the prop's rig, so it is looked up again
    // here and the cancel call reaches that rig in either case.
    _currentRig = engine::Ref<FirstPersonRig>(GetRig(propType));
    FirstPersonRig* rig = _currentRig.TryGet();
    if (rig != nullptr) rig->OnHandAnimationCancelled(animation, prop);
    EndCustomAnimation(rig);
}

void HandRig::HoldObject(engine::SceneObject& object, Handedness hand, const engine::Vec3& positionOffset,
                         const engine::Quat& rotationOffset) {
    // Any value other than Left uses the right hand.
    engine::Transform* anchor = (hand == Handedness::Left ? _leftHand : _rightHand).TryGet();
    engine::Transform& t = object.GetTransform();
    // The world pose isn't kept, because the offsets below are relative to the hand. The object's
    // earlier local scale is lost too.
    t.SetParent(anchor, engine::KeepWorld::No);
    t.SetLocalPosition(positionOffset);
    t.SetLocalRotation(rotationOffset);
    t.SetLocalScale(engine::Vec3::One());
}

void HandRig::CastPlunger(Weapon&) {
    // Clears triggers that an earlier cast may have left set, which could otherwise push the
    // animators past the cast too soon.
    for (const char* trigger : {"GrabPlungerCable", "RetractPlunger", "CatchPlungerEnd", "CatchPlungerStart"})
        ResetAnimationTrigger(trigger);
    TriggerAnimation("Shoot");
}

void HandRig::GrabPlungerCable(Weapon&) { TriggerAnimation("GrabPlungerCable"); }
void HandRig::RetractPlunger(Weapon&) { TriggerAnimation("RetractPlunger"); }
void HandRig::StartCatchingPlunger(Weapon&) { TriggerAnimation("CatchPlungerStart"); }

void HandRig::FinishCatchingPlunger(Weapon&, bool playAnimation) {
    if (playAnimation) TriggerAnimation("CatchPlungerEnd");
    // The rig is told of the catch even when no animation is wanted.
    if (FirstPersonRig* rig = _currentRig.TryGet()) rig->OnPlungerCaught();
}

void HandRig::FireWeapon(Weapon& weapon) {
    auto* gun = dynamic_cast<ProjectileWeapon*>(&weapon);
    // The rig's own firing needs both a gun rig and a projectile weapon; the Shoot trigger below
    // is sent for any weapon.
    if (auto* rig = dynamic_cast<FirstPersonGunRig*>(_currentRig.TryGet()); rig && gun) rig->Fire(*gun);
    TriggerAnimation("Shoot");
}

void HandRig::TriggerAnimation(std::string_view name) {
    if (engine::Animator* animator = GetAnimator()) animator->FireTrigger(name);
    // The item's animator gets the same trigger as the hands, which keeps the two in step.
    if (FirstPersonRig* rig = _currentRig.TryGet())
        if (engine::Animator* animator = rig->GetAnimator()) animator->FireTrigger(name);
}

void HandRig::ResetAnimationTrigger(std::string_view name) {
    if (engine::Animator* animator = GetAnimator()) animator->ClearTrigger(name);
    if (FirstPersonRig* rig = _currentRig.TryGet())
        if (engine::Animator* animator = rig->GetAnimator()) animator->ClearTrigger(name);
}

// The argument's type picks the overload, so a flag has to be passed as bool and a number as
// int32_t.
void HandRig::SetAnimatorParameter(std::string_view name, bool value) {
    if (engine::Animator* animator = GetAnimator()) animator->SetParam(name, value);
    if (FirstPersonRig* rig = _currentRig.TryGet())
        if (engine::Animator* animator = rig->GetAnimator()) animator->SetParam(name, value);
}

void HandRig::SetAnimatorParameter(std::string_view name, int32_t value) {
    if (engine::Animator* animator = GetAnimator()) animator->SetParam(name, value);
    if (FirstPersonRig* rig = _currentRig.TryGet())
        if (engine::Animator* animator = rig->GetAnimator()) animator->SetParam(name, value);
}

FirstPersonRig* HandRig::GetRig(const HoldableObjectType* holdableObjectType) const {
    // Without this test a null type would match the first sub-rig that has no type of its own.
    if (holdableObjectType == nullptr) return nullptr;
    for (size_t i = 0; i < _subRigs.size(); ++i) {
        FirstPersonRig* rig = _subRigs[i].TryGet();
        // Types are compared by identity, and the first match in the list wins.
        if (rig != nullptr && rig->GetHoldableObjectType().TryGet() == holdableObjectType) return rig;
    }
    return nullptr;
}

void HandRig::OnAnimationEvent(AnimationEvent animationEvent, engine::Animator& animator, int layer) {
    // The base class gets every event, including those the next line filters out.
    FirstPersonRig::OnAnimationEvent(animationEvent, animator, layer);
    // Only the hands' own animator sets off the sound, so the same event from an item's animator
    // doesn't play it twice.
    if (animationEvent != AnimationEvent::PickupWeapon || &animator != GetAnimator()) return;
    const Player* player = _player.TryGet();
    if (const Weapon* weapon = player ? player->GetWeapon() : nullptr)
        SoundManager::EffectSoundBankExtenstions::Play(weapon->PickupSound());
}

ENGINE_DESCRIBE(HandAnimatorState) {
    ENGINE_FIELD(CanThrow);
    ENGINE_FIELD(CanShoot);
    ENGINE_FIELD(CanInteract);
    ENGINE_FIELD(CanPickup);
    ENGINE_FIELD(Bob);
}

ENGINE_DESCRIBE(HandRig) {
    // Only the two hand anchors are described; the player and the sub-rigs are found in OnCreate.
    ENGINE_FIELD(_leftHand);
    ENGINE_FIELD(_rightHand);
}

}  // namespace Game
