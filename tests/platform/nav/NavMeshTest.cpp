// Baking a mesh from boxes, and the path, sampling and obstacle queries on it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/testing.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

using testing::AddBoxObject;

constexpr int kWallLayer = 8;

// Two 5 x 10 m rooms side by side (x < 0 and x > 0) joined by a doorway of `doorway` metres
// in the wall at x = 0, and a separate floor beyond a 2 m gap (x from 7 to 10).
struct Rooms {
    explicit Rooms(float doorway = 1.5f, bool withObstacle = true) {
        SceneObject::Create("Level").Add<NavMeshSettings>();
        AddBoxObject("Floor", {0, -0.25f, 0}, {10, 0.5f, 10});
        AddBoxObject("Far floor", {8.5f, -0.25f, 0}, {3, 0.5f, 10});
        const float half = doorway * 0.5f;
        const float piece = 5.0f - half;
        AddBoxObject("Wall south", {0, 1.5f, -5.0f + piece * 0.5f}, {0.2f, 3, piece}, kWallLayer);
        AddBoxObject("Wall north", {0, 1.5f, 5.0f - piece * 0.5f}, {0.2f, 3, piece}, kWallLayer);
        if (withObstacle) {
            SceneObject& door = SceneObject::Create("Door");
            door.GetTransform().SetPosition({0, 1, 0});
            obstacle = &door.Add<NavObstacle>();
            obstacle->SetSize({0.1f, 2, doorway});
        }
    }
    NavObstacle* obstacle = nullptr;
};

const Vec3 kWest{-3, 0, 1};
const Vec3 kEast{3, 0, -1};

TEST(NavMesh, DoorwayPathsFollowTheObstacle) {
    testing::Harness h;
    Rooms rooms;
    NavMesh::Rebuild();
    ASSERT_TRUE(NavMesh::HasMesh());
    EXPECT_GT(rooms.obstacle->PolygonCount(), 0u);

    NavPath path;
    // Enabled at bake: the doorway is closed.
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast, path), NavPathStatus::Partial);
    EXPECT_LT(path.Corners().back().x, 0.0f);

    rooms.obstacle->SetEnabled(false);
    ASSERT_EQ(NavMesh::CalculatePath(kWest, kEast, path), NavPathStatus::Complete);
    ASSERT_GE(path.CornerCount(), 2u);
    EXPECT_LT(Vec3::Distance(path.Corners().front(), kWest), 0.1f);
    EXPECT_LT(Vec3::Distance(path.Corners().back(), kEast), 0.1f);
    // Every leg that crosses the wall crosses it inside the doorway.
    for (size_t i = 1; i < path.CornerCount(); ++i) {
        const Vec3 a = path.Corners()[i - 1], b = path.Corners()[i];
        if ((a.x < 0) == (b.x < 0)) continue;
        const float z = a.z + (b.z - a.z) * (-a.x / (b.x - a.x));
        EXPECT_LT(std::fabs(z), 0.75f);
    }

    rooms.obstacle->SetEnabled(true);
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast, path), NavPathStatus::Partial);
    Destroy(Ref<Object>(&rooms.obstacle->Owner()));
    h.Frame({.unscaled = 0.125});
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast, path), NavPathStatus::Complete);
}

TEST(NavMesh, ObstacleDisabledBeforeTheBakeStillMarksItsFootprint) {
    testing::Harness h;
    Rooms rooms;
    rooms.obstacle->SetEnabled(false);
    NavMesh::Rebuild();
    NavPath path;
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast, path), NavPathStatus::Complete);
    rooms.obstacle->SetEnabled(true);
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast, path), NavPathStatus::Partial);
}

TEST(NavMesh, OpeningsOpenAtOneAndAHalfMetresAndCloseBelowOne) {
    struct Case {
        float doorway;
        NavPathStatus status;
    };
    for (const Case c : {Case{1.5f, NavPathStatus::Complete}, Case{2.0f, NavPathStatus::Complete},
                         Case{0.9f, NavPathStatus::Partial}, Case{0.6f, NavPathStatus::Partial}}) {
        testing::Harness h;
        Rooms rooms(c.doorway, false);
        NavMesh::Rebuild();
        NavPath path;
        EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast, path), c.status) << c.doorway;
    }
}

TEST(NavMesh, GapGivesAPartialPathEndingAtTheNearEdge) {
    testing::Harness h;
    Rooms rooms;
    rooms.obstacle->SetEnabled(false);
    NavMesh::Rebuild();
    NavPath path;
    ASSERT_EQ(NavMesh::CalculatePath(kEast, {8.5f, 0, 0}, path), NavPathStatus::Partial);
    const Vec3 end = path.Corners().back();
    EXPECT_NEAR(end.x, 5.0f - kNavAgentRadius, 0.2f);
    // Both ends on the far floor: complete there.
    EXPECT_EQ(NavMesh::CalculatePath({8, 0, -3}, {9, 0, 3}, path), NavPathStatus::Complete);
}

TEST(NavMesh, SamplingFindsTheFloorWithinTheDistanceOnly) {
    testing::Harness h;
    Rooms rooms;
    NavMesh::Rebuild();
    struct Case {
        Vec3 at;
        float distance;
        bool found;
    };
    for (const Case c : {Case{{-3, 0.075f, 2}, 0.1f, true}, Case{{3, 0.075f, -2}, 0.1f, true},
                         Case{{-3, 0.5f, 2}, 0.1f, false}, Case{{-3, 0.5f, 2}, 0.9f, true},
                         Case{{6, 0.075f, 0}, 0.1f, false}, Case{{6, 0.075f, 0}, 1.0f, false},
                         Case{{-4.8f, 0.075f, 0}, 0.1f, false}, Case{{-4.8f, 0.075f, 0}, 1.0f, true}}) {
        Vec3 hit;
        const bool found = NavMesh::SamplePosition(c.at, c.distance, hit);
        EXPECT_EQ(found, c.found) << c.at.x << "," << c.at.y << "," << c.at.z << " d " << c.distance;
        if (found) {
            EXPECT_LE(Vec3::Distance(hit, c.at), c.distance);
            EXPECT_NEAR(hit.y, 0.0f, 0.06f);
        }
    }
}

TEST(NavMesh, BakeInputFollowsLayersTriggersBodiesAndSurfaces) {
    testing::Harness h;
    Rooms rooms(1.5f, false);
    // A plank bridge over the gap: a trigger on a layer the settings leave out, marked as a
    // walking surface.
    BoxCollider& bridge = AddBoxObject("Planks", {6, -0.1f, 0}, {2.4f, 0.2f, 2}, 20);
    bridge.SetTrigger(true);
    bridge.Owner().Add<NavSurface>();
    // A door body across the doorway bakes only through an obstacle, so not at all here.
    BoxCollider& door = AddBoxObject("Door body", {0, 1, 0}, {0.2f, 2, 1.5f});
    door.Owner().Add<Rigidbody>().SetKinematic(true);
    // A disabled collider and a collider on an inactive object block nothing.
    AddBoxObject("Crate", {-3, 0.5f, -3}, {1.5f, 1, 1.5f}).SetEnabled(false);
    AddBoxObject("Hidden", {3, 0.5f, 3}, {1.5f, 1, 1.5f}).Owner().SetActive(false);
    NavMesh::Rebuild();
    NavPath path;
    EXPECT_EQ(NavMesh::CalculatePath(kWest, {8.5f, 0, 0}, path), NavPathStatus::Complete);
    Vec3 hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-3, 0.075f, -3}, 0.1f, hit));
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0.075f, 3}, 0.1f, hit));

    // The wall layer left out: the wall no longer bakes, and the rooms join everywhere.
    FindFirstActive<NavMeshSettings>()->SetLayers(kAllLayers & ~(LayerMask{1} << kWallLayer));
    NavMesh::Rebuild();
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0.075f, 3}, 0.1f, hit));
}

TEST(NavMesh, MissingMeshAndBadInputAnswerWithoutCrashing) {
    testing::Harness h;
    testing::ScopedLogCapture log;
    NavPath path;
    Vec3 hit;
    // No mesh yet: inert and silent.
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast, path), NavPathStatus::Invalid);
    EXPECT_FALSE(NavMesh::SamplePosition(kWest, 1, hit));
    EXPECT_TRUE(log.Entries().empty());

    // A menu scene without settings bakes nothing and says nothing.
    AddBoxObject("Floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    NavMesh::Rebuild();
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_TRUE(log.Entries().empty());

    // Settings but no geometry: an empty mesh and one warning.
    testing::ResetAll();
    Scenes::Create("Level");
    SceneObject::Create("Level").Add<NavMeshSettings>();
    NavMesh::Rebuild();
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast, path), NavPathStatus::Invalid);

    NavMesh::Build(std::array{testing::NavBox({0, -0.25f, 0}, {10, 0.5f, 10})}, NavBakeSettings{});
    ASSERT_TRUE(NavMesh::HasMesh());
    log.Clear();
    const float nan = std::nanf("");
    EXPECT_EQ(NavMesh::CalculatePath({nan, 0, 0}, kEast, path), NavPathStatus::Invalid);
    EXPECT_EQ(path.CornerCount(), 0u);
    EXPECT_FALSE(NavMesh::SamplePosition({0, math::kInfinity, 0}, 1, hit));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // Off the mesh entirely.
    EXPECT_EQ(NavMesh::CalculatePath({40, 0, 40}, kEast, path), NavPathStatus::Invalid);

    // Geometry that is not finite fails the bake with an error line and leaves no mesh.
    log.Clear();
    EXPECT_FALSE(NavMesh::Build(std::array{testing::NavBox({nan, 0, 0}, {1, 1, 1})}, NavBakeSettings{}));
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(NavMesh, SceneLoadsBakeTheLoadedScenes) {
    testing::Harness h;
    SceneManager::SetBuildList({{"Level", "level"}, {"Menu", "menu"}});
    SceneManager::SetSceneFileLoader({
        [](const std::string& path) { return std::make_shared<const std::string>(path); },
        [](const void* parsed, Scene) {
            if (*static_cast<const std::string*>(parsed) == "level") Rooms rooms(1.5f, false);
        },
    });
    // Between frames the load bakes at once.
    ASSERT_TRUE(SceneManager::Load("Level"));
    EXPECT_TRUE(NavMesh::HasMesh());
    NavPath path;
    EXPECT_EQ(NavMesh::CalculatePath(kWest, kEast, path), NavPathStatus::Complete);

    // A scene without settings empties the mesh.
    SceneManager::Load("Menu");
    EXPECT_FALSE(NavMesh::HasMesh());
    // Inside a frame the load completes in the scene-load phase and the bake follows it.
    Ref<SceneLoadOp> op = SceneManager::LoadAsync("Level");
    h.Run(3, {.unscaled = 0.125});
    ASSERT_TRUE(op.TryGet() && op->IsDone());
    EXPECT_TRUE(NavMesh::HasMesh());
}

}  // namespace
}  // namespace engine
