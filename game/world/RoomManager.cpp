/*
 * Builds the rooms and a grid from cell to tile, then answers position queries through them. A
 * point leads to a cell, the cell to a tile, and the tile to its room, so the grid and the tiles'
 * back-pointers must agree. Creation builds the rooms before breaching the one the player starts
 * in, and each late frame refreshes the player's room. Breaching changes the rooms' flags first
 * and notifies enemies and music afterwards.
 */
#include "game/world/RoomManager.h"

#include <algorithm>

#include "game/enemies/EnemyManager.h"
#include "game/player/Player.h"
#include "game/player/ServiceSlots.h"
#include "game/state/GameSlots.h"
#include "game/state/LayerMasks.h"
#include "game/state/LevelManager.h"
#include "game/state/Music.h"
#include "game/world/FloorTile.h"
#include "game/world/LevelPortal.h"
#include "platform/math/Scalar.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {

// Gives the portal's room only while the point is inside its bounds; a dead reference gives null.
Room* RoomOfPortal(const engine::Ref<LevelPortal>& ref, const engine::Vec3& point) {
    const LevelPortal* portal = ref.TryGet();
    return portal && portal->IsPointInBounds(point) ? portal->GetRoom() : nullptr;
}

}  // namespace

void RoomManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // An instance that is not the registered singleton builds nothing and leaves the slot alone.
    if (Instance().TryGet() != this) return;
    _tileGrid = {};
    BuildRooms();
    ConnectSlots();
    // Needs the rooms and the player in place; if no room is found, nothing is breached at the
    // start.
    if (Room* start = GetPlayerRoom()) {
        _playerRoom = start;
        BreachRoom(start, true);
    }
}

void RoomManager::ConnectSlots() {
    // Captures nothing and looks the manager up on each call, so it holds no pointer that could go
    // stale.
    ServiceSlots::Get().floorHeight = [](const engine::Vec3& position) {
        const RoomManager* manager = Instance().TryGet();
        return manager ? manager->GetFloorHeight(position) : 0.0f;
    };
}

void RoomManager::BuildRooms() {
    const LevelManager* level = LevelManager::FindInstance().TryGet();
    if (!level) return;
    const std::vector<BakedRoomData>& baked = level->GetBakedRoomData();
    _rooms.clear();
    _rooms.reserve(baked.size());
    // All rooms are created before any is initialised, so room 0 can already point to room 3.
    for (size_t i = 0; i < baked.size(); ++i) _rooms.push_back(std::make_shared<Room>());

    const auto resolve = [this](const std::vector<int32_t>& indices) {
        std::vector<Room*> rooms;
        rooms.reserve(indices.size());
        for (const int32_t index : indices) {
            // Checked before the cast and lookup: with 4 rooms, -1 and 4 both throw, while 0 to 3
            // resolve.
            if (index < 0 || static_cast<size_t>(index) >= _rooms.size())
                throw engine::IndexOutOfRange("a baked room index lies outside the room list");
            rooms.push_back(_rooms[static_cast<size_t>(index)].get());
        }
        return rooms;
    };
    for (size_t i = 0; i < baked.size(); ++i) {
        const BakedRoomData& data = baked[i];
        Room& room = *_rooms[i];
        room.Initialise(static_cast<int32_t>(i), data.FloorTiles, resolve(data.NeighbouringRoomIndices),
                        resolve(data.VisibleRoomIndices), resolve(data.BreachableRoomIndices),
                        resolve(data.AttackableRoomIndices), data.CullingPortals);
        for (const engine::Ref<FloorTile>& ref : data.FloorTiles)
            if (const FloorTile* tile = ref.TryGet()) _tileGrid.SetValue(tile->GridX(), tile->GridY(), ref);
    }
}

void RoomManager::OnLateFrame() {
    _playerRoom = GetPlayerRoom();
    // Exactly one room gets true, or none when the player's room is null.
    for (const std::shared_ptr<Room>& room : _rooms) room->SetPlayerRoom(room.get() == _playerRoom);
}

void RoomManager::OnDestroyed() {
    if (Instance().TryGet() == this) {
        // Tiles hold raw room pointers, so they are cleared before the rooms can go; a tile since
        // claimed by another room is left as it is.
        for (const std::shared_ptr<Room>& room : _rooms)
            for (const engine::Ref<FloorTile>& ref : room->FloorTiles())
                if (FloorTile* tile = ref.TryGet(); tile && tile->GetRoom() == room.get()) tile->SetRoom(nullptr);
        ServiceSlots::Get().floorHeight = nullptr;
    }
    SingletonBehaviour::OnDestroyed();
}

Room* RoomManager::GetRoom(const engine::Vec3& point) const {
    // Flooring matters below zero: x = -0.3 belongs to cell -1, where truncation would give 0.
    const engine::Ref<FloorTile> ref =
        _tileGrid.GetValue(engine::math::FloorToInt(point.x), engine::math::FloorToInt(point.z));
    const FloorTile* tile = ref.TryGet();
    return tile ? tile->GetRoom() : nullptr;
}

float RoomManager::GetFloorHeight(const engine::Vec3& position) const {
    engine::RaycastHit hit;
    // Starting above the position finds the floor even when the point lies slightly beneath it.
    // From y 2 the ray runs from 12 down to -988.
    const engine::Vec3 origin = position + engine::Vec3(0.0f, kFloorRayHeight, 0.0f);
    if (engine::Physics::Raycast(origin, engine::Vec3(0.0f, -1.0f, 0.0f), hit, kFloorRayLength, LayerMasks::Floor))
        return hit.point.y;
    return 0.0f;
}

bool RoomManager::IsOnNavMesh(const engine::Vec3& point, float tolerance) const {
    engine::Vec3 at = point;
    // The point's own height only sets where the floor ray starts; the sample is taken just above
    // the floor.
    at.y = GetFloorHeight(point) + kNavMeshSampleHeight;
    engine::Vec3 found;
    return engine::NavMesh::SamplePosition(at, tolerance, found);
}

bool RoomManager::ArePointsInSameRoom(const engine::Vec3& a, const engine::Vec3& b) const {
    const Room* room = GetRoom(a);
    // The null check keeps two points outside every room from counting as together.
    return room && room == GetRoom(b);
}

Room* RoomManager::GetPlayerRoom() const {
    const Player* player = Player::Instance().TryGet();
    if (!player) return nullptr;
    const engine::Vec3 position = player->GetTransform().Position();
    // A floor tile wins over the portals, and the entrance is tried before the exit.
    if (Room* room = GetRoom(position)) return room;
    const LevelManager* level = LevelManager::FindInstance().TryGet();
    if (!level) return nullptr;
    if (Room* room = RoomOfPortal(level->Entrance(), position)) return room;
    return RoomOfPortal(level->Exit(), position);
}

void RoomManager::BreachRoom(Room* room, bool isStartingRoom) {
    if (!room) return;
    std::vector<Room*> affected;
    // Breaching and revealing are tested apart, because a room seen from elsewhere may be revealed
    // long before it is breached.
    if (!room->IsBreached()) {
        room->OnBreached();
        room->OnBecomeAttackable();
        affected.push_back(room);
    }
    if (!room->IsRevealed()) {
        // Depth-first walk along visibility. Rooms are marked when popped, so one can be stacked
        // twice: if A sees B and C, and C sees B, B is popped twice. The search in `affected`
        // keeps it listed once, and the revealed flag ends cycles.
        std::vector<Room*> stack{room};
        while (!stack.empty()) {
            Room* current = stack.back();
            stack.pop_back();
            current->OnRevealed();
            if (std::find(affected.begin(), affected.end(), current) == affected.end()) affected.push_back(current);
            for (Room* visible : current->VisibleRooms())
                if (!visible->IsRevealed()) stack.push_back(visible);
        }
    }
    // Only attackable rooms pass the flag on. One marked during this loop passes it on too if it
    // comes later in the list, so the order of `affected` counts.
    for (size_t i = 0; i < affected.size(); ++i) {
        if (!affected[i]->IsAttackable()) continue;
        for (Room* attackable : affected[i]->AttackableRooms()) attackable->OnBecomeAttackable();
    }
    // A room already breached and revealed ends here, so repeating a breach notifies nobody.
    if (affected.empty()) return;
    // Called once the flags are final, and before the attackers are asked for, so the answer
    // reflects any enemies this call wakes.
    if (EnemyManager* enemies = EnemyManager::FindInstance().TryGet()) enemies->OnRoomsRevealed();
    if (isStartingRoom) return;
    const auto& attackers = GameSlots::Get().areAttackersPresent;
    if (attackers && attackers())
        if (Music* music = Music::Instance().TryGet()) music->SpikeIntensity();
}

}  // namespace Game
