// The humanoid rig on a real animator and physics world: the animator-state bookkeeping, the
// parts it finds, the upper-body layer and the aim IK weight, the aim point adjustments, the
// speed parameters, the ragdoll and the hands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "tests/game/enemies/RigFixture.h"

namespace enemy_rig_test {
namespace {

using engine::Vec3;

// Steps humanoid enemies from MakeHumanoid frame by frame and compares the rig's answers with the
// animator, aim solver and physics bodies it drives. In the animation tests the "Go" trigger takes
// layer 0 from "Start" to "Locomotion"; that lets an armed rig raise its upper-body weight, and
// only then can an aiming state raise the solver's weight. Waits are counted in frames, 64 to the
// second. Tests that need a fresh world halfway call ResetAll and then SetUp themselves, since
// gtest runs SetUp just once per test.
constexpr float kEps = 1e-4f;

class HumanoidRigTest : public RigFixture {};

TEST_F(HumanoidRigTest, BeforeAnyEnemyStateTheRigMayBeInterruptedAndMoveAndHasNoState) {
    Humanoid h = MakeHumanoid();
    Frames(4);
    ASSERT_TRUE(h.animator->CurrentStateInfo(0).IsName("Start"));
    // With no state behaviour entered there is nothing to ask, so the rig answers with its
    // permissive defaults: it may be interrupted and may move.
    EXPECT_EQ(h.rig->GetCurrentAnimatorState(true), nullptr);
    EXPECT_TRUE(h.rig->CanAnimatorStateBeInterrupted());
    EXPECT_TRUE(h.rig->CanBeInterruptedNow());
    EXPECT_TRUE(h.rig->CanMove());
}

TEST_F(HumanoidRigTest, TheLastEnteredStateDecidesThroughItsTransitionAndAfterTheAnimatorMovesOn) {
    Humanoid h = MakeHumanoid();
    Frames(1);
    h.animator->FireTrigger("Go");
    Frames(2);
    Game::EnemyAnimatorState* locomotion = h.rig->GetCurrentAnimatorState(false);
    ASSERT_NE(locomotion, nullptr);
    EXPECT_TRUE(locomotion->CanBeInterrupted);
    EXPECT_TRUE(h.rig->CanBeInterruptedNow());

    // Into the 0.5 s blend toward "Stunned": its behaviour has been entered, layer 0 still
    // plays "Locomotion".
    h.rig->Stun(Game::Damage(), {}, {}, nullptr, nullptr);
    // Two frames are about 0.03 s, so the 0.5 s blend has begun and is far from done.
    Frames(2);
    ASSERT_TRUE(h.animator->InTransition(0));
    // The argument says whether a state still being blended into counts. With true the rig returns
    // the stun; with false it returns null and does not fall back to "Locomotion", because the
    // last entered state is not yet the one playing.
    Game::EnemyAnimatorState* stunned = h.rig->GetCurrentAnimatorState(true);
    ASSERT_NE(stunned, nullptr);
    EXPECT_NE(stunned, locomotion);
    EXPECT_EQ(h.rig->GetCurrentAnimatorState(false), nullptr);
    // The stun's own flags already apply during the blend, so an enemy can't walk or be
    // interrupted while "Locomotion" fades out.
    EXPECT_FALSE(h.rig->CanAnimatorStateBeInterrupted());
    EXPECT_FALSE(h.rig->CanMove());
    EXPECT_TRUE(h.rig->IsInAnimatorState("Locomotion", false));
    EXPECT_FALSE(h.rig->IsInAnimatorState("Stunned", false));
    EXPECT_TRUE(h.rig->IsInAnimatorState("Stunned", true));
    EXPECT_TRUE(h.rig->IsTransitioningFromAnimatorState("Locomotion"));
    EXPECT_FALSE(h.rig->IsTransitioningFromAnimatorState("Stunned"));

    // "After" carries no behaviour: the stun's flag still holds, but no state plays.
    Frames(64);
    // A full second has passed, enough for the blend into "Stunned" and the move on from it.
    ASSERT_TRUE(h.animator->CurrentStateInfo(0).IsName("After"));
    EXPECT_EQ(h.rig->GetCurrentAnimatorState(true), nullptr);
    EXPECT_FALSE(h.rig->CanAnimatorStateBeInterrupted());
    EXPECT_FALSE(h.rig->CanBeInterruptedNow());
    // Moving and interrupting part ways here. Interruption still follows the last state entered,
    // while movement is blocked only by a state that counts as current, and there is none.
    EXPECT_TRUE(h.rig->CanMove());
    EXPECT_FALSE(h.rig->IsTransitioningFromAnimatorState("Stunned"));
}

TEST_F(HumanoidRigTest, PartsAreFoundBySideAndHeightInTheRigsOwnFrame) {
    // The enemy faces -z, so the parts at world x < 0 lie on its right.
    engine::SceneObject& root = engine::SceneObject::Create("Enemy");
    root.SetActive(false);
    root.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    engine::SceneObject& rig = Child(root, "Rig");
    using T = Game::PhysicsRigBoneType;
    // The chest is the highest torso bone. It is added between two lower ones, so taking the first
    // or the last torso found would pick the wrong bone.
    auto& pelvis = Bone(rig, "Pelvis", T::Torso, {0.0f, -0.1f, 0.0f});
    auto& chest = Bone(rig, "Chest", T::Torso, {0.0f, 1.3f, 0.0f});
    auto& lowTorso = Bone(rig, "Low Torso", T::Torso, {0.0f, -0.5f, 0.0f});
    auto& firstHead = Bone(chest.Owner(), "Head", T::Head, {0.0f, 0.3f, 0.0f});
    // Of the two heads, 0.3 and 0.5 m above the chest, the higher one must win.
    auto& secondHead = Bone(chest.Owner(), "Head Top", T::Head, {0.0f, 0.5f, 0.0f});
    // These names go by world x, not by the enemy's own sides: local x = 0.4 turned 180 degrees
    // about y lands at world x = -0.4. Choosing sides by world x would swap both hands and feet.
    auto& worldLeftHand = Bone(rig, "Hand A", T::Hand, {0.4f, 1.0f, 0.0f});
    auto& worldRightHand = Bone(rig, "Hand B", T::Hand, {-0.4f, 1.0f, 0.0f});
    auto& worldLeftFoot = Bone(rig, "Foot A", T::Foot, {0.2f, 0.0f, 0.0f});
    auto& worldRightFoot = Bone(rig, "Foot B", T::Foot, {-0.2f, 0.0f, 0.0f});
    // An arm on the same side as hand A and higher than it, which must not be taken for a hand.
    Bone(rig, "Arm", T::Arm, {0.4f, 1.2f, 0.0f});
    (void)pelvis;
    (void)lowTorso;
    (void)firstHead;
    auto& humanoid = rig.Add<Game::HumanoidRig>();
    // Activated last, so every bone is already in the hierarchy when the rig looks for its parts.
    root.SetActive(true);

    EXPECT_EQ(humanoid.Chest(), &chest);
    EXPECT_EQ(humanoid.Head(), &secondHead);
    // Local positions are not rotated, the world ones are: hand A is at world x -0.4.
    EXPECT_EQ(humanoid.RightHand(), &worldLeftHand);
    EXPECT_EQ(humanoid.LeftHand(), &worldRightHand);
    EXPECT_EQ(humanoid.RightFoot(), &worldLeftFoot);
    EXPECT_EQ(humanoid.LeftFoot(), &worldRightFoot);
    EXPECT_TRUE(ApproxEqual(humanoid.GetCenterPosition(), chest.GetTransform().Position()));
}

TEST_F(HumanoidRigTest, OnlyAnArmedRigInLocomotionRaisesTheUpperBodyLayer) {
    struct Case {
        bool armed;
        bool go;
        int32_t weaponType;
        float settled;
    };
    // The first case meets both conditions; each of the others drops one of them, so neither a
    // weapon nor "Locomotion" is enough alone.
    for (const Case& c : {Case{true, true, 1, 1.0f}, Case{true, false, 1, 0.0f}, Case{false, true, -1, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "armed " << c.armed << " go " << c.go);
        engine::testing::ResetAll();
        SetUp();
        Humanoid h = MakeHumanoid({.armed = c.armed});
        Frames(1);
        // An unarmed rig reports -1 as its weapon type, in the animator as well as through the
        // getter.
        EXPECT_EQ(h.animator->GetParam<int32_t>("WeaponType"), c.weaponType);
        EXPECT_EQ(h.rig->GetWeaponType(), c.weaponType);
        if (c.go) h.animator->FireTrigger("Go");
        // Two seconds, so that the eased weight has settled before it is compared.
        Frames(128);
        EXPECT_NEAR(h.rig->UpperBodyWeight(), c.settled, 1e-3f);
        EXPECT_FLOAT_EQ(h.animator->LayerWeight(1), h.rig->UpperBodyWeight());
    }
}

// Frames until the solver's weight reaches 1 while "Aim" runs on the upper body; -1 when it
// never does within 2 s.
int FramesToFullAim(RigFixture& fixture, Humanoid& h, const std::function<void()>& each = {}) {
    // "Aim" is still set when this returns, so a caller that wants the weight to fall has to clear
    // it.
    h.animator->SetParam("Aim", true);
    for (int n = 1; n <= 128; ++n) {
        if (each) each();
        fixture.harness.Frame({.unscaled = kFrame});
        if (h.solver->weight >= 1.0f) return n;
    }
    return -1;
}

TEST_F(HumanoidRigTest, TheAimWeightRisesOnlyWhileAnAimingStateAsksAndTheUpperBodyIsUp) {
    Humanoid h = MakeHumanoid();
    Frames(1);
    h.animator->FireTrigger("Go");
    Frames(16);
    ASSERT_GT(h.rig->UpperBodyWeight(), 0.9f);
    // A raised upper body alone does not start the aim; a state has to ask for it.
    EXPECT_EQ(h.solver->weight, 0.0f);

    const int frames = FramesToFullAim(*this, h);
    ASSERT_GT(frames, 0);
    // At 64 frames a second the two limits allow 13 to 15 frames: 12 are only 0.1875 s, and 16 are
    // exactly 0.25 s.
    EXPECT_GE(static_cast<float>(frames) * kFrame, 0.2f);
    EXPECT_LT(static_cast<float>(frames) * kFrame, 0.25f);
    // The request ends with the aiming state: the weight falls back, no faster.
    h.animator->SetParam("Aim", false);
    // Falling at the pace of a 0.2 s rise, four frames (0.0625 s) take off about 0.31 and leave
    // some 0.69, between the two limits. A weight that snapped to zero would fail.
    Frames(4);
    EXPECT_LT(h.solver->weight, 1.0f);
    EXPECT_GT(h.solver->weight, 0.5f);
    Frames(16);
    EXPECT_EQ(h.solver->weight, 0.0f);
    // The aimed transform is the chest, along its up, without an aimable weapon.
    EXPECT_EQ(h.solver->aimTransform.TryGet(), &h.chest->GetTransform());
    EXPECT_TRUE(ApproxEqual(h.solver->axis, Vec3::Up()));
}

TEST_F(HumanoidRigTest, AnUnarmedRigOrOneOutOfLocomotionNeverRaisesTheAimWeight) {
    Humanoid unarmed = MakeHumanoid({.armed = false});
    Frames(1);
    unarmed.animator->FireTrigger("Go");
    Frames(8);
    EXPECT_EQ(FramesToFullAim(*this, unarmed), -1);
    // The -1 above only says that the weight never reached 1; this also rules out a partial
    // weight.
    EXPECT_EQ(unarmed.solver->weight, 0.0f);

    // Out of "Locomotion" the upper body drops below 0.9 within a few frames, and the aim
    // stays down.
    engine::testing::ResetAll();
    SetUp();
    Humanoid armed = MakeHumanoid();
    Frames(2);
    EXPECT_EQ(FramesToFullAim(*this, armed), -1);
    EXPECT_EQ(armed.solver->weight, 0.0f);
}

TEST_F(HumanoidRigTest, AnAimableWeaponIsAimedAlongItsForward) {
    Humanoid h = MakeHumanoid({.withMuzzle = true});
    Frames(1);
    // With a muzzle the solver turns the gun itself, so the shot direction lines up with the
    // target instead of the chest.
    EXPECT_EQ(h.solver->aimTransform.TryGet(), h.gun->muzzle.TryGet());
    EXPECT_TRUE(ApproxEqual(h.solver->axis, Vec3::Forward()));
}

TEST_F(HumanoidRigTest, WithoutAnAimTheAimIkIsSwitchedOff) {
    Humanoid h = MakeHumanoid({.withAim = false});
    Frames(2);
    EXPECT_FALSE(h.solver->IsEnabled());
}

TEST_F(HumanoidRigTest, TheSolverTargetFollowsTheAimAdjustedTarget) {
    Humanoid h = MakeHumanoid();
    const Vec3 target{3.0f, 1.0f, 8.0f};
    // The aim is requested anew before every frame, the way a continuously aiming enemy would do
    // it.
    const auto aimFor = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            h.aim->AimAt(target);
            Frames(1);
        }
    };
    aimFor(2);
    // The point lies ahead and well beyond 2 m, so neither the angle nor the distance adjustment
    // moves it.
    ASSERT_TRUE(ApproxEqual(h.aim->AdjustedTarget(), target));
    // After two frames the solver is still easing toward the point. The last check needs this
    // early value to be over 0.1 m off, which shows that the target is smoothed rather than
    // copied.
    const Vec3 first = h.solver->target;
    aimFor(128);
    EXPECT_LT((h.solver->target - target).Length(), 1e-3f);
    EXPECT_GT((first - target).Length(), 0.1f);
}

TEST_F(HumanoidRigTest, AimPointsBehindOrTooCloseAreMovedAsTheRigSees) {
    // The enemy at (1, 0, 2) faces +x; the aim base is 1.5 m above its feet.
    Humanoid h = MakeHumanoid({.at = {1.0f, 0.0f, 2.0f}, .yaw = 90.0f});
    const Vec3 base{1.0f, 1.5f, 2.0f};
    struct Case {
        const char* what;
        Vec3 point;
        Vec3 expected;
    };
    const float r = std::sqrt(18.0f);  // |(-3, 0, 3)|
    // A point behind keeps its height, and its full 3D distance from the base becomes the sideways
    // offset. For "behind right" the offset is (-3, -1, -3), of length sqrt(19) = 4.36, so z
    // becomes 2 - 4.36 = -2.36 while y stays 0.5. A point at exactly 90 degrees still counts as
    // ahead and is left alone.
    const Case angleCases[] = {
        {"ahead", {5.0f, 0.5f, 3.0f}, {5.0f, 0.5f, 3.0f}},
        {"exactly sideways", {1.0f, 2.0f, -3.0f}, {1.0f, 2.0f, -3.0f}},
        // Behind and to the left (+z): moved onto the left, at the same distance and height.
        {"behind left", {-2.0f, 1.5f, 5.0f}, {1.0f, 1.5f, 2.0f + r}},
        {"behind right", {-2.0f, 0.5f, -1.0f}, {1.0f, 0.5f, 2.0f - std::sqrt(9.0f + 1.0f + 9.0f)}},
        // Straight behind: a tie, won by the rig's right (-z).
        {"straight behind", {-4.0f, 1.5f, 2.0f}, {1.0f, 1.5f, -3.0f}},
    };
    for (const Case& c : angleCases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ApproxEqual(h.rig->AdjustForAngle(base, c.point), c.expected))
            << h.rig->AdjustForAngle(base, c.point).x << " " << h.rig->AdjustForAngle(base, c.point).y << " "
            << h.rig->AdjustForAngle(base, c.point).z;
    }
    // Facing +z exactly, a point straight behind ties exactly: the rig's right (+x) wins.
    Humanoid ahead = MakeHumanoid({.at = {-3.0f, 0.0f, 0.0f}});
    const Vec3 aheadBase{-3.0f, 1.5f, 0.0f};
    // The offset from the base is (0, -0.5, -5), of length sqrt(25.25) = 5.02, so the point moves
    // to x = 2.02 and keeps its height of 1.
    EXPECT_TRUE(ApproxEqual(ahead.rig->AdjustForAngle(aheadBase, {-3.0f, 1.0f, -5.0f}),
                            Vec3{-3.0f + std::sqrt(25.25f), 1.0f, 0.0f}));
    // Points at 1 m and 1.41 m are pushed out to 2 m along their own direction, height included.
    // At 1.75 m the result is 1.875, midway between the point's own distance and 2 m, so the push
    // fades out instead of ending in a jump. A point on the base has no direction to be pushed
    // along and stays where it is.
    const Case distanceCases[] = {
        {"1 m away on the ground", base + Vec3{1.0f, 0.0f, 0.0f}, base + Vec3{2.0f, 0.0f, 0.0f}},
        {"1 m away, 1 m down", base + Vec3{1.0f, -1.0f, 0.0f},
         base + Vec3{1.0f, -1.0f, 0.0f}.Normalized() * 2.0f},
        {"halfway", base + Vec3{0.0f, 0.0f, 1.75f}, base + Vec3{0.0f, 0.0f, 1.875f}},
        {"2 m", base + Vec3{0.0f, 0.5f, 2.0f}, base + Vec3{0.0f, 0.5f, 2.0f}},
        {"on the base", base, base},
    };
    for (const Case& c : distanceCases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ApproxEqual(Game::HumanoidRig::AdjustForDistance(base, c.point), c.expected));
    }
}

TEST_F(HumanoidRigTest, SpeedParametersSettleOnTheShareOfTheVelocityAlongTheRig) {
    Humanoid h = MakeHumanoid({.yaw = 90.0f});  // forward +x, right -z
    struct Case {
        const char* what;
        Vec3 velocity;
        bool walking;
        float forward, sideways, move;
    };
    // The parameters carry direction and gait, not metres per second. Walking back-left at 1.41
    // m/s still gives a move speed of 0.2, split as -0.2 * 0.707 = -0.141 on each axis, and a
    // crawl of 0.1 m/s counts as standing still.
    const Case cases[] = {
        {"running ahead", {4.0f, 0.0f, 0.0f}, false, 1.0f, 0.0f, 1.0f},
        {"walking right", {0.0f, 0.0f, -1.0f}, true, 0.0f, 0.2f, 0.2f},
        {"walking back-left", {-1.0f, 0.0f, 1.0f}, true, -0.2f * std::sqrt(0.5f), -0.2f * std::sqrt(0.5f), 0.2f},
        {"barely moving", {0.1f, 0.0f, 0.0f}, false, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parameters ease toward their goal and start from where the previous case left them,
        // so each case gets five seconds of repeated calls to settle.
        for (int i = 0; i < 320; ++i) {
            h.rig->SetMoveSpeed(c.velocity, c.walking);
            Frames(1);
        }
        EXPECT_NEAR(h.animator->GetParam<float>("ForwardSpeed"), c.forward, 1e-3f);
        EXPECT_NEAR(h.animator->GetParam<float>("SidewaysSpeed"), c.sideways, 1e-3f);
        EXPECT_NEAR(h.animator->GetParam<float>("MoveSpeed"), c.move, 1e-3f);
    }
}

TEST_F(HumanoidRigTest, EachOperationWritesItsAnimatorName) {
    Humanoid h = MakeHumanoid();
    Game::HumanoidRig& rig = *h.rig;
    const std::pair<const char*, std::function<void()>> triggers[] = {
        {"Shoot", [&] { rig.FireWeapon(); }},
        {"Swing", [&] { rig.SwingMeleeWeapon(); }},
        {"Stun", [&] { rig.Stun(Game::Damage(), {}, {}, nullptr, nullptr); }},
        {"Surprise", [&] { rig.Surprise(); }},
        {"Aggro", [&] { rig.TriggerAggro(); }},
        {"Detonate", [&] { rig.Detonate(); }},
        {"ThrowGrenade", [&] { rig.ThrowGrenade(); }},
        {"ThrowPlunger", [&] { rig.ThrowPlunger(); }},
        {"RetractPlunger", [&] { rig.RetractPlunger(); }},
        {"ReleaseSnake", [&] { rig.ReleaseSnake(); }},
    };
    for (const auto& [name, call] : triggers) {
        SCOPED_TRACE(name);
        // Cleared first, so that a trigger left set earlier can't pass for the one this call
        // fires.
        h.animator->ClearTrigger(name);
        call();
        // No frame runs between the call and this read, so the animator has had no chance to
        // consume the trigger.
        EXPECT_TRUE(h.animator->GetParam<bool>(name));
    }
    // The last two entries share SetFalling; each varies one argument and holds the other false,
    // so swapped arguments would show up.
    const std::pair<const char*, std::function<void(bool)>> bools[] = {
        {"IsTaunting", [&](bool v) { rig.SetTaunting(v); }},
        {"IsDancing", [&](bool v) { rig.SetDancing(v); }},
        {"IsDrowning", [&](bool v) { rig.SetDrowning(v); }},
        {"WeaponIsDrawn", [&](bool v) { rig.SetWeaponDrawn(v); }},
        {"IsFalling", [&](bool v) { rig.SetFalling(v, false); }},
        {"IsCloseToGround", [&](bool v) { rig.SetFalling(false, v); }},
    };
    for (const auto& [name, set] : bools) {
        SCOPED_TRACE(name);
        set(true);
        EXPECT_TRUE(h.animator->GetParam<bool>(name));
        set(false);
        EXPECT_FALSE(h.animator->GetParam<bool>(name));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "a name the controller lacks";
}

TEST_F(HumanoidRigTest, PassiveEnemiesSwingNothing) {
    Humanoid h = MakeHumanoid();
    Game::Cheats::PassiveEnemies = true;
    h.rig->SwingMeleeWeapon();
    EXPECT_FALSE(h.animator->GetParam<bool>("Swing"));
    Game::Cheats::PassiveEnemies = false;
    // The same call on the same rig now works, which proves that the cheat alone held back the
    // first swing.
    h.rig->SwingMeleeWeapon();
    EXPECT_TRUE(h.animator->GetParam<bool>("Swing"));
}

TEST_F(HumanoidRigTest, DeathTurnsTheBonesIntoAFallingRagdoll) {
    // Started 5 m up, so the ragdoll has room to fall.
    Humanoid h = MakeHumanoid({.at = {0.0f, 5.0f, 0.0f}});
    Frames(8);
    EXPECT_FALSE(h.rig->IsCorpseMoving());
    const float chestHeight = h.chest->GetTransform().Position().y;

    h.health->Kill();
    // Die hands the body from animation to physics: the animator and the aim solver must both
    // stop, or they would go on posing bones that the simulation now moves.
    h.rig->Die();
    EXPECT_FALSE(h.animator->IsEnabled());
    EXPECT_FALSE(h.solver->IsEnabled());
    for (Game::HumanoidPart* part : {h.chest, h.rightHand, h.leftHand}) {
        const engine::Rigidbody* body = part->GetRigidbody();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->IsKinematic());
        // Falling bones use the continuous mode meant for moving bodies; while kinematic, a
        // rebuilt part uses the speculative one, as the last test shows.
        EXPECT_EQ(body->CollisionDetectionMode(), engine::CollisionDetection::ContinuousDynamic);
        EXPECT_EQ(body->Interpolation(), engine::BodyInterpolation::Interpolate);
    }
    Frames(32);
    EXPECT_TRUE(h.rig->IsCorpseMoving());
    // Half a second of free fall is about 1.2 m, so a 0.5 m drop leaves room for the joints to tug
    // on the chest.
    EXPECT_LT(h.chest->GetTransform().Position().y, chestHeight - 0.5f);
    // The dead rig's late step has stopped: the upper body and aim stay as they were.
    const float weight = h.rig->UpperBodyWeight();
    Frames(4);
    // Compared exactly on purpose: a single further step of easing would change the value.
    EXPECT_EQ(h.rig->UpperBodyWeight(), weight);
}

TEST_F(HumanoidRigTest, HeldObjectsSitInTheChosenHandAtTheOffsetsWithScaleOne) {
    Humanoid h = MakeHumanoid({.armed = false});
    for (const Game::Handedness hand : {Game::Handedness::Right, Game::Handedness::Left}) {
        engine::SceneObject& held = engine::SceneObject::Create("Held");
        // Starts at twice the size, so the scale check below fails unless HoldObject resets it.
        held.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        const engine::Quat rotation = engine::Quat::FromEuler(0.0f, 90.0f, 0.0f);
        h.rig->HoldObject(held, hand, {0.0f, 0.1f, 0.2f}, rotation);
        const Game::HumanoidPart* part = hand == Game::Handedness::Left ? h.leftHand : h.rightHand;
        EXPECT_EQ(held.GetTransform().Parent(), &part->GetTransform());
        EXPECT_TRUE(ApproxEqual(held.GetTransform().LocalPosition(), Vec3{0.0f, 0.1f, 0.2f}));
        EXPECT_TRUE(engine::ApproxEqual(held.GetTransform().LocalRotation(), rotation));
        EXPECT_TRUE(ApproxEqual(held.GetTransform().LocalScale(), Vec3::One()));
    }
}

TEST_F(HumanoidRigTest, PartsWeighByBoneTypeAndGoOnTheEnemyLayerWhenRebuilt) {
    using T = Game::PhysicsRigBoneType;
    const std::pair<T, float> masses[] = {{T::Head, 1.0f}, {T::Torso, 1.0f}, {T::Arm, 0.5f}, {T::Hand, 0.2f},
                                          {T::Leg, 0.5f},  {T::Foot, 0.2f},  {T::Custom, 1.0f}};
    for (const auto& [type, mass] : masses) EXPECT_EQ(Game::HumanoidPart::GetMass(type), mass);
    // Neither cast value names a bone type; both must throw rather than yield some default mass.
    EXPECT_THROW(Game::HumanoidPart::GetMass(static_cast<T>(7)), engine::ArgumentOutOfRange);
    EXPECT_THROW(Game::HumanoidPart::GetMass(static_cast<T>(-1)), engine::ArgumentOutOfRange);

    engine::SceneObject& rig = engine::SceneObject::Create("Rig");
    engine::SceneObject& arm = Child(rig, "Arm");
    auto& part = arm.Add<Game::HumanoidPart>();
    part._rigData.BoneType = T::Arm;
    part._rigData.ColliderAxis = Game::PhysicsRigBoneColliderAxis::X;
    // Created before the rebuild to show that the layer is set on the objects below the bone too,
    // not just on the bone itself.
    engine::SceneObject& below = Child(arm, "Below");
    // The mass comes from the bone type, 0.5 for an arm, so the type has to be set before this
    // call.
    part.RebuildRig();
    const engine::Rigidbody* body = arm.Get<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Mass(), 0.5f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.3f);
    EXPECT_EQ(body->CollisionDetectionMode(), engine::CollisionDetection::ContinuousSpeculative);
    EXPECT_EQ(arm.Layer(), Game::Layer::Enemy);
    EXPECT_EQ(below.Layer(), Game::Layer::Enemy);
    // The collider sits on a child object named after the bone, and that child must be on the
    // enemy layer as well.
    ASSERT_NE(arm.GetTransform().FindChild("Arm Collider"), nullptr);
    EXPECT_EQ(arm.GetTransform().FindChild("Arm Collider")->Owner().Layer(), Game::Layer::Enemy);
    EXPECT_FALSE(part.IsHead());
    // IsHead reads the bone type as it stands, so the change shows without another rebuild.
    part._rigData.BoneType = T::Head;
    EXPECT_TRUE(part.IsHead());
}

}  // namespace
}  // namespace enemy_rig_test
