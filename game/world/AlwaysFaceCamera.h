#pragma once
// Objects that keep facing one way each frame: a fixed direction, the player's camera, or
// the player's camera turning about the vertical axis only.
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class AlwaysFaceDirection final : public engine::Behaviour {
    ENGINE_TYPE(AlwaysFaceDirection, engine::Behaviour, "Game.AlwaysFaceDirection");

public:
    engine::Vec3 _direction{0, 0, 1};

protected:
    void OnFrame() override;
};

class AlwaysFaceCamera final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(AlwaysFaceCamera, engine::Behaviour, "Game.AlwaysFaceCamera");

protected:
    void OnFrame() override;
};

class FaceCameraYAxis final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(FaceCameraYAxis, engine::Behaviour, "Game.FaceCameraYAxis");

protected:
    void OnFrame() override;
};

}  // namespace Game
