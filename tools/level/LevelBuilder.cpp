/*
 * Assembles a LevelPlan by appending tiles, walls, doors and portals to plan_, handing back each
 * new item's index. Room is the high-level entry: it lays the floor, then WallSide cuts each
 * requested side into plain walls and openings. A frame must be added before its door, because
 * Door reads the frame's place from the plan. Values are stored as given; Validate is what reports
 * bad ones.
 */
#include "tools/level/LevelBuilder.h"

#include <algorithm>
#include <utility>

namespace LevelTools {

using engine::Vec3;

Opening Opening::Doorway(Side side, int32_t offset, DoorOptions door) {
    Opening o;
    o.side = side;
    o.offset = offset;
    o.door = door;
    return o;
}

// Leaves door unset, so WallSide builds the frame alone; the bake then warns about it and does not
// let it separate rooms.
Opening Opening::EmptyFrame(Side side, int32_t offset) {
    Opening o;
    o.side = side;
    o.offset = offset;
    return o;
}

Opening Opening::Window(Side side, int32_t offset, int32_t width, WallSolidity solidity) {
    Opening o;
    o.side = side;
    o.offset = offset;
    o.width = width;
    o.isDoorFrame = false;
    o.solidity = solidity;
    return o;
}

LevelBuilder::LevelBuilder(std::string name) { plan_.name = std::move(name); }

int32_t LevelBuilder::Tile(const Vec3& centre) {
    plan_.tiles.push_back({centre});
    return static_cast<int32_t>(plan_.tiles.size()) - 1;
}

// Fills row by row along x, so on an empty plan Floor(0, 0, 4, 4) gives cell (1, 2) the index 2 *
// 4 + 1 = 9. A width or depth of zero or less adds nothing.
LevelBuilder& LevelBuilder::Floor(int32_t x, int32_t z, int32_t width, int32_t depth) {
    for (int32_t m = z; m < z + depth; ++m)
        for (int32_t n = x; n < x + width; ++n) Tile(TileCentre({n, m}));
    return *this;
}

// Walls and door frames share one numbering, so default names may run "Wall 0", "Door Frame 1",
// "Wall 2".
int32_t LevelBuilder::Wall(WallPlan wall) {
    const auto index = static_cast<int32_t>(plan_.walls.size());
    if (wall.name.empty()) wall.name = (wall.isDoorFrame ? "Door Frame " : "Wall ") + std::to_string(index);
    plan_.walls.push_back(std::move(wall));
    return index;
}

namespace {
WallPlan Along(const Vec3& origin, const Vec3& right, int32_t segmentLength, WallSolidity solidity, bool frame) {
    WallPlan w;
    w.origin = origin;
    // Only the direction of right counts: (0, 0, 3) becomes (0, 0, 1), and the wall's extent comes
    // from segmentLength alone.
    w.right = right.Normalized();
    w.segmentLength = segmentLength;
    w.solidity = solidity;
    w.isDoorFrame = frame;
    return w;
}
}  // namespace

int32_t LevelBuilder::Wall(const Vec3& origin, const Vec3& right, int32_t segmentLength, WallSolidity solidity) {
    return Wall(Along(origin, right, segmentLength, solidity, false));
}

int32_t LevelBuilder::DoorFrame(const Vec3& origin, const Vec3& right, int32_t segmentLength) {
    return Wall(Along(origin, right, segmentLength, WallSolidity::Solid, true));
}

int32_t LevelBuilder::Door(int32_t frame, DoorOptions options) {
    DoorPlan d;
    const auto index = static_cast<int32_t>(plan_.doors.size());
    d.name = "Door " + std::to_string(index);
    d.frame = frame;
    // Places the door one metre along the frame, exactly where DoorsInFrames looks: a frame at (4,
    // 0, 1) along +z gives (4, 0, 2). With an index out of range the position keeps its default,
    // and Validate reports the frame.
    if (frame >= 0 && frame < static_cast<int32_t>(plan_.walls.size())) {
        const WallPlan& w = plan_.walls[static_cast<size_t>(frame)];
        d.position = w.origin + w.right;
    }
    d.solidity = options.solidity;
    d.isBrittle = options.isBrittle;
    d.isLocked = options.isLocked;
    plan_.doors.push_back(std::move(d));
    return index;
}

int32_t LevelBuilder::Portal(PortalPlan portal, bool isExit) {
    portal.isExit = isExit;
    if (portal.name.empty()) portal.name = isExit ? "Exit" : "Entrance";
    plan_.portals.push_back(std::move(portal));
    return static_cast<int32_t>(plan_.portals.size()) - 1;
}

int32_t LevelBuilder::Entrance(PortalPlan portal) { return Portal(std::move(portal), false); }
int32_t LevelBuilder::Exit(PortalPlan portal) { return Portal(std::move(portal), true); }

// Offsets count from the low x or low z end on every side, not clockwise. With length 4 and one
// opening at offset 1, width 2, it adds a plain wall over 0..1, the opening over 1..3 and a plain
// wall over 3..4.
void LevelBuilder::WallSide(int32_t x, int32_t z, int32_t length, Side side, const std::vector<Opening>& openings) {
    const bool alongX = side == Side::South || side == Side::North;
    const Vec3 start{static_cast<float>(x), 0.0f, static_cast<float>(z)};
    const Vec3 right = alongX ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    std::vector<Opening> here;
    for (const Opening& o : openings)
        if (o.side == side) here.push_back(o);
    // The cursor below only works with ascending offsets; callers may list openings in any order.
    std::stable_sort(here.begin(), here.end(), [](const Opening& a, const Opening& b) { return a.offset < b.offset; });

    int32_t cursor = 0;
    auto plain = [&](int32_t from, int32_t to) {
        // Skips empty gaps only. Openings that overlap or run past the end give a negative length,
        // which is passed on and which Validate rejects as below 1.
        if (to != from) Wall(start + right * static_cast<float>(from), right, to - from);
    };
    for (const Opening& o : here) {
        plain(cursor, o.offset);
        const Vec3 origin = start + right * static_cast<float>(o.offset);
        if (o.isDoorFrame) {
            const int32_t frame = DoorFrame(origin, right, o.width);
            // DoorFrame always builds a solid frame, so the opening's own solidity is written
            // afterwards.
            plan_.walls[static_cast<size_t>(frame)].solidity = o.solidity;
            if (o.door) Door(frame, *o.door);
        } else {
            Wall(origin, right, o.width, o.solidity);
        }
        cursor = o.offset + o.width;
    }
    plain(cursor, length);
}

// Sides are built south, east, north, west, which fixes the wall indices. Openings on a side
// missing from the mask are ignored. The east side of Room(0, 0, 4, 4) lies on x = 4, the same
// line as the west side of a room starting at x = 4.
LevelBuilder& LevelBuilder::Room(int32_t x, int32_t z, int32_t width, int32_t depth,
                                 const std::vector<Opening>& openings, uint8_t sides) {
    Floor(x, z, width, depth);
    if (sides & SideBit(Side::South)) WallSide(x, z, width, Side::South, openings);
    if (sides & SideBit(Side::East)) WallSide(x + width, z, depth, Side::East, openings);
    if (sides & SideBit(Side::North)) WallSide(x, z + depth, width, Side::North, openings);
    if (sides & SideBit(Side::West)) WallSide(x, z, depth, Side::West, openings);
    return *this;
}

}  // namespace LevelTools
