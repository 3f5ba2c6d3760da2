/*
 * Behaviours attached to animator states, through which the animation graph acts on the enemy's
 * rig and on the animator itself. One reports the state just begun to the rig, one blends a
 * layer's weight, two vary the clip or its starting time, and one requests aim IK while its state
 * ticks. Begin callbacks do their work once on entry, while tick callbacks repeat theirs as long
 * as the state runs.
 */
#include "game/enemies/EnemyAnimatorState.h"

#include <utility>

#include "framework/math/RandomUtils.h"
#include "game/enemies/EnemyRig.h"
#include "game/enemies/HumanoidRig.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void EnemyAnimatorState::OnStateBegin(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) {
    BetterAnimatorStateBehaviour::OnStateBegin(animator, state, layer);
    // The rig is looked up once and kept; if none is found, the state goes unreported and the next
    // begin searches again.
    if (!_rig) _rig = animator.Owner().FindInParents<EnemyRig>(engine::Inactive::Include);
    if (EnemyRig* rig = _rig.TryGet()) rig->SetLastState(this);
}

void ChangeLayerWeight::OnStateTick(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    const float weight = animator.LayerWeight(_layerIndex);
    // Moves by at most speed times step: from 0 to 1 at speed 4 with 0.05 s steps, each tick adds
    // 0.2. The weight is not put back when the state ends.
    animator.SetLayerWeight(_layerIndex,
                           engine::math::MoveTowards(weight, _targetWeight, _transitionSpeed * engine::Time::Step()));
}

void ChooseRandomAnimationClip::OnStateBegin(engine::Animator& animator, const engine::AnimatorStateInfo&, int layer) {
    const int32_t frame = engine::Time::FrameCount();
    // At most one swap per frame, so a begin repeated within the frame cannot pick another clip.
    if (frame == _lastEnterFrame || _clips.empty()) return;
    const std::vector<engine::AnimationClipPtr> next = animator.NextClips(layer);
    if (next.empty()) return;

    struct Saved {
        engine::AnimatorParameterType type;
        float f;
        int32_t i;
        bool b;
    };
    // Parameter values are copied out before the controller is replaced, so that the swap does not
    // lose them.
    const int32_t count = animator.ParameterCount();
    std::vector<Saved> saved(static_cast<size_t>(count));
    for (int32_t p = 0; p < count; ++p) {
        const engine::AnimatorParameter& param = animator.Parameter(p);
        Saved& s = saved[static_cast<size_t>(p)];
        s.type = param.type;
        s.f = param.type == engine::AnimatorParameterType::Float ? animator.GetParam<float>(param.hash) : 0.0f;
        s.i = param.type == engine::AnimatorParameterType::Int ? animator.GetParam<int32_t>(param.hash) : 0;
        s.b = param.type == engine::AnimatorParameterType::Bool && animator.GetParam<bool>(param.hash);
    }

    engine::AnimationClipPtr chosen = Framework::RandomUtils::Choose(_clips);
    std::vector<std::pair<engine::AnimationClipPtr, engine::AnimationClipPtr>> overrides;
    // Only the first of the layer's next clips is replaced.
    overrides.emplace_back(next.front(), std::move(chosen));
    animator.SetController(engine::AnimatorController::Override(animator.Controller(), std::move(overrides)));

    // Values go back by position, using the hash found there now; the second bound guards against
    // a controller with fewer parameters. Types other than float, int and bool are left alone.
    for (int32_t p = 0; p < count && p < animator.ParameterCount(); ++p) {
        const Saved& s = saved[static_cast<size_t>(p)];
        const int32_t hash = animator.Parameter(p).hash;
        switch (s.type) {
            case engine::AnimatorParameterType::Float: animator.SetParam(hash, s.f); break;
            case engine::AnimatorParameterType::Int: animator.SetParam(hash, s.i); break;
            case engine::AnimatorParameterType::Bool: animator.SetParam(hash, s.b); break;
            default: break;
        }
    }
    _lastEnterFrame = frame;
}

void ChooseRandomAnimationTime::OnStateBegin(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                             int layer) {
    // Only a state entered at its very start is moved to a random point. Should PlayState begin
    // the state again, its non-zero time stops another restart.
    if (state.normalizedTime == 0.0f) animator.PlayState(state.shortNameHash, layer, engine::Random::Value());
}

void DoAimIK::OnStateTick(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // Unlike the lookup in EnemyAnimatorState, this one expects the rig on the animator's own
    // object.
    if (!_rig) _rig = animator.Owner().Get<HumanoidRig>();
    if (HumanoidRig* rig = _rig.TryGet()) rig->SetAimIKActive(true);
}

ENGINE_DESCRIBE(EnemyAnimatorState) {
    ENGINE_FIELD(CanBeInterrupted);
    ENGINE_FIELD(AllowMovement);
}

ENGINE_DESCRIBE(ChangeLayerWeight) {
    ENGINE_FIELD(_layerIndex);
    ENGINE_FIELD(_targetWeight).Range(0, 1);
    ENGINE_FIELD(_transitionSpeed);
}

ENGINE_DESCRIBE(ChooseRandomAnimationClip) { ENGINE_FIELD(_clips); }

}  // namespace Game
