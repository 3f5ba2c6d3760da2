// An enemy's aim: accuracy, bloom, recoil, sway, the aimed test, and cover from the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAim.h"
#include "game/enemies/EnemyCoverPoints.h"
#include "game/player/IDamagable.h"
#include "game/player/Weapon.h"
#include "tests/game/enemies/EnemyMovementFixture.h"

namespace enemy_test {
namespace {

constexpr float kDeg = engine::math::kDeg2Rad;

// A gun whose aim transform is a child pointing along its own forward.
class AimedGun final : public Game::Weapon, public Game::IAimableWeapon {
    ENGINE_TYPE_NO_MEMBERS(AimedGun, Game::Weapon, "EnemyTest.AimedGun");

public:
    // The muzzle child is returned and not the gun's own transform, so a test can point the aim
    // away from the direction the enemy faces.
    engine::Transform* GetAimTransform() override { return aim; }
    engine::Transform* aim = nullptr;
};

class EnemyAimTest : public MovementFixture {
protected:
    // An enemy at the origin facing +z with its aim, holding (or not) a gun at 1.5 m whose aim
    // transform points along `gunForward`.
    Game::EnemyAim& MakeAimer(bool armed = true, const Vec3& gunForward = {0, 0, 1}) {
        engine::SceneObject& root = engine::SceneObject::Create("Enemy");
        root.SetActive(false);
        auto& aim = root.Add<Game::EnemyAim>();
        // The cone is 10 degrees wide at zero accuracy and 2 at full accuracy. With four shots to
        // the maximum, each shot adds 0.25 accuracy and narrows the cone by 2 degrees.
        aim._accuracySpreadAngle = Framework::FloatRange(2.0f, 10.0f);
        aim._shotsToReachMaxAccuracy = 4;
        // Sway is switched off so that aim points can be compared exactly; the sway test turns it
        // back on.
        aim._swayMultiplier = 0.0f;
        root.Add<Game::Enemy>();
        if (armed) {
            engine::SceneObject& gunObject = Child(root, "Gun");
            gunObject.GetTransform().SetLocalPosition({0, 1.5f, 0});
            gun = &gunObject.Add<AimedGun>();
            engine::SceneObject& muzzle = Child(gunObject, "Aim");
            muzzle.GetTransform().SetRotation(engine::Quat::LookAlong(gunForward));
            gun->aim = &muzzle.GetTransform();
        }
        root.SetActive(true);
        Frames(1);
        return aim;
    }
    AimedGun* gun = nullptr;
};

TEST_F(EnemyAimTest, AccuracyClimbsShotByShotAndBloomGrowsToItsCapThenRecovers) {
    Game::EnemyAim& aim = MakeAimer();
    aim._maxBloomAngle = 5.0f;
    aim._bloomIncreasePerShot = 2.0f;
    // Shot n leaves with the cone the shots before it left behind.
    const float cones[] = {10.0f, 8.0f + 2.0f, 6.0f + 4.0f, 4.0f + 5.0f, 2.0f + 5.0f};
    for (const float cone : cones) {
        EXPECT_NEAR(aim.GetAccuracyConeAngle(), cone, 1e-4f);
        aim.Fire();
    }
    // The fifth shot came at full accuracy and did not push it past 1.
    EXPECT_EQ(aim.CurrentAccuracy(), 1.0f);
    // 15 degrees a second: a third of a second takes the capped 5 back to exactly 0.
    Seconds(0.25f);
    // A quarter of a second recovers 3.75 of the 5 degrees and leaves 1.25.
    EXPECT_NEAR(aim.CurrentBloom(), 5.0f - 15.0f * 0.25f, 1e-4f);
    // Another eighth of a second would take off 1.875 degrees, more than is left, so the exact
    // zero shows that bloom stops there and does not go negative.
    Seconds(0.125f);
    EXPECT_EQ(aim.CurrentBloom(), 0.0f);
}

TEST_F(EnemyAimTest, AccuracyDecaysASecondAfterThePlayerWasLastSeen) {
    Floor();
    MakePlayer({0, 0, 6});
    Game::EnemyAim& aim = MakeAimer();
    for (int i = 0; i < 4; ++i) aim.Fire();
    Seconds(1.0f);
    ASSERT_TRUE(aim.Owner().Get<Game::Enemy>()->CanSeePlayer());
    EXPECT_EQ(aim.CurrentAccuracy(), 1.0f) << "kept while in sight";
    // The wall stands at z = 3, between the enemy at the origin and the player at z = 6.
    Box({0, 1.5f, 3}, {4, 3, 0.2f}, Game::Layer::Wall);
    Seconds(1.0f);
    EXPECT_FALSE(aim.Owner().Get<Game::Enemy>()->CanSeePlayer());
    // One second after sight was lost the decay is just about to begin. The tolerance is two
    // frames of decay at 0.3 a second.
    EXPECT_NEAR(aim.CurrentAccuracy(), 1.0f, 0.3f * 2.0f * kFrame);
    Seconds(1.0f);
    EXPECT_NEAR(aim.CurrentAccuracy(), 0.7f, 0.3f * 2.0f * kFrame);
    // Three seconds would cost 0.9 of the 0.7 that remains, so accuracy ends at exactly 0 and the
    // cone is back at its widest.
    Seconds(3.0f);
    EXPECT_EQ(aim.CurrentAccuracy(), 0.0f);
    EXPECT_NEAR(aim.GetAccuracyConeAngle(), 10.0f, 1e-4f);
}

TEST_F(EnemyAimTest, WithoutAShotCountAccuracyIsFullForEver) {
    Game::EnemyAim& aim = MakeAimer();
    // Zero shots would make the gain per shot a division by zero; it is treated as full accuracy,
    // and the three seconds below show that it does not decay either.
    aim._shotsToReachMaxAccuracy = 0;
    aim.Fire();
    Seconds(3.0f);
    EXPECT_EQ(aim.CurrentAccuracy(), 1.0f);
    EXPECT_NEAR(aim.GetAccuracyConeAngle(), 2.0f, 1e-4f);

    engine::SceneObject& other = engine::SceneObject::Create("Other");
    other.SetActive(false);
    // This aimer keeps its default fields and never fires, so its full accuracy is there from the
    // moment it wakes.
    other.Add<Game::EnemyAim>();
    other.SetActive(true);
    EXPECT_EQ(other.Get<Game::EnemyAim>()->CurrentAccuracy(), 1.0f);
}

TEST_F(EnemyAimTest, TargetsAreRaisedByTheHeightOffsetInFullFromThreeMetres) {
    Game::EnemyAim& aim = MakeAimer();
    aim._targetHeightOffset = 0.4f;
    // The raise grows linearly with horizontal distance: 1.5 m is half of three metres and gives
    // half of 0.4. The first point is a metre above the enemy's origin but at no horizontal
    // distance, so it gets nothing.
    const std::pair<Vec3, float> cases[] = {
        {{0, 1, 0}, 0.0f}, {{1.5f, 1, 0}, 0.2f}, {{0, 5, 3}, 0.4f}, {{-6, 0, 6}, 0.4f}};
    for (const auto& [point, raise] : cases) EXPECT_NEAR(aim.ApplyTargetOffset(point).y - point.y, raise, 1e-5f);
}

TEST_F(EnemyAimTest, AnEnemyThatStopsAimingLooksFiveMetresAheadAtAimHeight) {
    Game::EnemyAim& aim = MakeAimer();
    // A yaw of 90 degrees turns forward to +x. AimAt is never called here, so the target should be
    // the aim base at 1.5 m moved 5 m along x.
    aim.GetTransform().SetEulerAngles({0, 90, 0});
    Frames(1);
    EXPECT_NEAR((aim.BaseAimPosition() - Vec3(0, 1.5f, 0)).Length(), 0.0f, 1e-5f);
    EXPECT_NEAR((aim.AdjustedTarget() - Vec3(5, 1.5f, 0)).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR(aim.FireDirection().x, 1.0f, 1e-5f);
    EXPECT_FALSE(aim.IsAiming());
}

TEST_F(EnemyAimTest, SwayWandersFarTargetsButLeavesNearOnesAlone) {
    Game::EnemyAim& aim = MakeAimer();
    aim._swayMultiplier = 1.0f;
    const Vec3 near(0, 1.5f, 1.0f), far(0, 1.5f, 8.0f);
    float farthest = 0.0f;
    Vec3 target = near;
    // Aiming has to be renewed every frame. The target is captured by reference, so assigning it
    // later redirects the aim without a new callback.
    EveryFrame([&] { aim.AimAt(target); });
    Frames(1);
    for (int i = 0; i < 64; ++i) {
        Frames(1);
        EXPECT_LT((aim.AdjustedTarget() - near).Length(), 1e-5f);
    }
    target = far;
    Frames(1);
    for (int i = 0; i < 320; ++i) {
        Frames(1);
        const float off = (aim.AdjustedTarget() - far).Length();
        // Sway moves the point by up to SWAY_RANGE along each of two axes, so the farthest it can
        // be is the diagonal, the range times the square root of two.
        EXPECT_LE(off, Game::EnemyAim::SWAY_RANGE * std::sqrt(2.0f) + 1e-4f);
        farthest = std::max(farthest, off);
        // Sway moves the point aimed at, never the shot's direction.
        EXPECT_NEAR(aim.FireDirection().z, 1.0f, 1e-5f);
    }
    // Without this lower bound an aim that never swayed would pass the loop above.
    EXPECT_GT(farthest, 0.05f);
}

TEST_F(EnemyAimTest, RecoilKicksTheShotAsideAndSettlesBack) {
    Game::EnemyAim& aim = MakeAimer();
    aim._recoil = {0, 10, 0};
    const Vec3 target(0, 1.5f, 10.0f);
    EveryFrame([&] { aim.AimAt(target); });
    Frames(1);
    aim.Fire();
    float mostYaw = 0.0f;
    for (int i = 0; i < 16; ++i) {
        Frames(1);
        const Vec3 d = aim.FireDirection();
        // Forward is +z and a positive yaw turns toward +x, hence atan2 of x over z. At a yaw of 5
        // degrees the adjusted target should sit about 0.87 m aside at 10 m.
        const float yaw = std::atan2(d.x, d.z) / kDeg;
        mostYaw = std::max(mostYaw, yaw);
        // The adjusted target lies along the kicked shot at the target's distance.
        EXPECT_NEAR(aim.AdjustedTarget().x, std::tan(yaw * kDeg) * 10.0f, 1e-3f);
    }
    EXPECT_GT(mostYaw, 2.0f);
    // The kick is smoothed, so its peak stays below the 10 degrees that were set.
    EXPECT_LT(mostYaw, 10.0f);
    Seconds(3.0f);
    EXPECT_NEAR(aim.FireDirection().x, 0.0f, 1e-3f);
}

TEST_F(EnemyAimTest, CloseByTheFacingCountsAsAimedFartherOnlyTheWeaponsAim) {
    struct Case {
        const char* name;
        Vec3 gunForward, point;
        bool aimed;
    };
    // The first point lies about 17 degrees off the enemy's forward, beyond the 10 passed in, and
    // still counts: close by, the facing is judged more loosely. At 6 m the gun's own angle
    // decides, with 8 degrees inside the limit and 12 outside.
    const Case cases[] = {
        {"close, ahead, gun pointing away", {1, 0, 0}, {0.3f, 1.5f, 1.0f}, true},
        {"close, behind", {0, 0, 1}, {0, 1.5f, -1.0f}, false},
        {"far, gun on it", {0, 0, 1}, {0, 1.5f, 6.0f}, true},
        {"far, gun 8 degrees off", {std::sin(8 * kDeg), 0, std::cos(8 * kDeg)}, {0, 1.5f, 6}, true},
        {"far, gun 12 degrees off", {std::sin(12 * kDeg), 0, std::cos(12 * kDeg)}, {0, 1.5f, 6}, false},
        {"far, ahead, gun pointing away", {1, 0, 0}, {0, 1.5f, 6.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Game::EnemyAim& aim = MakeAimer(true, c.gunForward);
        EXPECT_EQ(aim.IsAimingAt(c.point, 10.0f), c.aimed);
    }
    Reset();
    // The point is close and straight ahead, where the facing alone would do for an armed enemy.
    EXPECT_FALSE(MakeAimer(false).IsAimingAt({0, 1.5f, 1.0f}, 10.0f)) << "no weapon to aim";
}

TEST_F(EnemyAimTest, CoverIsTheNearestPointHiddenFromTheCamera) {
    Floor();
    MakePlayer();  // camera at 1.5 m over the origin
    Box({0, 1.5f, 5.0f}, {20, 3, 0.2f}, Game::Layer::Wall);  // a wall along x at z = 5
    auto& cover = engine::SceneObject::Create("Snake Bucket").Add<Game::EnemyCoverPoints>();
    cover.GetTransform().SetPosition({0, 0, 8});
    Vec3 found;
    // Both points are on the camera's side of the wall, in plain view, so the search has to report
    // failure.
    cover._coverPoints = {{3, 0, 2}, {-3, 0, 2}};
    EXPECT_FALSE(cover.FindCoverPoint(found));
    cover._coverPoints = {{3, 0, 2}, {4, 0, 7}, {-4, 0, 7}, {0, 0, 13}};
    ASSERT_TRUE(cover.FindCoverPoint(found));
    EXPECT_EQ(found, Vec3(4, 0, 7));  // the earlier of two at the same distance
    // Nearest is measured from the cover object at (0, 0, 8). This point is about 2.3 m from it
    // and (4, 0, 7) about 4.1 m, although from the player's position the new point is the farther
    // of the two.
    cover._coverPoints.push_back({1, 2, 8.5f});
    ASSERT_TRUE(cover.FindCoverPoint(found));
    EXPECT_EQ(found, Vec3(1, 2, 8.5f));
}

}  // namespace
}  // namespace enemy_test
