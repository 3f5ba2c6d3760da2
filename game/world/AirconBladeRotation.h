#pragma once
// Air-conditioner blades that turn about their own axes at a steady speed.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class AirconBladeRotation final : public engine::Behaviour {
    ENGINE_TYPE(AirconBladeRotation, engine::Behaviour, "Game.AirconBladeRotation");

public:
    // Degrees per second about each local axis.
    engine::Vec3 rotationSpeed;
    engine::Ref<engine::Transform> Blade;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace Game
