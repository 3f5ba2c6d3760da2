/*
 * Checks how the level bake classifies neighbouring tiles, groups them into rooms and rejects bad
 * plans. The tile tests start from a hand-written table of two-tile levels, then compare a large
 * pseudo-random level with SlowKind(), a plain scan of the wall list. The room tests build small
 * levels and compare each room's relations and culling portals with lists worked out by hand. The
 * validation test breaks one valid level in a different way per case and expects exactly one error
 * and an empty bake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tools/level/Fixtures.h"
#include "tools/level/LevelBake.h"
#include "tools/level/LevelBuilder.h"

namespace {

using namespace LevelTools;
using engine::Vec3;

// The axis is normalised so that one segment is one unit long: cell j of the wall has its centre
// at origin + right * (j + 0.5).
WallPlan MakeWall(Vec3 origin, Vec3 right, int32_t length, WallSolidity s = WallSolidity::Solid) {
    WallPlan w;
    w.origin = origin;
    w.right = right.Normalized();
    w.segmentLength = length;
    w.solidity = s;
    return w;
}

WallPlan Frame(Vec3 origin, Vec3 right) {
    WallPlan w = MakeWall(origin, right, 2);
    w.isDoorFrame = true;
    return w;
}

// The door refers to wall 0, so the frame must come first in the level's wall list. One unit along
// a two-cell frame is its centre: a frame from (1, 0, 0) along +z gets its door at (1, 0, 1).
DoorPlan DoorIn(const WallPlan& frame, WallSolidity s) {
    DoorPlan d;
    d.frame = 0;
    d.position = frame.origin + frame.right;
    d.solidity = s;
    return d;
}

// Works on a copy, so the wall passed in keeps its flags.
WallPlan Flagged(WallPlan w, bool corner, bool end) {
    w.isCornerPiece = corner;
    w.isEndPiece = end;
    return w;
}

// Tile A sits in cell (0, 0); B is its east neighbour unless the row says otherwise. Walls
// between them stand on x = 1 along +z (cell at z = 0.5).
struct PairCase {
    const char* name;
    // The order matters: the first wall that blocks the pair decides its kind.
    std::vector<WallPlan> walls;
    std::vector<DoorPlan> doors;
    NeighbourKind kind;
    // The culling portal expected on both tiles; empty means that neither tile may have one.
    std::optional<Vec3> portal;
    Vec3 other{1.5f, 0, 0.5f};
    // Index in `walls` of the wall expected to decide the pair, or -1 where the tiles share a
    // room.
    int32_t blocker = 0;
};

TEST(TileBake, PairTable) {
    const Vec3 z{0, 0, 1};
    const Vec3 atX1{1, 0, 0};
    const WallPlan frame = Frame(atX1, z);  // cells z = 0.5 and 1.5, centre (1, 0, 1)
    // About 0.7071, the x and z part of a unit vector along the diagonal.
    const float d = 1.0f / std::sqrt(2.0f);
    // A wall counts when the centre of one of its cells lies near the midpoint of the two tiles,
    // (1, 0, 0.5) by default: 0.08 off still counts, 0.15 does not. A wall from z = -2 with three
    // cells has centres at z = -1.5, -0.5 and 0.5, and the last one meets it. The grid diagonal's
    // first centre is about (1.35, 0, 0.35), which misses, while the other diagonal starts half a
    // cell earlier and hits. For a door frame the portal is the frame's centre, not the cell that
    // was hit.
    const std::vector<PairCase> cases = {
        {"no wall", {}, {}, NeighbourKind::SameRoom, {}, {1.5f, 0, 0.5f}, -1},
        {"solid", {MakeWall(atX1, z, 1)}, {}, NeighbourKind::SharedWall, {}},
        {"shoot-through", {MakeWall(atX1, z, 1, WallSolidity::CanShootThrough)}, {}, NeighbourKind::ShootThroughWall,
         Vec3{1, 0, 0.5f}},
        {"see-through", {MakeWall(atX1, z, 1, WallSolidity::CanSeeThrough)}, {}, NeighbourKind::SeeThroughWall,
         Vec3{1, 0, 0.5f}},
        {"walk-through", {MakeWall(atX1, z, 1, WallSolidity::CanWalkThrough)}, {}, NeighbourKind::SameRoom, {}, {1.5f, 0, 0.5f}, -1},
        {"corner piece", {Flagged(MakeWall(atX1, z, 1), true, false)}, {}, NeighbourKind::SameRoom, {}, {1.5f, 0, 0.5f}, -1},
        {"end piece", {Flagged(MakeWall(atX1, z, 1), false, true)}, {}, NeighbourKind::SameRoom, {}, {1.5f, 0, 0.5f}, -1},
        {"frame, solid door", {frame}, {DoorIn(frame, WallSolidity::Solid)}, NeighbourKind::SharedDoor, Vec3{1, 0, 1}},
        {"frame, see-through door", {frame}, {DoorIn(frame, WallSolidity::CanSeeThrough)}, NeighbourKind::SharedDoor,
         Vec3{1, 0, 1}},
        {"frame, shoot-through door", {frame}, {DoorIn(frame, WallSolidity::CanShootThrough)}, NeighbourKind::SameRoom,
         {}, {1.5f, 0, 0.5f}, -1},
        {"frame, no door", {frame}, {}, NeighbourKind::SameRoom, {}, {1.5f, 0, 0.5f}, -1},
        {"frame, door off the standing spot", {frame}, {[&] {
             DoorPlan s = DoorIn(frame, WallSolidity::Solid);
             s.position.z += 0.6f;  // rounds to 2, not 1
             return s;
         }()},
         NeighbourKind::SameRoom, {}, {1.5f, 0, 0.5f}, -1},
        {"cell 0.08 off the midpoint", {MakeWall({1, 0, 0.08f}, z, 1)}, {}, NeighbourKind::SharedWall, {}},
        {"cell 0.15 off the midpoint", {MakeWall({1, 0, 0.15f}, z, 1)}, {}, NeighbourKind::SameRoom, {}, {1.5f, 0, 0.5f}, -1},
        {"second cell of a long wall", {MakeWall({1, 0, -2}, z, 3)}, {}, NeighbourKind::SharedWall, {}},
        {"grid diagonal", {MakeWall(atX1, {d, 0, d}, 2)}, {}, NeighbourKind::SameRoom, {}, {1.5f, 0, 0.5f}, -1},
        {"diagonal through the midpoint", {MakeWall({1 - 0.5f * d, 0, 0.5f - 0.5f * d}, {d, 0, d}, 1)}, {},
         NeighbourKind::SharedWall, {}},
        {"wall between rows", {MakeWall({0, 0, 1}, {1, 0, 0}, 1)}, {}, NeighbourKind::SharedWall, {}, {0.5f, 0, 1.5f}},
        {"see-through listed first", {MakeWall(atX1, z, 1, WallSolidity::CanSeeThrough), MakeWall(atX1, z, 1)}, {},
         NeighbourKind::SeeThroughWall, Vec3{1, 0, 0.5f}},
        {"solid listed first", {MakeWall(atX1, z, 1), MakeWall(atX1, z, 1, WallSolidity::CanSeeThrough)}, {},
         NeighbourKind::SharedWall, {}},
        {"walk-through skipped for the next", {MakeWall(atX1, z, 1, WallSolidity::CanWalkThrough),
                                               MakeWall(atX1, z, 1, WallSolidity::CanShootThrough)},
         {}, NeighbourKind::ShootThroughWall, Vec3{1, 0, 0.5f}, {1.5f, 0, 0.5f}, 1},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPlan level;
        // Tile A gets index 0 and the other tile index 1, which is why `1 - self` below names the
        // opposite tile.
        level.tiles = {{{0.5f, 0, 0.5f}}, {c.other}};
        level.walls = c.walls;
        level.doors = c.doors;
        // A rejected plan would say nothing about the classification, so each row has to be valid
        // first.
        ASSERT_TRUE(Validate(level).Ok());
        const std::vector<TileNeighbours> bake = CalculateNeighbours(level);
        // The relation is checked from both sides, since each tile must list the other with the
        // same kind and the same blocking wall.
        for (int32_t self = 0; self < 2; ++self) {
            const TileNeighbours& n = bake[static_cast<size_t>(self)];
            for (size_t k = 0; k < kNeighbourKinds; ++k) {
                const auto kind = static_cast<NeighbourKind>(k);
                // Exactly one list may hold the neighbour; the lists of the other kinds must be
                // empty.
                if (kind == c.kind)
                    EXPECT_EQ(n.Of(kind), (std::vector<Neighbour>{{1 - self, c.blocker}})) << "list " << k;
                else
                    EXPECT_TRUE(n.Of(kind).empty()) << "list " << k;
            }
            if (c.portal)
                EXPECT_EQ(n.cullingPortals, std::vector<Vec3>{*c.portal});
            else
                EXPECT_TRUE(n.cullingPortals.empty());
        }
    }
}

// A frame without a door does not separate tiles, so the floor remains one room. The finding is a
// warning rather than an error, so the report is still Ok, and it appears once although the frame
// has more than one cell.
TEST(TileBake, AnEmptyFrameWarnsOnce) {
    LevelBuilder b;
    b.Floor(0, 0, 2, 3);
    b.DoorFrame({1, 0, 0}, {0, 0, 1});
    const LevelBake bake = BakeLevel(b.Plan());
    ASSERT_TRUE(bake.report.Ok());
    ASSERT_EQ(bake.report.warnings.size(), 1u);
    EXPECT_NE(bake.report.warnings[0].find("'Door Frame 0' has no door"), std::string::npos);
    EXPECT_EQ(bake.rooms.size(), 1u);
}

// The literal rule: every wall in order for every pair.
NeighbourKind SlowKind(const LevelPlan& level, const std::vector<int32_t>& standing, size_t a, size_t b) {
    // The point halfway between the two tile centres, where a separating wall cell would have its
    // centre.
    const Vec3 mid = (level.tiles[a].position + level.tiles[b].position) * 0.5f;
    for (size_t w = 0; w < level.walls.size(); ++w) {
        const WallPlan& wall = level.walls[w];
        // These walls never separate tiles, so the scan goes on to the next wall instead of ending
        // with SameRoom.
        if (wall.solidity == WallSolidity::CanWalkThrough || wall.isCornerPiece || wall.isEndPiece) continue;
        // standing[w] is the index of the door standing in frame w, negative when there is none. A
        // frame blocks only with a door that separates rooms, which a shoot-through door does not.
        if (wall.isDoorFrame && (standing[w] < 0 || !level.doors[static_cast<size_t>(standing[w])].CanSeperateRooms()))
            continue;
        bool on = false;
        for (int32_t j = 0; j < wall.segmentLength && !on; ++j) {
            const Vec3 c = wall.origin + wall.right * (static_cast<float>(j) + 0.5f);
            // The tolerance of 0.1 applies to x and z separately, and height is ignored.
            on = std::fabs(c.x - mid.x) <= 0.1f && std::fabs(c.z - mid.z) <= 0.1f;
        }
        if (!on) continue;
        // A frame that got this far has a separating door, so it is tested before the solidity of
        // the wall itself.
        if (wall.isDoorFrame) return NeighbourKind::SharedDoor;
        if (wall.solidity == WallSolidity::CanShootThrough) return NeighbourKind::ShootThroughWall;
        if (wall.solidity == WallSolidity::CanSeeThrough) return NeighbourKind::SeeThroughWall;
        return NeighbourKind::SharedWall;
    }
    return NeighbourKind::SameRoom;
}

TEST(TileBake, LargeLevelMatchesTheLiteralRule) {
    // 100 × 100 tiles, 2,000 overlapping walls of every kind and length; the indexed bake
    // must pick the same first wall as a scan of the whole list.
    LevelBuilder b("Large");
    b.Floor(0, 0, 100, 100);
    // A fixed seed gives the same level on each run, so a failure can be reproduced.
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
        // The unsigned arithmetic wraps modulo 2^32. The shift drops the lowest bits, which repeat
        // after short periods in a generator of this form.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < 2000; ++i) {
        const bool alongX = next(2) == 0;
        // Braces evaluate their items from left to right, so x is drawn before z with any compiler
        // and the level stays the same.
        const Vec3 origin{static_cast<float>(next(100)), 0, static_cast<float>(next(100))};
        const auto length = static_cast<int32_t>(1 + next(6));
        // About one item in eight is a frame, and about two frames in three get a door, so empty
        // frames occur in the mix as well.
        if (next(8) == 0) {
            const int32_t f = b.DoorFrame(origin, alongX ? Vec3{1, 0, 0} : Vec3{0, 0, 1}, 2);
            if (next(3) != 0) b.Door(f, {static_cast<WallSolidity>(next(3))});
        } else {
            b.Wall(origin, alongX ? Vec3{1, 0, 0} : Vec3{0, 0, 1}, length, static_cast<WallSolidity>(next(4)));
        }
    }
    const LevelPlan& level = b.Plan();
    const LevelBake bake = BakeLevel(level);
    ASSERT_TRUE(bake.report.Ok());
    // Maps each wall index to its door once, so that SlowKind() need not search the doors for each
    // pair.
    const std::vector<int32_t> standing = DoorsInFrames(level);
    size_t checked = 0;
    // A step of 7 samples 1,429 of the 10,000 tiles, which keeps the slow scan affordable; each
    // tile checked goes through its lists of all kinds.
    for (size_t t = 0; t < level.tiles.size(); t += 7)
        for (size_t k = 0; k < kNeighbourKinds; ++k)
            for (const Neighbour& n : bake.tiles[t].lists[k]) {
                ASSERT_EQ(SlowKind(level, standing, t, static_cast<size_t>(n.tile)), static_cast<NeighbourKind>(k))
                    << "tile " << t << " and " << n.tile;
                ++checked;
            }
    // The loop only sees pairs that the bake has listed, so empty lists would pass unnoticed
    // without this bound. 4,000 pairs over 1,429 tiles is about 2.8 neighbours per tile.
    EXPECT_GT(checked, 4000u);
}

TEST(RoomBake, ThreeRoomFixture) {
    const LevelBake bake = BakeLevel(ThreeRoomLevel());
    ASSERT_TRUE(bake.report.Ok());
    EXPECT_TRUE(bake.report.warnings.empty());
    ASSERT_EQ(bake.rooms.size(), 3u);
    using V = std::vector<int32_t>;
    using P = std::vector<Vec3>;
    // One row per room, in room order. The vectors are compared whole, so the order of ids and
    // portals counts too. The portals at x = 4 lie between rooms 0 and 1 and appear in both rows,
    // as (8, 0, 2) does for rooms 1 and 2. Room 2 can be breached and attacked from room 1 but is
    // not visible from it.
    const struct {
        V neighbouring, visible, breachable, attackable;
        P portals;
        int32_t firstTile;
    } expected[] = {
        {{1}, {1}, {1}, {1}, {{4, 0, 1}, {4, 0, 3}}, 0},
        {{0, 2}, {0}, {0, 2}, {0, 2}, {{4, 0, 1}, {8, 0, 2}, {4, 0, 3}}, 16},
        {{1}, {}, {1}, {1}, {{8, 0, 2}}, 32},
    };
    for (size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const RoomRecord& room = bake.rooms[r];
        // Must be an ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(room.tiles.size(), 16u);
        EXPECT_EQ(room.tiles.front(), expected[r].firstTile);
        // tileRoom is the inverse of the rooms' tile lists, and both have to agree.
        for (int32_t t : room.tiles) EXPECT_EQ(bake.tileRoom[static_cast<size_t>(t)], static_cast<int32_t>(r));
        EXPECT_EQ(room.neighbouring, expected[r].neighbouring);
        EXPECT_EQ(room.visible, expected[r].visible);
        EXPECT_EQ(room.breachable, expected[r].breachable);
        EXPECT_EQ(room.attackable, expected[r].attackable);
        EXPECT_EQ(room.cullingPortals, expected[r].portals);
    }
}

TEST(RoomBake, RelationsAcrossDoorsAndWalls) {
    // Rooms in a row joined by: a see-through door, a shoot-through wall, a shoot-through door
    // (which does not separate, so the last two are one room), and a room with a solid wall only.
    LevelBuilder b;
    b.Room(0, 0, 2, 2, {Opening::Doorway(Side::East, 0, {.solidity = WallSolidity::CanSeeThrough})});
    // Leaves out the west side because the previous room's east wall already stands there; a
    // second wall on the same cells would compete with it for the first match.
    b.Room(2, 0, 2, 2, {Opening::Window(Side::East, 0, 2, WallSolidity::CanShootThrough)},
           kAllSides & ~SideBit(Side::West));
    b.Room(4, 0, 2, 2, {Opening::Doorway(Side::East, 0, {.solidity = WallSolidity::CanShootThrough})},
           kAllSides & ~SideBit(Side::West));
    b.Room(6, 0, 2, 2, {}, kAllSides & ~SideBit(Side::West));
    // Sits on the north side of the first room and shares that room's wall, hence no south side of
    // its own.
    b.Room(0, 2, 2, 2, {}, kAllSides & ~SideBit(Side::South));
    const LevelBake bake = BakeLevel(b.Plan());
    ASSERT_TRUE(bake.report.Ok());
    // Five Room() calls make four rooms: the two joined by the shoot-through door merge into room
    // 2 with 4 + 4 = 8 tiles.
    ASSERT_EQ(bake.rooms.size(), 4u);
    using V = std::vector<int32_t>;
    EXPECT_EQ(bake.rooms[0].neighbouring, (V{1, 3}));
    EXPECT_EQ(bake.rooms[0].visible, (V{1}));
    EXPECT_EQ(bake.rooms[0].breachable, (V{1}));
    // Room 1 sees room 0 through the door and room 2 through the shoot-through wall, and can
    // attack both, but only the door can be breached.
    EXPECT_EQ(bake.rooms[1].visible, (V{0, 2}));
    EXPECT_EQ(bake.rooms[1].breachable, (V{0}));
    EXPECT_EQ(bake.rooms[1].attackable, (V{0, 2}));
    EXPECT_EQ(bake.rooms[2].tiles.size(), 8u);
    EXPECT_EQ(bake.rooms[2].neighbouring, (V{1}));
    // A solid wall still makes the rooms neighbours, yet gives no sight, no attack and no culling
    // portal.
    EXPECT_EQ(bake.rooms[3].neighbouring, (V{0}));
    EXPECT_TRUE(bake.rooms[3].visible.empty());
    EXPECT_TRUE(bake.rooms[3].attackable.empty());
    EXPECT_TRUE(bake.rooms[3].cullingPortals.empty());
}

TEST(LevelValidation, EveryProblemNamesItsItem) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing; each one edits the
        // copy of the plan it is given.
        void (*spoil)(LevelPlan&);
        // Only a part of the expected message, searched for with find().
        const char* error;
    };
    // The indices refer to the level built below: wall 0 is plain, wall 1 is the door frame, door
    // 0 stands in it and portal 0 is the entrance. Each case must cause a single error, so "no
    // tiles" clears the portals too, as an entrance without floor would be a second problem. "two
    // exits" adds two exit copies, since the first one alone is allowed.
    const Case cases[] = {
        {"tile off the grid", [](LevelPlan& l) { l.tiles[3].position.x += 0.2f; }, "floor tile 3 at (1.7, 0, 1.5): its centre is not at"},
        {"two tiles in a cell", [](LevelPlan& l) { l.tiles.push_back(l.tiles[2]); }, "floor tile 4 at (0.5, 0, 1.5): cell (0, 1) already holds floor tile 2"},
        {"no tiles", [](LevelPlan& l) { l.tiles.clear(); l.portals.clear(); }, "the level has no floor tiles"},
        {"non-finite tile", [](LevelPlan& l) { l.tiles[0].position.z = NAN; }, "floor tile 0 at (0.5, 0, nan): its position is not finite"},
        {"short wall", [](LevelPlan& l) { l.walls[0].segmentLength = 0; }, "wall 'Wall 0': segment length 0 is below 1"},
        {"endless wall", [](LevelPlan& l) { l.walls[0].segmentLength = 2000000000; }, "wall 'Wall 0': segment length 2000000000 is above 10000"},
        {"low wall", [](LevelPlan& l) { l.walls[0].height = 0; }, "wall 'Wall 0': height 0 is below 1"},
        {"infinite wall", [](LevelPlan& l) { l.walls[0].origin.x = INFINITY; }, "wall 'Wall 0': its origin or right axis is not finite"},
        {"tilted wall", [](LevelPlan& l) { l.walls[0].right = Vec3{0.6f, 0, 0.8f}; }, "is not ±x, ±z or a diagonal"},
        {"narrow frame", [](LevelPlan& l) { l.walls[1].segmentLength = 1; }, "door frame 'Door Frame 1': segment length 1 leaves no 1.5 m opening"},
        {"door in a plain wall", [](LevelPlan& l) { l.doors[0].frame = 0; }, "door 'Door 0': wall 'Wall 0' is not a door frame"},
        {"door in no wall", [](LevelPlan& l) { l.doors[0].frame = 7; }, "door 'Door 0': wall 7 does not exist"},
        {"portal off the floor", [](LevelPlan& l) { l.portals[0].roomTileOffset = {0, 0, -0.5f}; }, "entrance portal 'Entrance': its room-tile point (1, 0, -0.5) lies on no floor tile"},
        {"two exits", [](LevelPlan& l) { l.portals.push_back(l.portals[0]); l.portals.back().isExit = true; l.portals.push_back(l.portals.back()); }, "exit portal 'Entrance': the level already has an exit"},
    };
    LevelBuilder b("Small");
    b.Floor(0, 0, 2, 2);
    b.Wall({0, 0, 0}, {1, 0, 0}, 2);
    // DoorFrame() returns the index of the new wall, here 1, and Door() takes it as the frame to
    // stand in.
    b.Door(b.DoorFrame({2, 0, 0}, {0, 0, 1}));
    PortalPlan entrance;
    entrance.position = {1, 0, 0};
    // Position plus offset gives the room-tile point (1, 0, 0.5), which is on the floor. The
    // "portal off the floor" case turns the offset to -0.5 and so moves the point to (1, 0, -0.5),
    // outside it.
    entrance.roomTileOffset = {0, 0, 0.5f};
    b.Entrance(entrance);
    // Shows that the unspoiled level has no errors, so an error found below comes from the case's
    // own change.
    ASSERT_TRUE(Validate(b.Plan()).Ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case, so that the damage does not add up.
        LevelPlan level = b.Plan();
        c.spoil(level);
        const LevelBake bake = BakeLevel(level);
        ASSERT_EQ(bake.report.errors.size(), 1u) << bake.report.errors[0];
        EXPECT_NE(bake.report.errors[0].find(c.error), std::string::npos) << bake.report.errors[0];
        // A plan with errors is not baked at all, so neither tiles nor rooms come back.
        EXPECT_TRUE(bake.tiles.empty());
        EXPECT_TRUE(bake.rooms.empty());
    }
}

}  // namespace
