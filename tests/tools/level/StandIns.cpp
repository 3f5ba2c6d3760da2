#include "tests/tools/level/StandIns.h"

namespace level_test {

ENGINE_DESCRIBE(Tile) {
    ENGINE_FIELD(_sameRoomNeighbours);
    ENGINE_FIELD(_seeThroughWallNeighbours);
    ENGINE_FIELD(_shootThroughWallNeighbours);
    ENGINE_FIELD(_sharedWallNeighbours);
    ENGINE_FIELD(_sharedDoorNeighbours);
    ENGINE_FIELD(_cullingPortals);
}
ENGINE_DESCRIBE(Wall) {
    ENGINE_FIELD(_solidity);
    ENGINE_FIELD(_isDoorFrame);
    ENGINE_FIELD(_isCornerPiece);
    ENGINE_FIELD(_isEndPiece);
    ENGINE_FIELD(_segmentLength);
    ENGINE_FIELD(_wallHeight);
}
ENGINE_DESCRIBE(Door) {
    ENGINE_FIELD(_solidity);
    ENGINE_FIELD(_isBrittle);
}
// FieldAccess::SetRect fills these floats by position, so x, y, width and height have to stay in
// this order.
ENGINE_DESCRIBE(Bounds) {
    ENGINE_FIELD(x);
    ENGINE_FIELD(y);
    ENGINE_FIELD(width);
    ENGINE_FIELD(height);
}
ENGINE_DESCRIBE(Portal) {
    ENGINE_FIELD(_isExit);
    ENGINE_FIELD(_bounds);
    ENGINE_FIELD(_fadeEndPoint);
    ENGINE_FIELD(_roomTileOffset);
}
ENGINE_DESCRIBE(BakedRoom) {
    ENGINE_FIELD(FloorTiles);
    ENGINE_FIELD(NeighbouringRoomIndices);
    ENGINE_FIELD(VisibleRoomIndices);
    ENGINE_FIELD(BreachableRoomIndices);
    ENGINE_FIELD(AttackableRoomIndices);
    ENGINE_FIELD(CullingPortals);
}
// roomsAtCreate is left out on purpose of being a field: it holds what OnCreate counted and is not
// written by name.
ENGINE_DESCRIBE(Manager) {
    ENGINE_FIELD(_bakedRoomData);
    ENGINE_FIELD(_entrance);
    ENGINE_FIELD(_exit);
}

ENGINE_DESCRIBE(NavSettings) {
    ENGINE_FIELD(layerMask);
    ENGINE_FIELD(climb);
    ENGINE_FIELD(slope);
}
ENGINE_DESCRIBE(NavObstacle) {
    ENGINE_FIELD(center);
    ENGINE_FIELD(size);
}

// TypeOf is called for its effect and the result is dropped. Roles are looked up by string, and a
// name that is not registered is an error.
void RegisterStandIns() {
    (void)engine::TypeOf<Tile>();
    (void)engine::TypeOf<Wall>();
    (void)engine::TypeOf<Frame>();
    (void)engine::TypeOf<Door>();
    (void)engine::TypeOf<Lock>();
    (void)engine::TypeOf<Portal>();
    (void)engine::TypeOf<Manager>();
    (void)engine::TypeOf<NavSettings>();
    (void)engine::TypeOf<NavObstacle>();
}

LevelTools::RoleTable StandInRoles() {
    RegisterStandIns();
    LevelTools::RoleTable t;
    t.floorTile = "Test.Level.FloorTile";
    t.wall = "Test.Level.Wall";
    t.doorFrame = "Test.Level.DoorFrame";
    t.door = "Test.Level.Door";
    t.doorLock = "Test.Level.DoorLock";
    t.levelManager = "Test.Level.LevelManager";
    t.portal = "Test.Level.LevelPortal";
    t.navSettings = "Test.Level.NavMeshSettings";
    t.navObstacle = "Test.Level.NavObstacle";
    return t;
}

}  // namespace level_test
