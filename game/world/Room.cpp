/*
 * Turns baked data into a usable room and answers whether a point lies in it. Initialise stores
 * the lists, points each live tile back at the room, and derives the box from tile centres and the
 * visibility spheres from the portals. That back-pointer is what RoomManager::GetRoom returns, so
 * Contains depends on Initialise having claimed the tiles.
 */
#include "game/world/Room.h"

#include <cmath>
#include <limits>

#include "game/state/GameplayManager.h"
#include "game/world/FloorTile.h"
#include "game/world/RoomManager.h"
#include "platform/scene/Transform.h"

namespace Game {

void Room::Initialise(int32_t index, std::vector<engine::Ref<FloorTile>> floorTiles,
                      std::vector<Room*> neighbouringRooms, std::vector<Room*> visibleRooms,
                      std::vector<Room*> breachableRooms, std::vector<Room*> attackableRooms,
                      const std::vector<engine::Vec3>& cullingPortals) {
    _index = index;
    _floorTiles = std::move(floorTiles);
    _neighbouringRooms = std::move(neighbouringRooms);
    _visibleRooms = std::move(visibleRooms);
    _breachableRooms = std::move(breachableRooms);
    _attackableRooms = std::move(attackableRooms);

    constexpr float inf = std::numeric_limits<float>::infinity();
    // Inverted start values let the first live tile set all four limits.
    float minX = inf, minZ = inf, maxX = -inf, maxZ = -inf;
    for (const engine::Ref<FloorTile>& ref : _floorTiles) {
        FloorTile* tile = ref.TryGet();
        if (!tile) continue;
        // A tile keeps a single room, so if two rooms list it, the one initialised last owns it.
        tile->SetRoom(this);
        const engine::Vec3 p = tile->GetTransform().Position();
        minX = p.x < minX ? p.x : minX;
        minZ = p.z < minZ ? p.z : minZ;
        maxX = p.x > maxX ? p.x : maxX;
        maxZ = p.z > maxZ ? p.z : maxZ;
    }
    // Without a live tile the limits stay inverted, and the box and centre keep their previous
    // values.
    if (minX <= maxX) {
        constexpr float roof = GameplayManager::RoofHeight;
        // Tile centres are widened by half a tile: centres at x 0.5 and 3.5 give a box from 0 to
        // 4.
        _bounds = engine::Aabb::FromMinMax({minX - 0.5f, 0.0f, minZ - 0.5f}, {maxX + 0.5f, roof, maxZ + 0.5f});
        _bounds.center.y = roof * 0.5f;
        _center = {_bounds.center.x, 0.0f, _bounds.center.z};
    }

    _numCullingPortals = static_cast<int32_t>(cullingPortals.size());
    _boundingSpeheres.clear();
    _boundingSpeheres.reserve(cullingPortals.size());
    // A portal at y 0 gets a sphere reaching from y 0 to 3.
    for (const engine::Vec3& portal : cullingPortals)
        _boundingSpeheres.push_back({portal + engine::Vec3(0.0f, kPortalSphereHeight, 0.0f), kPortalSphereRadius});
    _cullingQuery.SetSpheres(_boundingSpeheres);
    _cullingQuery.SetCount(_numCullingPortals);
}

// Tests cell ownership, not the box, so a point in the box but over no tile is outside; without a
// manager the answer is false.
bool Room::Contains(const engine::Vec3& point) const {
    const engine::Ref<RoomManager> manager = RoomManager::Instance();
    const RoomManager* rooms = manager.TryGet();
    return rooms && rooms->GetRoom(point) == this;
}

ENGINE_DESCRIBE(BakedRoomData) {
    ENGINE_FIELD(FloorTiles);
    ENGINE_FIELD(NeighbouringRoomIndices);
    ENGINE_FIELD(VisibleRoomIndices);
    ENGINE_FIELD(BreachableRoomIndices);
    ENGINE_FIELD(AttackableRoomIndices);
    ENGINE_FIELD(CullingPortals);
}

}  // namespace Game
