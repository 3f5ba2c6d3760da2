#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/testing.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/testing.h"
#include "tests/tools/level/StandIns.h"
#include "tools/level/Fixtures.h"
#include "tools/level/LevelBuilder.h"
#include "tools/level/LevelScene.h"

namespace {

using namespace LevelTools;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using level_test::Door;
using level_test::Manager;
using level_test::Tile;

// gtest constructs a new fixture object for each test, so every test gets its own harness and a
// fresh role table that it may copy and change.
class LevelSceneTest : public ::testing::Test {
protected:
    engine::testing::Harness h;
    RoleTable roles = level_test::StandInRoles();
};

// The tile component of each room's records, checked against the bake.
void ExpectRecordsMatch(const Manager& m, const LevelBake& bake, const std::vector<Vec3>& tilePositions) {
    // A failed ASSERT returns from this function only, and the calling test carries on. The size
    // checks come first because the loops index both sides with one counter.
    ASSERT_EQ(m._bakedRoomData.size(), bake.rooms.size());
    for (size_t r = 0; r < bake.rooms.size(); ++r) {
        SCOPED_TRACE(r);
        const auto& record = m._bakedRoomData[r];
        const RoomRecord& room = bake.rooms[r];
        ASSERT_EQ(record.FloorTiles.size(), room.tiles.size());
        for (size_t i = 0; i < room.tiles.size(); ++i) {
            ASSERT_TRUE(record.FloorTiles[i]);
            // The bake stores tile indices and the record stores handles, so they meet through the
            // tile's position. Comparing positions instead of pointers lets the same check serve a
            // level that was just built and one that was loaded.
            EXPECT_EQ(record.FloorTiles[i]->GetTransform().Position(), tilePositions[static_cast<size_t>(room.tiles[i])]);
        }
        EXPECT_EQ(record.NeighbouringRoomIndices, room.neighbouring);
        EXPECT_EQ(record.VisibleRoomIndices, room.visible);
        EXPECT_EQ(record.BreachableRoomIndices, room.breachable);
        EXPECT_EQ(record.AttackableRoomIndices, room.attackable);
        EXPECT_EQ(record.CullingPortals, room.cullingPortals);
    }
}

TEST_F(LevelSceneTest, ThreeRoomsBecomeObjectsOnTheirLayers) {
    const LevelPlan look = ThreeRoomLevel();
    const BuiltLevel level = BuildLevel(look, roles);
    ASSERT_TRUE(level.Ok()) << level.Report().errors[0];
    ASSERT_EQ(level.tiles.size(), 48u);
    ASSERT_EQ(level.doors.size(), 2u);
    EXPECT_EQ(h.StartingScene().RootCount(), 4u);

    // Tiles: top at floor height, the neighbour lists resolved to tile components.
    for (size_t i = 0; i < look.tiles.size(); ++i) {
        SceneObject& o = *level.tiles[i];
        EXPECT_EQ(o.Layer(), Layers::kFloor);
        EXPECT_EQ(o.GetTransform().Position(), look.tiles[i].position);
        const engine::Aabb box = o.Get<engine::BoxCollider>()->Bounds();
        EXPECT_NEAR(box.Max().y, 0.0f, 1e-5f);
        EXPECT_NEAR(box.Max().x - box.Min().x, 1.0f, 1e-5f);
    }
    // The bake names its neighbours by index, while the component holds handles, so the entry must
    // point at the very Tile component on level.tiles[16].
    const Tile& west = *level.tiles[3]->Get<Tile>();  // cell (3, 0), by the window
    ASSERT_EQ(west._seeThroughWallNeighbours.size(), 1u);
    EXPECT_EQ(west._seeThroughWallNeighbours[0].TryGet(), level.tiles[16]->Get<Tile>());
    // The cell sits in a corner of its room and has two neighbours there, so cells that touch it
    // only diagonally do not count.
    EXPECT_EQ(west._sameRoomNeighbours.size(), 2u);
    EXPECT_EQ(west._cullingPortals, std::vector<Vec3>{Vec3(4, 0, 1)});

    // Walls turn their right axis onto the wall's direction; frames carry both roles.
    for (size_t w = 0; w < look.walls.size(); ++w) {
        SceneObject& o = *level.walls[w];
        EXPECT_EQ(o.Layer(), Layers::kWall);
        EXPECT_TRUE(engine::ApproxEqual(o.GetTransform().Right(), look.walls[w].right)) << look.walls[w].name;
        const auto* wall = o.Get<level_test::Wall>();
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->_isDoorFrame, look.walls[w].isDoorFrame);
        EXPECT_EQ(wall->_segmentLength, look.walls[w].segmentLength);
        EXPECT_EQ(static_cast<int32_t>(wall->_solidity), static_cast<int32_t>(look.walls[w].solidity));
        EXPECT_EQ(o.Get<level_test::Frame>() != nullptr, look.walls[w].isDoorFrame);
    }

    // Doors: kinematic bodies on the door layer whose obstacle holds the leaf and spans the
    // opening; only the locked one has a lock.
    for (size_t d = 0; d < 2; ++d) {
        SceneObject& o = *level.doors[d];
        EXPECT_EQ(o.Layer(), Layers::kDoor);
        ASSERT_NE(o.Get<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(o.Get<engine::Rigidbody>()->IsKinematic());
        // Compares presence with the flag, so a lock on an unlocked door fails as surely as a
        // missing one. The search covers children as well.
        EXPECT_EQ(o.FindInChildren<level_test::Lock>() != nullptr, look.doors[d].isLocked);
        const auto* obstacle = o.Get<level_test::NavObstacle>();
        ASSERT_NE(obstacle, nullptr);
        const auto* leaf = o.Get<engine::BoxCollider>();
        // Sign -1 gives the leaf's lowest corner and +1 its highest. Both boxes are axis-aligned
        // in the door's own space, so if these two corners lie within half the obstacle's size of
        // its centre, the whole leaf does.
        for (float sign : {-1.0f, 1.0f}) {
            const Vec3 corner = leaf->CenterOffset() + leaf->Size() * (0.5f * sign);
            const Vec3 offset = corner - obstacle->center;
            EXPECT_LE(std::fabs(offset.x), obstacle->size.x / 2);
            EXPECT_LE(std::fabs(offset.y), obstacle->size.y / 2);
            EXPECT_LE(std::fabs(offset.z), obstacle->size.z / 2);
        }
        // Holding the leaf is not enough: an obstacle narrower than the opening or thinner than
        // the wall would leave part of the gap uncovered.
        EXPECT_GE(obstacle->size.x, kDoorOpening);
        EXPECT_GE(obstacle->size.z, kWallThickness);
    }
    EXPECT_EQ(level.doors[1]->GetTransform().Position(), Vec3(8, 0, 2));

    // Navigation bakes the floor and wall layers and nothing else.
    const auto* nav = level.manager->Get<level_test::NavSettings>();
    ASSERT_NE(nav, nullptr);
    // The bits are written out as layers 8 and 23 instead of being taken from Layers, so
    // renumbering a layer shows up here. The cast is needed because the field is a signed int32.
    EXPECT_EQ(static_cast<uint32_t>(nav->layerMask), (1u << 8) | (1u << 23));
    EXPECT_EQ(nav->climb, kNavClimb);
    EXPECT_EQ(nav->slope, kNavSlope);

    const Manager& m = *level.manager->Get<Manager>();
    std::vector<Vec3> positions;
    for (const TilePlan& t : look.tiles) positions.push_back(t.position);
    ExpectRecordsMatch(m, level.bake, positions);
    // Manager::OnCreate stores the number of records it finds. Had it run before the records were
    // written, it would have stored 0.
    EXPECT_EQ(m.roomsAtCreate, 3u) << "creation hooks ran before the fields were written";
}

TEST_F(LevelSceneTest, DoorFramesLeaveTheirOpening) {
    const BuiltLevel level = BuildLevel(TwoRoomLevel(), roles);
    ASSERT_TRUE(level.Ok());
    // The frame on x = 4 spans z 1..3; its opening is 1.5 m wide and 2.25 m high.
    const Vec3 centre{4, 1.1f, 2};
    // Walls and doors are probed through separate masks, because the door's leaf stands in the
    // opening and would otherwise count as an obstruction.
    const engine::LayerMask walls = 1u << Layers::kWall;
    const engine::LayerMask doors = 1u << Layers::kDoor;
    // The sizes are half extents. This box spans z 1.26 to 2.74 and y 0.05 to 2.15, just inside
    // the opening, so it must touch no wall.
    EXPECT_TRUE(engine::Physics::OverlapBox(centre, {0.2f, 1.05f, 0.74f}, engine::Quat::Identity(), walls).empty());
    // At 0.8 the box spans z 1.2 to 2.8 and reaches 0.05 into the frame on both sides, which shows
    // that the empty result above was not due to a missing frame.
    EXPECT_FALSE(engine::Physics::OverlapBox(centre, {0.2f, 1.05f, 0.8f}, engine::Quat::Identity(), walls).empty());
    // This box spans y 2.4 to 2.8, above the 2.25 m opening, where the frame must be closed.
    EXPECT_FALSE(engine::Physics::OverlapBox({4, 2.6f, 2}, {0.2f, 0.2f, 0.2f}, engine::Quat::Identity(), walls).empty());
    EXPECT_EQ(engine::Physics::OverlapBox(centre, {0.2f, 0.5f, 0.5f}, engine::Quat::Identity(), doors).size(), 1u);
}

TEST_F(LevelSceneTest, EveryDoorStandsInItsFramesOpening) {
    // Frames of two, three and four cells and a diagonal one, far apart.
    LevelBuilder b;
    b.Floor(0, 0, 1, 1);
    // Both components are 1 / sqrt(2), which makes the diagonal direction (d, 0, d) a unit vector
    // like the other three.
    const float d = 1.0f / std::sqrt(2.0f);
    b.Door(b.DoorFrame({10, 0, 0}, {0, 0, 1}, 2));
    b.Door(b.DoorFrame({20, 0, 0}, {1, 0, 0}, 3));
    b.Door(b.DoorFrame({30, 0, 0}, {0, 0, -1}, 4));
    b.Door(b.DoorFrame({40, 0, 0}, {d, 0, d}, 2));
    const BuiltLevel level = BuildLevel(b.Plan(), roles);
    ASSERT_TRUE(level.Ok());
    const engine::LayerMask walls = 1u << Layers::kWall;
    for (const auto& door : level.doors) {
        SCOPED_TRACE(door->Name());
        // The probe turns with the door, so its first extent runs along the opening whichever way
        // the frame points, the diagonal one included.
        const engine::Quat r = door->GetTransform().Rotation();
        const Vec3 centre = door->GetTransform().Position() + Vec3{0, 1.1f, 0};
        // Half the opening is 0.75, so a half width of 0.74 leaves 0.01 on each side. A door that
        // stood further than that from the middle of its frame would make this box touch the wall.
        EXPECT_TRUE(engine::Physics::OverlapBox(centre, {0.74f, 1.05f, 0.05f}, r, walls).empty());
        // The wider box must reach the frame, or a door standing clear of its frame altogether
        // would pass the check above.
        EXPECT_FALSE(engine::Physics::OverlapBox(centre, {0.8f, 1.05f, 0.05f}, r, walls).empty());
    }
}

TEST_F(LevelSceneTest, AShownLevelDrawsEveryBox) {
    const BuiltLevel level = BuildLevel(ThreeRoomLevel(), roles);
    ASSERT_TRUE(level.Ok());
    ShowLevel(level);
    // Pairs the i-th collider on the object with the i-th renderer found on it or its children, so
    // ShowLevel has to add its boxes in collider order. The equal count, asserted first, keeps
    // looks[i] within range.
    auto drawn = [](const Ref<SceneObject>& o, float alpha) {
        const std::vector<engine::BoxCollider*> boxes = o->GetAll<engine::BoxCollider>();
        const std::vector<engine::MeshRenderer*> looks = o->FindAllInChildren<engine::MeshRenderer>();
        ASSERT_EQ(looks.size(), boxes.size()) << o->Name();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const engine::Aabb a = boxes[i]->Bounds(), b = looks[i]->Bounds();
            // Adds the distances between the lowest and the highest corners, so a box that is
            // shifted and one that is resized both fail.
            EXPECT_LT(Vec3::Distance(a.Min(), b.Min()) + Vec3::Distance(a.Max(), b.Max()), 1e-4f) << o->Name();
            EXPECT_EQ(looks[i]->SharedMaterial()->MainColor().a, alpha) << o->Name();
        }
    };
    for (const auto& t : level.tiles) drawn(t, 1.0f);
    for (size_t w = 0; w < level.walls.size(); ++w)
        drawn(level.walls[w], level.look.walls[w].solidity == WallSolidity::CanSeeThrough ? 0.35f : 1.0f);
    for (const auto& d : level.doors) drawn(d, 1.0f);
}

TEST_F(LevelSceneTest, PortalsAndTheirManagerHandles) {
    const BuiltLevel level = BuildLevel(CorridorLevel(), roles);
    ASSERT_TRUE(level.Ok());
    ASSERT_EQ(level.portals.size(), 2u);
    const Manager& m = *level.manager->Get<Manager>();
    ASSERT_TRUE(m._entrance);
    ASSERT_TRUE(m._exit);
    // Compares addresses, so the handle must lead to the first portal's own object and not merely
    // to one that looks like it.
    EXPECT_EQ(&m._entrance->Owner(), level.portals[0].TryGet());
    EXPECT_FALSE(m._entrance->_isExit);
    EXPECT_TRUE(m._exit->_isExit);
    EXPECT_EQ(m._exit->GetTransform().Position(), Vec3(1, 0, 8));
    EXPECT_EQ(m._exit->_bounds.y, 1.0f);
    EXPECT_EQ(m._exit->_bounds.width, 2.0f);
    EXPECT_EQ(m._exit->_fadeEndPoint, Vec3(0, 0, 2));
    EXPECT_EQ(m._exit->_roomTileOffset, Vec3(0, 0, -0.5f));
    EXPECT_EQ(m._bakedRoomData.size(), 1u);
}

TEST_F(LevelSceneTest, RoleProblemsWriteNothing) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*spoil)(RoleTable&);
        const char* error;
    };
    const Case cases[] = {
        {"unregistered", [](RoleTable& t) { t.door = "Test.Level.Missing"; }, "door type 'Test.Level.Missing' is not registered"},
        {"not a component", [](RoleTable& t) { t.floorTile = "Test.Level.Bounds"; }, "floor tile type 'Test.Level.Bounds' is not a component"},
        {"missing field", [](RoleTable& t) { t.wall = "Test.Level.Door"; }, "wall type 'Test.Level.Door': field _isDoorFrame is missing"},
        {"wrong handle type", [](RoleTable& t) { t.portal = "Test.Level.Door"; }, "level manager type 'Test.Level.LevelManager': field _entrance holds 'Test.Level.LevelPortal', which 'Test.Level.Door' is not"},
        {"obstacle without a box", [](RoleTable& t) { t.navObstacle = "Test.Level.Door"; }, "navigation obstacle type 'Test.Level.Door': field center is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils its own copy, so the faults do not add up from one case to the next.
        RoleTable t = roles;
        c.spoil(t);
        engine::testing::ScopedLogCapture log;
        const BuiltLevel level = BuildLevel(OneRoomLevel(), t);
        EXPECT_FALSE(level.Ok());
        // One wrong type can break several fields, and CheckFields goes on after the first, so it
        // is enough that this message is among those logged.
        EXPECT_TRUE(log.Contains(c.error)) << (log.Messages().empty() ? "" : log.Messages()[0]);
        // The harness is shared by all the cases, so an object left behind by one of them would
        // also fail those that follow.
        EXPECT_EQ(h.StartingScene().RootCount(), 0u);
        EXPECT_TRUE(level.roots.empty());
        EXPECT_FALSE(SaveLevel(level, ::testing::TempDir() + "/never.scene"));
    }
}

TEST_F(LevelSceneTest, BadDescriptionWritesNothing) {
    LevelBuilder b;
    b.Floor(0, 0, 2, 2);
    // The builder accepts a plain wall here; the mistake is reported when BuildLevel checks the
    // plan.
    b.Door(b.Wall({0, 0, 0}, {1, 0, 0}, 2));
    engine::testing::ScopedLogCapture log;
    const BuiltLevel level = BuildLevel(b.Plan(), roles);
    EXPECT_FALSE(level.Ok());
    // The builder was given no name, so the level goes by the default, 'Level'.
    EXPECT_TRUE(log.Contains("Level 'Level': door 'Door 0': wall 'Wall 0' is not a door frame"));
    EXPECT_EQ(h.StartingScene().RootCount(), 0u);
}

TEST_F(LevelSceneTest, SavedFixtureLoadsThroughTheSceneManager) {
    for (const Fixture& f : Fixtures()) {
        SCOPED_TRACE(f.name);
        const LevelPlan look = f.make();
        const BuiltLevel built = BuildLevel(look, roles);
        ASSERT_TRUE(built.Ok());
        const std::string text = WriteLevel(built);
        // Each object is counted through its Transform. Inactive ones are included, so an object
        // lost in the file shows up whether or not it was active.
        size_t objects = 0;
        for (const auto& r : built.roots)
            objects += r->FindAllInChildren<engine::Transform>(engine::Inactive::Include).size();
        // Taken from the built objects before the load. After it, only the plan, the bake and the
        // values copied here are compared with the loaded scene.
        const bool hasEntrance = static_cast<bool>(built.manager->Get<Manager>()->_entrance);

        const std::string path = "Levels/" + f.name + ".scene";
        engine::Assets::AddFile(path, text);
        // The build list maps the name given to Load to the path under which the text was added,
        // so both must use the same path.
        engine::SceneManager::SetBuildList({{f.name, path}});
        engine::testing::ScopedLogCapture log;
        ASSERT_TRUE(engine::SceneManager::Load(f.name));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.Messages().empty() ? "" : log.Messages()[0]);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << (log.Messages().empty() ? "" : log.Messages()[0]);

        const engine::Scene scene = engine::SceneManager::ActiveScene();
        ASSERT_EQ(scene.Name(), f.name);
        size_t loadedObjects = 0;
        for (SceneObject* r : scene.RootObjects())
            loadedObjects += r->FindAllInChildren<engine::Transform>(engine::Inactive::Include).size();
        EXPECT_EQ(loadedObjects, objects);

        Manager* m = engine::FindFirstActive<Manager>();
        ASSERT_NE(m, nullptr);
        std::vector<Vec3> positions;
        for (const TilePlan& t : look.tiles) positions.push_back(t.position);
        ExpectRecordsMatch(*m, built.bake, positions);
        // The creation hook has to see filled records on the load path too, not just after
        // BuildLevel.
        EXPECT_EQ(m->roomsAtCreate, built.bake.rooms.size());
        EXPECT_EQ(static_cast<bool>(m->_entrance), hasEntrance);

        // The tiles' own lists come back resolved to the loaded tiles.
        const std::vector<Tile*> tiles = engine::FindAll<Tile>();
        // From here tiles[i] is matched with the bake's tile i, so the loaded tiles must come back
        // in plan order as well as in the same number.
        ASSERT_EQ(tiles.size(), look.tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t k = 0; k < kNeighbourKinds; ++k) {
                // Entry k must be the list for neighbour kind k, in the order of the bake's lists.
                // A new kind needs an entry here, since the loop runs to kNeighbourKinds.
                const std::vector<Ref<Tile>>* lists[] = {&tiles[i]->_sameRoomNeighbours, &tiles[i]->_seeThroughWallNeighbours,
                                                         &tiles[i]->_shootThroughWallNeighbours, &tiles[i]->_sharedWallNeighbours,
                                                         &tiles[i]->_sharedDoorNeighbours};
                const std::vector<Neighbour>& baked = built.bake.tiles[i].lists[k];
                ASSERT_EQ(lists[k]->size(), baked.size());
                for (size_t j = 0; j < baked.size(); ++j)
                    EXPECT_EQ((*lists[k])[j].TryGet(), tiles[static_cast<size_t>(baked[j].tile)]);
            }
    }
}

}  // namespace
