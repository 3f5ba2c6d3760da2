#pragma once
// A room of the level: its floor tiles, the rooms related to it, its box and the visibility
// spheres at its openings; the breach, reveal and attack flags.
//
// Grid: a floor tile one metre square is centred at (n + 0.5, y, m + 0.5) and sits in cell
// (n, m); a point's cell is (floor x, floor z). Room queries read only x and z.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/addons/SphereVisibilityQuery.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vec.h"
#include "platform/object/Object.h"
#include "platform/reflect/Reflect.h"

namespace Game {

class FloorTile;

// One room as the level manager stores it; a room's index is its position in the array.
struct BakedRoomData {
    ENGINE_TYPE(BakedRoomData, engine::NoBase, "Game.BakedRoomData");

public:
    std::vector<engine::Ref<FloorTile>> FloorTiles;
    std::vector<int32_t> NeighbouringRoomIndices;
    std::vector<int32_t> VisibleRoomIndices;
    std::vector<int32_t> BreachableRoomIndices;
    std::vector<int32_t> AttackableRoomIndices;
    // Floor-level centres of the openings on the room's boundary.
    std::vector<engine::Vec3> CullingPortals;
};

class Room {
public:
    static constexpr float kPortalSphereHeight = 1.5f;
    static constexpr float kPortalSphereRadius = 1.5f;

    Room() = default;
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // Takes the lists, claims the tiles and builds the box and the portal spheres.
    void Initialise(int32_t index, std::vector<engine::Ref<FloorTile>> floorTiles, std::vector<Room*> neighbouringRooms,
                    std::vector<Room*> visibleRooms, std::vector<Room*> breachableRooms,
                    std::vector<Room*> attackableRooms, const std::vector<engine::Vec3>& cullingPortals);

    int32_t Index() const noexcept { return _index; }
    const std::vector<engine::Ref<FloorTile>>& FloorTiles() const noexcept { return _floorTiles; }
    const std::vector<Room*>& VisibleRooms() const noexcept { return _visibleRooms; }
    const std::vector<Room*>& NeighbouringRooms() const noexcept { return _neighbouringRooms; }
    const std::vector<Room*>& BreachableRooms() const noexcept { return _breachableRooms; }
    const std::vector<Room*>& AttackableRooms() const noexcept { return _attackableRooms; }
    int32_t NumBoundingSpheres() const noexcept { return _numCullingPortals; }
    const std::vector<engine::BoundingSphere>& BoundingSpheres() const noexcept { return _boundingSpeheres; }
    engine::Vec3 Center() const noexcept { return _center; }
    const engine::Aabb& Bounds() const noexcept { return _bounds; }
    bool IsBreached() const noexcept { return _isBreached; }
    bool IsRevealed() const noexcept { return _isRevealed; }
    bool IsAttackable() const noexcept { return _isAttackable; }
    bool IsCullingVisible() const noexcept { return _isCullingVisible; }
    bool IsPlayerRoom() const noexcept { return _isPlayerRoom; }

    void SetPlayerRoom(bool isPlayerRoom) noexcept { _isPlayerRoom = isPlayerRoom; }
    void OnBreached() noexcept { _isBreached = true; }
    void OnRevealed() noexcept { _isRevealed = true; }
    void OnBecomeAttackable() noexcept { _isAttackable = true; }
    void SetCullingVisibility(bool visible) noexcept { _isCullingVisible = visible; }

    // The query over the portal spheres, aimed by the culling manager.
    engine::SphereVisibilityQuery& CullingQuery() noexcept { return _cullingQuery; }
    const engine::SphereVisibilityQuery& CullingQuery() const noexcept { return _cullingQuery; }

    // The room manager's room of the point is this room.
    bool Contains(const engine::Vec3& point) const;

private:
    int32_t _index = 0;
    std::vector<engine::Ref<FloorTile>> _floorTiles;
    std::vector<Room*> _neighbouringRooms;
    std::vector<Room*> _visibleRooms;
    std::vector<Room*> _breachableRooms;
    std::vector<Room*> _attackableRooms;
    engine::Aabb _bounds;
    engine::Vec3 _center;
    engine::SphereVisibilityQuery _cullingQuery;
    std::vector<engine::BoundingSphere> _boundingSpeheres;
    int32_t _numCullingPortals = 0;
    bool _isBreached = false;
    bool _isRevealed = false;
    bool _isAttackable = false;
    bool _isPlayerRoom = false;
    bool _isCullingVisible = true;
};

}  // namespace Game
