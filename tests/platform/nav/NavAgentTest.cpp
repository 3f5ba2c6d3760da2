// Agents that plan on the crowd while their owner moves them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/testing.h"
#include "platform/scene/testing.h"

namespace engine {
namespace {

using testing::AddBoxObject;

constexpr FrameOptions kFrame{.unscaled = 0.125};

// Two rooms joined by an open 1.5 m doorway at x = 0, z in (-0.75, 0.75).
class NavAgentTest : public ::testing::Test {
protected:
    // The floor's top lies at y = 0 (centre -0.25, half height 0.25), and each wall piece spans
    // 4.25 m from the outer edge to the doorway. Rebuild comes last because it bakes the objects
    // that exist when it is called.
    void SetUp() override {
        SceneObject::Create("Level").Add<NavMeshSettings>();
        AddBoxObject("Floor", {0, -0.25f, 0}, {10, 0.5f, 10});
        AddBoxObject("Wall south", {0, 1.5f, -2.875f}, {0.2f, 3, 4.25f});
        AddBoxObject("Wall north", {0, 1.5f, 2.875f}, {0.2f, 3, 4.25f});
        NavMesh::Rebuild();
        ASSERT_TRUE(NavMesh::HasMesh());
    }
    // The position is set before the component is added, so the agent joins the crowd at this
    // spot; IsOnMesh can be true with no frame in between.
    NavAgent& AddAgent(const Vec3& at) {
        SceneObject& o = SceneObject::Create("Enemy");
        o.GetTransform().SetPosition(at);
        return o.Add<NavAgent>();
    }
    testing::Harness h;
};

const Vec3 kWest{-3, 0, 3};
const Vec3 kEast{3, 0, -3};

TEST_F(NavAgentTest, PlansTowardsTheNextCornerAndReportsArrivalFields) {
    NavAgent& agent = AddAgent(kWest);
    ASSERT_TRUE(agent.IsOnMesh());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);

    ASSERT_TRUE(agent.SetDestination(kEast));
    // SetDestination only files the request; the next frame answers it. Until then the remaining
    // distance is infinite, so a caller testing for a small distance does not take an unplanned
    // route for an arrival.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
    h.Frame(kFrame);
    EXPECT_FALSE(agent.PathPending());
    ASSERT_TRUE(agent.HasPath());

    NavPath path;
    ASSERT_EQ(NavMesh::CalculatePath(kWest, kEast, path), NavPathStatus::Complete);
    ASSERT_GE(path.CornerCount(), 3u);  // around the doorway's edge
    // Corner 0 is the start itself, so corner 1 is the first point to steer for. A dot product
    // above 0.95 allows about 18 degrees between the two directions.
    const Vec3 toCorner = (path.Corners()[1] - kWest).Normalized();
    const Vec3 desired = agent.DesiredVelocity();
    EXPECT_GT(desired.Length(), 0.1f);
    EXPECT_GT(Vec3::Dot(desired.Normalized(), toCorner), 0.95f);
    float length = 0;
    for (size_t i = 1; i < path.CornerCount(); ++i) length += Vec3::Distance(path.Corners()[i - 1], path.Corners()[i]);
    EXPECT_NEAR(agent.RemainingDistance(), length, 0.5f);

    // The body does not move: the agent follows the owner's position, not its own.
    agent.SetNextPosition(kWest);
    EXPECT_LT(Vec3::Distance(agent.NextPosition(), kWest), 0.1f);

    // Stop acts at once, without a frame, and drops the path as well; the frame below checks that
    // the crowd does not set the agent going again.
    agent.Stop();
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_EQ(agent.Velocity().SqrLength(), 0.0f);
    EXPECT_EQ(agent.DesiredVelocity().SqrLength(), 0.0f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    h.Frame(kFrame);
    EXPECT_EQ(agent.DesiredVelocity().SqrLength(), 0.0f);

    // A path resumes the stopped agent towards its end.
    ASSERT_TRUE(agent.SetPath(path));
    EXPECT_FALSE(agent.IsStopped());
    h.Frame(kFrame);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(Vec3::Dot(agent.DesiredVelocity().Normalized(), toCorner), 0.95f);
}

TEST_F(NavAgentTest, NearbyTargetsKeepTheRequestAndFarOnesReplace) {
    NavAgent& agent = AddAgent(kWest);
    ASSERT_TRUE(agent.SetDestination(kEast));
    h.Frame(kFrame);
    ASSERT_TRUE(agent.HasPath());
    // About 0.07 m from the current target: the call succeeds but keeps the old destination and
    // path. The 1 m shift below starts a new request.
    EXPECT_TRUE(agent.SetDestination(kEast + Vec3{0.05f, 0, 0.05f}));
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.Destination(), kEast);
    EXPECT_TRUE(agent.SetDestination(kEast + Vec3{0, 0, 1}));
    EXPECT_TRUE(agent.PathPending());
}

TEST_F(NavAgentTest, CrowdWaitsAtTimeScaleZero) {
    NavAgent& agent = AddAgent(kWest);
    agent.SetDestination(kEast);
    Time::SetScale(0.0f);
    // The frame runs, but with no scaled time the crowd does not advance, so the request stays
    // queued.
    h.Frame(kFrame);
    EXPECT_TRUE(agent.PathPending());
    Time::SetScale(1.0f);
    h.Frame(kFrame);
    EXPECT_FALSE(agent.PathPending());
}

TEST_F(NavAgentTest, BaseOffsetAndWarpPlaceTheAgent) {
    NavAgent& agent = AddAgent({-3, -0.0767f, 0});
    agent.SetBaseOffset(-0.0767f);
    ASSERT_TRUE(agent.Warp({-3, -0.0767f, 0}));
    EXPECT_NEAR(agent.NextPosition().y, -0.0767f, 0.1f);
    ASSERT_TRUE(agent.Warp({3, -0.0767f, 2}));
    EXPECT_LT(Vec3::Distance(agent.NextPosition(), {3, -0.0767f, 2}), 0.1f);
    // The floor ends 5 m from the origin, so there is no mesh near this point to land on.
    EXPECT_FALSE(agent.Warp({40, 0, 40}));
}

TEST_F(NavAgentTest, RefusedInputAndAFullCrowdLeaveAgentsInert) {
    testing::ScopedLogCapture log;
    NavAgent& agent = AddAgent(kWest);
    const float nan = std::nanf("");
    EXPECT_FALSE(agent.SetDestination({nan, 0, 0}));
    agent.SetNextPosition({0, math::kInfinity, 0});
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_LT(Vec3::Distance(agent.NextPosition(), kWest), 0.1f);

    log.Clear();
    // With the agent above this makes 128, which fills the crowd. They stand half a metre apart in
    // the west room, and the next agent is refused with one error.
    for (int i = 1; i < 128; ++i) AddAgent({-4.0f + float(i % 8) * 0.5f, 0, -4.0f + float(i / 8) * 0.5f});
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    NavAgent& extra = AddAgent(kEast);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(extra.IsOnMesh());
    EXPECT_FALSE(extra.SetDestination(kWest));
    EXPECT_FALSE(extra.HasPath());
    h.Frame(kFrame);

    // Destroyed agents leave the crowd, and a new one finds room.
    Destroy(Ref<Object>(&agent.Owner()));
    h.Frame(kFrame);
    EXPECT_TRUE(AddAgent(kEast).IsOnMesh());
}

// Uses its own harness instead of the fixture, which would bake a mesh first.
TEST(NavAgentWithoutMesh, IsInertUntilAMeshArrives) {
    testing::Harness h;
    testing::ScopedLogCapture log;
    SceneObject& o = SceneObject::Create("Enemy");
    o.GetTransform().SetPosition({-3, 0, 0});
    NavAgent& agent = o.Add<NavAgent>();
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_FALSE(agent.SetDestination({3, 0, 0}));
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.Velocity().SqrLength(), 0.0f);
    h.Frame(kFrame);
    EXPECT_TRUE(log.Entries().empty());

    SceneObject::Create("Level").Add<NavMeshSettings>();
    AddBoxObject("Floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    NavMesh::Rebuild();
    // The same agent joins as soon as the mesh is built, with no frame and no new component.
    EXPECT_TRUE(agent.IsOnMesh());
    EXPECT_TRUE(agent.SetDestination({3, 0, 0}));
}

}  // namespace
}  // namespace engine
