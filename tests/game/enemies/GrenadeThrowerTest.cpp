// The grenade enemy's throw: the hold, the release on an arc that lands on the target, the
// aim around obstacles, and a grenade dropped when the throw is interrupted.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/Enemy.h"
#include "game/enemies/HumanoidRig.h"
#include "game/enemies/GrenadeThrower.h"
#include "game/player/Grenade.h"
#include "tests/game/enemies/AttackFixture.h"

namespace enemy_test {
namespace {

// Builds a grenade thrower on a small hand-made enemy and checks it in two ways. The throw tests
// go through ThrowGrenade, step frames and follow the grenade itself through the hold and then the
// release, or through OnInterrupted. The other tests call RefineTarget and GetLaunchVelocity
// directly and check the numbers, with no grenade in the air. Each test places a player before it
// calls MakeThrower, and a test with several cases calls Reset between them and then builds the
// player and thrower again.
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class GrenadeThrowerTest : public AttackFixture {
protected:
    // A thrower standing at the origin facing +z: release speeds 8 to 16 m/s over 4 to 16 m.
    Game::GrenadeThrower& MakeThrower() {
        engine::SceneObject& root = engine::SceneObject::Create("Grenadier");
        // The object stays inactive until the rig, the template and both ranges are in place, so
        // nothing that runs on activation meets a half-built thrower.
        root.SetActive(false);
        root.Add<Game::Health>();
        engine::SceneObject& rig = Child(root, "Rig");
        rig.GetTransform().SetLocalPosition({0.3f, 1.6f, 0.2f});
        rig.Add<Game::HumanoidRig>();
        auto& thrower = root.Add<Game::GrenadeThrower>();
        thrower._grenadeTemplate = GrenadeTemplate();
        thrower._releaseForce = Framework::FloatRange(8.0f, 16.0f);
        thrower._throwRange = Framework::FloatRange(4.0f, 16.0f);
        root.Add<Game::Enemy>();
        root.SetActive(true);
        Frames(1);
        return thrower;
    }
};

TEST_F(GrenadeThrowerTest, AGrenadeHeldForAMomentFliesOnAnArcOntoTheTarget) {
    Floor();
    MakePlayer({0, 0, -5});
    Game::GrenadeThrower& thrower = MakeThrower();
    const Vec3 target(1, 0.5f, 10);
    thrower.ThrowGrenade(target);
    // Taken while the grenade is still in the hand: after the release GrenadeInHand returns null
    // and this reference is the only way to follow it.
    engine::Ref<Game::Grenade> grenade(thrower.GrenadeInHand());
    ASSERT_TRUE(grenade);
    EXPECT_TRUE(grenade->GetTransform().IsDescendantOf(thrower.GetTransform(), engine::IncludeSelf::No));
    const Vec3 held = grenade->GetTransform().Position();
    Seconds(0.25f);
    EXPECT_TRUE(thrower.IsThrowing());
    EXPECT_LT((grenade->GetTransform().Position() - held).Length(), 1e-4f);
    // The hold outlasts 0.25 s but ends within two more frames, which bounds its length from both
    // sides.
    Frames(2);
    ASSERT_FALSE(thrower.IsThrowing());
    EXPECT_EQ(thrower.GrenadeInHand(), nullptr);
    EXPECT_EQ(grenade->GetTransform().Parent(), nullptr);
    engine::Rigidbody* body = grenade->Owner().Get<engine::Rigidbody>();
    EXPECT_FALSE(body->IsKinematic());
    // Along the flight the grenade passes over the target at its height.
    float bestMiss = 1e9f;
    // The target is 0.5 m up, so a grenade at 0.2 m or lower is at least 0.3 m away and can no
    // longer pass the check below. Stopping there loses nothing.
    for (int i = 0; i < 200 && grenade->GetTransform().Position().y > 0.2f; ++i) {
        Frames(1);
        const Vec3 at = grenade->GetTransform().Position();
        bestMiss = std::min(bestMiss, (at - target).Length());
    }
    EXPECT_LT(bestMiss, 0.3f);
}

TEST_F(GrenadeThrowerTest, AnInterruptedThrowDropsTheGrenadeAtTheHand) {
    Floor();
    MakePlayer({0, 0, -5});
    Game::GrenadeThrower& thrower = MakeThrower();
    thrower.ThrowGrenade({0, 0, 10});
    // Long enough for the throw to be under way, well short of the release.
    Frames(4);
    engine::Ref<Game::Grenade> grenade(thrower.GrenadeInHand());
    ASSERT_TRUE(grenade);
    const Vec3 held = grenade->GetTransform().Position();
    thrower.OnInterrupted();
    EXPECT_FALSE(thrower.IsThrowing());
    EXPECT_EQ(thrower.GrenadeInHand(), nullptr);
    EXPECT_EQ(grenade->GetTransform().Parent(), nullptr);
    EXPECT_LT((grenade->GetTransform().Position() - held).Length(), 1e-4f);
    Seconds(0.5f);
    // It fell straight down instead of flying off.
    const Vec3 at = grenade->GetTransform().Position();
    // Half a second of free fall covers about 1.2 m, so the 0.5 m drop asked for below leaves a
    // wide margin, while a real throw would break the sideways limit.
    EXPECT_LT(Flat(at, held), 0.05f);
    EXPECT_LT(at.y, held.y - 0.5f);
    thrower.OnInterrupted();  // nothing left to drop
}

TEST_F(GrenadeThrowerTest, ObstaclesMoveTheAimToTheFirstSideOffsetThatClearsThem) {
    const Vec3 launch(0, 1.5f, 0), target(0, 0, 8);
    // The sweep toward each candidate crosses z = 5 at 0.625 of its lateral offset; side offsets
    // run toward -x first. A slot in a wall there passes only the 0.75 m offset on -x.
    const float slot = -0.75f * 0.625f, halfWidth = 0.255f;
    struct Case {
        const char* name;
        bool wall, slotted;
        float expectedX;  // the target's own x when unchanged
    };
    const Case cases[] = {
        {"open", false, false, 0.0f},
        {"slotted wall", true, true, -0.75f},
        {"solid wall: unchanged", true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        MakePlayer({0, 0, -5});
        if (c.wall && c.slotted) {
            // Each box is 10 m wide with its centre 5 m beyond an edge of the slot, so the gap
            // runs from x = -0.724 to -0.214. The straight line to the target, at x = 0, meets the
            // second box.
            Box({slot - halfWidth - 5.0f, 1.5f, 5}, {10, 6, 0.1f}, Game::Layer::Wall);
            Box({slot + halfWidth + 5.0f, 1.5f, 5}, {10, 6, 0.1f}, Game::Layer::Wall);
        } else if (c.wall) {
            Box({0, 1.5f, 5}, {20, 6, 0.1f}, Game::Layer::Wall);
        }
        Game::GrenadeThrower& thrower = MakeThrower();
        // Ten calls on the same input, so that a result that varies between calls can't pass by
        // luck.
        for (int i = 0; i < 10; ++i) {
            const Vec3 refined = thrower.RefineTarget(launch, target);
            // An unchanged aim must match almost exactly; the moved one may lie up to 0.1 m either
            // side of -0.75.
            EXPECT_NEAR(refined.x, c.expectedX, c.expectedX == 0.0f && !c.slotted ? 1e-6f : 0.1f + 1e-4f);
            EXPECT_NEAR(refined.y, 0.0f, 1e-5f);
        }
    }
}

TEST_F(GrenadeThrowerTest, LaunchVelocitiesHitTheTargetStayFiniteAndFollowLowGravity) {
    const Vec3 launch(0, 1.5f, 0);
    {
        SCOPED_TRACE("in reach: the low arc through the target at the mapped speed");
        MakePlayer({0, 0, -5});
        Game::GrenadeThrower& thrower = MakeThrower();
        const Vec3 target(6, 0, 8);  // 10 m away: 12 m/s
        const Vec3 v = thrower.GetLaunchVelocity(launch, target);
        // Speed follows the horizontal distance across the throw range: (10 - 4) / (16 - 4) = 0.5,
        // and halfway from 8 to 16 is 12.
        EXPECT_NEAR(v.Length(), 12.0f, 1e-3f);
        const float t = 10.0f / Vec3(v.x, 0, v.z).Length();
        // Height on arrival, from the time the horizontal part needs. The low arc rises at about
        // 2.41 m/s and takes 0.85 s: 1.5 + 2.05 - 3.55 = 0, the target's height.
        EXPECT_NEAR(launch.y + v.y * t - 0.5f * 9.81f * t * t, 0.0f, 0.01f);
        EXPECT_NEAR(v.x / v.z, 6.0f / 8.0f, 1e-4f);
    }
    {
        SCOPED_TRACE("far too high for the speed: still finite");
        Reset();
        MakePlayer({0, 0, -5});
        Game::GrenadeThrower& thrower = MakeThrower();
        const Vec3 v = thrower.GetLaunchVelocity(launch, {0, 40, 4});
        // At 8 m/s a grenade climbs about 3.3 m at best and the target is 38.5 m above the launch,
        // so the launch angle has no real solution. The result must still be usable, not NaN.
        EXPECT_TRUE(Finite(v));
        EXPECT_NEAR(v.Length(), 8.0f, 1e-3f);
    }
    {
        SCOPED_TRACE("low gravity: the least speed within 15 degrees of a metre over the target");
        Reset();
        rig_test::PlayerParts p = MakePlayer({0, 0, -5});
        p.player->AddAbility(rig_test::AbilityTemplate("LowGravity", "Game.LowGravityAbility"));
        Game::GrenadeThrower& thrower = MakeThrower();
        const Vec3 target(0, 0, 10);
        for (int i = 0; i < 20; ++i) {
            const Vec3 v = thrower.GetLaunchVelocity(launch, target);
            // The same 10 m would give 12 m/s under normal gravity; here the lowest release speed
            // is used whatever the distance.
            EXPECT_NEAR(v.Length(), 8.0f, 1e-3f);
            EXPECT_LE(Vec3::Angle(v, target + Vec3(0, 1, 0) - launch), 15.0f + 1e-3f);
        }
    }
}

}  // namespace
}  // namespace enemy_test
