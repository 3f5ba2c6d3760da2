#include "framework/engine/JointExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/testing.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/testing.h"

namespace {

using engine::JointMotion;
using engine::Quat;
using engine::Vec3;
using Framework::JointExtensions;

const char kLocalOnWorld[] =
    "SetTargetRotationLocal should not be used with joints that are configured in world space. For world space "
    "joints, use SetTargetRotation.";
const char kWorldOnLocal[] =
    "SetTargetRotation must be used with joints that are configured in world space. For local space joints, use "
    "SetTargetRotationLocal.";

class JointExtensionsTest : public ::testing::Test {
protected:
    JointExtensionsTest() {
        limb.Add<engine::Rigidbody>();
        anchor.Add<engine::Rigidbody>().SetKinematic(true);
        anchor.GetTransform().SetPosition({0, 1, 0});
    }
    engine::SixDofJoint& Joint(const Vec3& primary, const Vec3& secondary, bool worldSpace) {
        auto& joint = limb.Add<engine::SixDofJoint>();
        engine::SixDofJointSettings s = joint.Settings();
        s.axis = primary;
        s.secondaryAxis = secondary;
        s.configuredInWorldSpace = worldSpace;
        joint.SetSettings(s);
        return joint;
    }
    void ExpectRotation(const Quat& actual, const Quat& expected) {
        EXPECT_GT(std::fabs(Quat::Dot(actual, expected)), 0.99999f)
            << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
    }

    engine::testing::Harness h;
    engine::SceneObject& limb = engine::SceneObject::Create("Limb");
    engine::SceneObject& anchor = engine::SceneObject::Create("Anchor");
};

TEST_F(JointExtensionsTest, TargetRotationIsTheChangeInTheJointFrame) {
    const Quat start = Quat::FromEuler(10, 20, 30);
    const Quat target = Quat::FromEuler(-40, 5, 60);
    engine::SixDofJoint& plain = Joint({1, 0, 0}, {0, 1, 0}, false);  // the joint frame is the body frame
    JointExtensions::SetTargetRotationLocal(plain, start, start);
    ExpectRotation(plain.TargetRotation(), Quat::Identity());
    JointExtensions::SetTargetRotationLocal(plain, target, start);
    ExpectRotation(plain.TargetRotation(), target.Inverse() * start);

    // Primary axis z: a turn about z in the body is a turn about the joint's own x.
    engine::SixDofJoint& turned = Joint({0, 0, 1}, {0, 1, 0}, false);
    JointExtensions::SetTargetRotationLocal(turned, Quat::FromAxisAngle({0, 0, 1}, -30), Quat::Identity());
    ExpectRotation(turned.TargetRotation(), Quat::FromAxisAngle({1, 0, 0}, 30));
}

TEST_F(JointExtensionsTest, WrongSpaceIsLoggedAndStillCarriedOut) {
    const Quat start = Quat::FromEuler(0, 45, 0);
    const Quat target = Quat::FromEuler(30, 0, 0);
    engine::SixDofJoint& local = Joint({1, 0, 0}, {0, 1, 0}, false);
    engine::SixDofJoint& world = Joint({1, 0, 0}, {0, 1, 0}, true);
    engine::testing::ScopedLogCapture log;
    JointExtensions::SetTargetRotation(world, start, start);
    JointExtensions::SetTargetRotationLocal(local, start, start);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    JointExtensions::SetTargetRotation(local, target, start);
    ExpectRotation(local.TargetRotation(), start * target.Inverse());  // the world form
    JointExtensions::SetTargetRotationLocal(world, target, start);
    ExpectRotation(world.TargetRotation(), target.Inverse() * start);  // the local form
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{kWorldOnLocal, kLocalOnWorld}));
}

TEST_F(JointExtensionsTest, SetupsGiveBallAndSocketJoints) {
    engine::SixDofJoint& joint = limb.Add<engine::SixDofJoint>();
    engine::SixDofJointSettings before = joint.Settings();
    before.slerpDrive.spring = 50;
    before.slerpDrive.damper = 5;
    before.slerpDrive.maximumForce = 10;
    before.breakForce = 100;
    joint.SetSettings(before);
    JointExtensions::SetupAsCharacterJoint(joint);
    const engine::SixDofJointSettings& c = joint.Settings();
    for (JointMotion m : {c.xMotion, c.yMotion, c.zMotion}) EXPECT_EQ(m, JointMotion::Locked);
    for (JointMotion m : {c.angularXMotion, c.angularYMotion, c.angularZMotion}) EXPECT_EQ(m, JointMotion::Limited);
    EXPECT_EQ(c.rotationDriveMode, engine::RotationDriveMode::Slerp);
    EXPECT_EQ(c.slerpDrive.spring, 50);
    EXPECT_EQ(c.slerpDrive.damper, 5);
    EXPECT_EQ(c.slerpDrive.maximumForce, std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.breakForce, std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.breakTorque, std::numeric_limits<float>::infinity());

    engine::Rigidbody& parent = *anchor.Get<engine::Rigidbody>();
    JointExtensions::SetupAngularJoint(joint, &parent, {0, 1, 0}, {0, 0, 1}, {0, 0.5f, 0}, -30, 60, 20, 10);
    const engine::SixDofJointSettings& a = joint.Settings();
    EXPECT_EQ(joint.ConnectedBody(), &parent);
    EXPECT_EQ(a.axis, Vec3(0, 1, 0));
    EXPECT_EQ(a.secondaryAxis, Vec3(0, 0, 1));
    EXPECT_EQ(a.anchor, Vec3(0, 0.5f, 0));
    EXPECT_TRUE(a.autoConfigureConnectedAnchor);
    for (JointMotion m : {a.xMotion, a.yMotion, a.zMotion}) EXPECT_EQ(m, JointMotion::Locked);
    const engine::JointLimit limits[] = {a.lowAngularXLimit, a.highAngularXLimit, a.angularYLimit, a.angularZLimit};
    const float angles[] = {-30, 60, 20, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(limits[i].limit, angles[i]);
        EXPECT_EQ(limits[i].bounciness, 0.0f);
        EXPECT_EQ(limits[i].contactDistance, 0.0f);
    }
    h.Frame();
    EXPECT_TRUE(joint.Handle());
}

}  // namespace
