#pragma once
// State behaviours of the enemy animators: they let the animation data say whether an enemy
// may be interrupted or walk in a state, when a humanoid aims, how a layer fades, and which
// clip variant or start time a state plays.
#include <cstdint>
#include <vector>

#include "game/enemies/BetterAnimatorStateBehaviour.h"
#include "platform/anim/AnimationClip.h"

namespace Game {

class EnemyRig;
class HumanoidRig;

// Tells the rig above the animator that its state was entered.
class EnemyAnimatorState final : public BetterAnimatorStateBehaviour {
    ENGINE_TYPE(EnemyAnimatorState, BetterAnimatorStateBehaviour, "Game.EnemyAnimatorState");

public:
    bool CanBeInterrupted = false;
    bool AllowMovement = true;

    void OnStateBegin(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    engine::Ref<EnemyRig> _rig;
};

// Moves a layer's weight linearly toward a target while its state runs.
class ChangeLayerWeight final : public engine::StateBehaviour {
    ENGINE_TYPE(ChangeLayerWeight, engine::StateBehaviour, "Game.ChangeLayerWeight");

public:
    int32_t _layerIndex = 1;
    float _targetWeight = 0.0f;      // 0..1
    float _transitionSpeed = 3.0f;   // weight per second

    void OnStateTick(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

// On entry, plays one of its clips in place of the entered state's clip, keeping the
// animator's parameter values; at most once per frame.
class ChooseRandomAnimationClip final : public engine::StateBehaviour {
    ENGINE_TYPE(ChooseRandomAnimationClip, engine::StateBehaviour, "Game.ChooseRandomAnimationClip");

public:
    std::vector<engine::AnimationClipPtr> _clips;

    void OnStateBegin(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    int32_t _lastEnterFrame = -1;
};

// A state entered at its start plays from a random point instead.
class ChooseRandomAnimationTime final : public engine::StateBehaviour {
    ENGINE_TYPE_NO_MEMBERS(ChooseRandomAnimationTime, engine::StateBehaviour, "Game.ChooseRandomAnimationTime");

public:
    void OnStateBegin(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

// Asks the humanoid rig on the animator's object for aim IK each update while its state runs.
class DoAimIK final : public engine::StateBehaviour {
    ENGINE_TYPE_NO_MEMBERS(DoAimIK, engine::StateBehaviour, "Game.DoAimIK");

public:
    void OnStateTick(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    engine::Ref<HumanoidRig> _rig;
};

}  // namespace Game
