#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 64.0f;

Pose At(float x, float y, float z) { return {{x, y, z}, Quat::Identity()}; }

class PhysicsEvents : public ::testing::Test {
protected:
    PhysicsWorld world;
    std::vector<ContactEvent> contacts;
    std::vector<TriggerEvent> triggers;

    BodyId Ball(const Vec3& p, int layer = 0, ColliderId* collider = nullptr) {
        const BodyId b = world.CreateBody({p, Quat::Identity()});
        const ColliderId c = world.CreateCollider(ColliderShape::Sphere({}, 0.5f), {p, Quat::Identity()}, Vec3::One(), layer);
        world.AttachCollider(c, b, Pose{});
        if (collider != nullptr) *collider = c;
        return b;
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            world.Step(kStep);
            contacts.insert(contacts.end(), world.ContactEvents().begin(), world.ContactEvents().end());
            triggers.insert(triggers.end(), world.TriggerEvents().begin(), world.TriggerEvents().end());
        }
    }
    int Count(ContactPhase phase) const {
        int n = 0;
        for (const auto& e : contacts) n += e.phase == phase;
        return n;
    }
    int TriggerCount(ContactPhase phase) const {
        int n = 0;
        for (const auto& e : triggers) n += e.phase == phase;
        return n;
    }
};

TEST_F(PhysicsEvents, CollisionEnterCarriesTheVelocityBeforeTheSolver) {
    const ColliderId floor = world.CreateCollider(ColliderShape::Box({}, {20, 1, 20}), At(0, -0.5f, 0));
    world.SetGravity({});
    ColliderId ballCollider;
    const BodyId ball = Ball({0, 2, 0}, 0, &ballCollider);
    world.SetVelocity(ball, {0, -8, 0});
    Run(40);
    ASSERT_GE(Count(ContactPhase::Enter), 1);
    const ContactEvent& enter = contacts.front();
    EXPECT_EQ(enter.phase, ContactPhase::Enter);
    // The floor's collider was created first, so it is `a`.
    EXPECT_EQ(enter.a, floor);
    EXPECT_EQ(enter.b, ballCollider);
    EXPECT_FALSE(enter.bodyA);
    EXPECT_EQ(enter.bodyB, ball);
    // a minus b: the floor is still and the ball came down at 8 m/s.
    EXPECT_NEAR(enter.relativeVelocity.y, 8.0f, 1e-3f);
    ASSERT_GE(enter.pointCount, 1u);
    // The ball has stopped (no bounce), so the solver's impulse on the floor points down.
    EXPECT_LT(enter.impulse.y, 0.0f);
    EXPECT_GT(world.Velocity(ball).y, -1.0f);
    EXPECT_GE(Count(ContactPhase::Stay), 1);
    EXPECT_EQ(Count(ContactPhase::Exit), 0);

    // Leaving ends it once.
    world.SetVelocity(ball, {0, 3, 0});
    Run(30);
    EXPECT_EQ(Count(ContactPhase::Exit), 1);
    EXPECT_EQ(Count(ContactPhase::Enter), 1);
}

TEST_F(PhysicsEvents, ContactPointsFaceFromBToA) {
    world.CreateCollider(ColliderShape::Box({}, {20, 1, 20}), At(0, -0.5f, 0));
    const BodyId ball = Ball({0, 0.55f, 0});
    (void)ball;
    for (int i = 0; i < 20 && world.ContactEvents().empty(); ++i) world.Step(kStep);
    ASSERT_FALSE(world.ContactEvents().empty());
    const ContactEvent& e = world.ContactEvents().front();
    ASSERT_GE(e.pointCount, 1u);
    const ContactPoint& p = world.ContactPoints()[e.firstPoint];
    // a is the floor, b the ball above it: from b towards a is down.
    EXPECT_TRUE(ApproxEqual(p.normal, {0, -1, 0}));
    EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
    EXPECT_EQ(p.a, e.a);
}

TEST_F(PhysicsEvents, LayerMatrixAndIgnoredPairsStopContacts) {
    world.SetGravity({});
    // Layers 8 and 9 do not meet; layer 8 meets itself.
    world.SetLayersCollide(8, 9, false);
    EXPECT_FALSE(world.LayersCollide(9, 8));
    EXPECT_EQ(world.CollisionMask(9) & (1u << 8), 0u);

    ColliderId ballCollider;
    const ColliderId wall = world.CreateCollider(ColliderShape::Box({}, {1, 4, 4}), At(0, 0, 0), Vec3::One(), 9);
    const BodyId ghost = Ball({-2, 0, 0}, 8, &ballCollider);
    world.SetVelocity(ghost, {4, 0, 0});
    Run(64);
    EXPECT_GT(world.BodyPose(ghost).position.x, 1.5f);  // went through
    EXPECT_TRUE(contacts.empty());

    // Moving the wall to a meeting layer takes effect at once.
    world.SetBodyPose(ghost, At(-2, 0, 0));
    world.SetVelocity(ghost, {4, 0, 0});
    world.SetColliderLayer(wall, 8);
    Run(64);
    EXPECT_LT(world.BodyPose(ghost).position.x, 0.0f);
    EXPECT_EQ(Count(ContactPhase::Enter), 1);

    // Ignoring the pair lets it pass again, and the flag reads back.
    world.IgnoreCollision(wall, ballCollider);
    EXPECT_TRUE(world.IsCollisionIgnored(ballCollider, wall));
    world.SetVelocity(ghost, {4, 0, 0});
    Run(64);
    EXPECT_GT(world.BodyPose(ghost).position.x, 1.5f);
    world.IgnoreCollision(wall, ballCollider, false);
    EXPECT_FALSE(world.IsCollisionIgnored(wall, ballCollider));
}

TEST_F(PhysicsEvents, PerColliderLayersInsideOneCompound) {
    world.SetGravity({});
    world.SetLayersCollide(8, 9, false);
    const ColliderId wall = world.CreateCollider(ColliderShape::Box({}, {1, 10, 10}), At(0, 0, 0), Vec3::One(), 9);
    const BodyId body = world.CreateBody(At(-3, 0, 0));
    // The front part meets nothing on layer 9; the rear part does.
    const ColliderId front = world.CreateCollider(ColliderShape::Sphere({}, 0.5f), At(0, 0, 0), Vec3::One(), 8);
    const ColliderId rear = world.CreateCollider(ColliderShape::Sphere({}, 0.5f), At(0, 0, 0), Vec3::One(), 0);
    world.AttachCollider(front, body, At(1.5f, 0, 0));
    world.AttachCollider(rear, body, At(0, 0, 0));
    world.SetVelocity(body, {3, 0, 0});
    Run(80);
    // Stopped by the rear sphere, with the front one through the wall.
    const float x = world.BodyPose(body).position.x;
    EXPECT_LT(x, -0.9f);
    EXPECT_GT(x, -1.5f);
    for (const auto& e : contacts) {
        EXPECT_EQ(e.a, wall);
        EXPECT_EQ(e.b, rear);
    }
}

TEST_F(PhysicsEvents, TriggersReportEnterStayExitAndRespectTheMatrix) {
    world.SetGravity({});
    world.SetLayersCollide(22, 11, false);  // the trigger layer does not meet the enemy layer
    const ColliderId trigger = world.CreateCollider(ColliderShape::Box({}, {2, 2, 2}), At(0, 0, 0), Vec3::One(), 22);
    world.SetTrigger(trigger, true);
    ColliderId player, enemy;
    const BodyId p = Ball({-3, 0, 0}, 10, &player);
    const BodyId e = Ball({-3, 0, 5}, 11, &enemy);
    world.SetKinematic(p, true);
    world.SetVelocity(e, {4, 0, 0});
    // The kinematic body walks through the trigger; the dynamic one passes a copy on layer 11.
    const ColliderId copy = world.CreateCollider(ColliderShape::Box({}, {2, 2, 2}), At(0, 0, 5), Vec3::One(), 22);
    world.SetTrigger(copy, true);
    for (int i = 1; i <= 96; ++i) {
        world.MoveBody(p, At(-3 + 0.0625f * i, 0, 0));
        Run(1);
    }
    EXPECT_GT(world.BodyPose(e).position.x, 2.0f);  // no contact response from a trigger
    ASSERT_EQ(TriggerCount(ContactPhase::Enter), 1);
    EXPECT_EQ(TriggerCount(ContactPhase::Exit), 1);
    EXPECT_GT(TriggerCount(ContactPhase::Stay), 10);
    for (const auto& t : triggers) {
        EXPECT_EQ(t.trigger, trigger);
        EXPECT_EQ(t.other, player);
    }
    EXPECT_TRUE(contacts.empty());
}

TEST_F(PhysicsEvents, DestroyedCollidersEndTheirPairsSilently) {
    world.CreateCollider(ColliderShape::Box({}, {20, 1, 20}), At(0, -0.5f, 0));
    ColliderId c;
    const BodyId ball = Ball({0, 0.5f, 0}, 0, &c);
    Run(10);
    ASSERT_GE(Count(ContactPhase::Stay), 1);
    world.DestroyCollider(c);
    contacts.clear();
    Run(3);
    EXPECT_TRUE(contacts.empty());
    EXPECT_FALSE(world.IsValid(c));
    EXPECT_TRUE(world.IsValid(ball));
}

TEST_F(PhysicsEvents, MeshChildOfAKinematicBodyIsNamedInItsContacts) {
    world.SetGravity({});
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};  // facing -z
    const BodyId door = world.CreateBody(At(0, 0, 0));
    const ColliderId frame = world.CreateCollider(ColliderShape::Box({}, {0.2f, 4, 0.2f}), At(0, 0, 0));
    const ColliderId panel = world.CreateCollider(ColliderShape::Mesh(mesh, false), At(0, 0, 0));
    world.AttachCollider(frame, door, At(3, 0, 0));
    world.AttachCollider(panel, door, At(0, 0, 0));
    world.SetKinematic(door, true);
    ColliderId ball;
    const BodyId b = Ball({0.5f, 0.5f, -2}, 0, &ball);
    world.SetVelocity(b, {0, 0, 4});
    Run(40);
    ASSERT_GE(Count(ContactPhase::Enter), 1);
    const ContactEvent& e = contacts.front();
    EXPECT_EQ(e.a, panel);
    EXPECT_EQ(e.b, ball);
    EXPECT_EQ(e.bodyA, door);
    EXPECT_NEAR(e.relativeVelocity.z, -4.0f, 1e-3f);
    EXPECT_LT(world.BodyPose(b).position.z, 0.0f);
}

TEST_F(PhysicsEvents, PairsNoSideReportsGiveNoEventsAndTouchesFromBeforeDoNotBegin) {
    const ColliderId floor = world.CreateCollider(ColliderShape::Box({}, {20, 1, 20}), At(0, -0.5f, 0));
    ColliderId resting, falling;
    Ball({0, 0.5f, 0}, 0, &resting);
    const BodyId drop = Ball({3, 3, 0}, 0, &falling);
    for (ColliderId c : {floor, resting, falling}) world.SetContactEventsOf(c, false);
    EXPECT_FALSE(world.ContactEventsOf(floor));
    Run(120);
    EXPECT_TRUE(contacts.empty());

    // Turned on while touching: the contact goes on, it does not begin.
    world.SetContactEventsOf(resting, true);
    Run(5);
    EXPECT_EQ(Count(ContactPhase::Enter), 0);
    EXPECT_EQ(Count(ContactPhase::Stay), 5);
    for (const auto& e : contacts) EXPECT_EQ(e.b, resting);

    // A new touch of a reporting collider begins; one side reporting is enough.
    world.SetContactEventsOf(falling, true);
    world.SetBodyPose(drop, At(3, 2, 0));
    contacts.clear();
    Run(60);
    EXPECT_EQ(Count(ContactPhase::Exit), 1);
    EXPECT_EQ(Count(ContactPhase::Enter), 1);

    // Turned off again: its pairs end without an exit.
    world.SetContactEventsOf(falling, false);
    world.SetContactEventsOf(resting, false);
    contacts.clear();
    Run(3);
    EXPECT_TRUE(contacts.empty());

    // Trigger pairs are reported whatever the flags.
    const ColliderId zone = world.CreateCollider(ColliderShape::Box({}, {2, 2, 2}), At(0, 0.5f, 0));
    world.SetTrigger(zone, true);
    world.SetContactEventsOf(zone, false);
    Run(2);
    ASSERT_EQ(TriggerCount(ContactPhase::Enter), 1);
    EXPECT_EQ(triggers.front().other, resting);
}

// Colliders of one kind and size share their geometry; each keeps its own material, events and
// query results, and stays whole when another of its size goes.
TEST_F(PhysicsEvents, CollidersOfOneSizeKeepTheirOwnMaterialsEventsAndQueries) {
    PhysicsMaterial bouncy;
    bouncy.bounciness = 1.0f;
    const ColliderShape floorShape = ColliderShape::Box({}, {2, 1, 2});
    const ColliderId spare = world.CreateCollider(floorShape, At(20, -0.5f, 0));
    const ColliderId lively = world.CreateCollider(floorShape, At(0, -0.5f, 0));
    const ColliderId dull = world.CreateCollider(floorShape, At(10, -0.5f, 0));
    world.SetMaterial(lively, bouncy);
    world.DestroyCollider(spare);
    const BodyId onLively = Ball({0, 1.5f, 0});
    const BodyId onDull = Ball({10, 1.5f, 0});
    world.SetMaterial(world.BodyColliders(onLively)[0], bouncy);
    float livelyUp = 0.0f, dullUp = 0.0f;
    for (int i = 0; i < 64; ++i) {
        Run(1);
        livelyUp = std::max(livelyUp, world.Velocity(onLively).y);
        dullUp = std::max(dullUp, world.Velocity(onDull).y);
    }
    EXPECT_GT(livelyUp, 2.0f);
    EXPECT_LT(dullUp, 0.5f);
    const ColliderId livelyBall = world.BodyColliders(onLively)[0];
    const ColliderId dullBall = world.BodyColliders(onDull)[0];
    ASSERT_FALSE(contacts.empty());
    for (const auto& e : contacts) {
        const ColliderId ball = e.a == livelyBall || e.a == dullBall ? e.a : e.b;
        const ColliderId floor = ball == e.a ? e.b : e.a;
        EXPECT_EQ(floor, ball == livelyBall ? lively : dull);
    }

    // Two equal boxes in one body: contacts and overlaps name the child that touches.
    world.SetGravity({});
    const ColliderId wall = world.CreateCollider(ColliderShape::Box({}, {1, 10, 10}), At(30, 0, 0));
    const BodyId pair = world.CreateBody(At(26, 0, 0));
    const ColliderId back = world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At(0, 0, 0));
    const ColliderId front = world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At(0, 0, 0));
    world.AttachCollider(back, pair, At(-1, 0, 0));
    world.AttachCollider(front, pair, At(1, 0, 0));
    world.SetVelocity(pair, {3, 0, 0});
    contacts.clear();
    Run(64);
    int wallContacts = 0;
    for (const auto& e : contacts) {
        if (e.a != wall && e.b != wall) continue;
        ++wallContacts;
        EXPECT_TRUE(e.a == front || e.b == front);
    }
    EXPECT_GT(wallContacts, 0);
    const Vec3 at = world.BodyPose(pair).position;
    const std::vector<ColliderId> nearFront = world.OverlapSphere(at + Vec3{1, 0, 0}, 0.2f);
    ASSERT_EQ(nearFront.size(), 1u);
    EXPECT_EQ(nearFront[0], front);
    const std::vector<ColliderId> both = world.OverlapSphere(at, 1.2f);
    EXPECT_EQ(both.size(), 2u);
}

}  // namespace
}  // namespace engine
