#pragma once
// Builds a level description in code: floors, walls, door frames with their doors, portals
// and whole rooms. The builder only records; LevelBake checks and bakes what it recorded,
// and BuildLevel (LevelScene.h) turns it into scene objects.
//
//     LevelBuilder b("Two Rooms");
//     b.Room(0, 0, 4, 4, {Opening::Doorway(Side::East, 1)});
//     b.Room(4, 0, 4, 4, {}, kAllSides & ~SideBit(Side::West));
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/level/LevelPlan.h"

namespace LevelTools {

// The edges of a rectangle of tiles: south is its low z edge, west its low x edge.
enum class Side : uint8_t { South, East, North, West };
constexpr uint8_t SideBit(Side s) { return static_cast<uint8_t>(1u << static_cast<unsigned>(s)); }
inline constexpr uint8_t kAllSides = 0x0F;

struct DoorOptions {
    WallSolidity solidity = WallSolidity::Solid;
    bool isBrittle = false;
    bool isLocked = false;
};

// A gap in a room's wall, `offset` metres from the side's low end (its west or south end).
struct Opening {
    Side side = Side::South;
    int32_t offset = 0;
    int32_t width = 2;
    bool isDoorFrame = true;
    WallSolidity solidity = WallSolidity::Solid;  // of the frame or the window wall
    std::optional<DoorOptions> door;

    // A door frame with a door in it.
    static Opening Doorway(Side side, int32_t offset, DoorOptions door = {});
    // A door frame left empty.
    static Opening EmptyFrame(Side side, int32_t offset);
    // A wall section of another solidity (a window is see-through).
    static Opening Window(Side side, int32_t offset, int32_t width,
                          WallSolidity solidity = WallSolidity::CanSeeThrough);
};

class LevelBuilder {
public:
    explicit LevelBuilder(std::string name = "Level");

    // One tile centred at `centre` (the bake refuses centres off the grid).
    int32_t Tile(const engine::Vec3& centre);
    // Tiles in cells x..x+width-1, z..z+depth-1, row by row (z outer, x inner).
    LevelBuilder& Floor(int32_t x, int32_t z, int32_t width, int32_t depth);

    // Returns the wall's index. Names default to "Wall <index>".
    int32_t Wall(WallPlan wall);
    int32_t Wall(const engine::Vec3& origin, const engine::Vec3& right, int32_t segmentLength,
                 WallSolidity solidity = WallSolidity::Solid);
    // A door frame (a wall flagged as one), two metres wide unless told.
    int32_t DoorFrame(const engine::Vec3& origin, const engine::Vec3& right, int32_t segmentLength = 2);
    // A door standing in wall `frame`: at the frame's origin plus its right axis.
    int32_t Door(int32_t frame, DoorOptions options = {});

    int32_t Entrance(PortalPlan portal);
    int32_t Exit(PortalPlan portal);

    // A floor of width × depth tiles with walls on the chosen sides, leaving the openings
    // (door frames with or without doors, windows). Walls run along +x on the south and
    // north sides and along +z on the west and east sides.
    LevelBuilder& Room(int32_t x, int32_t z, int32_t width, int32_t depth, const std::vector<Opening>& openings = {},
                       uint8_t sides = kAllSides);

    const LevelPlan& Plan() const noexcept { return plan_; }
    LevelPlan& Plan() noexcept { return plan_; }

private:
    int32_t Portal(PortalPlan portal, bool isExit);
    void WallSide(int32_t x, int32_t z, int32_t length, Side side, const std::vector<Opening>& openings);

    LevelPlan plan_;
};

}  // namespace LevelTools
