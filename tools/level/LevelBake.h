#pragma once
// The editor bakes of a level description: checks, the per-tile neighbour bake and the
// grouping of tiles into rooms with their relations and culling portals.
//
// The tile bake of one tile: for every other tile one cell step away (in tile order), the
// first wall in wall order that blocks the pair decides the list: none → same room, a door
// frame → shared door, shoot- or see-through → those lists, solid → shared wall. Door
// frames, see- and shoot-through walls add their centre to the tile's culling portals. A
// wall blocks when it is not walk-through, neither a corner nor an end piece, not a door
// frame unless a door that separates rooms stands in it, and one of its cells (j + 0.5 m
// along its right axis) lies within 0.1 of the pair's midpoint in x and in z. A door stands
// in a frame when its position and the frame's origin plus right axis round to the same
// whole numbers.
//
// Rooms: a flood fill over same-room neighbours, rooms numbered in order of their first
// tile. Neighbouring rooms lie across any blocking wall or door; visible rooms across see-
// or shoot-through walls and see-through doors; breachable rooms across separating doors;
// attackable rooms are the visible and breachable ones together. Each index list is sorted
// and holds no room twice and never the room itself.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/level/LevelPlan.h"

namespace LevelTools {

enum class NeighbourKind : uint8_t { SameRoom, SeeThroughWall, ShootThroughWall, SharedWall, SharedDoor };
inline constexpr size_t kNeighbourKinds = 5;

struct Neighbour {
    int32_t tile = -1;
    int32_t wall = -1;  // the blocking wall; -1 for a same-room neighbour
    friend bool operator==(const Neighbour&, const Neighbour&) = default;
};

struct TileNeighbours {
    std::array<std::vector<Neighbour>, kNeighbourKinds> lists;
    std::vector<engine::Vec3> cullingPortals;

    const std::vector<Neighbour>& Of(NeighbourKind kind) const { return lists[static_cast<size_t>(kind)]; }
    std::vector<Neighbour>& Of(NeighbourKind kind) { return lists[static_cast<size_t>(kind)]; }
};

// A room as the level manager stores it: tile indices and room indices.
struct RoomRecord {
    std::vector<int32_t> tiles;
    std::vector<int32_t> neighbouring;
    std::vector<int32_t> visible;
    std::vector<int32_t> breachable;
    std::vector<int32_t> attackable;
    std::vector<engine::Vec3> cullingPortals;
};

struct LevelReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    bool Ok() const noexcept { return errors.empty(); }
    // Writes every line to the engine log, prefixed with the level's name.
    void Log(const std::string& levelName) const;
};

struct LevelBake {
    LevelReport report;
    std::vector<TileNeighbours> tiles;
    std::vector<int32_t> tileRoom;  // per tile, its room
    std::vector<RoomRecord> rooms;
};

// Every problem of the description, each naming its item.
LevelReport Validate(const LevelPlan& level);

// Per wall: the first door of the list standing in it, or -1.
std::vector<int32_t> DoorsInFrames(const LevelPlan& level);

// The tile bake of every tile; `warnings` receives one line per door frame with no door.
// The description must be valid.
std::vector<TileNeighbours> CalculateNeighbours(const LevelPlan& level, std::vector<std::string>* warnings = nullptr);

// Rooms from the tile bake; fills `tileRoom`.
std::vector<RoomRecord> BuildRooms(const LevelPlan& level, const std::vector<TileNeighbours>& tiles,
                                   std::vector<int32_t>& tileRoom);

// Validates, then bakes tiles and rooms. With errors nothing is baked.
LevelBake BakeLevel(const LevelPlan& level);

// "(x, y, z)" with short numbers, for messages.
std::string Describe(const engine::Vec3& v);

}  // namespace LevelTools
