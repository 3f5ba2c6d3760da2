#pragma once
// A snake enemy. Least form: the transform it heads for, set by level scripting.
#include "platform/scene/SceneTypes.h"

namespace Game {

class Snake final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Snake, engine::Behaviour, "Game.Snake");

public:
    void SetTarget(const engine::Ref<engine::Transform>& target) { _target = target; }
    const engine::Ref<engine::Transform>& Target() const noexcept { return _target; }

private:
    engine::Ref<engine::Transform> _target;
};

}  // namespace Game
