#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 64.0f;

class PhysicsJoints : public ::testing::Test {
protected:
    PhysicsWorld world;

    BodyId Limb(const Vec3& p, float mass = 1.0f) {
        const BodyId b = world.CreateBody({p, Quat::Identity()}, mass);
        const ColliderId c = world.CreateCollider(ColliderShape::Capsule({}, 0.1f, 1.0f, Axis::X), {p, Quat::Identity()});
        world.AttachCollider(c, b, Pose{});
        return b;
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) world.Step(kStep);
    }
    // Turn of the limb about world z from its start (x pointing right), in degrees.
    float Swing(BodyId b) const {
        const Vec3 x = world.BodyPose(b).rotation * Vec3::Right();
        return std::atan2(x.y, x.x) * math::kRad2Deg;
    }
};

TEST_F(PhysicsJoints, HingeHoldsItsAnchorAndStaysWithinItsLimits) {
    // A horizontal limb hinged at its left end about z, to the world; gravity swings it down.
    const BodyId limb = Limb({0.5f, 2, 0});
    HingeJointSettings s;
    s.anchor = {-0.5f, 0, 0};
    s.axis = {0, 0, 1};
    s.useLimits = true;
    s.minAngle = -30.0f;
    s.maxAngle = 10.0f;
    const JointId hinge = world.CreateHingeJoint(limb, BodyId{}, s);
    float lowest = 0.0f;
    for (int i = 0; i < 256; ++i) {
        world.Step(kStep);
        lowest = math::Min(lowest, Swing(limb));
        // The anchor stays at the world point it started at.
        const Pose p = world.BodyPose(limb);
        EXPECT_LT(Vec3::Distance(p * Vec3(-0.5f, 0, 0), {0, 2, 0}), 0.02f);
    }
    // Hanging at its lower limit: a turn about z towards -y is a negative hinge angle.
    EXPECT_NEAR(lowest, -30.0f, 2.0f);
    EXPECT_NEAR(Swing(limb), -30.0f, 2.0f);
    EXPECT_NEAR(world.HingeAngle(hinge), -30.0f, 2.0f);

    // Without limits it hangs straight down.
    s.useLimits = false;
    world.SetHingeSettings(hinge, s);
    world.SetAngularDrag(limb, 10.0f);
    Run(512);
    EXPECT_NEAR(Swing(limb), -90.0f, 3.0f);
}

TEST_F(PhysicsJoints, HingeMotorTurnsAndSpringReturns) {
    world.SetGravity({});
    const BodyId wheel = Limb({0, 0, 0});
    HingeJointSettings s;
    s.axis = {0, 0, 1};
    s.useMotor = true;
    s.motorTargetVelocity = 90.0f;
    s.motorForce = 100.0f;
    const JointId hinge = world.CreateHingeJoint(wheel, BodyId{}, s);
    Run(32);
    EXPECT_NEAR(world.AngularVelocity(wheel).z, 90.0f * math::kDeg2Rad, 0.05f);
    EXPECT_GT(world.HingeAngle(hinge), 30.0f);

    s.useMotor = false;
    s.useSpring = true;
    s.spring = 50.0f;
    s.damper = 5.0f;
    s.targetPosition = 0.0f;
    world.SetHingeSettings(hinge, s);  // the rest pose is taken anew: the current angle is 0
    world.SetAngularVelocity(wheel, {0, 0, 2});
    Run(512);
    EXPECT_NEAR(world.HingeAngle(hinge), 0.0f, 1.0f);
}

TEST_F(PhysicsJoints, DanglingLimbStopsAtItsSixAxisLimits) {
    // An upper arm held still and a forearm on a character joint: twist about x and swings
    // about the other two axes limited.
    const BodyId arm = Limb({0, 2, 0});
    world.SetKinematic(arm, true);
    const BodyId forearm = Limb({1, 2, 0});
    const SixDofJointSettings s = SixDofJointSettings::Character({-0.5f, 0, 0}, {1, 0, 0}, {0, 1, 0}, -20, 20, 45, 30);
    const JointId joint = world.CreateSixDofJoint(forearm, arm, s);
    Run(512);
    // It swings down about z (secondary axis y, so z = x cross y is the world z) by at most 30.
    EXPECT_NEAR(Swing(forearm), -30.0f, 3.0f);
    const Pose p = world.BodyPose(forearm);
    EXPECT_LT(Vec3::Distance(p * Vec3(-0.5f, 0, 0), {0.5f, 2, 0}), 0.02f);
    EXPECT_EQ(world.JointsOf(forearm), std::vector<JointId>{joint});
    EXPECT_TRUE(world.JointsOf(arm).empty());
    EXPECT_EQ(world.JointConnectedBody(joint), arm);
}

TEST_F(PhysicsJoints, DriveTurnsTowardsTheInverseOfTheTarget) {
    world.SetGravity({});
    const BodyId door = Limb({0.5f, 0, 0});
    SixDofJointSettings s;
    s.anchor = {-0.5f, 0, 0};
    s.axis = {0, 1, 0};
    s.secondaryAxis = {1, 0, 0};
    s.xMotion = s.yMotion = s.zMotion = JointMotion::Locked;
    s.angularYMotion = s.angularZMotion = JointMotion::Locked;
    s.angularXMotion = JointMotion::Free;
    s.angularXDrive = {200.0f, 20.0f, math::kInfinity};
    s.targetRotation = Quat::FromAxisAngle({1, 0, 0}, -40.0f);  // joint frame: x is the world y
    const JointId joint = world.CreateSixDofJoint(door, BodyId{}, s);
    Run(256);
    const Vec3 x = world.BodyPose(door).rotation * Vec3::Right();
    // +40 degrees about world y turns +x towards -z.
    EXPECT_NEAR(std::atan2(-x.z, x.x) * math::kRad2Deg, 40.0f, 2.0f);
    world.SetTargetRotation(joint, Quat::Identity());
    Run(256);
    const Vec3 back = world.BodyPose(door).rotation * Vec3::Right();
    EXPECT_NEAR(std::atan2(-back.z, back.x) * math::kRad2Deg, 0.0f, 2.0f);
}

TEST_F(PhysicsJoints, JointsBreakAboveTheirThreshold) {
    const BodyId weak = Limb({0, 5, 0}, 10.0f);
    const BodyId strong = Limb({5, 5, 0}, 10.0f);
    SixDofJointSettings s;
    s.xMotion = s.yMotion = s.zMotion = JointMotion::Locked;
    s.breakForce = 50.0f;  // below the 98 N the body weighs
    const JointId a = world.CreateSixDofJoint(weak, BodyId{}, s);
    s.breakForce = 500.0f;
    const JointId b = world.CreateSixDofJoint(strong, BodyId{}, s);
    bool reported = false;
    for (int i = 0; i < 64; ++i) {
        world.Step(kStep);
        for (JointId j : world.BrokenJoints()) reported = reported || j == a;
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(world.IsBroken(a));
    EXPECT_FALSE(world.IsBroken(b));
    EXPECT_LT(world.BodyPose(weak).position.y, 4.0f);
    EXPECT_NEAR(world.BodyPose(strong).position.y, 5.0f, 0.05f);
}

TEST_F(PhysicsJoints, DestroyingABodyRemovesItsJoints) {
    const BodyId a = Limb({0, 0, 0});
    const BodyId b = Limb({1, 0, 0});
    const JointId j = world.CreateSixDofJoint(b, a, SixDofJointSettings{});
    world.DestroyBody(a);
    EXPECT_FALSE(world.IsValid(j));
    EXPECT_TRUE(world.JointsOf(b).empty());
    Run(4);
}

}  // namespace
}  // namespace engine
