/*
 * Builds one culling list per entry of a fixed table at creation and drives rooms and lists in the
 * late pass. Rooms are settled first, because the lists read each room's culling visibility to
 * decide whom to tell. Registration finds the list through the cullable's reflected type name.
 * Only the singleton instance builds the queries and disposes of them.
 */
#include "game/world/CullingManager.h"

#include <algorithm>

#include "game/player/PlayerCamera.h"
#include "game/world/Room.h"
#include "game/world/RoomManager.h"
#include "platform/core/Error.h"
#include "platform/reflect/Type.h"
#include "platform/render/Camera.h"

namespace Game {

namespace {

struct ListKind {
    const char* type;
    float nearDistance;
    float farDistance;  // 0: none
};

// A far distance of 0 selects the constructor with the near distance alone.
constexpr ListKind kKinds[] = {
    {"Game.Enemy", 10.0f, 0.0f},    {"Game.Snake", 10.0f, 0.0f},         {"Game.Skeleton", 10.0f, 0.0f},
    {"Game.Roach", 8.0f, 20.0f},    {"Game.BurningBarrel", 10.0f, 35.0f}, {"Game.SecurityCamera", 10.0f, 0.0f},
};

}  // namespace

void CullingManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A second instance stops here with no rooms and no lists, so its late pass has nothing to do.
    if (Instance().TryGet() != this) return;
    // The rooms are copied once, so this manager must be created after the room manager has its
    // rooms.
    if (const RoomManager* rooms = RoomManager::FindInstance().TryGet()) _rooms = rooms->Rooms();
    const PlayerCamera* playerCamera = PlayerCamera::FindInstance().TryGet();
    engine::Camera* camera = playerCamera ? playerCamera->MainCamera() : nullptr;

    // One result buffer serves all rooms in turn, so it takes the size of the largest: rooms with
    // 3, 8 and 5 spheres give 8.
    size_t largest = 0;
    for (const std::shared_ptr<Room>& room : _rooms) {
        engine::SphereVisibilityQuery& query = room->CullingQuery();
        query.SetCamera(camera);
        query.SetEnabled(true);
        largest = std::max(largest, static_cast<size_t>(room->NumBoundingSpheres()));
    }
    _queryResults.assign(largest, 0);

    for (const ListKind& kind : kKinds) {
        std::unique_ptr<CullingList> list = kind.farDistance > 0.0f
                                                ? std::make_unique<CullingList>(camera, kind.nearDistance, kind.farDistance)
                                                : std::make_unique<CullingList>(camera, kind.nearDistance);
        // The map borrows the pointer while _allLists owns the list. Growth of the vector moves
        // only the owning pointers, so the borrowed one stays valid.
        _lists.emplace(kind.type, list.get());
        _allLists.push_back(std::move(list));
    }
}

void CullingManager::OnLateFrame() {
    for (const std::shared_ptr<Room>& room : _rooms) {
        // Only the number of hits matters; the next room overwrites the indices.
        const bool seen = room->CullingQuery().QueryVisible(_queryResults) > 0;
        room->SetCullingVisibility(seen || room->IsPlayerRoom());
    }
    for (const std::unique_ptr<CullingList>& list : _allLists) list->UpdateCulling();
}

void CullingManager::OnDestroyed() {
    if (Instance().TryGet() == this) {
        for (const std::shared_ptr<Room>& room : _rooms) room->CullingQuery().Dispose();
        for (const std::unique_ptr<CullingList>& list : _allLists) CullingListExtensions::Dispose(list.get());
    }
    SingletonBehaviour::OnDestroyed();
}

CullingList* CullingManager::ListFor(std::string_view typeName) const {
    const auto it = _lists.find(typeName);
    return it == _lists.end() ? nullptr : it->second;
}

CullingList& CullingManager::ListOf(ICullable* cullable) const {
    if (!cullable) throw engine::ArgumentError("no cullable given", "cullable");
    const engine::TypeInfo* type = engine::TypeOfInstance(*cullable);
    CullingList* list = type ? ListFor(type->FullName()) : nullptr;
    // Deregistering goes through here too, so an unlisted type raises the error on both paths.
    if (!list) throw engine::KeyNotFound();
    return *list;
}

void CullingManager::RegisterCullable(ICullable* cullable) { ListOf(cullable).Add(cullable); }

void CullingManager::DeregisterCullable(ICullable* cullable) { ListOf(cullable).Remove(cullable); }

}  // namespace Game
