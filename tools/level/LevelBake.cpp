/*
 * Turns a level plan into per-tile neighbour lists and rooms, as indices into the plan's own tile,
 * wall and door lists, so those lists must keep their order while a bake is in use. BakeLevel runs
 * Validate first and stops on any error, because the later steps index and hash without checking
 * again. CalculateNeighbours then classifies each pair of adjacent tiles by the wall between them,
 * and BuildRooms floods over the unblocked pairs and lifts the remaining relations from tiles to
 * rooms. Both steps pair doors with frames through DoorsInFrames, so they agree on which door
 * stands where.
 */
#include "tools/level/LevelBake.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>
#include <unordered_map>

#include "platform/core/Log.h"

namespace LevelTools {

using engine::Vec3;

namespace {

constexpr float kGridTolerance = 0.001f;  // how far a tile centre may sit off n + 0.5
constexpr float kCellTolerance = 0.1f;    // wall cell against a pair's midpoint, per axis
// Two culling portals of a room no further apart than this count as one; BuildRooms compares
// squared lengths, so it squares this too.
constexpr float kPortalTolerance = 0.0001f;
constexpr int32_t kMaxSegments = 10000;   // longer than any level; keeps the cell index bounded

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Packs two signed numbers into one key. The cast through uint32_t keeps a negative b from
// sign-extending over a: Key(0, -1) is 0x00000000FFFFFFFF, while Key(-1, 0) is 0xFFFFFFFF00000000.
uint64_t Key(int32_t a, int32_t b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}
uint64_t CellKey(Cell c) { return Key(c.x, c.z); }
// Points keyed on the half-metre lattice that pair midpoints sit on.
uint64_t HalfKey(const Vec3& p) { return Key(RoundToGrid(p.x * 2.0f), RoundToGrid(p.z * 2.0f)); }

Cell TileCell(const TilePlan& t) { return {GridOf(t.position.x), GridOf(t.position.z)}; }

// Accepts a horizontal unit vector along x, along z or at 45 degrees between them. (0.7071, 0,
// -0.7071) passes because both sizes match; (0.6, 0, 0.8) has unit length but fails, as neither
// part is near zero and they differ by 0.2.
bool StandardAxis(const Vec3& r) {
    if (std::fabs(r.y) > 1e-4f || std::fabs(r.Length() - 1.0f) > 1e-3f) return false;
    const float ax = std::fabs(r.x), az = std::fabs(r.z);
    return ax < 1e-3f || az < 1e-3f || std::fabs(ax - az) < 1e-3f;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// The walls' bake cells by their place on the half-metre lattice, each list in wall order.
class WallIndex {
public:
    // Walls are entered in ascending order, which is what lets CalculateNeighbours take the first
    // fitting entry as the first wall in wall order. Memory grows with the sum of segment lengths,
    // hence the upper limit in Validate.
    explicit WallIndex(const LevelPlan& level) {
        for (size_t w = 0; w < level.walls.size(); ++w) {
            const WallPlan& wall = level.walls[w];
            for (int32_t j = 0; j < wall.segmentLength; ++j)
                cells_[HalfKey(wall.BakeCell(j))].push_back(static_cast<int32_t>(w));
        }
    }
    // Returns null when no wall has a cell at that lattice point. A cell within kCellTolerance of
    // a midpoint is at most 0.2 away once doubled, so it rounds to the same key and one lookup is
    // enough. The reverse does not hold: a shared key allows offsets up to about 0.25 m, so
    // callers must still apply CellOnMidpoint. The pointer lives as long as the index.
    const std::vector<int32_t>* At(const Vec3& midpoint) const {
        const auto it = cells_.find(HalfKey(midpoint));
        return it == cells_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
};

// The exact test behind the coarse lookup in WallIndex. Height is ignored, as it is in the lookup.
bool CellOnMidpoint(const WallPlan& wall, const Vec3& midpoint) {
    for (int32_t j = 0; j < wall.segmentLength; ++j) {
        const Vec3 c = wall.BakeCell(j);
        if (std::fabs(c.x - midpoint.x) <= kCellTolerance && std::fabs(c.z - midpoint.z) <= kCellTolerance) return true;
    }
    return false;
}

// Keeps first-seen order and searches linearly; BuildRooms sorts the lists once they are complete.
void AddUnique(std::vector<int32_t>& list, int32_t v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

}  // namespace

std::string Describe(const Vec3& v) {
    std::ostringstream s;
    s << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return s.str();
}

void LevelReport::Log(const std::string& levelName) const {
    for (const std::string& e : errors) engine::Log::Error("Level " + Quote(levelName) + ": " + e);
    for (const std::string& w : warnings) engine::Log::Warning("Level " + Quote(levelName) + ": " + w);
}

// Gathers every problem instead of stopping at the first; a continue skips only the checks that
// would build on a bad value. Tiles must come first, because the portal check looks up the cells
// collected from them. A tile rejected for its position never enters that map, so a portal resting
// on it is reported as well.
LevelReport Validate(const LevelPlan& level) {
    LevelReport r;
    if (level.tiles.empty()) r.errors.push_back("the level has no floor tiles");
    std::unordered_map<uint64_t, size_t> cells;
    for (size_t i = 0; i < level.tiles.size(); ++i) {
        const Vec3 p = level.tiles[i].position;
        const std::string item = "floor tile " + std::to_string(i) + " at " + Describe(p);
        // Must precede TileCell, since NaN or infinity has no whole-number cell.
        if (!Finite(p)) {
            r.errors.push_back(item + ": its position is not finite");
            continue;
        }
        const Cell c = TileCell(level.tiles[i]);
        // A centre at x = 2.5 matches cell 2 exactly, while x = 3.0 is half a metre off the centre
        // of any cell and is rejected. The bake relies on this: it puts pair midpoints on the
        // half-metre lattice used by HalfKey.
        if (std::fabs(p.x - (static_cast<float>(c.x) + 0.5f)) > kGridTolerance ||
            std::fabs(p.z - (static_cast<float>(c.z) + 0.5f)) > kGridTolerance) {
            r.errors.push_back(item + ": its centre is not at (n + 0.5, m + 0.5)");
            continue;
        }
        // emplace leaves the first tile in place, so every later tile on the same cell is reported
        // against that first one.
        const auto [it, fresh] = cells.emplace(CellKey(c), i);
        if (!fresh)
            r.errors.push_back(item + ": cell (" + std::to_string(c.x) + ", " + std::to_string(c.z) +
                               ") already holds floor tile " + std::to_string(it->second));
    }
    for (const WallPlan& w : level.walls) {
        const std::string item = (w.isDoorFrame ? "door frame " : "wall ") + Quote(w.name);
        if (!Finite(w.origin) || !Finite(w.right)) {
            r.errors.push_back(item + ": its origin or right axis is not finite");
            continue;
        }
        if (!StandardAxis(w.right))
            r.errors.push_back(item + ": its right axis " + Describe(w.right) + " is not ±x, ±z or a diagonal");
        // The chain reports at most one length problem per wall. Lengths from 1 to kMaxSegments
        // pass for plain walls, from 2 for door frames.
        if (w.segmentLength < 1)
            r.errors.push_back(item + ": segment length " + std::to_string(w.segmentLength) + " is below 1");
        else if (w.segmentLength > kMaxSegments)
            r.errors.push_back(item + ": segment length " + std::to_string(w.segmentLength) + " is above " +
                               std::to_string(kMaxSegments));
        else if (w.isDoorFrame && w.segmentLength < 2)
            r.errors.push_back(item + ": segment length " + std::to_string(w.segmentLength) +
                               " leaves no 1.5 m opening (at least 2)");
        if (w.height < 1) r.errors.push_back(item + ": height " + std::to_string(w.height) + " is below 1");
    }
    for (const DoorPlan& d : level.doors) {
        const std::string item = "door " + Quote(d.name);
        if (!Finite(d.position)) r.errors.push_back(item + ": its position is not finite");
        // The range test guards the indexing in the branch below. The bake itself does not read
        // this index: DoorsInFrames pairs doors and frames by position.
        if (d.frame < 0 || d.frame >= static_cast<int32_t>(level.walls.size()))
            r.errors.push_back(item + ": wall " + std::to_string(d.frame) + " does not exist");
        else if (!level.walls[static_cast<size_t>(d.frame)].isDoorFrame)
            r.errors.push_back(item + ": wall " + Quote(level.walls[static_cast<size_t>(d.frame)].name) +
                               " is not a door frame");
    }
    const PortalPlan* entrance = nullptr;
    const PortalPlan* exit = nullptr;
    for (const PortalPlan& p : level.portals) {
        const std::string item = (p.isExit ? "exit portal " : "entrance portal ") + Quote(p.name);
        // A reference to the pointer for this kind, so the assignment below fills entrance or
        // exit. The first portal of each kind holds the slot; a second is an error but still has
        // its own coordinates checked. A level with neither portal passes.
        const PortalPlan*& slot = p.isExit ? exit : entrance;
        if (slot)
            r.errors.push_back(item + ": the level already has " + (p.isExit ? "an exit" : "an entrance") + ", " +
                               Quote(slot->name));
        else
            slot = &p;
        const engine::Vec4 b = p.bounds;
        if (!Finite(p.position) || !Finite(p.roomTileOffset) || !Finite(p.fadeEndPoint) || !std::isfinite(b.x) ||
            !std::isfinite(b.y) || !std::isfinite(b.z) || !std::isfinite(b.w) || !std::isfinite(p.rotation.x) ||
            !std::isfinite(p.rotation.y) || !std::isfinite(p.rotation.z) || !std::isfinite(p.rotation.w)) {
            r.errors.push_back(item + ": a coordinate is not finite");
            continue;
        }
        const Vec3 point = p.RoomTilePoint();
        if (!cells.contains(CellKey(CellOf(point))))
            r.errors.push_back(item + ": its room-tile point " + Describe(point) + " lies on no floor tile");
    }
    return r;
}

// Doors are hashed by rounded x and z only, then compared with y included, so doors stacked at
// different heights stay apart. A frame with origin (4, 0, 1) and right (0, 0, 1) looks at (4, 0,
// 2); a door at (4.2, 0, 1.9) rounds to the same place and matches.
std::vector<int32_t> DoorsInFrames(const LevelPlan& level) {
    std::unordered_map<uint64_t, std::vector<int32_t>> byPlace;
    auto place = [](const Vec3& p) { return Key(RoundToGrid(p.x), RoundToGrid(p.z)); };
    for (size_t d = 0; d < level.doors.size(); ++d) byPlace[place(level.doors[d].position)].push_back(static_cast<int32_t>(d));
    std::vector<int32_t> out(level.walls.size(), -1);
    for (size_t w = 0; w < level.walls.size(); ++w) {
        const WallPlan& wall = level.walls[w];
        if (!wall.isDoorFrame) continue;
        const Vec3 spot = wall.origin + wall.right;
        const auto it = byPlace.find(place(spot));
        if (it == byPlace.end()) continue;
        for (int32_t d : it->second) {
            const Vec3 p = level.doors[static_cast<size_t>(d)].position;
            if (RoundToGrid(p.x) == RoundToGrid(spot.x) && RoundToGrid(p.y) == RoundToGrid(spot.y) &&
                RoundToGrid(p.z) == RoundToGrid(spot.z)) {
                // Doors were added to each bucket in list order, so stopping at the first match
                // gives the lowest door index.
                out[w] = d;
                break;
            }
        }
    }
    return out;
}

// First decides per wall whether it can block, then looks at each tile's four side neighbours.
// Every adjacent pair is handled twice, once from each tile, with the same midpoint and so the
// same blocker; the relations therefore come out symmetric, which the flood fill in BuildRooms
// depends on. Diagonal tiles are never neighbours.
std::vector<TileNeighbours> CalculateNeighbours(const LevelPlan& level, std::vector<std::string>* warnings) {
    const std::vector<int32_t> standing = DoorsInFrames(level);
    // Whether each wall can block at all (the midpoint test comes per pair).
    std::vector<char> blocks(level.walls.size(), 0);
    for (size_t w = 0; w < level.walls.size(); ++w) {
        const WallPlan& wall = level.walls[w];
        // Comes before the door test, so a walk-through frame never blocks, whatever door it
        // holds, and gives no warning about a missing one.
        if (wall.solidity == WallSolidity::CanWalkThrough || wall.isCornerPiece || wall.isEndPiece) continue;
        if (wall.isDoorFrame) {
            const int32_t d = standing[w];
            // Only a warning: the frame stops blocking, and the tiles on its two sides join one
            // room unless another wall stands between them.
            if (d < 0) {
                if (warnings)
                    warnings->push_back("door frame " + Quote(wall.name) + " has no door: it does not separate rooms");
                continue;
            }
            if (!level.doors[static_cast<size_t>(d)].CanSeperateRooms()) continue;
        }
        blocks[w] = 1;
    }

    std::unordered_map<uint64_t, int32_t> cells;
    for (size_t i = 0; i < level.tiles.size(); ++i) cells.emplace(CellKey(TileCell(level.tiles[i])), static_cast<int32_t>(i));
    const WallIndex walls(level);

    std::vector<TileNeighbours> out(level.tiles.size());
    for (size_t i = 0; i < level.tiles.size(); ++i) {
        const TilePlan& tile = level.tiles[i];
        const Cell c = TileCell(tile);
        // The other tiles one step away, in tile order.
        std::array<int32_t, 4> near{};
        // Only the first count entries of near are filled; the rest are zero, which is also a real
        // tile index, so loops must stop at count.
        size_t count = 0;
        for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const auto it = cells.find(CellKey({c.x + step.x, c.z + step.z}));
            if (it != cells.end()) near[count++] = it->second;
        }
        // At most four: an insertion sort (std::sort here trips GCC's bounds warning).
        for (size_t a = 1; a < count; ++a)
            for (size_t b = a; b > 0 && near[b - 1] > near[b]; --b) std::swap(near[b - 1], near[b]);

        TileNeighbours& n = out[i];
        for (size_t k = 0; k < count; ++k) {
            const int32_t other = near[k];
            // Tiles centred at (3.5, 0, 1.5) and (4.5, 0, 1.5) meet at (4, 0, 1.5), which HalfKey
            // doubles to (8, 3). A wall from (4, 0, 0) along +z has its second cell at that very
            // point and so blocks the pair.
            const Vec3 midpoint = (tile.position + level.tiles[static_cast<size_t>(other)].position) * 0.5f;
            int32_t blocker = -1;
            if (const std::vector<int32_t>* candidates = walls.At(midpoint))
                for (int32_t w : *candidates)
                    if (blocks[static_cast<size_t>(w)] && CellOnMidpoint(level.walls[static_cast<size_t>(w)], midpoint)) {
                        blocker = w;
                        break;
                    }
            if (blocker < 0) {
                n.Of(NeighbourKind::SameRoom).push_back({other, -1});
                continue;
            }
            const WallPlan& wall = level.walls[static_cast<size_t>(blocker)];
            // The frame test comes first, so a frame always lands in SharedDoor even if its own
            // solidity is see-through. What can be seen there depends on the door, which
            // BuildRooms looks up.
            NeighbourKind kind = NeighbourKind::SharedWall;
            if (wall.isDoorFrame)
                kind = NeighbourKind::SharedDoor;
            else if (wall.solidity == WallSolidity::CanShootThrough)
                kind = NeighbourKind::ShootThroughWall;
            else if (wall.solidity == WallSolidity::CanSeeThrough)
                kind = NeighbourKind::SeeThroughWall;
            n.Of(kind).push_back({other, blocker});
            // A wall two tiles long adds the same centre to the tiles along it; BuildRooms drops
            // such repeats per room.
            if (kind != NeighbourKind::SharedWall) n.cullingPortals.push_back(wall.CenterPosition());
        }
    }
    return out;
}

// The tile lists must come from CalculateNeighbours on this same level, since their wall indices
// are used to look up doors. Whatever tileRoom held before is overwritten.
std::vector<RoomRecord> BuildRooms(const LevelPlan& level, const std::vector<TileNeighbours>& tiles,
                                   std::vector<int32_t>& tileRoom) {
    tileRoom.assign(tiles.size(), -1);
    std::vector<RoomRecord> rooms;
    std::deque<int32_t> open;
    for (size_t first = 0; first < tiles.size(); ++first) {
        // Seeds are tried in ascending order, so rooms are numbered by their lowest tile.
        if (tileRoom[first] >= 0) continue;
        const auto room = static_cast<int32_t>(rooms.size());
        rooms.emplace_back();
        tileRoom[first] = room;
        open.push_back(static_cast<int32_t>(first));
        while (!open.empty()) {
            const int32_t t = open.front();
            open.pop_front();
            rooms.back().tiles.push_back(t);
            for (const Neighbour& n : tiles[static_cast<size_t>(t)].Of(NeighbourKind::SameRoom))
                if (tileRoom[static_cast<size_t>(n.tile)] < 0) {
                    // Marked when queued, not when taken out; otherwise a tile reached from two
                    // sides would be queued and stored twice.
                    tileRoom[static_cast<size_t>(n.tile)] = room;
                    open.push_back(n.tile);
                }
        }
        // Replaces flood order with tile order, which also fixes the order in which the culling
        // portals are collected below.
        std::sort(rooms.back().tiles.begin(), rooms.back().tiles.end());
    }

    const std::vector<int32_t> standing = DoorsInFrames(level);
    // A separate pass, because the room across a wall may get its number only after this room was
    // filled; tileRoom has to be complete here.
    for (size_t r = 0; r < rooms.size(); ++r) {
        RoomRecord& room = rooms[r];
        const auto self = static_cast<int32_t>(r);
        for (int32_t t : room.tiles) {
            const TileNeighbours& n = tiles[static_cast<size_t>(t)];
            for (NeighbourKind kind : {NeighbourKind::SeeThroughWall, NeighbourKind::ShootThroughWall,
                                       NeighbourKind::SharedWall, NeighbourKind::SharedDoor})
                for (const Neighbour& other : n.Of(kind)) {
                    const int32_t to = tileRoom[static_cast<size_t>(other.tile)];
                    // A wall that ends inside a room can have the same room on both sides, joined
                    // around its end. It gives no relation, yet its centre is still collected as a
                    // culling portal below.
                    if (to == self) continue;
                    AddUnique(room.neighbouring, to);
                    bool visible = kind == NeighbourKind::SeeThroughWall || kind == NeighbourKind::ShootThroughWall;
                    if (kind == NeighbourKind::SharedDoor) {
                        AddUnique(room.breachable, to);
                        const int32_t d = standing[static_cast<size_t>(other.wall)];
                        // Only a see-through door makes the other room visible. Any other
                        // separating door leaves it breachable, and so still attackable.
                        visible = d >= 0 && level.doors[static_cast<size_t>(d)].solidity == WallSolidity::CanSeeThrough;
                    }
                    if (visible) AddUnique(room.visible, to);
                }
            for (const Vec3& p : n.cullingPortals) {
                const bool seen = std::any_of(room.cullingPortals.begin(), room.cullingPortals.end(),
                                              [&](const Vec3& q) { return (p - q).SqrLength() <= kPortalTolerance * kPortalTolerance; });
                if (!seen) room.cullingPortals.push_back(p);
            }
        }
        // Taken only after all tiles of the room are done, when visible is complete; the
        // breachable rooms are then merged in without repeats. Sorting comes last, so attackable
        // is sorted as a whole. Culling portals keep their tile order.
        room.attackable = room.visible;
        for (int32_t b : room.breachable) AddUnique(room.attackable, b);
        for (auto* list : {&room.neighbouring, &room.visible, &room.breachable, &room.attackable})
            std::sort(list->begin(), list->end());
    }
    return rooms;
}

// After an error the tile and room lists are empty, so callers must test report.Ok() before using
// them. Warnings go into the same report and do not make Ok() false.
LevelBake BakeLevel(const LevelPlan& level) {
    LevelBake bake;
    bake.report = Validate(level);
    if (!bake.report.Ok()) return bake;
    bake.tiles = CalculateNeighbours(level, &bake.report.warnings);
    bake.rooms = BuildRooms(level, bake.tiles, bake.tileRoom);
    return bake;
}

}  // namespace LevelTools
