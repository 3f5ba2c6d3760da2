// Settled frames of a risen, aiming tentacle and of slithering and charging snakes allocate
// nothing.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include "tests/game/enemies/TentacleFixture.h"

namespace enemy_test {
namespace {

// Checks that one frame loop over a risen tentacle and a crawling snake makes no heap allocations.
// The tentacle comes from the fixture, while the snake is wired by hand from six bodies. Two
// seconds of warm-up run first, so the rise and any start-up allocations fall outside the counted
// frames. The closing checks show that both enemies were in the intended state while counting.
class TentacleAllocationTest : public TentacleFixture {};

TEST_F(TentacleAllocationTest, RisenTentaclesAndMovingSnakesAllocateNothingPerFrame) {
    // A counter that saw nothing would make the zero below pass for no reason.
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    FlatLevel();
    // At 6 m the player wakes the tentacle but stays beyond its 4 m stab range.
    MakePlayer({0.0f, 0.0f, 6.0f});
    Tentacle t = MakeTentacle({});

    engine::SceneObject& root = engine::SceneObject::Create("Snake");
    // Kept inactive until the fields are wired, so the snake does not start half set up.
    root.SetActive(false);
    root.GetTransform().SetPosition({-6.0f, 0.0f, -6.0f});
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject& part = Child(root, i == 0 ? "Head" : "Segment");
        part.SetLayer(Game::Layer::Enemy);
        // Bodies run from z 0.3 back to -0.95, 0.25 apart, leaving 0.05 between the 0.1 radius
        // spheres.
        part.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.3f - 0.25f * static_cast<float>(i)});
        bodies.push_back(&part.Add<engine::Rigidbody>());
        bodies.back()->SetMass(0.2f);
        part.Add<engine::SphereCollider>().SetRadius(0.1f);
    }
    Game::SnakeHead& head = bodies.front()->Owner().Add<Game::SnakeHead>();
    Game::Snake& snake = root.Add<Game::Snake>();
    snake._headRigidbody = engine::Ref<engine::Rigidbody>(bodies.front());
    for (size_t i = 1; i < bodies.size(); ++i) snake._segmentRigidbodies.emplace_back(bodies[i]);
    snake._keepUprightRigidbodies = snake._segmentRigidbodies;
    snake._attackPoseRaisedSegment = snake._segmentRigidbodies.front();
    snake._snakeHead = engine::Ref<Game::SnakeHead>(&head);
    snake._acceleration = 5.0f;
    snake._maxSpeed = 1.0f;
    snake._attackRange = 1.0f;
    snake._uprightForce = 0.01f;
    snake._targetPlayerOnSpawn = true;
    root.SetActive(true);

    Seconds(2.0f);
    ASSERT_FALSE(t.rig->IsHidden());
    ASSERT_GE(snake.Path().CornerCount(), 2u);
    const Vec3 start = snake.HeadPosition();
    EXPECT_EQ(testsupport::CountAllocations([&] { Frames(128); }), 0);
    EXPECT_GT((snake.HeadPosition() - start).Length(), 0.5f) << "it slithered meanwhile";
    EXPECT_FALSE(t.rig->IsStabbing());
    EXPECT_TRUE(snake.IsAlive());
}

}  // namespace
}  // namespace enemy_test
