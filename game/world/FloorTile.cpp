#include "game/world/FloorTile.h"

#include <cmath>

#include "game/world/Door.h"
#include "platform/math/Scalar.h"
#include "platform/scene/Transform.h"

namespace Game {

engine::Vec3 FloorTile::Corner() const { return GetTransform().Position() - engine::Vec3(0.5f, 0.0f, 0.5f); }

int32_t FloorTile::GridX() const { return engine::math::RoundToInt(GetTransform().Position().x - 0.5f); }

int32_t FloorTile::GridY() const { return engine::math::RoundToInt(GetTransform().Position().z - 0.5f); }

bool FloorTile::Contains(const engine::Vec3& point) const {
    const engine::Vec3 p = GetTransform().Position();
    return std::fabs(point.x - p.x) <= 0.5f && std::fabs(point.z - p.z) <= 0.5f;
}

void FloorTile::CalculateNeighbours(const std::vector<FloorTile*>& allTiles, const std::vector<Wall*>& allWalls,
                                    const std::vector<Door*>& allDoors) {
    static_cast<void>(allTiles);
    static_cast<void>(allWalls);
    static_cast<void>(allDoors);
}

ENGINE_DESCRIBE(FloorTile) {
    ENGINE_FIELD(_sameRoomNeighbours);
    ENGINE_FIELD(_seeThroughWallNeighbours);
    ENGINE_FIELD(_shootThroughWallNeighbours);
    ENGINE_FIELD(_sharedWallNeighbours);
    ENGINE_FIELD(_sharedDoorNeighbours);
    ENGINE_FIELD(_cullingPortals);
}

}  // namespace Game
