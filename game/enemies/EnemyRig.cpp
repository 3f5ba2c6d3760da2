/*
 * Answers questions about what an enemy's animator is playing, by comparing name hashes on layer
 * 0. OnCreate finds the animator and the enemy; SetLastState then records the state that was
 * entered, and the queries check that record or a given name against the current state and, on
 * request, the state being blended in. A missing animator or one without layers gives null or
 * false instead of an error.
 */
#include "game/enemies/EnemyRig.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnimatorState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void EnemyRig::OnCreate() {
    _animator = Owner().Get<engine::Animator>();
    _enemy = Owner().FindInParents<Enemy>(engine::Inactive::Include);
}

Enemy* EnemyRig::GetEnemy() const noexcept { return _enemy.TryGet(); }
engine::Animator* EnemyRig::GetAnimator() const noexcept { return _animator.TryGet(); }

void EnemyRig::FireTrigger(std::string_view trigger) const {
    if (engine::Animator* animator = GetAnimator()) animator->FireTrigger(trigger);
}

EnemyAnimatorState* EnemyRig::LastState() const noexcept { return _lastAnimatorState.TryGet(); }

void EnemyRig::SetLastState(EnemyAnimatorState* state) { _lastAnimatorState = engine::Ref<EnemyAnimatorState>(state); }

EnemyAnimatorState* EnemyRig::GetCurrentAnimatorState(bool includeTransitioningTo) const {
    EnemyAnimatorState* last = LastState();
    const engine::Animator* animator = GetAnimator();
    // The layer count comes before the queries below because they index layer 0, which an animator
    // without layers does not have.
    if (last == nullptr || animator == nullptr || animator->LayerCount() == 0) return nullptr;
    // The full path is compared here, so a state of the same short name elsewhere in the
    // controller does not match. The name queries further down use the short hash and do match it.
    if (animator->CurrentStateInfo(0).fullPathHash == last->FullPathHash()) return last;
    // During a blend the current info still describes the state being left, so a state entered a
    // moment ago is found only as the next one.
    if (includeTransitioningTo && animator->InTransition(0) &&
        animator->NextStateInfo(0).fullPathHash == last->FullPathHash())
        return last;
    return nullptr;
}

bool EnemyRig::CanAnimatorStateBeInterrupted() const {
    const EnemyAnimatorState* last = LastState();
    return last == nullptr || last->CanBeInterrupted;
}

bool EnemyRig::IsInAnimatorState(std::string_view stateName, bool includeTransitioningTo) const {
    const engine::Animator* animator = GetAnimator();
    if (animator == nullptr || animator->LayerCount() == 0) return false;
    const int32_t hash = engine::AnimatorHash(stateName);
    if (animator->CurrentStateInfo(0).shortNameHash == hash) return true;
    return includeTransitioningTo && animator->InTransition(0) && animator->NextStateInfo(0).shortNameHash == hash;
}

bool EnemyRig::IsTransitioningFromAnimatorState(std::string_view stateName) const {
    const engine::Animator* animator = GetAnimator();
    if (animator == nullptr || animator->LayerCount() == 0 || !animator->InTransition(0)) return false;
    // With a transition known to be running, the current state is the one being left.
    return animator->CurrentStateInfo(0).shortNameHash == engine::AnimatorHash(stateName);
}

}  // namespace Game
