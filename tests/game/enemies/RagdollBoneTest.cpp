// The ragdoll builder on a small skeleton under a turned rig, and the anti-jitter bone.
#include <gtest/gtest.h>

#include "game/enemies/AntiJitterBone.h"
#include "game/enemies/PhysicsRigBone.h"
#include "platform/core/Error.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/enemies/RigFixture.h"

namespace enemy_rig_test {
namespace {

using engine::Vec3;
using T = Game::PhysicsRigBoneType;

// The rig faces +x (its right is -z): pelvis (root) → spine → left arm, right arm; the arms
// are end bones.
class RagdollBoneTest : public RigFixture {
protected:
    // Builds the bones but rebuilds none of them, so each test chooses what to set and in which
    // order to rebuild.
    void SetUp() override {
        RigFixture::SetUp();
        rig = &engine::SceneObject::Create("Rig");
        // The quarter turn keeps the rig's axes apart from the world's: a result given in the
        // wrong frame points the wrong way and fails.
        rig->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        // The bones are parented by local position, so they take on the rig's turn. An arm at
        // local x 0.3 lies towards world -z.
        pelvis = &Make(*rig, "Pelvis", T::Torso, {0.0f, 1.0f, 0.0f});
        spine = &Make(pelvis->Owner(), "Spine", T::Torso, {0.0f, 0.3f, 0.0f});
        leftArm = &Make(spine->Owner(), "Left Arm", T::Arm, {-0.3f, 0.1f, 0.0f});
        rightArm = &Make(spine->Owner(), "Right Arm", T::Arm, {0.3f, 0.1f, 0.0f});
    }

    // Sets only the bone type and leaves the other data at its defaults, such as the collider
    // length of 0.2 and radius of 0.1 that the tests expect.
    static Game::PhysicsRigBone& Make(engine::SceneObject& parent, const char* name, T type, const Vec3& local) {
        auto& bone = Child(parent, name, local).Add<Game::PhysicsRigBone>();
        bone._rigData.BoneType = type;
        return bone;
    }
    // Looks at direct children only. More than one means that a rebuild added a collider where it
    // should have reused the old one.
    static int CapsuleChildren(const Game::PhysicsRigBone& bone) {
        int n = 0;
        const engine::Transform& t = bone.GetTransform();
        for (size_t i = 0; i < t.ChildCount(); ++i) n += t.Child(i).Owner().Get<engine::CapsuleCollider>() != nullptr;
        return n;
    }

    engine::SceneObject* rig = nullptr;
    Game::PhysicsRigBone* pelvis = nullptr;
    Game::PhysicsRigBone* spine = nullptr;
    Game::PhysicsRigBone* leftArm = nullptr;
    Game::PhysicsRigBone* rightArm = nullptr;
};

TEST_F(RagdollBoneTest, TheRootBoneGetsABodyAndACollider) {
    pelvis->RebuildRig();
    // The arm was not rebuilt, yet it finds its root and rig, so the lookup depends on the
    // hierarchy alone.
    EXPECT_EQ(&leftArm->GetRootBone(), pelvis);
    EXPECT_EQ(leftArm->GetRigTransform(), &rig->GetTransform());
    EXPECT_NE(pelvis->Owner().Get<engine::Rigidbody>(), nullptr);
    // The root has no bone above it to hang on, so it gets a body but no joint.
    EXPECT_EQ(pelvis->Owner().Get<engine::SixDofJoint>(), nullptr);
    // The capsule sits on a child named after the bone, not on the bone itself.
    const engine::Transform* collider = pelvis->GetTransform().FindChild("Pelvis Collider");
    ASSERT_NE(collider, nullptr);
    const auto* capsule = collider->Owner().Get<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->Height(), 0.2f);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.1f);
}

TEST_F(RagdollBoneTest, AJointedBoneHangsOnTheNearestBodyAboveWithItsLimits) {
    // The pelvis goes first, because the spine's joint connects to a body that must already exist.
    pelvis->RebuildRig();
    // The x value is a whole range, split evenly about the offset, while y and z are used as they
    // stand. 120 gives -60 to 60, and the offset, held to half the range, shifts that by 60 to 0
    // and 120.
    spine->_rigData.JointLimits = {120.0f, 30.0f, 20.0f};
    spine->_rigData.XLimitOffset = 80.0f;  // clamped to 60
    spine->RebuildRig();
    const auto* joint = spine->Owner().Get<engine::SixDofJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->ConnectedBody(), pelvis->Owner().Get<engine::Rigidbody>());
    const engine::SixDofJointSettings& s = joint->Settings();
    EXPECT_FLOAT_EQ(s.lowAngularXLimit.limit, 0.0f);
    EXPECT_FLOAT_EQ(s.highAngularXLimit.limit, 120.0f);
    EXPECT_FLOAT_EQ(s.angularYLimit.limit, 30.0f);
    EXPECT_FLOAT_EQ(s.angularZLimit.limit, 20.0f);
    // The joint allows no sliding; the bone may only turn, within its limits.
    EXPECT_EQ(s.xMotion, engine::JointMotion::Locked);
    EXPECT_EQ(s.angularXMotion, engine::JointMotion::Limited);
    // A torso turns about the rig's left and has the rig's forward as its second axis, both
    // in the bone's own frame (which is the rig's).
    EXPECT_TRUE(ApproxEqual(s.axis, Vec3::Left()));
    EXPECT_TRUE(ApproxEqual(s.secondaryAxis, Vec3::Forward()));
}

// Nothing is rebuilt here: the directions come from bone types and positions alone.
TEST_F(RagdollBoneTest, EndArmsPointAlongTheRigsSideTheyLieOn) {
    // World directions: the rig's right is -z.
    EXPECT_TRUE(ApproxEqual(leftArm->GetHierarchyDirection(), Vec3{0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(ApproxEqual(rightArm->GetHierarchyDirection(), Vec3{0.0f, 0.0f, -1.0f}));
    // A bone with bones below points at the first of them; the root points up.
    EXPECT_TRUE(ApproxEqual(spine->GetHierarchyDirection(),
                            (leftArm->GetTransform().Position() - spine->GetTransform().Position()).Normalized()));
    EXPECT_TRUE(ApproxEqual(pelvis->GetHierarchyDirection(), Vec3::Up()));
}

TEST_F(RagdollBoneTest, RebuildingReshapesAndRenamesTheExistingColliderChild) {
    // A capsule child from before, under another name. The rebuild must take it over, rename it
    // and give it the new size.
    engine::SceneObject& old = Child(leftArm->Owner(), "Old Capsule");
    old.Add<engine::CapsuleCollider>();
    leftArm->_rigData.ColliderLength = 0.35f;
    leftArm->_rigData.ColliderRadius = 0.05f;
    // From the root down, so each bone finds the body of the one above when its joint is made.
    pelvis->RebuildRig();
    spine->RebuildRig();
    leftArm->RebuildRig();
    // The second rebuild in a row must leave the same single collider and a joint still tied to
    // the spine.
    leftArm->RebuildRig();
    EXPECT_EQ(CapsuleChildren(*leftArm), 1);
    EXPECT_EQ(old.Name(), "Left Arm Collider");
    const auto* capsule = old.Get<engine::CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->Height(), 0.35f);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.05f);
    EXPECT_EQ(leftArm->Owner().Get<engine::SixDofJoint>()->ConnectedBody(), spine->Owner().Get<engine::Rigidbody>());
}

TEST_F(RagdollBoneTest, NoColliderNoDataAndBadTypes) {
    leftArm->_rigData.ColliderAxis = Game::PhysicsRigBoneColliderAxis::NoCollider;
    // No bone above has been rebuilt, and the arm still gets its body. NoCollider leaves out the
    // capsule only.
    leftArm->RebuildRig();
    EXPECT_EQ(CapsuleChildren(*leftArm), 0);
    EXPECT_NE(leftArm->Owner().Get<engine::Rigidbody>(), nullptr);

    rightArm->ClearRigData();
    // With its data cleared the bone is skipped altogether: the rebuild returns without adding
    // even a body.
    rightArm->RebuildRig();
    EXPECT_EQ(rightArm->Owner().Get<engine::Rigidbody>(), nullptr);

    // A value outside the enum must raise an error and not pass for some default type.
    spine->_rigData.BoneType = static_cast<T>(9);
    EXPECT_THROW(spine->RebuildRig(), engine::ArgumentOutOfRange);
}

TEST_F(RagdollBoneTest, TheMirrorBoneTakesTheSettingsAndIsRebuilt) {
    // Pelvis and spine are rebuilt first so that the mirrored arm has a body to hang on.
    pelvis->RebuildRig();
    spine->RebuildRig();
    rightArm->_rigData.ColliderLength = 0.4f;
    rightArm->_rigData.JointLimits = {60.0f, 10.0f, 5.0f};
    // Called on the right arm only. The left arm has never been rebuilt by the test, so the joint
    // found on it below comes from this call.
    rightArm->SetupAndRebuildMirrorBoneRig();
    EXPECT_EQ(leftArm->RigData().ColliderLength, 0.4f);
    EXPECT_TRUE(ApproxEqual(leftArm->RigData().JointLimits, Vec3{60.0f, 10.0f, 5.0f}));
    ASSERT_NE(leftArm->Owner().Get<engine::SixDofJoint>(), nullptr);
    // A range of 60 without an offset runs from -30 to 30, so the upper limit is 30.
    EXPECT_FLOAT_EQ(leftArm->Owner().Get<engine::SixDofJoint>()->Settings().highAngularXLimit.limit, 30.0f);
    // The spine lies on the mirror plane: its mirror is itself, and nothing changes.
    spine->_rigData.ColliderLength = 0.5f;
    spine->SetupAndRebuildMirrorBoneRig();
    // Still the default length: the spine's 0.5 must not end up on its parent.
    EXPECT_EQ(pelvis->RigData().ColliderLength, 0.2f);
}

TEST_F(RagdollBoneTest, AnAntiJitterBoneLagsItsParentByAtMostFiveCentimetres) {
    engine::SceneObject& parent = engine::SceneObject::Create("Parent");
    engine::SceneObject& bone = Child(parent, "Bone", {0.0f, 0.5f, 0.0f});
    bone.Add<Game::AntiJitterBone>();
    // One frame at rest before the parent starts to move, so the bone has a pose to lag from.
    Frames(1);
    float largest = 0.0f;
    for (int i = 0; i < 32; ++i) {
        // Half a unit per frame is ten times the permitted lag, so the bound has to take effect
        // and smoothing alone could not pass.
        parent.GetTransform().SetPosition({static_cast<float>(i) * 0.5f, 0.0f, 0.0f});
        Frames(1);
        // Where the bone would be if it were fixed rigidly to the parent; the distance from there
        // is the lag.
        const Vec3 rest = parent.GetTransform().LocalToWorldPoint({0.0f, 0.5f, 0.0f});
        largest = std::max(largest, (bone.GetTransform().Position() - rest).Length());
    }
    // The lower bound shows that the bone really trails behind; one that simply followed its
    // parent would also meet the upper bound.
    EXPECT_GT(largest, 0.04f);
    EXPECT_LE(largest, 0.05f + 1e-5f);
    // Turned at once, the bone turns only part of the way: the rotation is not bounded.
    parent.GetTransform().SetRotation(engine::Quat::FromEuler(0.0f, 90.0f, 0.0f));
    Frames(1);
    // More than 45 of the 90 degrees are still missing after one frame, so under half the turn has
    // been made.
    const float lag = engine::Quat::Angle(bone.GetTransform().Rotation(), parent.GetTransform().Rotation());
    EXPECT_GT(lag, 45.0f);
    // Two seconds at rest, in which the remaining lag in both rotation and position must die away.
    Frames(128);
    EXPECT_LT(engine::Quat::Angle(bone.GetTransform().Rotation(), parent.GetTransform().Rotation()), 0.1f);
    EXPECT_LT((bone.GetTransform().Position() - parent.GetTransform().LocalToWorldPoint({0.0f, 0.5f, 0.0f})).Length(),
              1e-3f);
}

}  // namespace
}  // namespace enemy_rig_test
