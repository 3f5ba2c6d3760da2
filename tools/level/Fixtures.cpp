/*
 * Builds small levels through LevelBuilder and lists them by name beside the function that makes
 * each one. The list holds functions, not plans, so every call of make builds a new plan.
 */
#include "tools/level/Fixtures.h"

#include "tools/level/LevelBuilder.h"

namespace LevelTools {

namespace {
// For a room whose western neighbour already has a wall on the shared line; a second wall would
// stand on the same cells as that wall's openings.
constexpr uint8_t kNotWest = kAllSides & ~SideBit(Side::West);
}

LevelPlan OneRoomLevel() {
    LevelBuilder b("One Room");
    b.Room(0, 0, 4, 4);
    return b.Plan();
}

LevelPlan TwoRoomLevel() {
    LevelBuilder b("Two Rooms");
    b.Room(0, 0, 4, 4, {Opening::Doorway(Side::East, 1)});
    b.Room(4, 0, 4, 4, {}, kNotWest);
    return b.Plan();
}

LevelPlan ThreeRoomLevel() {
    LevelBuilder b("Three Rooms");
    b.Room(0, 0, 4, 4, {Opening::Window(Side::East, 0, 2), Opening::Doorway(Side::East, 2)});
    b.Room(4, 0, 4, 4, {Opening::Doorway(Side::East, 1, {.isLocked = true})}, kNotWest);
    b.Room(8, 0, 4, 4, {}, kNotWest);
    return b.Plan();
}

LevelPlan CorridorLevel() {
    LevelBuilder b("Corridor");
    // Only the long sides get walls; the ends at z = 0 and z = 8 stay open for the portals.
    b.Room(0, 0, 2, 8, {}, SideBit(Side::East) | SideBit(Side::West));
    PortalPlan entrance;
    entrance.position = {1, 0, 0};
    entrance.bounds = {0, -1, 2, 2};
    entrance.roomTileOffset = {0, 0, 0.5f};
    b.Entrance(entrance);
    PortalPlan exit;
    exit.position = {1, 0, 8};
    exit.bounds = {0, 1, 2, 2};
    exit.fadeEndPoint = {0, 0, 2};
    // Points back from the end line z = 8 towards the last tile row, since Validate wants the
    // room-tile point on a floor tile.
    exit.roomTileOffset = {0, 0, -0.5f};
    b.Exit(exit);
    return b.Plan();
}

const std::vector<Fixture>& Fixtures() {
    static const std::vector<Fixture> all = {
        {"One Room", OneRoomLevel},
        {"Two Rooms", TwoRoomLevel},
        {"Three Rooms", ThreeRoomLevel},
        {"Corridor", CorridorLevel},
    };
    return all;
}

}  // namespace LevelTools
