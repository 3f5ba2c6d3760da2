#pragma once
// An object mounted on a wall; low wall colliders under one that does not collide with the
// player let the player through.
#include "platform/scene/SceneTypes.h"

namespace Game {

class WallFeature final : public engine::Behaviour {
    ENGINE_TYPE(WallFeature, engine::Behaviour, "Game.WallFeature");

public:
    bool CollideWithPlayer() const noexcept { return _collideWithPlayer; }

    bool _collideWithPlayer = true;
};

}  // namespace Game
