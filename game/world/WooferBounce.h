#pragma once
// A loudspeaker that bounces: each frame an impulse along its up direction, sized by a curve
// looped over `duration` of game time, pushes its body at the bounce point.
#include "platform/math/Curve.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class WooferBounce final : public engine::Behaviour {
    ENGINE_TYPE(WooferBounce, engine::Behaviour, "Game.WooferBounce");

public:
    float duration = 2.0f / 3.0f;
    engine::Curve curve;
    engine::Ref<engine::Transform> bouncePoint;
    engine::Ref<engine::Rigidbody> RB;

protected:
    void OnFrame() override;
};

}  // namespace Game
