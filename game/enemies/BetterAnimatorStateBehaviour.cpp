/*
 * Copies the hashes from the state info on both entry and exit, so the values stay readable after
 * the state has ended, and describes them as fields.
 */
#include "game/enemies/BetterAnimatorStateBehaviour.h"

namespace Game {

void BetterAnimatorStateBehaviour::OnStateBegin(engine::Animator&, const engine::AnimatorStateInfo& state, int) {
    _shortNameHash = state.shortNameHash;
    _fullPathHash = state.fullPathHash;
}

void BetterAnimatorStateBehaviour::OnStateEnd(engine::Animator&, const engine::AnimatorStateInfo& state, int) {
    _shortNameHash = state.shortNameHash;
    _fullPathHash = state.fullPathHash;
}

ENGINE_DESCRIBE(BetterAnimatorStateBehaviour) {
    ENGINE_FIELD(_fullPathHash);
    ENGINE_FIELD(_shortNameHash);
}

}  // namespace Game
