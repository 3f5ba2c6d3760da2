/*
 * Declares small components and records with the field names and shapes that the level tools write
 * to, so tests can read the results as ordinary C++ members. A Manager owns one BakedRoom for each
 * room and handles to its portals, while rooms and tiles refer to tiles by handle. A field needs
 * both its member here and an ENGINE_FIELD entry, or it cannot be found by name.
 */
#pragma once
// Stand-ins for the game's level components and the navigation components, registered under test names, and the role
// table naming them.
#include <vector>

#include "platform/scene/SceneTypes.h"
#include "tools/level/RoleTable.h"

namespace level_test {

using engine::Ref;
using engine::Vec3;

// The underlying type has to be int32_t, because FieldAccess::SetInt writes an int32 straight to
// the field's address. The numbers must match the plan's own wall solidity.
enum class Solidity : int32_t { Solid = 0, CanShootThrough = 1, CanSeeThrough = 2, CanWalkThrough = 3 };
ENGINE_ENUM(Solidity, "Test.Level.WallSolidity", Solid, CanShootThrough, CanSeeThrough, CanWalkThrough)

class Surface : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Surface, engine::Behaviour, "Test.Level.Surface");
};

class Tile : public Surface {
    ENGINE_TYPE(Tile, Surface, "Test.Level.FloorTile");

public:
    std::vector<Ref<Tile>> _sameRoomNeighbours, _seeThroughWallNeighbours, _shootThroughWallNeighbours,
        _sharedWallNeighbours, _sharedDoorNeighbours;
    std::vector<Vec3> _cullingPortals;
};

class Wall : public Surface {
    ENGINE_TYPE(Wall, Surface, "Test.Level.Wall");

public:
    Solidity _solidity = Solidity::Solid;
    bool _isDoorFrame = false, _isCornerPiece = false, _isEndPiece = false;
    int32_t _segmentLength = 1, _wallHeight = 3;
};

class Frame : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Frame, engine::Behaviour, "Test.Level.DoorFrame");
};

class Door : public engine::Behaviour {
    ENGINE_TYPE(Door, engine::Behaviour, "Test.Level.Door");

public:
    Solidity _solidity = Solidity::Solid;
    bool _isBrittle = false;
};

class Lock : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(Lock, engine::Behaviour, "Test.Level.DoorLock");
};

// A plain record and not a component, which RoleProblemsWriteNothing relies on. It passes as a
// rectangle because it has exactly four fields and each is a float.
struct Bounds {
    ENGINE_TYPE(Bounds, engine::NoBase, "Test.Level.Bounds");
    float x = 0, y = 0, width = 0, height = 0;
};

class Portal : public engine::Behaviour {
    ENGINE_TYPE(Portal, engine::Behaviour, "Test.Level.LevelPortal");

public:
    bool _isExit = false;
    Bounds _bounds;
    Vec3 _fadeEndPoint, _roomTileOffset;
};

struct BakedRoom {
    ENGINE_TYPE(BakedRoom, engine::NoBase, "Test.Level.BakedRoomData");
    std::vector<Ref<Tile>> FloorTiles;
    // These are positions in Manager::_bakedRoomData, not handles, so they hold only while the
    // records keep their order.
    std::vector<int32_t> NeighbouringRoomIndices, VisibleRoomIndices, BreachableRoomIndices, AttackableRoomIndices;
    std::vector<Vec3> CullingPortals;
};

// Counts creations, so tests see that the hooks ran after the fields were written.
class Manager : public engine::Behaviour {
    ENGINE_TYPE(Manager, engine::Behaviour, "Test.Level.LevelManager");

public:
    std::vector<BakedRoom> _bakedRoomData;
    Ref<Portal> _entrance, _exit;
    // Not described to reflection, so it shows what OnCreate saw and not a value read from a
    // scene.
    size_t roomsAtCreate = 0;

protected:
    void OnCreate() override { roomsAtCreate = _bakedRoomData.size(); }
};

// The navigation components' fields, for builds without the platform's navigation.
class NavSettings : public engine::Component {
    ENGINE_TYPE(NavSettings, engine::Component, "Test.Level.NavMeshSettings");

public:
    // -1 sets every bit, so a mask that was never written differs from the one the tests expect.
    int32_t layerMask = -1;
    float climb = 0, slope = 0;
};

class NavObstacle : public engine::Behaviour {
    ENGINE_TYPE(NavObstacle, engine::Behaviour, "Test.Level.NavObstacle");

public:
    Vec3 center, size;
};

void RegisterStandIns();
LevelTools::RoleTable StandInRoles();

}  // namespace level_test
