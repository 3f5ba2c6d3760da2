#pragma once
// The moments of first-person animations that animator states announce to the rigs, the
// listener the rigs implement, and the state behaviour that sends them. A state visit sends
// its event at most once: when the state's normalised time reaches the behaviour's moment
// (on entry for moment 0), or on exit when asked and not yet sent.
#include <cstdint>
#include <vector>

#include "game/enemies/BetterAnimatorStateBehaviour.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/reflect/Reflect.h"

namespace engine {
class Animator;
}

namespace Game {

enum class AnimationEvent : int32_t {
    ThrowStart = 0,
    ThrowRelease = 1,
    PickupWeapon = 2,
    CrushCan = 3,
    Drink = 4,
    CastPlunger = 5,
};
ENGINE_ENUM(AnimationEvent, "Game.AnimationEvent", ThrowStart, ThrowRelease, PickupWeapon, CrushCan, Drink,
            CastPlunger)
inline constexpr int32_t kAnimationEventCount = 6;

class IAnimationEventListener {
    ENGINE_INTERFACE(IAnimationEventListener, "Game.IAnimationEventListener");

public:
    virtual ~IAnimationEventListener() = default;
    virtual void OnAnimationEvent(AnimationEvent animationEvent, engine::Animator& animator, int layer) = 0;
};

class SendAnimationEvent final : public engine::StateBehaviour {
    ENGINE_TYPE(SendAnimationEvent, engine::StateBehaviour, "Game.SendAnimationEvent");

public:
    AnimationEvent _event = AnimationEvent::ThrowStart;
    // The moment of the state, 0..1, at which the event goes out.
    float _normalizedTime = 0.0f;
    bool _sendOnExit = false;

    void OnStateBegin(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateTick(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateEnd(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    void Send(engine::Animator& animator, int layer);

    bool _canSend = true;
    bool _foundListeners = false;
    std::vector<engine::Ref<engine::Component>> _listeners;
};

}  // namespace Game
