#pragma once
// An object mounted on a wall, with how the level editor snaps it along and up the wall; low
// wall colliders under one that does not collide with the player let the player through.
#include <cstdint>

#include "platform/scene/SceneTypes.h"

namespace Game {

enum class LateralWallSnapMode : int32_t { Grid = 0, Free = 1, InsideCorner = 2, OutsideCorner = 3, End = 4 };
ENGINE_ENUM(LateralWallSnapMode, "Game.LateralWallSnapMode", Grid, Free, InsideCorner, OutsideCorner, End)

enum class VerticalWallSnapMode : int32_t { Top = 0, Middle = 1, Bottom = 2, Free = 3 };
ENGINE_ENUM(VerticalWallSnapMode, "Game.VerticalWallSnapMode", Top, Middle, Bottom, Free)

class WallFeature final : public engine::Behaviour {
    ENGINE_TYPE(WallFeature, engine::Behaviour, "Game.WallFeature");

public:
    Game::LateralWallSnapMode LateralWallSnapMode() const noexcept { return _lateralSnapMode; }
    Game::VerticalWallSnapMode VerticalSnapMode() const noexcept { return _verticalSnapMode; }
    bool CollideWithPlayer() const noexcept { return _collideWithPlayer; }

    Game::LateralWallSnapMode _lateralSnapMode = Game::LateralWallSnapMode::Grid;
    Game::VerticalWallSnapMode _verticalSnapMode = Game::VerticalWallSnapMode::Top;
    bool _collideWithPlayer = true;
};

}  // namespace Game
