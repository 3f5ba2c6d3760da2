/*
 * Stores one arrival time per animation event and builds the waits on it. OnCreate finds the
 * animator and resets the times, OnAnimationEvent stamps them, and the wait routines poll
 * HasEventArrivedSince with their own start time. Nothing is consumed by a wait, so several
 * routines can wait for the same event.
 */
#include "game/player/FirstPersonRig.h"

#include "game/player/CameraShake.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/Player.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "platform/core/Time.h"

namespace Game {

namespace {

// Waits, testing at once and then once per frame, until the event has arrived at or after
// the wait's start; with `orCancel`, also until the player is dead.
engine::Routine WaitForEvent(engine::Ref<FirstPersonRig> rig, AnimationEvent animationEvent, bool orCancel) {
    const float start = engine::Time::Now();
    while (true) {
        const FirstPersonRig* r = rig.TryGet();
        // A rig that is gone ends the wait too, so a caller must check its own handle before going
        // on.
        if (r == nullptr || r->HasEventArrivedSince(animationEvent, start)) co_return;
        if (orCancel) {
            const engine::Ref<Player> player = Player::Instance();
            if (!player || player->IsDead()) co_return;
        }
        co_yield engine::NextFrame{};
    }
}

}  // namespace

void FirstPersonRig::OnCreate() {
    _animator = Owner().FindInChildren<engine::Animator>(engine::Inactive::Include);
    _animatorStateBehaviours.clear();
    if (const engine::Animator* animator = _animator.TryGet())
        for (BetterAnimatorStateBehaviour* b : animator->Behaviours<BetterAnimatorStateBehaviour>())
            _animatorStateBehaviours.emplace_back(b);
    // The value lies before any game time. With 0, a wait started at time 0 would take an event
    // that was never sent as arrived.
    _lastEventRecievedTime.fill(-1.0f);
}

void FirstPersonRig::OnAnimationEvent(AnimationEvent animationEvent, engine::Animator& animator, int) {
    if (&animator != _animator.TryGet()) return;
    const auto index = static_cast<size_t>(animationEvent);
    // An event outside the table is dropped here; the two readers below answer -1 and false for
    // it.
    if (index < _lastEventRecievedTime.size()) _lastEventRecievedTime[index] = engine::Time::Now();
}

float FirstPersonRig::LastEventTime(AnimationEvent animationEvent) const {
    const auto index = static_cast<size_t>(animationEvent);
    return index < _lastEventRecievedTime.size() ? _lastEventRecievedTime[index] : -1.0f;
}

bool FirstPersonRig::HasEventArrivedSince(AnimationEvent animationEvent, float since) const {
    const auto index = static_cast<size_t>(animationEvent);
    // Equal times count as arrived: an event stamped 12.5 satisfies a wait begun at 12.5 in the
    // same frame.
    return index < _lastEventRecievedTime.size() && !(_lastEventRecievedTime[index] < since);
}

// Empty defaults, so a rig overrides just the hooks it needs.
void FirstPersonRig::OnHandAnimationStart(const engine::Ref<HandRigAnimation>&, const engine::Ref<engine::SceneObject>&) {}
void FirstPersonRig::OnHandAnimationCancelled(const engine::Ref<HandRigAnimation>&,
                                              const engine::Ref<engine::SceneObject>&) {}
void FirstPersonRig::OnHandAnimationEnd(const engine::Ref<HandRigAnimation>&, const engine::Ref<engine::SceneObject>&) {}

void FirstPersonRig::AddThrowRecoil(const Player& player, const HoldableObjectType* type) {
    if (type == nullptr) return;
    const PlayerMovement* movement = player.Movement();
    if (movement != nullptr && movement->RawInputDirection().SqrLength() > 0.0f) return;
    if (PlayerCamera* camera = player.Camera())
        if (CameraShake* shake = camera->GetCameraShake()) shake->AddSpringLoad(type->ThrowRecoil);
}

engine::RoutineHandle FirstPersonRig::WaitForAnimationEvent(AnimationEvent animationEvent) {
    return StartRoutine(WaitForEvent(engine::Ref<FirstPersonRig>(this), animationEvent, false));
}

engine::RoutineHandle FirstPersonRig::WaitForAnimationEventOrCancel(AnimationEvent animationEvent) {
    return StartRoutine(WaitForEvent(engine::Ref<FirstPersonRig>(this), animationEvent, true));
}

// The holdable type is the one described field, and the one the copy constructor carries over;
// OnCreate fills in the rest.
ENGINE_DESCRIBE(FirstPersonRig) {
    type.Implements<IAnimationEventListener>();
    ENGINE_FIELD(_holdableObjectType);
}

}  // namespace Game
