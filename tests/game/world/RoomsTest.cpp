/*
 * Checks how the room manager turns a level into rooms and how a breach spreads through them. A
 * test builds or hand-makes a level, places a player and creates the manager last, because the
 * rooms and the player's starting room are read right after it is made, without running a frame.
 * Tests that want no starting breach put the player at (20, 20), away from the rooms. The
 * fixture's count of attacker questions then tells whether a later breach changed anything. The
 * last test needs no manager: it compares two bakes of the same tiles.
 */
#include <cmath>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/state/Music.h"
#include "game/world/Door.h"
#include "game/world/Wall.h"
#include "platform/physics/Collider.h"
#include "tests/game/world/RoomsFixture.h"
#include "tools/level/LevelNav.h"

namespace {

using engine::Vec3;
using Game::Room;
using Game::RoomManager;
using rooms_test::RoomPlan;
using rooms_test::RoomsTest;

TEST_F(RoomsTest, PointsFindTheRoomOfTheTileInTheirCell) {
    Build(LevelTools::TwoRoomLevel());
    PlacePlayer({20.0f, 0.0f, 20.0f});
    RoomManager& m = MakeRoomManager();
    ASSERT_EQ(m.Rooms().size(), 2u);
    Room* west = m.GetRoom({0.5f, 0.0f, 0.5f});
    Room* east = m.GetRoom({7.5f, 0.0f, 3.5f});
    ASSERT_NE(west, nullptr);
    ASSERT_NE(east, nullptr);
    EXPECT_NE(west, east);
    struct Case {
        Vec3 point;
        Room* room;
    };
    // A point belongs to the cell its x and z round down to, and y plays no part. So 3.999 falls
    // in cell 3 (west) and 4.0 in cell 4 (east), while -0.001 falls in cell -1, which has no tile;
    // cutting off the fraction instead would put it in cell 0 and wrongly in the west room.
    for (const Case& c : {Case{{3.999f, 5.0f, 2.0f}, west}, Case{{4.0f, 0.0f, 2.0f}, east},  // an edge goes positive
                          Case{{0.0f, -3.0f, 0.0f}, west}, Case{{-0.001f, 0.0f, 1.0f}, nullptr},
                          Case{{8.0f, 0.0f, 1.0f}, nullptr}, Case{{2.0f, 0.0f, 4.0f}, nullptr}}) {
        SCOPED_TRACE(::testing::PrintToString(c.point.x) + ", " + ::testing::PrintToString(c.point.z));
        EXPECT_EQ(m.GetRoom(c.point), c.room);
        // Points with a null room are checked through GetRoom alone, as there is no room to ask.
        if (c.room) {
            EXPECT_TRUE(c.room->Contains(c.point));
        }
    }
    EXPECT_TRUE(m.ArePointsInSameRoom({0.5f, 0, 0.5f}, {3.5f, 0, 3.5f}));
    EXPECT_FALSE(m.ArePointsInSameRoom({0.5f, 0, 0.5f}, {4.5f, 0, 0.5f}));
    // Both lookups give null here, and two nulls must not compare as the same room.
    EXPECT_FALSE(m.ArePointsInSameRoom({-5, 0, -5}, {-6, 0, -6})) << "two points off the grid";
    EXPECT_EQ(west->Index(), 0);
    EXPECT_EQ(east->Index(), 1);
    // The link runs both ways: the room lists its tiles, and each listed tile points back at the
    // room.
    for (const auto& ref : west->FloorTiles()) EXPECT_EQ(ref->GetRoom(), west);
}

TEST_F(RoomsTest, RoomsSpanTheirTilesUpToTheRoofWithASphereAtEachOpening) {
    Build(LevelTools::ThreeRoomLevel());
    PlacePlayer({20.0f, 0.0f, 20.0f});
    RoomManager& m = MakeRoomManager();
    ASSERT_EQ(m.Rooms().size(), 3u);
    const Room& first = RoomAt(m, 0);
    EXPECT_EQ(first.Bounds().Min(), Vec3(0, 0, 0));
    EXPECT_EQ(first.Bounds().Max(), Vec3(4, 3, 4));
    // The centre lies on the floor: x and z are the middle of the bounds, but y is 0, not the 1.5
    // that is half of the height 3.
    EXPECT_EQ(first.Center(), Vec3(2, 0, 2));
    // The window and the door frame on its east side.
    ASSERT_EQ(first.NumBoundingSpheres(), static_cast<int32_t>(level.bake.rooms[0].cullingPortals.size()));
    // Without this the loop below could pass by having nothing to check.
    ASSERT_GT(first.NumBoundingSpheres(), 0);
    for (int i = 0; i < first.NumBoundingSpheres(); ++i) {
        const engine::BoundingSphere& s = first.BoundingSpheres()[static_cast<size_t>(i)];
        // The portal point is at floor level. Raising it by 1.5, with a radius of 1.5, makes the
        // sphere reach from the floor at 0 to the roof at 3.
        EXPECT_EQ(s.position, level.bake.rooms[0].cullingPortals[static_cast<size_t>(i)] + Vec3(0, 1.5f, 0));
        EXPECT_EQ(s.radius, 1.5f);
    }
    EXPECT_EQ(first.CullingQuery().Count(), first.NumBoundingSpheres());
    EXPECT_EQ(first.VisibleRooms(), std::vector<Room*>{&RoomAt(m, 1)});
    // The player stands outside, so no starting breach has set these flags. Culling visibility
    // differs from them: it is already true before a frame has run.
    EXPECT_FALSE(first.IsBreached() || first.IsRevealed() || first.IsAttackable() || first.IsPlayerRoom());
    EXPECT_TRUE(first.IsCullingVisible());
}

TEST_F(RoomsTest, ARoomWithoutOpeningsHasNoSpheres) {
    Build(LevelTools::OneRoomLevel());
    PlacePlayer({2.0f, 0.0f, 2.0f});
    const RoomManager& m = MakeRoomManager();
    ASSERT_EQ(m.Rooms().size(), 1u);
    EXPECT_EQ(RoomAt(m, 0).NumBoundingSpheres(), 0);
    EXPECT_TRUE(RoomAt(m, 0).BoundingSpheres().empty());
}

TEST_F(RoomsTest, TheStartingRoomIsBreachedAndRevealsWhatItSeesWithoutMusic) {
    Build(LevelTools::ThreeRoomLevel());
    PlacePlayer({1.5f, 0.0f, 1.5f});
    // The fake would answer yes, so the count of 0 below means that the question was not asked,
    // not that the answer was no.
    attackersPresent = true;
    Game::EnemyManager& enemies = engine::SceneObject::Create("Enemies").Add<Game::EnemyManager>();
    RoomManager& m = MakeRoomManager();
    Room &a = RoomAt(m, 0), &b = RoomAt(m, 1), &c = RoomAt(m, 2);
    EXPECT_EQ(m.PlayerRoom(), &a);
    EXPECT_TRUE(a.IsBreached() && a.IsRevealed() && a.IsAttackable());
    EXPECT_TRUE(b.IsRevealed()) << "seen through the window";
    EXPECT_FALSE(b.IsBreached());
    EXPECT_TRUE(b.IsAttackable()) << "the bake makes visible rooms attackable";
    EXPECT_FALSE(c.IsRevealed());
    // The starting room a is breached and attackable, and passes that on to b. Since b is also
    // revealed and comes later in the list, it already has the flag when its own turn comes, and
    // hands it to c. Room c gets the flag without being revealed.
    EXPECT_TRUE(c.IsAttackable()) << "the revealed room, made attackable earlier in the list, passes it on";
    EXPECT_EQ(attackerQuestions, 0) << "the starting breach never asks for the music";

    // Enemies register after the rooms: one in a revealed room wakes at once, one behind the
    // locked door sleeps until its room is revealed.
    Game::Enemy& seen = Enemy({5.5f, 0.0f, 1.5f});
    // At x 9.5 this enemy stands in room c, which is attackable but not revealed. It is the reveal
    // that wakes an enemy, so it stays in the inactive list until c is breached.
    Game::Enemy& hidden = Enemy({9.5f, 0.0f, 1.5f});
    EXPECT_EQ(enemies.ActiveEnemies(), std::vector<engine::Ref<Game::Enemy>>{&seen});
    EXPECT_EQ(enemies.InactiveEnemies(), std::vector<engine::Ref<Game::Enemy>>{&hidden});
    m.BreachRoom(&c, false);
    EXPECT_TRUE(enemies.InactiveEnemies().empty()) << "the breach woke it";
    EXPECT_EQ(enemies.ActiveEnemies().size(), 2u);
    EXPECT_EQ(attackerQuestions, 1);
}

// A missing player room is a valid state: the manager still builds its rooms and leaves them
// untouched.
TEST_F(RoomsTest, APlayerOffEveryTileAndPortalStartsWithNothingBreached) {
    Build(LevelTools::TwoRoomLevel());
    PlacePlayer({20.0f, 0.0f, 20.0f});
    const RoomManager& m = MakeRoomManager();
    EXPECT_EQ(m.PlayerRoom(), nullptr);
    for (const auto& room : m.Rooms()) EXPECT_FALSE(room->IsBreached() || room->IsRevealed());
}

TEST_F(RoomsTest, OnAPortalButNoTileThePlayerHasThePortalsRoom) {
    Build(LevelTools::CorridorLevel());
    Game::Player& player = PlacePlayer({1.0f, 0.0f, -1.0f});
    RoomManager& m = MakeRoomManager();
    ASSERT_EQ(m.Rooms().size(), 1u);
    Room& corridor = RoomAt(m, 0);
    // GetRoom looks at tiles alone and finds none at z -1. GetPlayerRoom falls back to the
    // portals, so the two may differ for the same point.
    EXPECT_EQ(m.GetRoom({1.0f, 0.0f, -1.0f}), nullptr);
    EXPECT_EQ(m.GetPlayerRoom(), &corridor) << "the entrance";
    EXPECT_TRUE(corridor.IsBreached());
    struct Case {
        Vec3 at;
        bool inRoom;
    };
    for (const Case& c : {Case{{1.0f, 0.0f, 9.5f}, true},    // on the exit
                          Case{{1.0f, 0.0f, 4.0f}, true},    // on a tile
                          Case{{1.0f, 0.0f, 10.5f}, false},  // beyond the exit
                          Case{{5.0f, 0.0f, -1.0f}, false}}) {
        SCOPED_TRACE(c.at.z);
        player.GetTransform().SetPosition(c.at);
        // PlayerRoom and the room's own flag hold the last known state, so a frame must run after
        // the move before they are read.
        Frames();
        EXPECT_EQ(m.PlayerRoom(), c.inRoom ? &corridor : nullptr);
        EXPECT_EQ(corridor.IsPlayerRoom(), c.inRoom);
    }
}

// Each row lists a room's cells, visible rooms, attackable rooms and portals, in the order of
// RoomPlan's fields. Unlike the level tools' bake, these lists do not make visible rooms
// attackable, so the two kinds of relation can be told apart.
TEST_F(RoomsTest, BreachingRevealsTransitivelyAndPassesAttackabilityOnOnlyForward) {
    // 0 sees 1, 1 sees 2; 0 makes 3 attackable, 3 would make 4 attackable; 2 makes 5 so.
    HandMade({{{{0, 0}}, {1}, {3}, {}},
              {{{1, 0}}, {2}, {}, {}},
              {{{2, 0}}, {}, {5}, {}},
              {{{3, 0}}, {}, {4}, {}},
              {{{4, 0}}, {}, {}, {}},
              {{{5, 0}}, {}, {}, {}}});
    PlacePlayer({20.0f, 0.0f, 20.0f});
    RoomManager& m = MakeRoomManager();
    // The breach reveals 0, then 1 through 0 and 2 through 1; these three are the affected rooms.
    // Room 0 is attackable and passes that to 3. Rooms 1 and 2 are not attackable, so 2 passes
    // nothing to 5.
    m.BreachRoom(&RoomAt(m, 0), false);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(RoomAt(m, i).IsRevealed()) << i;
    EXPECT_FALSE(RoomAt(m, 3).IsRevealed());
    EXPECT_TRUE(RoomAt(m, 0).IsBreached());
    EXPECT_FALSE(RoomAt(m, 1).IsBreached());
    EXPECT_TRUE(RoomAt(m, 3).IsAttackable()) << "from the breached room";
    EXPECT_FALSE(RoomAt(m, 4).IsAttackable()) << "room 3 is not among the affected rooms";
    EXPECT_FALSE(RoomAt(m, 5).IsAttackable()) << "room 2 was only revealed, not attackable";
    EXPECT_EQ(attackerQuestions, 1);

    m.BreachRoom(&RoomAt(m, 0), false);
    EXPECT_EQ(attackerQuestions, 1) << "a breached room changes nothing and tells nobody";

    // A room revealed earlier but not breached: it alone is affected.
    m.BreachRoom(&RoomAt(m, 2), false);
    // Being revealed already does not make this breach a repeat. Room 2 now becomes attackable
    // itself, so this time the flag reaches 5.
    EXPECT_TRUE(RoomAt(m, 2).IsBreached());
    EXPECT_TRUE(RoomAt(m, 5).IsAttackable());
    EXPECT_EQ(attackerQuestions, 2);
    // A null room is accepted and ignored, so no question is asked.
    m.BreachRoom(nullptr, false);
    EXPECT_EQ(attackerQuestions, 2);
}

TEST_F(RoomsTest, ADoorBreachSpikesTheMusicOnlyWithAttackersPresent) {
    engine::SceneObject& musicObject = engine::SceneObject::Create("Music");
    musicObject.Add<Game::Music>();
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        HandMade({{{{0, 0}}, {}, {}, {}}});
        // Were the player in room 0, the starting breach would take it, and the breach below would
        // change nothing.
        PlacePlayer({20.0f, 0.0f, 20.0f});
        attackersPresent = present;
        RoomManager& m = MakeRoomManager();
        Game::Music::StopMusic();
        // The intensity is read after the stop, so the comparison does not depend on what the
        // previous pass left behind.
        const float before = Game::Music::CurrentIntensity();
        m.BreachRoom(&RoomAt(m, 0), false);
        EXPECT_EQ(Game::Music::CurrentIntensity() > before, present);
        // The music object is made once, before the loop, so it must survive. The manager, player
        // and rooms go, so that the next pass begins with an unbreached room.
        ClearScene(&musicObject);
    }
}

TEST_F(RoomsTest, TheFloorHeightComesFromTheFloorBelowAndTheMeshTellsWhereAgentsStand) {
    Build(LevelTools::TwoRoomLevel());
    PlacePlayer({20.0f, 0.0f, 20.0f});
    engine::SceneObject& step = engine::SceneObject::Create("Step");
    step.SetLayer(Game::Layer::Floor);
    // The centre is at 0.25 and the height is 0.5, so the top is at 0.5. The query from y 0 starts
    // below that top and must still find it.
    step.GetTransform().SetPosition({1.5f, 0.25f, 1.5f});
    step.Add<engine::BoxCollider>().SetSize({1.0f, 0.5f, 1.0f});
    engine::SceneObject& prop = engine::SceneObject::Create("Prop");
    prop.SetLayer(Game::Layer::Prop);
    // This box reaches from 0 to 2. If the search took its layer for floor, the height here would
    // be 2 instead of 0.
    prop.GetTransform().SetPosition({2.5f, 1.0f, 2.5f});
    prop.Add<engine::BoxCollider>().SetSize({1.0f, 2.0f, 1.0f});
    const RoomManager& m = MakeRoomManager();
    EXPECT_NEAR(m.GetFloorHeight({1.5f, 0.0f, 1.5f}), 0.5f, 1e-4f);
    EXPECT_NEAR(m.GetFloorHeight({2.5f, 0.0f, 2.5f}), 0.0f, 1e-4f) << "props are not floor";
    EXPECT_EQ(m.GetFloorHeight({50.0f, 0.0f, 50.0f}), 0.0f) << "no floor at all";
    ASSERT_TRUE(slots->floorHeight);
    EXPECT_NEAR(slots->floorHeight({1.5f, 3.0f, 1.5f}), 0.5f, 1e-4f) << "the manager fills the slot";

    // The mesh is baked after the manager was made, so the manager has to find it when asked and
    // not only at its start.
    ASSERT_TRUE(LevelTools::BakeNavigation(level).baked);
    EXPECT_TRUE(m.IsOnNavMesh({6.0f, 1.0f, 2.0f}, 0.1f));
    EXPECT_FALSE(m.IsOnNavMesh({20.0f, 0.0f, 20.0f}, 0.1f));
}

// ASSERT needs a void function and leaves only this helper, not the test. The size check comes
// first because the loop indexes both lists. Points must match in order.
void ExpectNear(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_LT((actual[i] - expected[i]).Length(), 1e-4f) << i;
}

// The game's tile bake agrees with the level tools' bake of the same level.
TEST_F(RoomsTest, TheTileBakeFindsTheSameNeighboursAndOpeningsAsTheLevelTools) {
    for (const auto& fixture : LevelTools::Fixtures()) {
        SCOPED_TRACE(fixture.name);
        Build(fixture.make());
        std::vector<Game::FloorTile*> tiles;
        for (const auto& t : level.tiles) tiles.push_back(t->Get<Game::FloorTile>());
        std::vector<Game::Wall*> walls;
        for (const auto& w : level.walls) walls.push_back(w->Get<Game::Wall>());
        std::vector<Game::Door*> doors;
        for (const auto& d : level.doors) doors.push_back(d->Get<Game::Door>());
        for (Game::FloorTile* tile : tiles) {
            // The bake overwrites the tile's own lists, so the level tools' result is copied
            // first. Tiles later in the loop still hold theirs.
            const Game::FloorTile expected = *tile;
            tile->CalculateNeighbours(tiles, walls, doors);
            EXPECT_EQ(tile->SameRoomNeighbours(), expected.SameRoomNeighbours());
            EXPECT_EQ(tile->SeeThroughWallNeighbours(), expected.SeeThroughWallNeighbours());
            EXPECT_EQ(tile->ShootThroughWallNeighbours(), expected.ShootThroughWallNeighbours());
            EXPECT_EQ(tile->SharedWallNeighbours(), expected.SharedWallNeighbours());
            EXPECT_EQ(tile->SharedDoorNeighbours(), expected.SharedDoorNeighbours());
            ExpectNear(tile->CullingPortals(), expected.CullingPortals());
            // Running it again on filled lists shows that portals are replaced and not appended.
            tile->CalculateNeighbours(tiles, walls, doors);
            EXPECT_EQ(tile->CullingPortals().size(), expected.CullingPortals().size()) << "a second bake adds nothing";
        }
        // Removes this fixture's objects before the next level is built.
        ClearScene();
    }
}

}  // namespace
