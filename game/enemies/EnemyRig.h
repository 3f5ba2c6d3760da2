#pragma once
// The component through which an enemy's states, movement and weapons reach its animator and
// ragdoll. It finds the animator on its own object and the enemy on its object or above, and
// remembers the last animator state carrying an EnemyAnimatorState that was entered, so that
// callers can ask whether the animation playing may be interrupted.
#include <string_view>

#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {
class Animator;
}

namespace Game {

class Enemy;
class EnemyAnimatorState;

class EnemyRig : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(EnemyRig, engine::Behaviour, "Game.EnemyRig");

public:
    // The enemy on the rig's object or its nearest ancestor; null without one.
    Enemy* GetEnemy() const noexcept;
    // The animator on the rig's own object; null without one.
    engine::Animator* GetAnimator() const noexcept;
    // Fires the trigger on the rig's animator; nothing without one.
    void FireTrigger(std::string_view trigger) const;

    // The last entered state when layer 0 plays it now or, with includeTransitioningTo, is
    // moving to it; else null (also before any state was entered).
    EnemyAnimatorState* GetCurrentAnimatorState(bool includeTransitioningTo) const;
    // Called by the state behaviour on entry.
    void SetLastState(EnemyAnimatorState* state);
    EnemyAnimatorState* LastState() const noexcept;
    // Layer 0's current state (or, with includeTransitioningTo, its next one) has the name.
    bool IsInAnimatorState(std::string_view stateName, bool includeTransitioningTo) const;
    // Layer 0 is leaving the named state.
    bool IsTransitioningFromAnimatorState(std::string_view stateName) const;

    // True before any state was entered, else the last entered state's flag, whether or not
    // that state still plays.
    virtual bool CanAnimatorStateBeInterrupted() const;
    virtual bool CanBeInterruptedNow() const = 0;
    virtual bool IsCorpseMoving() const = 0;
    // The point aim assistance and culling look at.
    virtual engine::Vec3 GetCenterPosition() const = 0;
    virtual void SetDancing(bool dance) = 0;
    // Turns the body into a corpse; the enemy calls it once, on death.
    virtual void Die() = 0;

protected:
    EnemyRig() = default;
    EnemyRig(const EnemyRig&) = default;

    void OnCreate() override;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<Enemy> _enemy;
    engine::Ref<EnemyAnimatorState> _lastAnimatorState;
};

}  // namespace Game

// The humanoid rig, for code that reaches it through this header.
#include "game/enemies/HumanoidRig.h"  // IWYU pragma: export
