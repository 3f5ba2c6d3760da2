/*
 * Drives a PhysicsWorld by hand, one fixed step at a time, and checks where bodies end up against
 * values worked out from the laws of motion. The fixture gives each test a fresh world; a test
 * creates bodies and colliders, attaches them, sets velocities or forces, and then steps. Poses,
 * velocities, contact events and queries are read between steps. Some effects, such as explosions
 * and the clamp on a newly set angular velocity, can be read straight after the call. Tests that
 * need an undisturbed motion switch gravity off first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/testing.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A power of two, so the step is exact in binary and 64 steps make one second.
constexpr float kStep = 1.0f / 64.0f;

Pose At(float x, float y, float z) { return {{x, y, z}, Quat::Identity()}; }

class PhysicsBodies : public ::testing::Test {
protected:
    PhysicsWorld world;

    // Body and collider start at the same world pose and are joined with an identity local pose,
    // so the sphere's centre is the body's origin. A collider that is never attached stays static,
    // as the floor does.
    BodyId Ball(const Vec3& p, float radius = 0.5f, float mass = 1.0f, int layer = 0) {
        const BodyId b = world.CreateBody({p, Quat::Identity()}, mass);
        const ColliderId c = world.CreateCollider(ColliderShape::Sphere({}, radius), {p, Quat::Identity()}, Vec3::One(), layer);
        world.AttachCollider(c, b, Pose{});
        return b;
    }
    // One metre thick and centred at -0.5, so its top is y = 0 and a ball of radius 0.5 rests with
    // its centre at 0.5.
    ColliderId Floor(int layer = 0) {
        return world.CreateCollider(ColliderShape::Box({}, {20, 1, 20}), At(0, -0.5f, 0), Vec3::One(), layer);
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) world.Step(kStep);
    }
};

TEST_F(PhysicsBodies, FallsUnderSettableGravityAndRestsOnFloor) {
    Floor();
    const BodyId ball = Ball({0, 3, 0});
    Run(16);
    EXPECT_LT(world.BodyPose(ball).position.y, 3.0f);
    EXPECT_LT(world.Velocity(ball).y, -2.0f);
    Run(240);
    EXPECT_NEAR(world.BodyPose(ball).position.y, 0.5f, 0.02f);

    // Resting bodies sleep through a change of gravity until woken.
    world.SetGravity({0, 9.81f, 0});
    Run(4);
    EXPECT_NEAR(world.BodyPose(ball).position.y, 0.5f, 0.02f);
    world.WakeUp(ball);
    Run(32);
    EXPECT_GT(world.BodyPose(ball).position.y, 1.0f);
    EXPECT_TRUE(ApproxEqual(world.Gravity(), {0, 9.81f, 0}));

    const BodyId floating = Ball({5, 5, 5});
    world.SetUseGravity(floating, false);
    Run(32);
    EXPECT_EQ(world.BodyPose(floating).position, Vec3(5, 5, 5));
}

TEST_F(PhysicsBodies, ForceModesScaleWithMassAndTime) {
    world.SetGravity({});
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a 2 kg body given 4 along x
    };
    // Force and Impulse divide by the mass, Force and Acceleration multiply by the step: 0.03125,
    // 0.0625, 2 and 4 m/s.
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 4.0f * kStep},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const BodyId b = Ball({0, 0, z += 5.0f}, 0.5f, 2.0f);
        world.AddForce(b, {4, 0, 0}, c.mode);
        world.Step(kStep);
        EXPECT_NEAR(world.Velocity(b).x, c.expected, 1e-4f);
        // Forces last one step only.
        world.Step(kStep);
        EXPECT_NEAR(world.Velocity(b).x, c.expected, 1e-4f);
        world.DestroyBody(b);
    }
}

TEST_F(PhysicsBodies, VelocityChangeAtAPointSpinsTheBody) {
    world.SetGravity({});
    const BodyId b = Ball({0, 0, 0}, 0.5f, 2.0f);
    // The expected spin is 5 rad/s, so the limit is raised and drag removed to keep either from
    // changing it.
    world.SetMaxAngularVelocity(b, 100.0f);
    world.SetAngularDrag(b, 0.0f);
    world.AddForceAtPosition(b, {0, 0, 1}, {0.5f, 0, 0}, ForceMode::VelocityChange);
    world.Step(kStep);
    EXPECT_NEAR(world.Velocity(b).z, 1.0f, 1e-4f);
    // dw = I^-1 (r x m dv); a solid sphere has I = 2/5 m r^2.
    const float inertia = 0.4f * 2.0f * 0.25f;
    // r x dv = (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0); times mass 2 over inertia 0.2 gives -5.
    EXPECT_NEAR(world.AngularVelocity(b).y, -(0.5f * 2.0f) / inertia, 1e-3f);
}

// Speed is 10 * (1 - d / 4), with d measured to the body's centre: 1 m gives 7.5, 3 m gives 2.5,
// and past 4 m nothing.
TEST_F(PhysicsBodies, ExplosionFallsOffLinearlyToTheRadius) {
    world.SetGravity({});
    struct Case {
        Vec3 position;
        float expectedSpeed;
    };
    // Force 10 with radius 4 from the origin, no upward modifier.
    const Case cases[] = {
        {{1, 0, 0}, 7.5f},
        {{0, 0, 2}, 5.0f},
        {{0, -3, 0}, 2.5f},
        {{4.5f, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        const BodyId b = Ball(c.position);
        world.AddExplosionForce(b, 10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
        const Vec3 v = world.Velocity(b);
        EXPECT_NEAR(v.Length(), c.expectedSpeed, 1e-4f);
        if (c.expectedSpeed > 0.0f) {
            EXPECT_TRUE(ApproxEqual(v.Normalized(), c.position.Normalized()));
        }
        world.DestroyBody(b);
    }
    // The upward modifier lowers the centre, so a body level with it is pushed up too.
    const BodyId b = Ball({2, 0, 0});
    // The centre drops to (0, -2, 0), which makes the push direction (2, 2, 0). The strength still
    // uses the real distance of 2 m and stays 5; from the lowered centre, 2.83 m away, it would be
    // about 2.9.
    world.AddExplosionForce(b, 10.0f, {0, 0, 0}, 4.0f, 2.0f, ForceMode::VelocityChange);
    const Vec3 v = world.Velocity(b);
    EXPECT_NEAR(v.Length(), 5.0f, 1e-4f);
    EXPECT_TRUE(ApproxEqual(v.Normalized(), Vec3(1, 1, 0).Normalized()));
}

TEST_F(PhysicsBodies, KinematicSwitchStopsSimulationAndMovesPushOthers) {
    Floor();
    const BodyId b = Ball({0, 2, 0});
    world.SetKinematic(b, true);
    Run(30);
    EXPECT_EQ(world.BodyPose(b).position, Vec3(0, 2, 0));
    // The push is dropped, not stored: once the body is dynamic again below, it falls instead of
    // shooting up.
    world.AddForce(b, {0, 100, 0}, ForceMode::VelocityChange);
    Run(2);
    EXPECT_EQ(world.BodyPose(b).position, Vec3(0, 2, 0));

    // A kinematic move gives the body the velocity of the move.
    world.MoveBody(b, At(0.25f, 2, 0));
    world.Step(kStep);
    // 0.25 m in 1/64 s is 16 m/s. MoveBody sets a target that the next step reaches exactly.
    EXPECT_NEAR(world.Velocity(b).x, 0.25f / kStep, 1e-2f);
    EXPECT_EQ(world.BodyPose(b).position, Vec3(0.25f, 2, 0));

    // Back to dynamic: it falls again.
    world.SetKinematic(b, false);
    Run(60);
    EXPECT_LT(world.BodyPose(b).position.y, 1.0f);

    // A kinematic paddle pushes a dynamic ball.
    const BodyId paddle = world.CreateBody(At(-2, 0.5f, 5));
    const ColliderId box = world.CreateCollider(ColliderShape::Box({}, {0.2f, 1, 1}), At(-2, 0.5f, 5));
    world.AttachCollider(box, paddle, Pose{});
    world.SetKinematic(paddle, true);
    const BodyId ball = Ball({0, 0.5f, 5});
    Run(10);
    // 0.05 m a step takes the paddle from x = -2 to 0. Its front face ends at 0.1, so the ball,
    // 0.5 in radius, must have been shoved well past 0.2.
    for (int i = 1; i <= 40; ++i) {
        world.MoveBody(paddle, At(-2 + 0.05f * i, 0.5f, 5));
        world.Step(kStep);
    }
    EXPECT_GT(world.BodyPose(ball).position.x, 0.2f);
}

TEST_F(PhysicsBodies, FreezesSleepAndDragBehave) {
    Floor();
    const BodyId b = Ball({0, 3, 0});
    world.SetConstraints(b, kFreezePositionY);
    Run(20);
    EXPECT_EQ(world.BodyPose(b).position.y, 3.0f);
    world.SetConstraints(b, kFreezeNone);
    Run(300);
    EXPECT_TRUE(world.IsSleeping(b));
    world.WakeUp(b);
    EXPECT_FALSE(world.IsSleeping(b));
    world.Sleep(b);
    EXPECT_TRUE(world.IsSleeping(b));
    world.SetVelocity(b, {1, 0, 0});  // waking by setting a velocity
    EXPECT_FALSE(world.IsSleeping(b));

    world.SetGravity({});
    const BodyId slow = Ball({10, 10, 10});
    const BodyId free = Ball({20, 10, 10});
    // After one second exponential drag leaves about e^-2 = 0.135 of the speed, and per-step
    // damping (1 - 2/64)^64 about 0.131; the bounds admit either.
    world.SetDrag(slow, 2.0f);
    world.SetVelocity(slow, {1, 0, 0});
    world.SetVelocity(free, {1, 0, 0});
    Run(64);
    EXPECT_NEAR(world.Velocity(free).x, 1.0f, 1e-5f);
    EXPECT_LT(world.Velocity(slow).x, 0.3f);
    EXPECT_GT(world.Velocity(slow).x, 0.05f);
}

TEST_F(PhysicsBodies, AngularVelocityIsClampedToItsMaximum) {
    world.SetGravity({});
    const BodyId b = Ball({0, 0, 0});
    world.SetMaxAngularVelocity(b, 3.0f);
    // With inertia 0.1 this impulse would give 10000 rad/s without the limit.
    world.AddTorque(b, {0, 1000, 0}, ForceMode::Impulse);
    world.Step(kStep);
    EXPECT_NEAR(world.AngularVelocity(b).Length(), 3.0f, 1e-4f);
    world.SetAngularVelocity(b, {0, 0, 50});
    EXPECT_NEAR(world.AngularVelocity(b).Length(), 3.0f, 1e-4f);
}

TEST_F(PhysicsBodies, NonFiniteInputIsRefusedWithAnErrorLine) {
    const BodyId b = Ball({0, 0, 0});
    testing::ScopedLogCapture log;
    const float nan = std::nanf("");
    world.SetVelocity(b, {nan, 0, 0});
    world.AddForce(b, {0, nan, 0});
    world.SetBodyPose(b, At(0, nan, 0));
    world.SetMass(b, nan);
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains("velocity"));
    // Stepping after the refusals shows that no NaN reached the simulation; the mass is still the
    // 1 given by Ball.
    world.Step(kStep);
    const Pose p = world.BodyPose(b);
    EXPECT_TRUE(std::isfinite(p.position.y));
    EXPECT_EQ(world.Mass(b), 1.0f);
}

TEST_F(PhysicsBodies, CompoundCentreOfMassComesFromItsColliders) {
    world.SetGravity({});
    const BodyId b = world.CreateBody(At(10, 0, 0), 3.0f);
    const ColliderId heavy = world.CreateCollider(ColliderShape::Box({}, {2, 2, 2}), At(0, 0, 0));
    const ColliderId light = world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At(0, 0, 0));
    const ColliderId sensor = world.CreateCollider(ColliderShape::Sphere({}, 5), At(0, 0, 0));
    world.SetTrigger(sensor, true);
    world.AttachCollider(heavy, b, At(0, 0, 0));
    // Local offset 9 along z: the centre of mass is (8 * 0 + 1 * 9) / 9 = 1. The body's mass of 3
    // does not enter, since only the volumes weight the average.
    world.AttachCollider(light, b, At(0, 0, 9));
    world.AttachCollider(sensor, b, At(0, 5, 0));
    // Volumes 8 and 1; the trigger weighs nothing.
    EXPECT_TRUE(ApproxEqual(world.CenterOfMass(b), {0, 0, 1}));
    EXPECT_TRUE(ApproxEqual(world.WorldCenterOfMass(b), {10, 0, 1}));
    EXPECT_EQ(world.AttachedBody(light), b);
    EXPECT_TRUE(ApproxEqual(world.ColliderPose(light).position, {10, 0, 9}));

    // Turning the body about its centre of mass keeps the object pose consistent.
    world.SetAngularVelocity(b, {0, 1, 0});
    world.Step(kStep);
    const Pose p = world.BodyPose(b);
    // Spin turns the body about its centre of mass, not its origin, so the origin moves while this
    // point stays put.
    EXPECT_TRUE(ApproxEqual(p.position + p.rotation * Vec3(0, 0, 1), {10, 0, 1}));
    WorldHit hit;
    ASSERT_TRUE(world.Raycast(p * Vec3(0, 0, 9) + Vec3(0, 5, 0), {0, -1, 0}, hit, 100.0f, kAllLayers, TriggerMode::Ignore));
    EXPECT_EQ(hit.collider, light);
    EXPECT_EQ(hit.body, b);

    // Detaching leaves the collider where it was, as a static one.
    world.DetachCollider(light);
    EXPECT_FALSE(world.AttachedBody(light));
    EXPECT_TRUE(ApproxEqual(world.CenterOfMass(b), {0, 0, 0}));
    // p was read before the detach and no step has run since, so the ray aims at the collider's
    // last place.
    EXPECT_TRUE(world.RaycastAny(p * Vec3(0, 0, 9) + Vec3(0, 5, 0), {0, -1, 0}, 100.0f, kAllLayers, TriggerMode::Ignore));
}

TEST_F(PhysicsBodies, QueriesBetweenStepsFindBodiesWhereTheyAre) {
    world.SetGravity({});
    const BodyId b = Ball({0, 10, 0});
    world.SetVelocity(b, {0, -128, 0});  // 2 m a step
    Run(3);
    const Vec3 p = world.BodyPose(b).position;
    ASSERT_NEAR(p.y, 4.0f, 1e-3f);
    WorldHit hit;
    // The ball has travelled 6 m in three steps, far beyond its radius, so a query still using its
    // starting bounds would miss it.
    ASSERT_TRUE(world.Raycast(p + Vec3(-5, 0, 0), {1, 0, 0}, hit));
    EXPECT_EQ(hit.body, b);
    EXPECT_FALSE(world.OverlapSphere(p, 0.1f).empty());
}

TEST_F(PhysicsBodies, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    world.SetGravity({});
    world.CreateCollider(ColliderShape::Box({}, {0.2f, 4, 4}), At(0, 0, 0));
    struct Case {
        CollisionDetection mode;
        bool stopped;
    };
    const Case cases[] = {{CollisionDetection::Discrete, false}, {CollisionDetection::ContinuousDynamic, true}};
    float z = -10.0f;
    for (const Case& c : cases) {
        const BodyId b = Ball({-3, 0, z += 5.0f}, 0.1f);
        world.SetCollisionDetectionMode(b, c.mode);
        world.SetVelocity(b, {100, 0, 0});
        Run(8);
        EXPECT_EQ(world.BodyPose(b).position.x < 0.0f, c.stopped) << static_cast<int>(c.mode);
    }
}

// A small body carrying a wide trigger (a pickup volume) still reaches the wall: the trigger
// does not widen the sphere that continuous detection sweeps.
TEST_F(PhysicsBodies, ContinuousDetectionIgnoresTriggerChildren) {
    world.SetGravity({});
    world.CreateCollider(ColliderShape::Box({}, {0.5f, 4, 4}), At(3.25f, 0, 0));
    const BodyId b = world.CreateBody(At(0, 0, 0));
    const ColliderId solid = world.CreateCollider(ColliderShape::Box({}, {0.2f, 0.2f, 0.2f}), At(0, 0, 0));
    const ColliderId volume = world.CreateCollider(ColliderShape::Sphere({}, 0.5f), At(0, 0, 0));
    world.SetTrigger(volume, true);
    world.AttachCollider(solid, b, Pose{});
    world.AttachCollider(volume, b, Pose{});
    world.SetCollisionDetectionMode(b, CollisionDetection::ContinuousDynamic);
    world.SetVelocity(b, {20, 0, 0});  // more than the swept sphere's threshold per step
    // The body may bounce back, so the largest x is kept. The wall's face is at 3.0 and the solid
    // box reaches 0.1 ahead, so contact comes at 2.9; a sweep as wide as the trigger would stop it
    // near 2.5.
    float furthest = 0.0f;
    for (int i = 0; i < 32; ++i) {
        world.Step(kStep);
        furthest = math::Max(furthest, world.BodyPose(b).position.x);
    }
    EXPECT_GT(furthest, 2.85f);           // the box's face met the wall's at 2.9
    EXPECT_LT(world.Velocity(b).x, 0.0f);  // and bounced or stopped, never stuck pressing on
}

TEST_F(PhysicsBodies, ABodyAsleepOnAStaticFloorStaysAsleepAndTouching) {
    const ColliderId floor = Floor();
    const BodyId crate = world.CreateBody(At(0, 0.5f, 0));
    const ColliderId box = world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At(0, 0.5f, 0));
    world.AttachCollider(box, crate, Pose{});
    for (int i = 0; i < 600 && !world.IsSleeping(crate); ++i) world.Step(kStep);
    ASSERT_TRUE(world.IsSleeping(crate));
    const Pose rest = world.BodyPose(crate);
    int awake = 0;
    for (int i = 0; i < 600; ++i) {
        world.Step(kStep);
        awake += !world.IsSleeping(crate);
        // The pair lasts while it sleeps.
        ASSERT_EQ(world.ContactEvents().size(), 1u);
        // Stay on each step means that sleeping neither ends the contact nor begins it anew.
        EXPECT_EQ(world.ContactEvents()[0].phase, ContactPhase::Stay);
        EXPECT_EQ(world.ContactEvents()[0].a, floor);
    }
    EXPECT_EQ(awake, 0);
    EXPECT_EQ(world.BodyPose(crate).position, rest.position);

    // A floor that moves away leaves it hanging until something wakes it.
    world.SetColliderPose(floor, At(0, -3, 0));
    Run(10);
    EXPECT_TRUE(world.IsSleeping(crate));
    world.WakeUp(crate);
    // Ten steps of free fall at 9.81 m/s^2 cover about 0.13 m, just over the 0.1 asked for.
    Run(10);
    EXPECT_LT(world.BodyPose(crate).position.y, rest.position.y - 0.1f);
}

// Large batches enter the broadphase scattered and are put back in order afterwards; removing
// some of them later must take out exactly those.
TEST_F(PhysicsBodies, LargeBatchesLeaveExactlyTheRemovedOnes) {
    // A grid of 15 by 10 at 3 m spacing. Pads are 2 m wide, so neighbours leave 1 m gaps, and each
    // ball has a pad of its own.
    constexpr int kCount = 150;
    std::vector<BodyId> balls;
    std::vector<ColliderId> pads;
    for (int i = 0; i < kCount; ++i) {
        const float x = static_cast<float>(i % 15) * 3.0f, z = static_cast<float>(i / 15) * 3.0f;
        pads.push_back(world.CreateCollider(ColliderShape::Box({}, {2, 1, 2}), At(x, -0.5f, z)));
        balls.push_back(Ball({x, 2.0f, z}));
    }
    Run(1);
    // By i % 3: 0 loses its ball, 1 loses its pad, 2 keeps both. That leaves 100 balls, all still
    // in the air and awake.
    for (int i = 0; i < kCount; i += 3) world.DestroyBody(balls[static_cast<size_t>(i)]);
    for (int i = 1; i < kCount; i += 3) world.DestroyCollider(pads[static_cast<size_t>(i)]);
    std::vector<BodyId> awake;
    world.AwakeBodies(awake);
    EXPECT_EQ(awake.size(), static_cast<size_t>(kCount - (kCount + 2) / 3));
    Run(120);
    for (int i = 0; i < kCount; ++i) {
        const float x = static_cast<float>(i % 15) * 3.0f, z = static_cast<float>(i / 15) * 3.0f;
        WorldHit hit;
        // The offset of 0.8 on both axes is inside the pad's half width of 1 but 1.13 m from the
        // ball's axis, so the ray meets the pad and not the ball.
        const bool padHit = world.Raycast({x + 0.8f, 5, z + 0.8f}, {0, -1, 0}, hit, 10.0f);
        if (i % 3 == 1) {
            EXPECT_FALSE(padHit) << i;
        } else {
            ASSERT_TRUE(padHit) << i;
            EXPECT_EQ(hit.collider, pads[static_cast<size_t>(i)]);
        }
        if (i % 3 == 0) continue;
        BodyId ball = balls[static_cast<size_t>(i)];
        ASSERT_TRUE(world.IsValid(ball));
        // On its pad, or fallen through the gap where the pad was.
        const float y = world.BodyPose(ball).position.y;
        if (i % 3 == 1) EXPECT_LT(y, -1.0f) << i;
        else EXPECT_NEAR(y, 0.5f, 0.05f) << i;
    }

    // A batch that takes the freed slots again (before the next flush) enters once.
    for (int i = 0; i < kCount; i += 3) world.DestroyBody(balls[static_cast<size_t>(i + 1)]);
    // The balls that fell through are gone by now, so 50 old ones remain and 150 new ones make
    // 200. Old ids of destroyed balls stay in the list, which is why IsValid guards the wake-up.
    for (int i = 0; i < kCount; ++i) balls.push_back(Ball({static_cast<float>(i % 15) * 3.0f, 30.0f, 60.0f}));
    for (BodyId b : balls)
        if (world.IsValid(b)) world.WakeUp(b);
    Run(1);
    awake.clear();
    world.AwakeBodies(awake);
    // adjacent_find compares only neighbours, so sorting by index brings a body listed twice
    // together.
    std::sort(awake.begin(), awake.end(), [](BodyId a, BodyId b) { return a.index < b.index; });
    EXPECT_EQ(std::adjacent_find(awake.begin(), awake.end()), awake.end());
    EXPECT_EQ(awake.size(), static_cast<size_t>(kCount + kCount / 3));
}

}  // namespace
}  // namespace engine
