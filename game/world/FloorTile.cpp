/*
 * Places a tile on the one-metre grid and sorts its four edge neighbours by what stands on the
 * shared edge. CalculateNeighbours takes the midpoint between two tile centres, and Blocks tests
 * whether a wall segment is centred there. The first blocking wall picks the list the neighbour
 * goes into, and every boundary but a solid wall also adds a culling portal. A call fills only
 * this tile's lists, so each tile needs its own bake.
 */
#include "game/world/FloorTile.h"

#include <cmath>
#include <cstdlib>

#include "game/world/Door.h"
#include "game/world/Wall.h"
#include "platform/math/Scalar.h"
#include "platform/scene/Transform.h"

namespace Game {

engine::Vec3 FloorTile::Corner() const { return GetTransform().Position() - engine::Vec3(0.5f, 0.0f, 0.5f); }

// Tile centres lie on half metres: x = 2.5 gives column 2. Rounding absorbs small placement
// errors, so 2.49 also gives 2.
int32_t FloorTile::GridX() const { return engine::math::RoundToInt(GetTransform().Position().x - 0.5f); }

int32_t FloorTile::GridY() const { return engine::math::RoundToInt(GetTransform().Position().z - 0.5f); }

// Height is ignored, and a point on a shared edge is inside both tiles.
bool FloorTile::Contains(const engine::Vec3& point) const {
    const engine::Vec3 p = GetTransform().Position();
    return std::fabs(point.x - p.x) <= 0.5f && std::fabs(point.z - p.z) <= 0.5f;
}

namespace {

// Allowed drift on each axis; the midpoints of a tile's other edges are at least half a metre away
// on both axes, so they cannot match by mistake.
constexpr float kCellTolerance = 0.1f;

bool SameWholeNumbers(const engine::Vec3& a, const engine::Vec3& b) {
    using engine::math::RoundToInt;
    // Rounding lets a door at x = 3.04 match a spot at x = 2.98. Height counts too, so a door a
    // storey above does not match.
    return RoundToInt(a.x) == RoundToInt(b.x) && RoundToInt(a.y) == RoundToInt(b.y) && RoundToInt(a.z) == RoundToInt(b.z);
}

// A door of the list stands in the frame and separates rooms.
bool FrameSeparatesRooms(const Wall& frame, const std::vector<Door*>& allDoors) {
    const engine::Transform& t = frame.GetTransform();
    // The door is looked for one unit along the frame's right axis from its origin, not at the
    // origin itself.
    const engine::Vec3 spot = t.Position() + t.Right();
    for (const Door* door : allDoors)
        if (door && SameWholeNumbers(door->GetTransform().Position(), spot) && door->CanSeperateRooms()) return true;
    return false;
}

// Whether the wall closes the edge at this midpoint. Walk-through walls, corners and ends never
// do, and a door frame does only with a room-separating door in it; otherwise the tiles on both
// sides stay in one room.
bool Blocks(const Wall& wall, const engine::Vec3& midpoint, const std::vector<Door*>& allDoors) {
    if (wall.Solidity() == WallSolidity::CanWalkThrough || wall.IsCornerOrEnd()) return false;
    if (wall.IsDoorFrame() && !FrameSeparatesRooms(wall, allDoors)) return false;
    const engine::Transform& t = wall.GetTransform();
    const engine::Vec3 origin = t.Position();
    const engine::Vec3 right = t.Right();
    for (int32_t j = 0; j < wall.SegmentLength(); ++j) {
        // Segments start at the wall's origin, so their centres lie at 0.5, 1.5 and so on along
        // its right axis. For tiles at (0.5, 0, 0.5) and (1.5, 0, 0.5) the midpoint is (1, 0,
        // 0.5); a wall at (1, 0, 0) whose right axis is +z has its first centre there.
        const engine::Vec3 cell = origin + right * (static_cast<float>(j) + 0.5f);
        if (std::fabs(cell.x - midpoint.x) <= kCellTolerance && std::fabs(cell.z - midpoint.z) <= kCellTolerance)
            return true;
    }
    return false;
}

}  // namespace

void FloorTile::CalculateNeighbours(const std::vector<FloorTile*>& allTiles, const std::vector<Wall*>& allWalls,
                                    const std::vector<Door*>& allDoors) {
    _sameRoomNeighbours.clear();
    _seeThroughWallNeighbours.clear();
    _shootThroughWallNeighbours.clear();
    _sharedWallNeighbours.clear();
    _sharedDoorNeighbours.clear();
    // A second bake starts afresh rather than adding the openings again.
    _cullingPortals.clear();
    const int32_t x = GridX(), y = GridY();
    const engine::Vec3 position = GetTransform().Position();
    for (FloorTile* other : allTiles) {
        if (!other || other == this) continue;
        const int32_t dx = other->GridX() - x, dy = other->GridY() - y;
        // Keeps the four tiles that share an edge: a diagonal one sums to 2, one in the same cell
        // to 0.
        if (std::abs(dx) + std::abs(dy) != 1) continue;
        const engine::Vec3 midpoint = (position + other->GetTransform().Position()) * 0.5f;
        const Wall* blocking = nullptr;
        for (const Wall* wall : allWalls)
            if (wall && Blocks(*wall, midpoint, allDoors)) {
                blocking = wall;
                // The first match in list order decides when several walls cover one edge.
                break;
            }
        engine::Ref<FloorTile> ref(other);
        if (!blocking) {
            _sameRoomNeighbours.push_back(ref);
        } else if (blocking->IsDoorFrame()) {
            // Tested before solidity, so a frame counts as a door boundary whatever its solidity.
            // Portals from all three kinds of opening go into one list in tile order, so a
            // portal's index does not match an index in any neighbour list.
            _sharedDoorNeighbours.push_back(ref);
            _cullingPortals.push_back(blocking->CenterPosition());
        } else if (blocking->Solidity() == WallSolidity::CanShootThrough) {
            _shootThroughWallNeighbours.push_back(ref);
            _cullingPortals.push_back(blocking->CenterPosition());
        } else if (blocking->Solidity() == WallSolidity::CanSeeThrough) {
            _seeThroughWallNeighbours.push_back(ref);
            _cullingPortals.push_back(blocking->CenterPosition());
        } else {
            _sharedWallNeighbours.push_back(ref);
        }
    }
}

ENGINE_DESCRIBE(FloorTile) {
    ENGINE_FIELD(_sameRoomNeighbours);
    ENGINE_FIELD(_seeThroughWallNeighbours);
    ENGINE_FIELD(_shootThroughWallNeighbours);
    ENGINE_FIELD(_sharedWallNeighbours);
    ENGINE_FIELD(_sharedDoorNeighbours);
    ENGINE_FIELD(_cullingPortals);
}

}  // namespace Game
