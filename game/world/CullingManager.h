#pragma once
// Switches off what cannot matter: after every frame it marks each room culling-visible when
// one of its portal spheres is in the player camera's view or the player stands in it, then
// runs one culling list per kind of cullable.
//
// Kinds, by exact run-time type (near distance, far distance): Enemy (10), Snake (10),
// Skeleton (10), Roach (8, 20), BurningBarrel (10, 35), SecurityCamera (10). Registering an
// object of any other type raises KeyNotFound.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/Singleton.h"
#include "game/world/CullingList.h"
#include "game/world/ICullable.h"

namespace engine {
class Camera;
}

namespace Game {

class Room;

class CullingManager final : public Framework::SingletonBehaviour<CullingManager> {
    ENGINE_TYPE_NO_MEMBERS(CullingManager, engine::Behaviour, "Game.CullingManager");

public:
    CullingManager() = default;
    // A copy keeps nothing built: the lists are made at creation.
    CullingManager(const CullingManager& other) : SingletonBehaviour(other) {}

    void RegisterCullable(ICullable* cullable);
    void DeregisterCullable(ICullable* cullable);

    // The list of a type's full name; null for a type without one.
    CullingList* ListFor(std::string_view typeName) const;
    const std::vector<std::unique_ptr<CullingList>>& Lists() const noexcept { return _allLists; }

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    CullingList& ListOf(ICullable* cullable) const;

    std::vector<std::shared_ptr<Room>> _rooms;
    std::vector<int> _queryResults;
    std::vector<std::unique_ptr<CullingList>> _allLists;
    std::map<std::string, CullingList*, std::less<>> _lists;
};

// After the room manager, at level start and in the late pass.
ENGINE_EXECUTION_ORDER(CullingManager, 0);

}  // namespace Game
