#pragma once
// The base of the game's animator state behaviours: it learns the hashes of its own state
// when the state is entered (and again when it is left), so code that holds the behaviours
// can tell which of them belongs to the state playing now.
#include <cstdint>

#include "platform/anim/StateBehaviour.h"
#include "platform/reflect/Reflect.h"

namespace Game {

class BetterAnimatorStateBehaviour : public engine::StateBehaviour {
    ENGINE_TYPE(BetterAnimatorStateBehaviour, engine::StateBehaviour, "Game.BetterAnimatorStateBehaviour");

public:
    // Zero until the state was first entered.
    int32_t FullPathHash() const noexcept { return _fullPathHash; }
    int32_t ShortNameHash() const noexcept { return _shortNameHash; }

    void OnStateBegin(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateEnd(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    int32_t _fullPathHash = 0;
    int32_t _shortNameHash = 0;
};

}  // namespace Game
