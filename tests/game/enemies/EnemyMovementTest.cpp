// Enemies walking on the navigation mesh: requests, arrival, pushes, falls and death.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/HumanoidPart.h"
#include "game/enemies/HumanoidRig.h"
#include "game/state/Cheats.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "sound/EffectSoundInstance.h"
#include "tests/game/enemies/EnemyMovementFixture.h"

namespace enemy_test {
namespace {

using Game::NavigationStatus;

class EnemyMovementTest : public MovementFixture {
protected:
    // StaticEnemies is a static flag that outlives the world of a test, so it is cleared here even
    // when a test stops at a failed assertion. Left set, it would make later tests' enemies refuse
    // to move.
    void TearDown() override {
        Game::Cheats::StaticEnemies = false;
        MovementFixture::TearDown();
    }
};

TEST_F(EnemyMovementTest, TargetsAtOrNearThePlayerAreKeptAMetreAway) {
    struct Case {
        const char* name;
        Vec3 enemy, target, expected;
    };
    // In the first case the target is the player's own spot and gives no direction, so the enemy's
    // side decides: from z = -6 the goal becomes z = -1. In the second the target lies 0.5 m from
    // him toward +z and is pushed out along that line to z = 1, wherever the enemy stands. At 1.5
    // m the target is already outside the metre and passes through.
    const Case cases[] = {
        {"the player's own position: short of him on the enemy's side", {0, 0, -6}, {0, 0, 0}, {0, 0, -1}},
        {"half a metre behind him: a metre behind", {3, 0, 1}, {0, 0, 0.5f}, {0, 0, 1}},
        {"a metre and a half away: unchanged", {0, 0, -6}, {1.5f, 0, 0}, {1.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        FlatLevel();
        MakePlayer();
        Game::EnemyMovement& m = MakeWalker(c.enemy);
        Frames(1);
        // The result says whether the enemy has arrived, so it is false on the first request
        // although the request was accepted.
        EXPECT_FALSE(m.WalkTowards(c.target));
        EXPECT_EQ(m.NavigationStatus(), NavigationStatus::Navigating);
        // Compared in the plane, so the height at which the mesh lies does not count.
        EXPECT_LT(Flat(m.Agent()->Destination(), c.expected), 0.05f);
    }
}

TEST_F(EnemyMovementTest, AWalkToThePlayerArrivesAMetreShortAtWalkingSpeed) {
    FlatLevel();
    MakePlayer();
    Game::EnemyMovement& m = MakeWalker({0, 0, -8});
    bool arrived = false;
    float fastest = 0.0f;
    // The lambda holds the locals by reference, so no frame may run after this body has returned.
    EveryFrame([&] {
        arrived = m.WalkTowards(Game::Player::Position());
        // The vertical part is dropped so that settling on the floor cannot pass for walking
        // speed.
        fastest = std::max(fastest, Vec3(m.Body()->Velocity().x, 0.0f, m.Body()->Velocity().z).Length());
    });
    Seconds(1.0f);
    EXPECT_TRUE(m.IsWalking());
    EXPECT_FALSE(m.IsRunning());
    // The assertion fails on a negative result, so the arrival has to come within these 6 s.
    ASSERT_GE(RunUntil([&] { return arrived; }, 6.0f), 0.0f);
    EXPECT_EQ(m.NavigationStatus(), NavigationStatus::DestinationReached);
    EXPECT_FALSE(m.IsWalking());
    EXPECT_NEAR(fastest, m._walkSpeed, 0.1f);
    // From z = -8 toward a player at the origin the enemy covers 7 m and stops at z = -1.
    EXPECT_NEAR(Flat(PositionOf(m), {0, 0, -1}), 0.0f, 0.1f);
}

TEST_F(EnemyMovementTest, ARunnerRunsAtRunningSpeedAlongThePlannedDirection) {
    FlatLevel();
    Game::EnemyMovement& m = MakeWalker({-8, 0, 0});
    // The goal is 16 m off, far enough that the enemy is still running when the speed is read 1.5
    // s later.
    EveryFrame([&] { m.RunTowards({8, 0, 0}); });
    Seconds(1.5f);
    EXPECT_TRUE(m.IsRunning());
    EXPECT_NEAR(m.MovementVelocity().x, m._runSpeed, 0.05f);
    EXPECT_NEAR(m.NavigationDirection().x, 1.0f, 1e-3f);
    EXPECT_GT(PositionOf(m).x, -8.0f + 2.0f);
}

TEST_F(EnemyMovementTest, UnreachableTargetsLeaveTheEnemyStandingAndGiveThePartialEnd) {
    // A main floor and an island 4 m beyond its east edge.
    Box({0, -0.5f, 0}, {10, 1, 10});
    // Boxes are given by centre and full size: the floor ends at x = 5 and the island starts at x
    // = 10, so the baked mesh has two separate pieces.
    Box({12, -0.5f, 0}, {4, 1, 4});
    BakeLevel();
    Game::EnemyMovement& m = MakeWalker({0, 0, 0});
    Frames(1);
    Vec3 partial;
    EXPECT_FALSE(m.IsDestinationReachable({12, 0, 0}, partial));
    // The mesh stops an agent's radius short of the floor's edge, and so does the partial path.
    EXPECT_NEAR(partial.x, 5.0f - Game::EnemyMovement::NAV_AGENT_RADIUS, 0.2f);
    // This target has no floor under it at all. The variable still holds the edge point from the
    // call before, so a zero here shows that the call overwrites it.
    EXPECT_FALSE(m.IsDestinationReachable({30, 0, 30}, partial));
    EXPECT_LT(Flat(partial, {0, 0, 0}), 1e-4f);
    EXPECT_TRUE(m.IsDestinationReachable({3, 0, 3}, partial));
    // A reachable target gives zero too, so the partial point means something only after a false
    // result.
    EXPECT_LT(Flat(partial, {0, 0, 0}), 1e-4f);

    // The enemy does not walk to the partial end by itself; a caller that wants this has to ask
    // for that point.
    EveryFrame([&] { m.WalkTowards({12, 0, 0}); });
    Seconds(1.0f);
    EXPECT_EQ(m.NavigationStatus(), NavigationStatus::DestinationUnreachable);
    EXPECT_FALSE(m.IsWalking());
    EXPECT_LT(Flat(PositionOf(m), {0, 0, 0}), 0.01f);
}

TEST_F(EnemyMovementTest, StaticEnemiesCannotMoveButStillTurnToFaceTheirTarget) {
    FlatLevel();
    // Set before the enemy exists, so that not even its first frame can move it.
    Game::Cheats::StaticEnemies = true;
    Game::EnemyMovement& m = MakeWalker({0, 0, 0});
    EveryFrame([&] {
        m.RunTowards({5, 0, 0});
        // Turning is a separate request from moving and is still honoured when the run is refused.
        m.FaceTowardsPoint({5, 3, 0});
    });
    Seconds(2.0f);
    EXPECT_EQ(m.NavigationStatus(), NavigationStatus::CannotMove);
    EXPECT_LT(Flat(PositionOf(m), {0, 0, 0}), 0.01f);
    // Turned toward +x, and upright despite the raised point.
    const Vec3 euler = m.GetTransform().EulerAngles();
    EXPECT_NEAR(euler.y, 90.0f, 1.0f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

TEST_F(EnemyMovementTest, AnOverrideVelocityMovesTheBodyAndRefusesNavigationUntilCleared) {
    FlatLevel();
    Game::EnemyMovement& m = MakeWalker({0, 0, 0});
    EveryFrame([&] { m.WalkTowards({0, 0, -5}); });
    Seconds(0.5f);
    ASSERT_TRUE(m.IsWalking());
    // The override points against the walk, which the driver goes on requesting in each frame.
    m.SetOverrideVelocity({0, 0, 4});
    // The walking flag falls inside the call, with no frame in between.
    EXPECT_FALSE(m.IsWalking());
    // Once the walk's own momentum has worn off, 4 m/s exactly.
    Frames(32);
    EXPECT_EQ(m.NavigationStatus(), NavigationStatus::CannotMove);
    const float startZ = PositionOf(m).z;
    Frames(32);
    // 32 frames are half a second, and 4 m/s over that time gives 2 m.
    EXPECT_NEAR(PositionOf(m).z - startZ, 2.0f, 0.02f);
    // A zero vector clears the override and is not an order to stand still, so the driver's
    // pending request takes hold again.
    m.SetOverrideVelocity(Vec3::Zero());
    Frames(2);
    EXPECT_EQ(m.NavigationStatus(), NavigationStatus::Navigating);
}

TEST_F(EnemyMovementTest, EnemiesInsideEachOtherDriftApartAtAMetrePerSecondEach) {
    FlatLevel();
    Game::EnemyMovement& a = MakeWalker({-0.1f, 0, 0});
    Game::EnemyMovement& b = MakeWalker({0.1f, 0, 0});
    Frames(16);
    // 16 frames at 1 m/s move each enemy 0.25 m. The gap has then grown from 0.2 m to 0.7 m, still
    // under 0.9 m, so both are moving for the whole measurement.
    EXPECT_NEAR(PositionOf(a).x, -0.1f - 0.25f, 0.02f);
    EXPECT_NEAR(PositionOf(b).x, 0.1f + 0.25f, 0.02f);
    EXPECT_NEAR(PositionOf(a).z, 0.0f, 1e-3f);
    // Apart (0.9 m, two radii), they stop.
    Seconds(1.0f);
    const float gap = PositionOf(b).x - PositionOf(a).x;
    Seconds(0.5f);
    EXPECT_NEAR(PositionOf(b).x - PositionOf(a).x, gap, 1e-3f);
    EXPECT_NEAR(gap, 0.9f, 0.05f);
}

TEST_F(EnemyMovementTest, ThePlayerPushesCloseEnemiesAwayFasterTheCloserTheyAre) {
    struct Case {
        float distance, speed;
    };
    // The first three speeds lie on one line, 6 - 3 x distance: 6 - 0.15 = 5.85, 6 - 1.5 = 4.5 and
    // 6 - 2.85 = 3.15. The push does not fade to nothing but ends abruptly somewhere between 0.95
    // m and 1.2 m.
    for (const Case c : {Case{0.05f, 5.85f}, Case{0.5f, 4.5f}, Case{0.95f, 3.15f}, Case{1.2f, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        Reset();
        FlatLevel();
        MakePlayer();
        Game::EnemyMovement& m = MakeWalker({c.distance, 0, 0});
        // Only one frame, because the push weakens as the enemy moves off.
        Frames(1);
        EXPECT_NEAR((PositionOf(m).x - c.distance) / kFrame, c.speed, 0.05f);
    }
}

TEST_F(EnemyMovementTest, AFallingEnemyDropsEvenWithoutWorldGravity) {
    // Both runs expect the same drop, so world gravity must neither be needed for the fall nor be
    // added on top of it.
    for (const float gravity : {-9.81f, 0.0f}) {
        SCOPED_TRACE(gravity);
        Reset();
        FlatLevel();
        engine::Physics::SetGravity({0, gravity, 0});
        Game::EnemyMovement& m = MakeWalker({0, 2, 0});
        EveryFrame([&] { m.RunTowards({6, 0, 0}); });
        Frames(1);
        EXPECT_EQ(m.BodyStatus(), Game::BodyStatus::Falling);
        EXPECT_NEAR(m.HeightAboveGround(), 2.0f, 0.01f);
        // With the frame above this makes 17 steps. Each step raises the speed before it moves the
        // body, so the drop is 9.81 / 64² x (1 + 2 + ... + 17 = 153), about 0.37 m, and the enemy
        // is still well above the floor.
        Frames(16);
        // 17 steps of 9.81 m/s² from rest.
        EXPECT_NEAR(2.0f - PositionOf(m).y, 9.81f * kFrame * kFrame * 17.0f * 18.0f * 0.5f, 0.03f);
        // The run is requested in each frame but must not steer the enemy in the air.
        EXPECT_LT(std::abs(m.Body()->Velocity().x), 0.5f);
        ASSERT_GE(RunUntil([&] { return m.BodyStatus() == Game::BodyStatus::Normal; }, 1.0f), 0.0f);
    }
}

TEST_F(EnemyMovementTest, PositionsInsideTheLevelArePushedOutOfIt) {
    FlatLevel();
    Box({2, 1.5f, 0}, {1, 3, 4}, Game::Layer::Wall);
    Game::EnemyMovement& m = MakeWalker({1.3f, 0, 0});
    Frames(1);
    Vec3 response;
    // The position to test is passed in, so it does not matter where the frame above has moved the
    // body.
    const Vec3 out = m.CalculateDepentratedPosition({1.3f, 0, 0}, response);
    // The capsule's side rests on the wall's face at x = 1.5.
    EXPECT_NEAR(out.x, 1.5f - Game::EnemyMovement::NAV_AGENT_RADIUS, 0.02f);
    // The response is the shift from the given position to the result, here toward -x, away from
    // the wall.
    EXPECT_NEAR(response.x, out.x - 1.3f, 1e-4f);
    EXPECT_NEAR(out.z, 0.0f, 1e-3f);
}

TEST_F(EnemyMovementTest, DeathHandsTheBodyOverAndStopsMoving) {
    FlatLevel();
    MakePlayer();
    // At 0.3 m a living enemy would be pushed away by the player at about 5 m/s, so standing still
    // after death shows that the push has ended as well.
    Game::EnemyMovement& m = MakeWalker({0.3f, 0, 0});
    Frames(1);
    m.Owner().Get<Game::Health>()->Kill();
    Frames(1);
    // Body and collider are null from here on, while the agent remains and is only disabled.
    EXPECT_EQ(m.Body(), nullptr);
    EXPECT_EQ(m.Collider(), nullptr);
    EXPECT_FALSE(m.Agent()->IsEnabled());
    const Vec3 at = PositionOf(m);
    Frames(8);
    EXPECT_LT((PositionOf(m) - at).Length(), 1e-5f);
}

TEST_F(EnemyMovementTest, AWalkerStepsOnceAsAFootLandsAtMostOnceAFrame) {
    FlatLevel();
    engine::SceneObject& root = engine::SceneObject::Create("Enemy");
    // Kept inactive while it is put together, so that the movement finds its rig, feet and sound
    // in place when it starts.
    root.SetActive(false);
    root.Add<Game::Health>();
    engine::SceneObject& rig = Child(root, "Rig");
    rig.Add<Game::HumanoidRig>();
    engine::Transform* feet[2] = {};
    for (const float side : {-0.2f, 0.2f}) {
        engine::SceneObject& foot = Child(rig, side < 0.0f ? "Left Foot" : "Right Foot");
        foot.GetTransform().SetLocalPosition({side, 0.3f, 0});
        Game::PhysicsRigBoneData data;
        data.BoneType = Game::PhysicsRigBoneType::Foot;
        foot.Add<Game::HumanoidPart>().SetRigData(data);
        feet[side < 0.0f ? 0 : 1] = &foot.GetTransform();
    }
    auto& m = root.Add<Game::EnemyMovement>();
    m._footstepSound = player_test::SoundBank("Step");
    root.SetActive(true);
    EveryFrame([&] { m.WalkTowards({0, 0, 10}); });
    // Counts the step sounds that are still playing, so the total stands for all steps only as
    // long as the earlier sounds have not run out.
    const auto steps = [] {
        int n = 0;
        for (const SoundManager::EffectSoundInstance* s : engine::FindAll<SoundManager::EffectSoundInstance>())
            if (s->IsPlaying() && s->Clip() && s->Clip()->Name() == "Step") ++n;
        return n;
    };
    // Feet at a height relative to the walker's root.
    const auto place = [&](float left, float right) {
        feet[0]->SetLocalPosition({-0.2f, left, 0});
        feet[1]->SetLocalPosition({0.2f, right, 0});
        Frames(1);
    };
    // The feet hang at 0.3 m, so the walk begins without a landing.
    Frames(4);
    ASSERT_TRUE(m.IsWalking());
    EXPECT_EQ(steps(), 0);
    place(0.05f, 0.3f);
    EXPECT_EQ(steps(), 1);
    // The left foot stays down and the right one lands at 0.1 m, so the limit for a foot on the
    // ground lies between 0.1 m and 0.3 m.
    place(0.05f, 0.1f);
    EXPECT_EQ(steps(), 2);
    place(0.05f, 0.1f);
    EXPECT_EQ(steps(), 2) << "still down";
    // Both feet have to be lifted first, since only the change from up to down counts as a step.
    place(0.3f, 0.3f);
    place(0.0f, 0.0f);
    EXPECT_EQ(steps(), 3) << "both at once";
    // Refused navigation clears the walking flag.
    Game::Cheats::StaticEnemies = true;
    // The frame inside this call also lets the refused request clear the walking flag before the
    // feet come down again.
    place(0.3f, 0.3f);
    ASSERT_FALSE(m.IsWalking());
    place(0.0f, 0.0f);
    EXPECT_EQ(steps(), 3) << "standing";
}

}  // namespace
}  // namespace enemy_test
