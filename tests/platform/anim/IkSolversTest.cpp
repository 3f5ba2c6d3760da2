// The aim and chain solvers on a small rig: chest -> arm -> hand -> weapon.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/anim/IkSolvers.h"
#include "platform/core/testing.h"
#include "platform/scene/testing.h"
#include "tests/platform/anim/AnimRecorder.h"

namespace {

using namespace engine;
using animtest::kStep;

// The position is written after parenting, so it counts as an offset in the parent's space. With a
// null parent the object stays at the root and its local position is also its world position.
Transform& Child(Transform* parent, const char* name, Vec3 local) {
    Transform& t = SceneObject::Create(name).GetTransform();
    if (parent) t.SetParent(parent, KeepWorld::No);
    t.SetLocalPosition(local);
    return t;
}

// Members initialise in declaration order, so each parent exists before its child is made. With no
// rotations the world positions are chest (0, 1, 0), arm (0.25, 1.25, 0), hand (0.25, 1.25, 0.5)
// and weapon (0.25, 1.25, 0.75).
struct Rig {
    Transform& chest = Child(nullptr, "Chest", {0, 1, 0});
    Transform& arm = Child(&chest, "Arm", {0.25f, 0.25f, 0});
    Transform& hand = Child(&arm, "Hand", {0, 0, 0.5f});
    Transform& weapon = Child(&hand, "Weapon", {0, 0, 0.25f});

    // Local rotations, so a turned bone shows only in its own entry and not in those of its
    // children. The tests compare these lists exactly, without a tolerance.
    std::vector<Quat> Pose() const {
        return {chest.LocalRotation(), arm.LocalRotation(), hand.LocalRotation(), weapon.LocalRotation()};
    }
};

// Puts the solver on the chest. The weapon is what gets aimed but is not among the bones, so it
// turns only through its parents; the chest takes part at half weight. The returned reference lets
// a test change the target or weight between frames.
AimSolver& Aim(Rig& rig, Vec3 target, float weight) {
    AimSolver& s = rig.chest.Owner().Add<AimSolver>();
    s.aimTransform = Ref<Transform>(&rig.weapon);
    s.bones = {{Ref<Transform>(&rig.chest), 0.5f}, {Ref<Transform>(&rig.arm), 1}, {Ref<Transform>(&rig.hand), 1}};
    s.target = target;
    s.weight = weight;
    return s;
}

// Degrees between the weapon's forward axis and the line from the weapon to the target. The line
// starts at the weapon's current position, because turning the bones also moves the weapon.
float AimError(const Rig& rig, Vec3 target) {
    return Vec3::Angle(rig.weapon.Forward(), target - rig.weapon.Position());
}

// Each target gets its own harness and rig, so no pose carries over from the target before. The
// last one lies behind the rig (z = -1), which needs a turn of more than 90 degrees.
TEST(AimSolver, AtFullWeightTheWeaponPointsAtAReachableTarget) {
    const Vec3 targets[] = {{2, 1, 5}, {-3, 2, 2}, {0, -1, 4}, {4, 1, -1}};
    for (const Vec3& target : targets) {
        engine::testing::Harness h;
        Rig rig;
        Aim(rig, target, 1);
        h.Frame({.unscaled = kStep});
        EXPECT_LT(AimError(rig, target), 10.0f) << target.x << " " << target.y << " " << target.z;
    }
}

TEST(AimSolver, EachSolveStartsFromTheUnsolvedPose) {
    engine::testing::Harness h;
    Rig rig;
    const std::vector<Quat> rest = rig.Pose();
    AimSolver& s = Aim(rig, {3, 2, 4}, 0);
    h.Frame({.unscaled = kStep});
    EXPECT_EQ(rig.Pose(), rest);

    // Half weight holds still: it never builds on the last frame's result (one round
    // leaves the aim visibly short, which a solve from last frame's result would close).
    s.weight = 0.5f;
    // One iteration keeps the half-weight error above 1 degree. Without that gap the frames below
    // would match even if the solver did build on its own result.
    s.iterations = 1;
    h.Frame({.unscaled = kStep});
    const std::vector<Quat> half = rig.Pose();
    const float halfError = AimError(rig, s.target);
    EXPECT_GT(halfError, 1.0f);
    for (int frame = 0; frame < 9; ++frame) {
        h.Frame({.unscaled = kStep});
        EXPECT_EQ(rig.Pose(), half) << "frame " << frame;
    }

    // A pose written by animation since the last solve is where the next solve starts.
    const Quat animated = Quat::FromEuler(0, 30, 0);
    // At weight 0 the solver adds nothing, so the arm must read back exactly this rotation and not
    // the rest rotation remembered from earlier frames.
    rig.arm.SetLocalRotation(animated);
    s.weight = 0;
    h.Frame({.unscaled = kStep});
    EXPECT_EQ(rig.arm.LocalRotation(), animated);

    // Weights clamp; a disabled solver leaves the pose alone.
    s.weight = 7;
    // A weight of 7 has to act as 1, so the bound of the full-weight test applies.
    h.Frame({.unscaled = kStep});
    EXPECT_LT(AimError(rig, s.target), 10.0f);
    const std::vector<Quat> solved = rig.Pose();
    s.SetEnabled(false);
    rig.arm.SetLocalRotation(animated);
    h.Frame({.unscaled = kStep});
    EXPECT_EQ(rig.arm.LocalRotation(), animated);
    EXPECT_NE(rig.Pose(), solved);
}

TEST(AimSolver, ANonFiniteTargetSkipsTheSolveWithOneErrorLine) {
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    Rig rig;
    const std::vector<Quat> rest = rig.Pose();
    AimSolver& s = Aim(rig, {std::numeric_limits<float>::quiet_NaN(), 0, 1}, 1);
    // Three frames with the same bad target must give one line, not three.
    h.Run(3, {.unscaled = kStep});
    EXPECT_EQ(rig.Pose(), rest);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // A finite target is enough to resume; the solver need not be enabled again.
    s.target = {1, 1, 5};
    h.Frame({.unscaled = kStep});
    EXPECT_LT(AimError(rig, s.target), 10.0f);
}

// A straight chain along +z from the origin: root, two joints and the tip, 1 apart.
struct Chain {
    // The solver is added with the rig but has no joints until Set() runs, which lets a test move
    // joints or add limits first.
    Transform& root = Child(nullptr, "Root", {0, 0, 0});
    Transform& a = Child(&root, "A", {0, 0, 1});
    Transform& b = Child(&a, "B", {0, 0, 1});
    Transform& tip = Child(&b, "Tip", {0, 0, 1});
    ChainSolver& solver = root.Owner().Add<ChainSolver>();

    std::vector<Transform*> Joints() { return {&root, &a, &b, &tip}; }
    // Hands over the joints from root to tip. The pose at this moment becomes the rest pose, so
    // changes that should count as rest belong before the call.
    void Set() {
        std::vector<Ref<Transform>> joints;
        for (Transform* t : Joints()) joints.emplace_back(t);
        solver.SetChain(Ref<Transform>(&root), std::move(joints));
    }
    // World distance between joint i and the next one; i must be 0, 1 or 2, as there are four
    // joints.
    float Segment(size_t i) { return Vec3::Distance(Joints()[i]->Position(), Joints()[i + 1]->Position()); }
};

TEST(ChainSolver, FabrikKeepsTheSegmentLengthsAndReachesAReachableTarget) {
    engine::testing::Harness h;
    Chain c;
    c.Set();
    // The distance is sqrt(1.5² + 1² + 1.5²), about 2.35, within the chain's length of 3.
    c.solver.target = {1.5f, 1, 1.5f};
    h.Frame({.unscaled = kStep});
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(c.Segment(i), 1.0f, 1e-4f) << "segment " << i;
    EXPECT_LT(Vec3::Distance(c.tip.Position(), c.solver.target), 0.01f);
    EXPECT_EQ(c.root.Position(), Vec3(0, 0, 0));

    // The same target next frame gives the same pose: the solve starts from the rest pose.
    const Quat first = c.a.LocalRotation();
    h.Frame({.unscaled = kStep});
    EXPECT_EQ(c.a.LocalRotation(), first);
}

TEST(ChainSolver, AnUnreachableTargetStretchesTheChainTowardIt) {
    engine::testing::Harness h;
    Chain c;
    c.Set();
    c.solver.target = {0, 8, 6};  // 10 away, the chain is 3 long
    h.Frame({.unscaled = kStep});
    // The root is at the origin, so this is also the chain's direction: (0, 0.8, 0.6). The joints
    // should lie at 1, 2 and 3 times that, with the tip at (0, 2.4, 1.8).
    const Vec3 toward = c.solver.target.Normalized();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(c.Segment(i), 1.0f, 1e-4f);
        const Vec3 p = c.Joints()[i + 1]->Position();
        EXPECT_LT(Vec3::Distance(p, toward * static_cast<float>(i + 1)), 1e-3f) << "joint " << i + 1;
    }
}

TEST(ChainSolver, JointLimitsHoldAgainstTheRestPoseCapturedWhenTheChainIsSet) {
    engine::testing::Harness h;
    Chain c;
    // Joints made at run time get their limits before the chain is set.
    for (Transform* t : {&c.root, &c.a}) {
        AngleLimit& limit = t->Owner().Add<AngleLimit>();
        limit.limit = 20;
    }
    c.Set();
    c.solver.target = {0, 3, 0};  // straight up: 90 degrees from the chain
    h.Frame({.unscaled = kStep});
    for (Transform* t : {&c.root, &c.a}) {
        // The rest rotations are identity, so the angle from forward is the whole turn since rest.
        // The lower bound below shows that the joint went up to its limit and did not just stay
        // still.
        const float turned = Vec3::Angle(t->LocalRotation() * Vec3::Forward(), Vec3::Forward());
        EXPECT_LE(turned, 20.01f) << t->Owner().Name();
        EXPECT_GT(turned, 19.0f) << t->Owner().Name();
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(c.Segment(i), 1.0f, 1e-4f);
}

TEST(ChainSolver, EmptyAndDegenerateChainsAreInert) {
    engine::testing::Harness h;
    Chain c;
    c.solver.target = {1, 1, 1};
    h.Frame({.unscaled = kStep});  // no chain set
    EXPECT_EQ(c.a.LocalRotation(), Quat::Identity());

    // Joints on one point: zero-length segments.
    c.a.SetLocalPosition({0, 0, 0});
    c.b.SetLocalPosition({0, 0, 0});
    c.tip.SetLocalPosition({0, 0, 0});
    c.Set();
    h.Run(2, {.unscaled = kStep});
    for (Transform* t : c.Joints()) {
        const Quat q = t->LocalRotation();
        // Normalising a zero-length segment would give NaN, which would spread through the
        // rotations into the positions; the second frame would then start from it.
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        EXPECT_TRUE(std::isfinite(t->Position().x));
    }

}

TEST(ChainSolver, AJointThatWentAwayLeavesTheChainInert) {
    engine::testing::Harness h;
    Chain c;
    c.Set();
    // The solver is off while the tip goes away and a frame passes, so when enabled it meets a
    // chain whose last joint is already gone.
    c.solver.SetEnabled(false);
    Destroy(Ref<Object>(&c.tip.Owner()));
    h.Frame({.unscaled = kStep});
    c.solver.SetEnabled(true);
    c.solver.target = {1, 1, 1};
    h.Frame({.unscaled = kStep});
    // The remaining three joints are not solved as a shorter chain; the pose stays as it was.
    EXPECT_EQ(c.a.LocalRotation(), Quat::Identity());
}

}  // namespace
