// The player's movement on a real physics world: jump buffer and coyote time, speed limits,
// steps, slopes, ceilings, props, a concave ramp, an edge, and the camera rig's placement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/player/ChargeKickAbility.h"
#include "game/player/Influence.h"
#include "game/player/MeleeWeapon.h"
#include "game/player/SecondWindAbility.h"
#include "game/player/Weapon.h"
#include "game/world/WallFeature.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

using engine::Vec3;

class MovementTest : public PlayerWorldFixture {};

// The body's height after the player walks forward for `seconds` toward a step of `height`.
TEST_F(MovementTest, ALowStepIsClimbedAndAHighOneBlocks) {
    // The step's front face is at z = 1 (centre 6, half depth 5). The heights lie on both sides of
    // the limit: 0.4 m is climbed, 0.6 m stops the player.
    for (const float height : {0.4f, 0.6f}) {
        Reset();
        Floor();
        Box({0.0f, height / 2.0f, 6.0f}, {10.0f, height, 10.0f});
        PlayerParts p = MakePlayer();
        Frames(2);
        p.movement->Move({0.0f, 0.0f, 1.0f});
        float lastRig = p.rig->GetTransform().Position().y;
        float biggestRise = 0.0f;
        for (int i = 0; i < 128; ++i) {
            Frames(1);
            const float rig = p.rig->GetTransform().Position().y;
            // Keeps the largest rise in one frame; a camera that snapped up with the body would
            // show the whole 0.4 m here.
            biggestRise = std::fmax(biggestRise, rig - lastRig);
            lastRig = rig;
        }
        const Vec3 at = p.body->GetTransform().Position();
        if (height < 0.5f) {
            EXPECT_NEAR(at.y, height, 1e-3f);
            EXPECT_GT(at.z, 2.0f);
            EXPECT_LT(biggestRise, 0.15f) << "the camera rises smoothly";
            EXPECT_NEAR(lastRig, height + Game::Player::Height() - 0.25f, 0.01f);
        } else {
            EXPECT_NEAR(at.y, 0.0f, 1e-3f);
            EXPECT_LT(at.z, 1.0f - 0.39f);
        }
    }
}

// The height of the top face above the origin of a box centred there and tilted about x.
float TopAt(float degrees) { return 0.5f / std::cos(degrees * engine::math::kPi / 180.0f); }

TEST_F(MovementTest, ASteepSlopeSlidesAndAGentleOneHolds) {
    for (const float angle : {60.0f, 40.0f}) {
        Reset();
        Box({0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 30.0f}, Game::Layer::Floor, {angle, 0.0f, 0.0f});
        PlayerParts p = MakePlayer({0.0f, TopAt(angle) + 0.02f, 0.0f});
        // The player starts 2 cm above the surface; these frames let it land before the start is
        // taken, or the drop would count as movement.
        Frames(16);
        const Vec3 start = p.body->GetTransform().Position();
        Frames(64);
        const Vec3 moved = p.body->GetTransform().Position() - start;
        if (angle > 45.0f) {
            EXPECT_GT(moved.z, 0.5f) << "slides down the slope";
            EXPECT_LT(moved.y, -0.5f);
        } else {
            EXPECT_LT(moved.Length(), 0.02f) << "stands";
        }
    }
}

TEST_F(MovementTest, FallingIsCappedAtTerminalVelocity) {
    PlayerParts p = MakePlayer({0.0f, 100.0f, 0.0f});
    // Nothing lies below, so the fall goes on for all 200 frames (3.125 s), and the speed has to
    // come from the cap rather than from a landing.
    Frames(200);
    EXPECT_FLOAT_EQ(p.movement->Velocity().y, -15.0f);
    EXPECT_NEAR(p.movement->MeasuredVelocity().y, -15.0f, 1e-3f);
}

TEST_F(MovementTest, TheHeadOnACeilingEndsTheRiseAtOnce) {
    Floor();
    Box({0.0f, 2.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, Game::Layer::Roof);  // underside at 2 m
    PlayerParts p = MakePlayer();
    Frames(4);
    p.movement->TryJump();
    float highest = 0.0f;
    bool stopped = false;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const float y = p.body->GetTransform().Position().y;
        highest = std::fmax(highest, y);
        // Above 0.2 m the feet are off the floor and the head is within 5 cm of the ceiling (2.0 -
        // 1.75 leaves 0.25 m), so a speed of 0 or less here means the rise ended up there and is
        // not the rest before the jump.
        if (y > 0.2f && p.movement->Velocity().y <= 0.0f) stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_LT(highest, 2.0f - 1.75f + 0.05f);  // the head top never passes the ceiling by much
}

TEST_F(MovementTest, APropIsPushedAndSlowsThePlayerWhileAWallStopsIt) {
    for (const bool wall : {false, true}) {
        Reset();
        Floor();
        engine::BoxCollider& block = Box({0.0f, 0.5f, 1.5f}, {1.0f, 1.0f, 1.0f}, wall ? Game::Layer::Wall : Game::Layer::Prop);
        if (!wall) block.Owner().Add<engine::Rigidbody>().SetMass(5.0f);
        PlayerParts p = MakePlayer();
        Frames(2);
        p.movement->Move({0.0f, 0.0f, 1.0f});
        float slowest = 100.0f;
        for (int i = 0; i < 96; ++i) {
            Frames(1);
            // The first nine frames are left out, since the player is still gaining speed and
            // would set a false minimum.
            if (i > 8) slowest = std::fmin(slowest, p.movement->MeasuredVelocity().z);
        }
        const float z = p.body->GetTransform().Position().z;
        if (!wall) {
            EXPECT_GT(block.GetTransform().Position().z, 2.0f) << "the prop moved";
            EXPECT_LT(slowest, 3.6f - 0.1f) << "pushing slows the player";
            EXPECT_GT(slowest, 2.0f) << "but only by the prop's share";
            EXPECT_GT(z, 0.5f);
        } else {
            EXPECT_LT(z, 1.0f - 0.39f) << "the wall stops the player";
            EXPECT_NEAR(p.movement->MeasuredVelocity().z, 0.0f, 0.05f);
        }
    }
}

TEST_F(MovementTest, OnlyALowWallWhoseFeatureLetsThePlayerThroughIsWalkedThrough) {
    struct Case {
        float height;
        bool collides;
        bool through;
    };
    // The feature counts only for a low wall: at 2 m it decides, at 3 m the wall blocks although
    // the feature says not to collide. The wall ends at z = 1.6, so a z over 2 is past it.
    for (const Case c : {Case{2.0f, false, true}, Case{2.0f, true, false}, Case{3.0f, false, false}}) {
        Reset();
        Floor();
        engine::BoxCollider& wall = Box({0.0f, c.height / 2.0f, 1.5f}, {4.0f, c.height, 0.2f}, Game::Layer::Wall);
        wall.Owner().Add<Game::WallFeature>()._collideWithPlayer = c.collides;
        PlayerParts p = MakePlayer();
        Frames(2);
        p.movement->Move({0.0f, 0.0f, 1.0f});
        Frames(96);
        EXPECT_EQ(p.body->GetTransform().Position().z > 2.0f, c.through) << c.height << " " << c.collides;
    }
}

TEST_F(MovementTest, AConcaveRampIsWalkedUp) {
    Floor();
    // A wedge rising 1 m over 4 m along z, as one non-convex mesh.
    auto mesh = std::make_shared<engine::PhysicsMesh>();
    mesh->vertices = {{-2, 0, 1}, {2, 0, 1}, {-2, 1, 5}, {2, 1, 5}, {-2, 0, 5}, {2, 0, 5}};
    // Two triangles each for the slope and the back, and one for each side; the underside is left
    // open. The slope climbs 1 m over 4 m.
    mesh->indices = {0, 2, 1, 1, 2, 3, 4, 2, 0, 1, 3, 5, 2, 4, 3, 3, 4, 5};
    engine::SceneObject& ramp = engine::SceneObject::Create("Ramp");
    ramp.SetLayer(Game::Layer::Floor);
    auto& collider = ramp.Add<engine::MeshCollider>();
    collider.SetConvex(false);
    collider.SetMesh(mesh);
    PlayerParts p = MakePlayer();
    Frames(2);
    p.movement->Move({0.0f, 0.0f, 1.0f});
    Frames(80);  // 1.25 s: on the ramp, not past it
    const Vec3 at = p.body->GetTransform().Position();
    // The height formula below holds only on the slope, from z = 1 to z = 5, so a position outside
    // it ends the test.
    ASSERT_GT(at.z, 1.5f);
    ASSERT_LT(at.z, 5.0f);
    // At z = 3 the front of the footprint is at 3.39, where the slope is 2.39 / 4 = 0.60 m high.
    EXPECT_NEAR(at.y, (at.z + 0.39f - 1.0f) / 4.0f, 0.05f) << "stands on the ramp's highest point under it";
}

TEST_F(MovementTest, AtALedgeThePlayerStandsOnTheEdge) {
    Box({0.0f, -0.5f, -5.0f}, {10.0f, 1.0f, 10.0f});  // ends at z = 0
    PlayerParts p = MakePlayer({0.0f, 0.0f, 0.25f});     // over the drop, the footprint on the edge
    // The centre is 0.25 m out but the body reaches 0.39 m, so it is still supported; a second of
    // frames would show it slipping or falling.
    Frames(64);
    EXPECT_TRUE(p.movement->IsGrounded());
    EXPECT_NEAR(p.body->GetTransform().Position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.body->GetTransform().Position().z, 0.25f, 1e-3f);
}

// The ground speed limit: 3 m/s times the speed multiplier.
TEST_F(MovementTest, GroundSpeedFollowsSugarChargingAndTheHeldWeapon) {
    struct Case {
        const char* name;
        const char* weapon;  // component type, or none
        float sugar;
        bool charging;
        float speed;
    };
    // As multipliers of 3 m/s these are 1.2, 1.2, 1.0, 2.2, 0.7 and 0.25: a melee weapon counts as
    // empty hands, while a pistol takes away the extra 0.2.
    const Case cases[] = {
        {"empty hands", nullptr, 0.0f, false, 3.6f},
        {"melee weapon", "Game.MeleeWeapon", 0.0f, false, 3.6f},
        {"pistol", "RigTest.TestGun", 0.0f, false, 3.0f},
        {"sugar, empty hands", nullptr, 1.0f, false, 6.6f},
        {"sugar, charging a kick", nullptr, 1.0f, true, 2.1f},
        {"charging with a pistol", "RigTest.TestGun", 0.0f, true, 0.75f},
    };
    for (const Case& c : cases) {
        Reset();
        Floor();
        PlayerParts p = MakePlayer();
        if (c.weapon) p.player->SpawnPlayerWeapon(WeaponTemplate("Held", c.weapon));
        if (c.charging) p.player->AddAbility(AbilityTemplate("Charge", "Game.ChargeKickAbility"));
        if (c.sugar > 0.0f) p.player->AddInfluence(Game::Influence::Sugar(), c.sugar);
        Frames(2);
        p.movement->Move({0.0f, 0.0f, 1.0f});
        for (int i = 0; i < 96; ++i) {
            // The hold is repeated before each frame so that the kick is still charging when the
            // speed is read after the loop.
            if (c.charging) p.legs->HoldAttack();
            Frames(1);
        }
        EXPECT_NEAR(p.movement->MeasuredVelocity().z, c.speed, 1e-3f) << c.name;
    }
}

// Jump requests are honoured for 0.2 s, and so is the ground after walking off it.
struct JumpCase {
    const char* name;
    bool afterLeaving;  // coyote time, else the buffer before landing
    // Seconds between leaving the floor and the request, or between the request and the landing.
    float delay;
    bool jumps;
};

class JumpTimingTest : public PlayerWorldFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTimingTest, RequestsAndGroundAreRememberedForTheGraceTime) {
    const JumpCase c = GetParam();
    if (c.afterLeaving) {
        Box({0.0f, -0.5f, -5.0f}, {10.0f, 1.0f, 10.0f});  // the floor ends at z = 0
        // A floor with its top at -20 m, so the player is still falling when the request comes and
        // cannot have landed instead.
        Box({0.0f, -20.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        PlayerParts p = MakePlayer({0.0f, 0.0f, -2.0f});
        Frames(2);
        p.movement->Move({0.0f, 0.0f, 1.0f});
        // Ends the loop after 400 frames (6.25 s) if the player never leaves the floor, instead of
        // hanging the run.
        int guard = 0;
        while (p.movement->IsGrounded() && ++guard < 400) Frames(1);
        Seconds(c.delay);
        p.movement->TryJump();
        Frames(2);
        EXPECT_EQ(p.movement->Velocity().y > 0.0f, c.jumps) << c.name;
    } else {
        Floor();
        PlayerParts p = MakePlayer({0.0f, 3.0f, 0.0f});
        // Find the landing frame on a first fall, then fall again and ask early.
        int landing = 0;
        while (!p.movement->IsGrounded() && landing < 400) {
            Frames(1);
            ++landing;
        }
        // The same world is built again, so the second fall lands on the same frame as the first.
        Reset();
        Floor();
        PlayerParts q = MakePlayer({0.0f, 3.0f, 0.0f});
        // Rounded to whole frames of 1/64 s: 0.15 s is 9.6 and becomes 10, 0.25 s is 16. The grace
        // of 0.2 s lies between them at 12.8.
        const int early = static_cast<int>(c.delay / kFrame + 0.5f);
        Frames(landing - early);
        q.movement->TryJump();
        // Runs through the landing and two frames on, so that a remembered request can take
        // effect.
        Frames(early + 2);
        EXPECT_EQ(q.movement->Velocity().y > 0.0f, c.jumps) << c.name;
    }
}

// The suffixes are Buffer15, Buffer25, Coyote15 and Coyote25. GoogleTest wants them unique and
// without spaces or dots, so the readable names serve only in messages.
INSTANTIATE_TEST_SUITE_P(Cases, JumpTimingTest,
                         ::testing::Values(JumpCase{"buffered 0.15 s", false, 0.15f, true},
                                           JumpCase{"buffered 0.25 s", false, 0.25f, false},
                                           JumpCase{"off the ledge 0.15 s", true, 0.15f, true},
                                           JumpCase{"off the ledge 0.25 s", true, 0.25f, false}),
                         [](const auto& info) { return std::string(info.param.afterLeaving ? "Coyote" : "Buffer") +
                                                       std::to_string(static_cast<int>(info.param.delay * 100)); });

TEST_F(MovementTest, NoJumpFromGroundSteeperThanTheJumpLimit) {
    Box({0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 30.0f}, Game::Layer::Floor, {70.0f, 0.0f, 0.0f});
    PlayerParts p = MakePlayer({0.0f, TopAt(70.0f) + 0.02f, 0.0f});
    Frames(8);
    p.movement->TryJump();
    Frames(2);
    EXPECT_LE(p.movement->Velocity().y, 0.0f);
}

TEST_F(MovementTest, DeadTheCameraSinksToTheBody) {
    Floor();
    PlayerParts p = MakePlayer();
    Frames(8);
    for (int life = 0; life < 3; ++life) {  // one life per kill, outside the grace period
        p.health->Kill();
        Frames(16);
    }
    ASSERT_TRUE(p.player->IsDead());
    Frames(128);
    EXPECT_NEAR(p.rig->GetTransform().Position().y, 0.35f, 1e-3f);
}

TEST_F(MovementTest, DuringASecondWindTheCameraRisesWithTheProgress) {
    Floor();
    PlayerParts p = MakePlayer();
    p.player->AddAbility(AbilityTemplate("Second Wind", "Game.SecondWindAbility"));
    const auto* secondWind = p.player->GetAbility<Game::SecondWindAbility>();
    Frames(8);
    for (int life = 0; life < 3; ++life) {
        p.health->Kill();
        Frames(16);
    }
    ASSERT_TRUE(p.player->IsDead());
    Seconds(2.25f);  // the delay before the rise, then part of the rise
    ASSERT_TRUE(secondWind->IsResurrecting());
    const float progress = secondWind->ResurrectionProgress();
    // Progress must be well inside the rise, because near 0 or 1 the check below would also pass
    // for a camera that does not follow it.
    ASSERT_GT(progress, 0.25f);
    ASSERT_LT(progress, 0.75f);
    // Linear between the two camera heights: half way gives 0.35 + 1.15 * 0.5 = 0.925 m.
    EXPECT_NEAR(p.rig->GetTransform().Position().y, 0.35f + (1.5f - 0.35f) * progress, 0.02f);
    Seconds(1.0f);
    EXPECT_FALSE(p.player->IsDead());
    EXPECT_NEAR(p.rig->GetTransform().Position().y, 1.5f, 1e-3f);
}

TEST_F(MovementTest, FramesShorterThanTheFixedStepStillMoveTheCameraEveryFrame) {
    Floor();
    PlayerParts p = MakePlayer();
    h.Run(4, {.unscaled = kFrame});
    p.movement->Move({0.0f, 0.0f, 1.0f});
    h.Run(128, {.unscaled = kFrame});  // up to speed
    float last = p.rig->GetTransform().Position().z;
    int still = 0;
    for (int i = 0; i < 32; ++i) {
        h.Frame({.unscaled = kFrame / 2.0f});  // every other frame has no fixed step
        const float z = p.rig->GetTransform().Position().z;
        // At 3.6 m/s half a frame covers about 2.8 cm, far above the 0.1 mm needed to count as
        // moved. Written as a negation so that a NaN position counts as still.
        if (!(z > last + 1e-4f)) ++still;
        last = z;
    }
    EXPECT_EQ(still, 0);
    EXPECT_NEAR(p.movement->MeasuredVelocity().z, 3.6f, 0.01f);
}

}  // namespace
}  // namespace rig_test
