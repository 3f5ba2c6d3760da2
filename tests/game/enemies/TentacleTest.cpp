// The tentacle: how it is built and hidden, what wakes it, its rise, its stabs, stuns,
// shots and death.
#include <cmath>

#include "tests/game/enemies/TentacleFixture.h"

namespace enemy_test {
namespace {

using engine::Quat;
using engine::Vec3;

// Runs tentacles built by the fixture through waking, rising, aiming, stabbing, stun and death,
// and reads the results from the rig, its parts and the enemy's state. Tests that put the player
// 30 m away keep the enemy from waking by itself and call Rise directly; those with a player at 6
// m let it wake and turn to its attack state. Timings rest on the fixture's 1 s rise, splash at
// 0.5 and IK start at 0.6, so changing those values shifts the waits used here.
class TentacleTest : public TentacleFixture {};

TEST_F(TentacleTest, SegmentsAreBuiltAsTheEditorBuildsThem) {
    Tentacle t = MakeTentacle({});
    Game::TentaclePart& base = *t.parts.front();
    Game::TentaclePart& middle = *t.parts[3];
    Game::TentaclePart& tip = *t.parts.back();
    EXPECT_TRUE(base.PartRigidbody()->IsKinematic());
    EXPECT_FALSE(middle.PartRigidbody()->IsKinematic());
    EXPECT_TRUE(tip.IsTip());
    EXPECT_EQ(middle.NextPart(), t.parts[4]);

    const engine::CapsuleCollider& capsule = *middle.Collider();
    EXPECT_FLOAT_EQ(capsule.Height(), 0.7f) << "the segment's length and the tip's 0.2 m";
    // Half of the 0.5 m offset to the next segment, so the capsule is centred between the two.
    EXPECT_EQ(capsule.CenterOffset(), Vec3(-0.25f, 0.0f, 0.0f));
    // With no next segment to reach, the tip keeps only the 0.2 m.
    EXPECT_FLOAT_EQ(tip.Collider()->Height(), 0.2f);
    EXPECT_EQ(tip.EndPosition(), tip.GetTransform().LocalToWorldPoint({-0.2f, 0.0f, 0.0f}));

    const engine::SixDofJointSettings& joint = middle.Joint()->Settings();
    // Each joint hangs on the part before it, so part 3 is connected to part 2.
    EXPECT_EQ(middle.Joint()->ConnectedBody(), t.parts[2]->PartRigidbody());
    EXPECT_EQ(joint.xMotion, engine::JointMotion::Locked);
    EXPECT_FLOAT_EQ(joint.highAngularXLimit.limit, 90.0f);
    EXPECT_FLOAT_EQ(joint.angularZLimit.limit, 30.0f);
    EXPECT_EQ(joint.angularZMotion, engine::JointMotion::Limited);
    EXPECT_EQ(base.Joint()->Settings().angularZMotion, engine::JointMotion::Free) << "the base twists freely";
}

TEST_F(TentacleTest, ItWaitsHiddenFourMetresDownWithAnIKSkeletonOfItsShape) {
    Floor();
    // The manager exists before the tentacle is made, so that the tentacle can register with it.
    Game::EnemyManager& manager = MakeManager();
    Tentacle t = MakeTentacle({});
    engine::ChainSolver* ik = t.rig->IK();
    ASSERT_NE(ik, nullptr);
    engine::SceneObject& ikRig = ik->Owner();
    EXPECT_EQ(ikRig.Name(), "IK Rig");
    EXPECT_EQ(ikRig.GetTransform().Parent(), &t.enemy->GetTransform());
    EXPECT_FALSE(ikRig.IsActiveFlag());
    ASSERT_EQ(ik->Joints().size(), 8u);
    // The joint names count from one, the indices from zero.
    EXPECT_EQ(ik->Joints()[2]->Owner().Name(), "IK 3");
    EXPECT_EQ(ik->Joints()[2]->Parent(), ik->Joints()[1].TryGet());
    // These checks come before the first frame, while the chain still stands in the shape the
    // skeleton was copied from.
    EXPECT_LT((t.parts[2]->IKTarget() - t.parts[2]->GetTransform().Position()).Length(), 0.0001f);
    EXPECT_FLOAT_EQ(ik->Joints()[0]->Owner().Get<engine::AngleLimit>()->limit, 35.0f);
    ASSERT_EQ(t.rig->Obstacles().size(), 1u) << "the floor by the base";
    EXPECT_LT((ik->target - t.parts.back()->EndPosition()).Length(), 0.001f) << "the targets start at the tip";
    EXPECT_EQ(t.rig->TipIKTarget(), ik->target);

    Frames(1);
    EXPECT_FALSE(t.rig->Owner().IsActiveFlag());
    // The rig, not the enemy, is lowered and switched off; the enemy stays active and can still
    // notice the player.
    EXPECT_EQ(t.rig->GetTransform().LocalPosition(), Vec3(0.0f, -4.0f, 0.0f));
    EXPECT_TRUE(t.rig->IsHidden());
    EXPECT_EQ(manager.Tentacles().size(), 1u);
    EXPECT_EQ(t.rig->InactiveColliders().size(), 7u) << "every segment but the base";
    // The centre is taken from the part at index 5, which a shorter chain does not have.
    EXPECT_EQ(t.rig->GetCenterPosition(), t.parts[5]->PartRigidbody()->Position());

    // Destroyed at once, without a frame in between, so the tentacle must leave the manager's list
    // during its own destruction.
    engine::DestroyNow(engine::Ref<engine::Object>(&t.enemy->Owner()));
    EXPECT_TRUE(manager.Tentacles().empty());
}

TEST_F(TentacleTest, APlayerWithinSevenMetresWithAClearLineWakesIt) {
    struct Case {
        const char* what;
        // The limit is strict: 6.9 m wakes it and exactly 7 m does not.
        float distance;
        bool wall;
        bool wakes;
    } cases[] = {
        {"just inside", 6.9f, false, true},
        {"exactly seven", 7.0f, false, false},
        {"behind a wall", 5.0f, true, false},
    };
    for (const Case& c : cases) {
        Reset();
        AddValues();
        Floor();
        MakePlayer({c.distance, 0.0f, 0.0f});
        // The wall stands at x 2.5, halfway to the player at 5 m, and reaches from the floor to 3
        // m, so only the line of sight decides this case.
        if (c.wall) Box({2.5f, 1.5f, 0.0f}, {0.2f, 3.0f, 4.0f}, Game::Layer::Wall);
        Tentacle t = MakeTentacle({});
        Frames(3);
        EXPECT_EQ(t.enemy->GetAlertLevel() == Game::AlertLevel::Alerted, c.wakes) << c.what;
        EXPECT_EQ(t.rig->Owner().IsActiveFlag(), c.wakes) << c.what;
        EXPECT_EQ(StateName(*t.enemy), c.wakes ? "TentacleStabState" : "TentacleLurkState") << c.what;
    }
}

TEST_F(TentacleTest, TheRiseHoldsThePoseUntilTheSplashWhichComesOncePerRise) {
    Floor();
    // Too far away to wake the tentacle, so the only rise is the one asked for below.
    MakePlayer({0.0f, 0.0f, -30.0f});
    Tentacle t = MakeTentacle({});
    Frames(2);
    t.rig->Rise();
    EXPECT_TRUE(t.rig->Owner().IsActiveFlag());
    EXPECT_TRUE(t.rig->IK()->Owner().IsActiveFlag());
    Seconds(0.3f);
    // With a linear curve, 0.3 of the rise gives -4 + 1.2 = -2.8 m.
    EXPECT_NEAR(t.rig->GetTransform().LocalPosition().y, -4.0f + 4.0f * 0.3f, 0.1f) << "along the rise curve";
    // The base is left out because it carries the roll that stands the chain up.
    for (size_t i = 1; i < t.parts.size(); ++i) {
        const Quat pose = Quat::FromEuler(0.0f, Game::TentacleRig::RISE_POSE[i], 0.0f);
        EXPECT_LT(Quat::Angle(t.parts[i]->GetTransform().LocalRotation(), pose), 0.5f) << "segment " << i;
    }
    EXPECT_EQ(t.parts[4]->PartRigidbody()->Velocity(), Vec3()) << "held still";
    EXPECT_TRUE(t.rig->IsFloppy());
    EXPECT_EQ(Markers(), 0u) << "no splash before half the rise";

    Seconds(0.3f);
    // Each template holds one marked object, so two markers mean one ripple effect and one splash.
    EXPECT_EQ(Markers(), 2u) << "the ripples and the splash";
    EXPECT_TRUE(t.rig->IsHidden()) << "not before 0.6 of the rise";
    // Now 1.1 s after the start, past the whole 1 s rise.
    Seconds(0.5f);
    EXPECT_EQ(Markers(), 2u) << "once per rise";
    EXPECT_FALSE(t.rig->IsHidden());
    // Compared without a tolerance band: a last frame that runs past the end must be clamped to 1,
    // or the rig would stop slightly off.
    EXPECT_FLOAT_EQ(t.rig->GetTransform().LocalPosition().y, 0.0f) << "the last step is at exactly 1";
    ASSERT_NE(t.rig->Ripples(), nullptr);
    EXPECT_NEAR(t.rig->Ripples()->GetTransform().LocalScale().x, 1.5f, 0.01f);
    EXPECT_NEAR(t.rig->Ripples()->GetTransform().Position().y, 0.77f, 0.01f);
    EXPECT_EQ(t.bubbles->GetTransform().LocalScale(), Vec3()) << "the bubbles shrink away";
}

TEST_F(TentacleTest, KilledWhileRisingItMakesNoSplashButItsBubblesStillGo) {
    MakePlayer({0.0f, 0.0f, -30.0f});
    Tentacle t = MakeTentacle({});
    Frames(2);
    t.rig->Rise();
    // Death comes at 0.2 s, before the splash at 0.5 s; the later wait of 0.9 s goes past the end
    // of the rise, so a splash that was merely late would still be counted.
    Seconds(0.2f);
    t.enemy->GetHealth()->Kill();
    EXPECT_FALSE(t.rig->IK()->IsEnabled()) << "the IK lets go";
    EXPECT_FALSE(t.parts[0]->PartRigidbody()->IsKinematic()) << "the whole chain falls";
    // Segments ignore one another while the tentacle lives and collide again once it is a loose
    // chain.
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*t.parts[2]->Collider(), *t.parts[5]->Collider()));
    Seconds(0.9f);
    EXPECT_EQ(Markers(), 0u);
    EXPECT_EQ(t.rig->Ripples(), nullptr);
    EXPECT_EQ(t.bubbles->GetTransform().LocalScale(), Vec3());
}

TEST_F(TentacleTest, RisenSegmentsRegainCollisionsWithWhatStandsNearTheBase) {
    Floor();
    MakePlayer({0.0f, 0.0f, -30.0f});
    Tentacle t = MakeTentacle({});
    Frames(2);
    // The floor is the only obstacle near the base in this level, so it is the first in the list.
    engine::Collider& floor = *t.rig->Obstacles().front();
    t.rig->Rise();
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*t.parts[3]->Collider(), floor)) << "rising through the floor";
    Seconds(1.1f);
    // The list of colliders waiting to be restored is emptied when the rise is over.
    EXPECT_TRUE(t.rig->InactiveColliders().empty());
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*t.parts[3]->Collider(), floor));
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*t.parts[0]->Collider(), floor)) << "the base stays in the floor";
    // Only collisions with the surroundings come back; those between segments stay off while it
    // lives.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*t.parts[2]->Collider(), *t.parts[5]->Collider()));
}

TEST_F(TentacleTest, ItStabsOnlyAPlayerWithinFourMetresOnceItsCooldownHasRunOut) {
    Floor();
    // 6 m is inside the waking distance of 7 m and outside the stabbing distance of 4 m.
    rig_test::PlayerParts p = MakePlayer({0.0f, 0.0f, 6.0f});
    Tentacle t = MakeTentacle({});
    Frames(3);
    ASSERT_EQ(StateName(*t.enemy), "TentacleStabState");
    // Longer than the first cooldown, so from here on distance alone holds the stab back.
    Seconds(5.0f);
    EXPECT_FALSE(t.rig->IsStabbing()) << "between 4 m and 9 m it never stabs";
    EXPECT_FALSE(t.knife->IsRaised());
    const auto* state = dynamic_cast<const Game::TentacleStabState*>(t.enemy->CurrentState());
    ASSERT_NE(state, nullptr);
    // The cooldown is not drawn again while the player is out of reach, which is why the stab can
    // follow in the very first frame after the player comes near.
    EXPECT_LT(state->StabCooldown(), 0.0f) << "the cooldown waits below zero";
    EXPECT_LT(Vec3::Angle(t.enemy->GetTransform().Forward(), Vec3::Forward()), 1.0f) << "it faces the player";

    p.root->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    Frames(1);
    EXPECT_TRUE(t.rig->IsStabbing()) << "in the first frame within 4 m";
    EXPECT_TRUE(t.knife->IsSwingPending()) << "the knife swings too";
    const Vec3 target = t.rig->StabTarget();
    // The player is 3 m away but the knife's _attackRange is 2, so the target stops 2 m out
    // instead of at the player.
    EXPECT_NEAR(target.z, t.rig->GetTransform().Position().z + 2.0f, 0.01f) << "the knife's reach toward the player";
    EXPECT_NEAR(target.y, Game::Player::CameraPosition().y - 0.75f, 0.01f);
    // A new cooldown is drawn when the stab starts; the bound leaves a little room for the frame
    // already run.
    EXPECT_GE(state->StabCooldown(), 0.9f);
    // Just past the 0.25 s _swingDelay set on the knife.
    Seconds(0.3f);
    EXPECT_FALSE(t.rig->IsStabbing()) << "over after the knife's swing delay";
}

TEST_F(TentacleTest, PassiveEnemiesPullTheTriggerWithoutAStab) {
    Floor();
    MakePlayer({0.0f, 0.0f, 3.0f});
    Tentacle t = MakeTentacle({}, 8, Held::Gun);
    // A static flag shared by all tests; the fixture sets it back to false before and after each
    // one.
    Game::Cheats::PassiveEnemies = true;
    // RunUntil gives the seconds it took, and a negative number if the time ran out, so a gun that
    // never fires fails here too.
    EXPECT_GT(RunUntil([&] { return t.gun->pulls > 0; }, 5.0f), 3.0f) << "after the first cooldown";
    EXPECT_EQ(t.gun->releases, 1);
    EXPECT_FALSE(t.rig->IsStabbing());
}

TEST_F(TentacleTest, AStunMakesItLimpForThreeQuartersOfASecondAndKnocksTheStruckSegment) {
    Floor();
    MakePlayer({0.0f, 0.0f, 6.0f});
    Tentacle t = MakeTentacle({});
    Frames(3);
    // Waits out the 1 s rise, because the targets are compared only once the tentacle is aiming.
    Seconds(1.2f);
    ASSERT_FALSE(t.rig->IsHidden());
    // Taken before the stun to show later that the IK target did not move at all.
    const Vec3 target = t.rig->IK()->target;
    engine::Rigidbody& struck = *t.parts[4]->PartRigidbody();
    const Vec3 before = struck.Velocity();
    // Zero damage, so nothing but the stun and its knock along +x can change the tentacle.
    ASSERT_TRUE(t.enemy->TryStun(Game::Damage(0.0f, Type("Hook")), struck.Position(), Vec3(1.0f, 0.0f, 0.0f), nullptr,
                                 t.parts[4]->Collider()));
    EXPECT_TRUE(t.rig->IsFloppy());
    EXPECT_FLOAT_EQ(t.rig->StunTimer(), 0.75f);
    EXPECT_EQ(StateName(*t.enemy), "TentacleStabState") << "it stays in its attack";
    // The knock shows in the velocity only after a physics step.
    Frames(1);
    EXPECT_GT(struck.Velocity().x - before.x, 3.0f) << "knocked along the hit";
    // About 0.5 s into the 0.75 s stun; the 0.4 s that follow bring it to 0.9 s and past its end.
    Seconds(0.5f);
    EXPECT_EQ(t.rig->IK()->target, target) << "the targets wait while it is limp";
    EXPECT_TRUE(t.rig->IsFloppy());
    Seconds(0.4f);
    EXPECT_LE(t.rig->StunTimer(), 0.0f);
    EXPECT_FALSE(t.rig->IsFloppy()) << "aiming again";
}

TEST_F(TentacleTest, AShotKicksTheTipUpAndRaisesItsTargetForAWhile) {
    Floor();
    MakePlayer({0.0f, 0.0f, 6.0f});
    Tentacle t = MakeTentacle({});
    Frames(3);
    Seconds(1.2f);
    // Read before the shot, as full recoil lifts this target by about 0.5 m.
    const float resting = t.rig->TipIKTarget().y;
    engine::Rigidbody& end = *t.parts.back()->PartRigidbody();
    const float rising = end.Velocity().y;
    t.rig->FireWeapon();
    EXPECT_FLOAT_EQ(t.rig->Recoil(), 1.0f);
    Frames(1);
    EXPECT_GT(end.Velocity().y - rising, 1.0f) << "an upward impulse on the end";
    EXPECT_NEAR(t.rig->TipIKTarget().y - resting, 0.5f, 0.05f);
    Seconds(1.0f);
    // Fading exponentially at rate 3 leaves e^-3, about 0.05, after one second, hence the limit of
    // 0.06.
    EXPECT_LT(t.rig->Recoil(), 0.06f) << "fading at rate 3";
}

TEST_F(TentacleTest, TheHeldWeaponSitsAtTheTipAndIgnoresTheTentacle) {
    Floor();
    MakePlayer({0.0f, 0.0f, -30.0f});
    Tentacle t = MakeTentacle({});
    // Both offsets are set before the object is handed over, since they decide where it is placed.
    t.rig->_weaponPositionOffset = {0.0f, 0.3f, 0.0f};
    t.rig->_weaponRotationOffset = {0.0f, 90.0f, 0.0f};
    engine::SceneObject& club = engine::SceneObject::Create("Club");
    auto& box = club.Add<engine::BoxCollider>();
    // The position and rotation passed in differ from the rig's own offsets on purpose: the checks
    // below show that the rig's offsets win.
    t.rig->HoldObject(club, Game::Handedness::Left, {5.0f, 5.0f, 5.0f}, Quat::Identity());
    EXPECT_EQ(club.GetTransform().Parent(), &t.parts.back()->GetTransform());
    EXPECT_EQ(club.GetTransform().LocalPosition(), Vec3(0.0f, 0.3f, 0.0f));
    EXPECT_LT(Quat::Angle(club.GetTransform().LocalRotation(), Quat::FromEuler(0.0f, 90.0f, 0.0f)), 0.01f);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(box, *t.parts[2]->Collider()));
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(box, *t.rig->Obstacles().front()));
    // Death gives the weapon its collisions with the segments back.
    t.enemy->GetHealth()->Kill();
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(box, *t.parts[2]->Collider())) << "free again at death";
}

TEST_F(TentacleTest, AShortChainAnswersFromTheRigAndDisturbancesMakeTentaclesRise) {
    Game::EnemyManager& manager = MakeManager();
    MakePlayer({0.0f, 0.0f, -30.0f});
    Tentacle shortOne = MakeTentacle({}, 3);
    Tentacle far = MakeTentacle({20.0f, 0.0f, 0.0f});
    Frames(2);
    // Three segments have no part at index 5, so the centre falls back to the rig's own position.
    EXPECT_EQ(shortOne.rig->GetCenterPosition(), shortOne.rig->GetTransform().Position());
    // The disturbance is 1 m from the short tentacle and 19 m from the other. The player is too
    // far away to wake either, so a rise can only come from this call.
    manager.DisturbTentacles({1.0f, 0.0f, 0.0f});
    Seconds(1.1f);
    EXPECT_EQ(shortOne.enemy->GetAlertLevel(), Game::AlertLevel::Alerted);
    EXPECT_TRUE(shortOne.rig->Owner().IsActiveFlag()) << "it rises";
    EXPECT_FALSE(far.rig->Owner().IsActiveFlag());
}

TEST_F(TentacleTest, TheShootingStateFiresOnlyOnceItsAimIsOnTheCamera) {
    for (const bool turnedAway : {false, true}) {
        Reset();
        AddValues();
        Floor();
        MakePlayer({0.0f, 0.0f, 6.0f});
        Tentacle t = MakeTentacle({}, 8, Held::AimedGun);
        // Changed after the tentacle is built but before any frame has run, so it is in place when
        // the enemy is alerted.
        t.enemy->_alertState = Framework::TypeReference(&engine::TypeOf<Game::TentacleShootState>());
        // The gun sits on the root, which turns to face the player. Without a yaw its forward
        // meets the camera; with 90 degrees it always points off to the side.
        t.aimedGun->GetTransform().SetLocalEulerAngles({0.0f, turnedAway ? 90.0f : 0.0f, 0.0f});
        AimedGun& gun = *t.aimedGun;
        Frames(3);
        ASSERT_EQ(StateName(*t.enemy), "TentacleShootState");
        const float first = RunUntil([&] { return gun.pulls > 0; }, 5.0f);
        if (turnedAway) {
            // Negative means that five seconds passed without a pull, longer than the longest
            // first cooldown of 4 s.
            EXPECT_LT(first, 0.0f) << "never off target";
            continue;
        }
        // The 0.05 s of slack covers the frames already run and the rounding to whole frames.
        EXPECT_GE(first, 2.95f) << "after the first cooldown of 3 to 4 s";
        EXPECT_LE(first, 4.1f);
        const float next = RunUntil([&] { return gun.pulls > 1; }, 3.0f);
        EXPECT_GE(next, 0.95f) << "then every 1 to 2 s";
        EXPECT_LE(next, 2.05f);
    }
}

TEST_F(TentacleTest, TheIKTargetFollowsTheAimDrawsBackFromACloseOneAndGoesLimpRightOverIt) {
    Floor();
    MakePlayer({0.0f, 0.0f, -30.0f});
    Tentacle t = MakeTentacle({});
    Frames(2);
    Risen(t);
    Game::EnemyAim& aim = *t.enemy->Aim();
    Vec3 point;
    // The lambda reads point by reference each frame, so assigning it in the loop below is enough
    // to move the aim.
    EveryFrame([&] { aim.AimAt(point); });
    const Vec3 base = aim.BaseAimPosition();
    // Traced for the far case: the unit direction is +z, so the IK target is 1 m ahead of the base
    // aim position. The close case at 1.5 m gives half a metre behind it. The last case is only
    // 0.5 m away horizontally, and its reach is not used.
    struct Case {
        const char* what;
        Vec3 offset;
        bool floppy;
        float reach;
    } cases[] = {
        {"far: a metre toward the target", {0.0f, 0.0f, 5.0f}, false, 1.0f},
        {"close: half a metre away from it", {0.0f, 0.0f, 1.5f}, false, -0.5f},
        {"right over it: limp", {0.5f, -1.0f, 0.0f}, true, 0.0f},
    };
    for (const Case& c : cases) {
        point = base + c.offset;
        // The targets move gradually, so each case gets time to settle before the 0.05 m
        // comparison.
        Seconds(2.0f);
        EXPECT_EQ(t.rig->IsFloppy(), c.floppy) << c.what;
        if (c.floppy) continue;
        const Vec3 u = c.offset.Normalized();
        EXPECT_LT((t.rig->IK()->target - (base + u * c.reach)).Length(), 0.05f) << c.what;
        // The tip's target keeps to the same place, 1.5 m out and 0.2 m up, for both the far and
        // the close aim.
        const Vec3 tip = base + u * 1.5f + Vec3(0.0f, 0.2f, 0.0f);
        EXPECT_LT((t.rig->TipIKTarget() - tip).Length(), 0.01f) << c.what;
    }
}

TEST_F(TentacleTest, ADancingTentacleSpinsAndBangsItsHead) {
    MakePlayer({0.0f, 0.0f, -30.0f});
    Tentacle t = MakeTentacle({});
    t.rig->_danceSpeed = 10.0f;
    t.rig->_headBangHeight = 2.0f;
    Frames(2);
    Risen(t);
    t.rig->SetDancing(true);
    const float yaw = t.enemy->GetTransform().EulerAngles().y;
    Seconds(1.0f);
    // Adding 360 before the remainder keeps the difference positive when the yaw wraps: from 350
    // to 40 gives 50, not -310.
    const float turned = std::fmod(t.enemy->GetTransform().EulerAngles().y - yaw + 360.0f, 360.0f);
    // 5 degrees times a _danceSpeed of 10 for one second.
    EXPECT_NEAR(turned, 50.0f, 1.0f) << "5 degrees per second per unit of speed";
    // While dancing, both targets gather at _headBangHeight above the rig instead of following the
    // aim.
    const Vec3 bang = t.rig->GetTransform().Position() + Vec3(0.0f, 2.0f, 0.0f);
    EXPECT_LT((t.rig->TipIKTarget() - bang).Length(), 0.05f);
    EXPECT_LT((t.rig->IK()->target - bang).Length(), 0.05f);
}

}  // namespace
}  // namespace enemy_test
