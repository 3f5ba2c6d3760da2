#pragma once
// State behaviours: objects the animator attaches to its states, one instance per state per
// animator, made as soon as a controller is assigned. Subclasses register with ENGINE_TYPE
// (base engine::StateBehaviour) and their fields with ENGINE_DESCRIBE; a controller's data
// names the type and sets the fields.
//
// OnStateBegin runs when the state is entered (a transition into it starts, or PlayState);
// OnStateTick each evaluation while it is current or next; OnStateEnd when it is left (the
// transition out of it completes, or PlayState moves away). Each call is contained: an
// exception is logged and evaluation goes on.
#include <cstdint>

#include "platform/scene/SceneTypes.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;
    // Unwrapped: 1.5 is the middle of the second loop; it keeps rising past 1 on any state.
    float normalizedTime = 0;
    float length = 0;  // seconds of one loop at speed 1
    float speed = 0;
    bool loop = false;

    bool IsName(std::string_view name) const noexcept;
};

class StateBehaviour : public Object {
    ENGINE_TYPE_NO_MEMBERS(StateBehaviour, Object, "Engine.Animation.StateBehaviour");

public:
    StateBehaviour() = default;
    StateBehaviour(const StateBehaviour&) = delete;
    StateBehaviour& operator=(const StateBehaviour&) = delete;

    virtual void OnStateBegin(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateTick(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateEnd(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace engine
