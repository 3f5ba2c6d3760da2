// Built levels on the platform's navigation mesh: doors, erosion at the walls, and the bake
// again after a saved level loads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/testing.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavObstacle.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/testing.h"
#include "tests/tools/level/StandIns.h"
#include "tools/level/Fixtures.h"
#include "tools/level/LevelBuilder.h"
#include "tools/level/LevelNav.h"

namespace {

using namespace LevelTools;
using engine::NavMesh;
using engine::NavPath;
using engine::NavPathStatus;
using engine::Vec3;

// The stand-ins for the game's roles with the platform's navigation components.
RoleTable NavRoles() {
    RoleTable roles = level_test::StandInRoles();
    roles.navSettings = "Engine.Nav.NavMeshSettings";
    roles.navObstacle = "Engine.Nav.NavObstacle";
    return roles;
}

// Across the door of the two-room fixture, x = 4, its opening z 1.25..2.75.
const Vec3 kWestRoom{1.5f, 0, 2.5f};
// The straight line from kWestRoom meets x = 4 halfway, at z = 2.0, so with the door open the path
// can run through the middle of the opening.
const Vec3 kEastRoom{6.5f, 0, 1.5f};

TEST(LevelNav, TheDoorClosesThePathUntilItsObstacleIsOff) {
    engine::testing::Harness h;
    BuiltLevel level = BuildLevel(TwoRoomLevel(), NavRoles());
    ASSERT_TRUE(level.Ok());
    const NavCheck check = BakeNavigation(level);
    ASSERT_TRUE(check.baked);
    EXPECT_TRUE(check.offMeshTiles.empty());
    auto* obstacle = level.doors[0]->Get<engine::NavObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_GT(obstacle->PolygonCount(), 0u);

    NavPath path;
    EXPECT_EQ(NavMesh::CalculatePath(kWestRoom, kEastRoom, path), NavPathStatus::Partial);
    // A partial path still has corners; its last one must lie on the near side of the door.
    EXPECT_LT(path.Corners().back().x, 4.0f);

    obstacle->SetEnabled(false);
    ASSERT_EQ(NavMesh::CalculatePath(kWestRoom, kEastRoom, path), NavPathStatus::Complete);
    for (size_t i = 1; i < path.CornerCount(); ++i) {
        const Vec3 a = path.Corners()[i - 1], b = path.Corners()[i];
        // A segment with both ends on one side cannot cross the door. The ends of the others
        // differ in x, so the division below has no zero divisor.
        if ((a.x < 4) == (b.x < 4)) continue;
        // Interpolates z where the segment meets x = 4. From (1.5, 2.5) to (6.5, 1.5) the fraction
        // is 2.5 / 5 = 0.5, which gives z = 2.0.
        const float z = a.z + (b.z - a.z) * ((4 - a.x) / (b.x - a.x));
        EXPECT_GT(z, 1.25f);
        EXPECT_LT(z, 2.75f);
    }

    // No bake runs between the switches, so the obstacle alone has to open the mesh and close it
    // again.
    obstacle->SetEnabled(true);
    EXPECT_EQ(NavMesh::CalculatePath(kWestRoom, kEastRoom, path), NavPathStatus::Partial);
}

TEST(LevelNav, TileCentresAwayFromWallsAreOnTheMesh) {
    size_t sampled = 0;
    for (const Fixture& f : Fixtures()) {
        SCOPED_TRACE(f.name);
        engine::testing::Harness h;
        BuiltLevel level = BuildLevel(f.make(), NavRoles());
        ASSERT_TRUE(level.Ok());
        const NavCheck check = BakeNavigation(level);
        ASSERT_TRUE(check.baked);
        // gtest evaluates the streamed message only when the check fails, so element 0 is read
        // only from a list that has one.
        EXPECT_TRUE(check.offMeshTiles.empty()) << "tile " << check.offMeshTiles[0];
        for (size_t i = 0; i < level.tiles.size(); ++i) {
            // A tile with fewer than four neighbours in its own room lies at the room's edge,
            // where erosion may reach it, so it is left out.
            if (level.bake.tiles[i].Of(NeighbourKind::SameRoom).size() < 4) continue;
            const Vec3 centre = level.tiles[i]->GetTransform().Position();
            Vec3 hit;
            EXPECT_TRUE(NavMesh::SamplePosition(centre + Vec3{0, kNavSampleHeight, 0}, 0.1f, hit)) << "tile " << i;
            ++sampled;
        }
    }
    // Without a minimum, a filter that skipped every tile would let the test pass with nothing
    // sampled.
    EXPECT_GE(sampled, 3u * 4u);
}

TEST(LevelNav, AOneTileCorridorErodesAway) {
    engine::testing::Harness h;
    LevelBuilder b("Closet");
    b.Room(0, 0, 3, 3);
    b.Room(5, 0, 1, 4);  // tiles 9 to 12
    BuiltLevel level = BuildLevel(b.Plan(), NavRoles());
    ASSERT_TRUE(level.Ok());
    engine::testing::ScopedLogCapture log;
    const NavCheck check = BakeNavigation(level);
    ASSERT_TRUE(check.baked);
    // The 3 by 3 room takes indices 0 to 8, so this list is the whole corridor and nothing else.
    EXPECT_EQ(check.offMeshTiles, (std::vector<int32_t>{9, 10, 11, 12}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains("Level 'Closet': floor tile 9 at (5.5, 0, 0.5) is off the navigation mesh"));
    EXPECT_EQ(level.Report().warnings.size(), 4u);
    // Tiles off the mesh count as warnings, and warnings leave the level Ok.
    EXPECT_TRUE(level.Ok());
}

TEST(LevelNav, OnlyThePlatformsSettingsBake) {
    engine::testing::Harness h;
    BuiltLevel level = BuildLevel(OneRoomLevel(), level_test::StandInRoles());
    ASSERT_TRUE(level.Ok());
    engine::testing::ScopedLogCapture log;
    EXPECT_FALSE(BakeNavigation(level).baked);
    EXPECT_TRUE(log.Contains("Level 'One Room': the level carries no navigation settings"));
    // The level was Ok before the bake, so it is BakeNavigation that puts the error into the
    // level's own report.
    EXPECT_FALSE(level.Ok());
    EXPECT_FALSE(NavMesh::HasMesh());
}

TEST(LevelNav, ASavedLevelBakesTheSamePathsWhenItLoads) {
    engine::testing::Harness h;
    BuiltLevel level = BuildLevel(TwoRoomLevel(), NavRoles());
    ASSERT_TRUE(level.Ok());
    ASSERT_TRUE(BakeNavigation(level).baked);
    // Paths with the door's obstacle on, then off.
    auto paths = [] {
        std::vector<std::vector<Vec3>> out;
        NavPath path;
        for (bool on : {true, false}) {
            // The obstacle is searched for on each pass instead of being captured, so the same
            // lambda works on the built level and again on the objects that the load creates.
            engine::FindFirstActive<engine::NavObstacle>()->SetEnabled(on);
            NavMesh::CalculatePath(kWestRoom, kEastRoom, path);
            out.emplace_back(path.Corners().begin(), path.Corners().end());
        }
        // WriteLevel runs after the first call, so the obstacle is put back on, as the build left
        // it.
        engine::FindFirstActive<engine::NavObstacle>()->SetEnabled(true);
        return out;
    };
    const std::vector<std::vector<Vec3>> built = paths();
    ASSERT_GE(built[1].size(), 2u);

    engine::Assets::AddFile("Levels/Two Rooms.scene", WriteLevel(level));
    engine::SceneManager::SetBuildList({{"Two Rooms", "Levels/Two Rooms.scene"}});
    NavMesh::Clear();  // so that the mesh below is the load's own
    engine::testing::ScopedLogCapture log;
    ASSERT_TRUE(engine::SceneManager::Load("Two Rooms"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.Messages().empty() ? "" : log.Messages()[0]);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << (log.Messages().empty() ? "" : log.Messages()[0]);
    ASSERT_TRUE(NavMesh::HasMesh());

    const std::vector<std::vector<Vec3>> loaded = paths();
    ASSERT_EQ(loaded.size(), built.size());
    for (size_t p = 0; p < built.size(); ++p) {
        ASSERT_EQ(loaded[p].size(), built[p].size()) << "path " << p;
        for (size_t i = 0; i < built[p].size(); ++i)
            EXPECT_LT(Vec3::Distance(loaded[p][i], built[p][i]), 1e-4f) << "path " << p << " corner " << i;
    }
}

}  // namespace
