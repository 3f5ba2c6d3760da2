#pragma once
// The level's rooms, built at creation from the level manager's baked room data: room-of-point
// queries, the floor height, the player's room (after every frame) and breaching. Breaching
// a room reveals it and every room seen from it, spreads attackability and wakes the enemies
// in revealed rooms. The player must be registered before the room manager is created.
#include <memory>
#include <vector>

#include "framework/data/GridCollection.h"
#include "framework/engine/Singleton.h"
#include "game/world/Room.h"
#include "platform/math/Vec.h"

namespace Game {

class FloorTile;

class RoomManager final : public Framework::SingletonBehaviour<RoomManager> {
    ENGINE_TYPE_NO_MEMBERS(RoomManager, engine::Behaviour, "Game.RoomManager");

public:
    static constexpr float kFloorRayHeight = 10.0f;
    static constexpr float kFloorRayLength = 1000.0f;
    static constexpr float kNavMeshSampleHeight = 0.075f;

    RoomManager() = default;
    // A copy keeps nothing built: rooms are built at creation.
    RoomManager(const RoomManager& other) : SingletonBehaviour(other) {}

    // In baked order; the rooms live as long as the manager or whoever holds them.
    const std::vector<std::shared_ptr<Room>>& Rooms() const noexcept { return _rooms; }
    Room* PlayerRoom() const noexcept { return _playerRoom; }

    // The room of the tile in the point's cell; null when the cell holds no tile.
    Room* GetRoom(const engine::Vec3& point) const;
    // The height hit by a ray straight down from 10 m above, against the floor; 0 on no hit.
    float GetFloorHeight(const engine::Vec3& position) const;
    // A navigation mesh point within the tolerance of the point at floor height + 0.075 m.
    bool IsOnNavMesh(const engine::Vec3& point, float tolerance) const;
    // Both points lie in one room.
    bool ArePointsInSameRoom(const engine::Vec3& a, const engine::Vec3& b) const;
    // The room under the player, else the entrance's or the exit's room while the player
    // stands in that portal; null without a player or outside them all.
    Room* GetPlayerRoom() const;
    // Breaches the room and reveals what is seen from it; tells the enemy manager when any
    // room changed, and spikes the music when attackers are then present (not for the
    // starting room).
    void BreachRoom(Room* room, bool isStartingRoom);

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    void BuildRooms();
    // The floor height for the effects.
    static void ConnectSlots();

    std::vector<std::shared_ptr<Room>> _rooms;
    Framework::GridCollection<engine::Ref<FloorTile>> _tileGrid;
    Room* _playerRoom = nullptr;
};

// After the level manager, the player and the enemy manager, before the enemies; its late
// step before the culling manager's.
ENGINE_EXECUTION_ORDER(RoomManager, -200);

}  // namespace Game
