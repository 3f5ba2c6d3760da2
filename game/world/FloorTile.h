#pragma once
// A one-metre floor tile: a world surface that knows its room and, from the editor bake, its
// neighbours on each kind of boundary and the openings it sees through.
#include <cstdint>
#include <vector>

#include "game/world/WorldSurface.h"
#include "platform/math/Vec.h"

namespace Game {

class Door;
class Room;
class Wall;

class FloorTile final : public WorldSurface {
    ENGINE_TYPE(FloorTile, WorldSurface, "Game.FloorTile");

public:
    Room* GetRoom() const noexcept { return _room; }
    void SetRoom(Room* room) noexcept { _room = room; }

    const std::vector<engine::Ref<FloorTile>>& SameRoomNeighbours() const noexcept { return _sameRoomNeighbours; }
    const std::vector<engine::Ref<FloorTile>>& SeeThroughWallNeighbours() const noexcept {
        return _seeThroughWallNeighbours;
    }
    const std::vector<engine::Ref<FloorTile>>& ShootThroughWallNeighbours() const noexcept {
        return _shootThroughWallNeighbours;
    }
    const std::vector<engine::Ref<FloorTile>>& SharedWallNeighbours() const noexcept { return _sharedWallNeighbours; }
    const std::vector<engine::Ref<FloorTile>>& SharedDoorNeighbours() const noexcept { return _sharedDoorNeighbours; }
    const std::vector<engine::Vec3>& CullingPortals() const noexcept { return _cullingPortals; }

    // The square's low corner: position − (0.5, 0, 0.5).
    engine::Vec3 Corner() const;
    // (x − 0.5) and (z − 0.5), rounded half to even.
    int32_t GridX() const;
    int32_t GridY() const;

    // The point's x within 0.5 of the tile's x and its z within 0.5 of its z, edges included.
    bool Contains(const engine::Vec3& point) const;

    // The editor bake of this tile over the level's tiles, walls and doors.
    void CalculateNeighbours(const std::vector<FloorTile*>& allTiles, const std::vector<Wall*>& allWalls,
                             const std::vector<Door*>& allDoors);

    std::vector<engine::Ref<FloorTile>> _sameRoomNeighbours;
    std::vector<engine::Ref<FloorTile>> _seeThroughWallNeighbours;
    std::vector<engine::Ref<FloorTile>> _shootThroughWallNeighbours;
    std::vector<engine::Ref<FloorTile>> _sharedWallNeighbours;
    std::vector<engine::Ref<FloorTile>> _sharedDoorNeighbours;
    std::vector<engine::Vec3> _cullingPortals;

private:
    // Set when the rooms are built; the room manager owns the room.
    Room* _room = nullptr;
};

}  // namespace Game
