#pragma once
// Which registered types carry the game's side of a level, by full name. The default table
// names the game's own types and the platform's navigation components; tests register
// stand-ins under names of their own and pass a table naming them. Each role type must be a component with the fields listed here (the
// names the game's types use); BuildLevel checks every role before it writes anything.
#include <string>

namespace LevelTools {

struct RoleTable {
    // Fields: _sameRoomNeighbours, _seeThroughWallNeighbours, _shootThroughWallNeighbours,
    // _sharedWallNeighbours, _sharedDoorNeighbours (lists of floor-tile handles),
    // _cullingPortals (list of positions).
    std::string floorTile = "Game.FloorTile";
    // Fields: _solidity (enumeration), _isDoorFrame, _isCornerPiece, _isEndPiece (bools),
    // _segmentLength, _wallHeight (int32).
    std::string wall = "Game.Wall";
    // The marker beside a door frame's wall; no fields.
    std::string doorFrame = "Game.DoorFrame";
    // Fields: _solidity (enumeration), _isBrittle (bool).
    std::string door = "Game.Door";
    // The lock on a locked door's child object; no fields.
    std::string doorLock = "Game.DoorLock";
    // Fields: _bakedRoomData (list of records with FloorTiles, NeighbouringRoomIndices,
    // VisibleRoomIndices, BreachableRoomIndices, AttackableRoomIndices, CullingPortals),
    // _entrance, _exit (portal handles).
    std::string levelManager = "Game.LevelManager";
    // Fields: _isExit (bool), _bounds (a rectangle: centre x, centre y, width, height),
    // _fadeEndPoint, _roomTileOffset (positions).
    std::string portal = "Game.LevelPortal";

    // The platform's navigation components, found by name as well.
    // Fields: layerMask (int32), climb, slope (floats).
    std::string navSettings = "Engine.Nav.NavMeshSettings";
    // Fields: center, size (positions, in the door's frame).
    std::string navObstacle = "Engine.Nav.NavObstacle";
};

}  // namespace LevelTools
