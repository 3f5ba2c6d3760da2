/*
 * Announces a configured event to the listeners above an animator while one of its states plays.
 * Entry arms the behaviour, a tick sends once the state's time reaches the chosen moment, and exit
 * sends if that is asked for and the event is still due. Send disarms, which keeps these paths
 * from sending twice in one visit.
 */
#include "game/player/AnimationEvent.h"

#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"

namespace Game {

void SendAnimationEvent::OnStateBegin(engine::Animator& animator, const engine::AnimatorStateInfo&, int layer) {
    _canSend = true;
    if (_normalizedTime == 0.0f) Send(animator, layer);
}

void SendAnimationEvent::OnStateTick(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) {
    // Frames rarely land on the exact moment, hence >=: for 0.5, ticks at 0.48 and 0.53 send on
    // the second.
    if (_canSend && state.normalizedTime >= _normalizedTime) Send(animator, layer);
}

void SendAnimationEvent::OnStateEnd(engine::Animator& animator, const engine::AnimatorStateInfo&, int layer) {
    if (_sendOnExit && _canSend) Send(animator, layer);
    _canSend = true;
}

void SendAnimationEvent::Send(engine::Animator& animator, int layer) {
    // The parents are searched at the first send only, so listeners added above the animator later
    // are not called.
    if (!_foundListeners) {
        _foundListeners = true;
        for (IAnimationEventListener* listener : animator.Owner().FindAllInParents<IAnimationEventListener>())
            if (auto* component = dynamic_cast<engine::Component*>(listener)) _listeners.emplace_back(component);
    }
    _canSend = false;
    // The kept references are resolved again at each send, because a listener may have been
    // destroyed since the search.
    for (size_t i = 0; i < _listeners.size(); ++i)
        if (engine::Component* component = _listeners[i].TryGet())
            if (auto* listener = dynamic_cast<IAnimationEventListener*>(component))
                listener->OnAnimationEvent(_event, animator, layer);
}

ENGINE_DESCRIBE(SendAnimationEvent) {
    ENGINE_FIELD(_event);
    ENGINE_FIELD(_normalizedTime).Range(0, 1);
    ENGINE_FIELD(_sendOnExit);
}

}  // namespace Game
