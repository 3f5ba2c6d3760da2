#pragma once
// The plain description of a level: floor tiles, walls, doors and portals, as the builder
// makes them and the bakes read them. Nothing here touches the scene.
//
// Grid: a floor tile is one metre square, centred at (n + 0.5, 0, m + 0.5); it sits in cell
// (n, m). Walls stand on the grid lines: a wall's origin is one end and it extends along its
// right axis, one cell per metre.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace LevelTools {

// The values of the game's wall solidity, shared by walls and doors.
enum class WallSolidity : int32_t { Solid = 0, CanShootThrough = 1, CanSeeThrough = 2, CanWalkThrough = 3 };

// Round half to even, as the grid does.
int32_t RoundToGrid(float v);
// A tile position's column or row: (coordinate - 0.5) rounded half to even.
int32_t GridOf(float centre);
// The cell of a point: (floor x, floor z).
struct Cell {
    int32_t x = 0;
    int32_t z = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};
Cell CellOf(const engine::Vec3& point);
engine::Vec3 TileCentre(Cell cell);

struct TilePlan {
    engine::Vec3 position;  // the centre of the square, at floor height 0
};

struct WallPlan {
    std::string name;
    engine::Vec3 origin;
    engine::Vec3 right{1, 0, 0};  // unit: ±x, ±z or a diagonal
    int32_t segmentLength = 1;
    int32_t height = 3;
    WallSolidity solidity = WallSolidity::Solid;
    bool isDoorFrame = false;
    bool isCornerPiece = false;
    bool isEndPiece = false;

    bool IsDiagonal() const;
    float TotalLength() const;
    engine::Vec3 EndPosition() const;
    engine::Vec3 CenterPosition() const;
    // Where the tile bake looks for the wall: j + 0.5 metres along the right axis.
    engine::Vec3 BakeCell(int32_t j) const;
    // The pose that turns the object's right axis onto `right`, the top up.
    engine::Quat Rotation() const;
};

struct DoorPlan {
    std::string name;
    int32_t frame = -1;           // index of its door frame among the walls
    engine::Vec3 position;        // where the standing rule looks: frame origin + right axis
    WallSolidity solidity = WallSolidity::Solid;
    bool isBrittle = false;
    bool isLocked = false;

    // Solid and see-through doors separate rooms.
    bool CanSeperateRooms() const {
        return solidity == WallSolidity::Solid || solidity == WallSolidity::CanSeeThrough;
    }
};

struct PortalPlan {
    std::string name;
    bool isExit = false;
    engine::Vec3 position;
    engine::Quat rotation;
    // Centre x, centre y (the local z), width, height, in the portal's frame.
    engine::Vec4 bounds{0, 0, 2, 2};
    engine::Vec3 fadeEndPoint;
    engine::Vec3 roomTileOffset;  // a point on a floor tile of the portal's room, local

    engine::Vec3 RoomTilePoint() const { return position + rotation * roomTileOffset; }
};

struct LevelPlan {
    std::string name = "Level";
    std::vector<TilePlan> tiles;
    std::vector<WallPlan> walls;
    std::vector<DoorPlan> doors;
    std::vector<PortalPlan> portals;
};

}  // namespace LevelTools
