#pragma once
// The base of the animated models in the player's view: the arms and, under them, one item
// rig per holdable kind. It finds the rig's animator and the state behaviours on it, records
// when each animation event of its own animator last arrived, lets routines wait for an
// event, and answers which state behaviour belongs to the current, next or transition state.
// The behaviours learn their state's hashes on first entry, so a lookup finds a state's
// behaviour once that state has been entered.
#include <array>
#include <cstdint>
#include <vector>

#include "game/enemies/BetterAnimatorStateBehaviour.h"
#include "game/player/AnimationEvent.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Game {

class HandRigAnimation;
class HoldableObjectType;
class Player;

class FirstPersonRig : public engine::Behaviour, public IAnimationEventListener {
    ENGINE_TYPE(FirstPersonRig, engine::Behaviour, "Game.FirstPersonRig");

public:
    FirstPersonRig() = default;
    FirstPersonRig(const FirstPersonRig& other) : engine::Behaviour(other), _holdableObjectType(other._holdableObjectType) {}

    const engine::Ref<HoldableObjectType>& GetHoldableObjectType() const noexcept { return _holdableObjectType; }
    engine::Animator* GetAnimator() const { return _animator.TryGet(); }

    // Records the event when it comes from this rig's own animator.
    void OnAnimationEvent(AnimationEvent animationEvent, engine::Animator& animator, int layer) override;
    // Game time of the event's last arrival; -1 before the first.
    float LastEventTime(AnimationEvent animationEvent) const;

    virtual void OnHandAnimationStart(const engine::Ref<HandRigAnimation>& animation,
                                      const engine::Ref<engine::SceneObject>& prop);
    virtual void OnHandAnimationCancelled(const engine::Ref<HandRigAnimation>& animation,
                                          const engine::Ref<engine::SceneObject>& prop);
    virtual void OnHandAnimationEnd(const engine::Ref<HandRigAnimation>& animation,
                                    const engine::Ref<engine::SceneObject>& prop);
    // The plunger came back to the hand (the plunger rig answers).
    virtual void OnPlungerCaught() {}

    // A routine on this rig that ends once the event arrives at or after its start (an event
    // of the same frame counts). The OrCancel form also ends once the player is dead.
    engine::RoutineHandle WaitForAnimationEvent(AnimationEvent animationEvent);
    engine::RoutineHandle WaitForAnimationEventOrCancel(AnimationEvent animationEvent);
    // True once the event arrived at or after `since`.
    bool HasEventArrivedSince(AnimationEvent animationEvent, float since) const;

    // The type's throw wind-up on the camera shake, when the player gives no movement input.
    static void AddThrowRecoil(const Player& player, const HoldableObjectType* type);

    // Layer 0 lookups. The first behaviour whose recorded full-path hash matches, when it is
    // a T; null otherwise.
    template <class T>
    T* GetStateBehaviour(int32_t fullPathHash) const {
        for (size_t i = 0; i < _animatorStateBehaviours.size(); ++i) {
            BetterAnimatorStateBehaviour* b = _animatorStateBehaviours[i].TryGet();
            if (b != nullptr && b->FullPathHash() == fullPathHash) return dynamic_cast<T*>(b);
        }
        return nullptr;
    }
    template <class T>
    T* GetCurrentStateBehaviour() const {
        const engine::Animator* animator = _animator.TryGet();
        return animator ? GetStateBehaviour<T>(animator->CurrentStateInfo(0).fullPathHash) : nullptr;
    }
    template <class T>
    T* GetNextStateBehaviour() const {
        const engine::Animator* animator = _animator.TryGet();
        return animator ? GetStateBehaviour<T>(animator->NextStateInfo(0).fullPathHash) : nullptr;
    }
    // The next state during a transition, else the current one; stateInfo receives its
    // information.
    template <class T>
    T* GetCurrentOrNextStateBehaviour(engine::AnimatorStateInfo& stateInfo) const {
        stateInfo = {};
        const engine::Animator* animator = _animator.TryGet();
        if (animator == nullptr) return nullptr;
        stateInfo = animator->InTransition(0) ? animator->NextStateInfo(0) : animator->CurrentStateInfo(0);
        return GetStateBehaviour<T>(stateInfo.fullPathHash);
    }
    // Every T matching the current state becomes the source, every one matching the next
    // state the destination; the last match wins.
    template <class T>
    void GetTransitionStateBehaviours(T*& sourceState, T*& destinationState) const {
        sourceState = nullptr;
        destinationState = nullptr;
        const engine::Animator* animator = _animator.TryGet();
        if (animator == nullptr) return;
        const int32_t current = animator->CurrentStateInfo(0).fullPathHash;
        const int32_t next = animator->NextStateInfo(0).fullPathHash;
        for (size_t i = 0; i < _animatorStateBehaviours.size(); ++i) {
            T* b = dynamic_cast<T*>(_animatorStateBehaviours[i].TryGet());
            if (b == nullptr) continue;
            if (b->FullPathHash() == current) sourceState = b;
            if (b->FullPathHash() == next) destinationState = b;
        }
    }

    engine::Ref<HoldableObjectType> _holdableObjectType;

protected:
    void OnCreate() override;
    // The rig's own animator (absent when it has none).
    engine::Ref<engine::Animator> _animator;

private:
    std::vector<engine::Ref<BetterAnimatorStateBehaviour>> _animatorStateBehaviours;
    std::array<float, kAnimationEventCount> _lastEventRecievedTime{};
};

}  // namespace Game
