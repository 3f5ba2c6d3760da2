// The kick on a real physics world with default kick data: the choice of kick, the hold
// cadence, who is told and hurt (once per kick, in sight only), the prop push by mass, the
// camera shake and the charge kick's dash across a pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/player/Ability.h"
#include "game/player/ChargeKickAbility.h"
#include "game/player/Damage.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/world/PhysicsObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

using engine::Vec3;

// Counts the kicks and kick damage that reach its object.
class KickTarget final : public engine::Behaviour, public Game::IKickListener, public Game::IDamagable {
    ENGINE_TYPE_NO_MEMBERS(KickTarget, engine::Behaviour, "KickTest.KickTarget");

public:
    int kicks = 0, hits = 0;
    float damage = 0.0f;
    std::string lastKick;
    void OnKicked(const Game::PlayerMeleeAttack& attack, const Vec3&, const Vec3&, engine::Collider*) override {
        ++kicks;
        lastKick = attack.Name();
    }
    void OnDamageTaken(const Game::Damage& d, const Vec3&, const Vec3&, engine::Component*, engine::Collider*) override {
        ++hits;
        damage += d.EnemyAmount;
        EXPECT_EQ(d.Type, Game::DamageType::Kick());
    }
};

class KickTest : public PlayerWorldFixture {
protected:
    void SetUp() override {
        PlayerWorldFixture::SetUp();
        AddKickValues();
    }
    static void AddKickValues() {
        for (const char* name :
             {"Charge Kick", "Flying Kick", "Roundhouse Kick", "Stomp Kick", "Normal Kick", "Sliding Kick"})
            player_test::AddValue("Game.PlayerMeleeAttack", name);
    }
    // A target object on a layer with boxes at the given offsets, centred at `at`.
    KickTarget& Target(const Vec3& at, int layer, const std::vector<Vec3>& boxes = {Vec3{}}) {
        engine::SceneObject& root = engine::SceneObject::Create("Target");
        root.SetLayer(layer);
        root.GetTransform().SetPosition(at);
        for (const Vec3& offset : boxes) {
            engine::SceneObject& part = Child(root, "Part");
            part.SetLayer(layer);
            part.GetTransform().SetLocalPosition(offset);
            part.Add<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        }
        return root.Add<KickTarget>();
    }
    void Tap(PlayerParts& p) {
        p.legs->ReleaseAttack();
        Frames(1);
    }
    void Look(PlayerParts& p, float pitch) { p.rig->GetTransform().SetEulerAngles({pitch, 0.0f, 0.0f}); }
};

TEST_F(KickTest, TheViewAndTheChargeChooseTheKick) {
    struct Case {
        float pitch;
        bool chargeAbility;
        float holdSeconds;
        const char* kick;
    };
    // 20 degrees from straight down stomps, 30 does not; a charge needs the ability and a hold
    // past 0.35 s, and fires while still held.
    const Case cases[] = {{70.0f, false, 0.0f, "Stomp Kick"},   {60.0f, false, 0.0f, "Normal Kick"},
                          {0.0f, false, 0.0f, "Normal Kick"},   {0.0f, true, 0.3f, "Normal Kick"},
                          {0.0f, true, 0.375f, "Charge Kick"},  {70.0f, true, 0.375f, "Charge Kick"}};
    for (const Case& c : cases) {
        Reset();
        AddKickValues();
        Floor();
        PlayerParts p = MakePlayer();
        if (c.chargeAbility) p.player->AddAbility(AbilityTemplate("Charge", "Game.ChargeKickAbility"));
        Frames(2);
        Look(p, c.pitch);
        for (float held = 0.0f; held < c.holdSeconds && !p.legs->LastAttack(); held += kFrame) {
            p.legs->HoldAttack();
            Frames(1);
        }
        if (!p.legs->LastAttack()) Tap(p);
        ASSERT_TRUE(p.legs->LastAttack()) << c.kick;
        EXPECT_EQ(p.legs->LastAttack()->Name(), c.kick) << c.pitch << " held " << c.holdSeconds;
        EXPECT_EQ(p.legs->ChargeTimer(), 0.0f) << "a kick resets the charge";
    }
}

TEST_F(KickTest, HoldingWithoutTheChargeAbilityKicksOncePerCooldown) {
    Floor();
    PlayerParts p = MakePlayer();
    KickTarget& target = Target({0.0f, 1.2f, 1.2f}, Game::Layer::Prop);
    Frames(2);
    // 1.25 s held: kicks at 0, 0.6 and 1.2 s.
    for (int i = 0; i < 80; ++i) {
        p.legs->HoldAttack();
        Frames(1);
    }
    Seconds(0.5f);
    EXPECT_EQ(target.kicks, 3);
}

TEST_F(KickTest, AKickTellsAndHurtsEachTargetOnceAndOnlyInSight) {
    Floor();
    PlayerParts p = MakePlayer();
    // An enemy whose three colliders all lie in the sweep.
    KickTarget& enemy =
        Target({0.0f, 1.2f, 1.3f}, Game::Layer::Enemy, {{-0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}});
    enemy.Owner().Add<Game::Enemy>();
    // A door blocks sight but is reached: the ray ends on the door itself.
    KickTarget& door = Target({0.7f, 1.2f, 1.0f}, Game::Layer::Door);
    // A prop behind a wall, inside the sweep.
    KickTarget& hidden = Target({-0.6f, 1.2f, 1.5f}, Game::Layer::Prop);
    Box({-0.6f, 1.2f, 0.9f}, {0.6f, 1.5f, 0.05f}, Game::Layer::Wall);
    Frames(2);
    Tap(p);
    Seconds(0.15f);
    EXPECT_FALSE(p.legs->HasHitThisAttack()) << "nothing before the wind-up ends";
    Seconds(0.25f);
    EXPECT_EQ(enemy.kicks, 1);
    EXPECT_EQ(enemy.hits, 1);
    EXPECT_FLOAT_EQ(enemy.damage, 100.0f);
    EXPECT_EQ(enemy.lastKick, "Normal Kick");
    EXPECT_EQ(door.kicks, 1);
    EXPECT_EQ(door.hits, 1);
    EXPECT_EQ(hidden.kicks, 0);
    EXPECT_EQ(hidden.hits, 0);
}

TEST_F(KickTest, TheShakeComesOnceADelayAfterTheFirstHit) {
    Floor();
    withCameraShake = true;
    PlayerParts p = MakePlayer();
    Target({-0.3f, 1.2f, 1.2f}, Game::Layer::Prop);
    Target({0.3f, 1.2f, 1.2f}, Game::Layer::Prop);
    Frames(2);
    Game::CameraShake* shake = p.camera->GetCameraShake();
    ASSERT_NE(shake, nullptr);
    Tap(p);
    // The first hit comes 0.2 s in; the shake 0.1 s later.
    Seconds(0.25f);
    EXPECT_EQ(shake->ShakeCount(), 0u);
    Seconds(0.0625f);
    EXPECT_EQ(shake->ShakeCount(), 1u);
}

TEST_F(KickTest, PropKnockbackFallsWithMassAndScalesWithBothMultipliers) {
    struct Case {
        float mass, kickMultiplier;
        bool powerKick;
        float speed;
    };
    const Case cases[] = {{3.0f, 1.0f, false, 20.0f}, {5.0f, 1.0f, false, 20.0f}, {10.0f, 1.0f, false, 11.0f},
                          {20.0f, 1.0f, false, 1.0f}, {3.0f, 2.0f, false, 40.0f}, {10.0f, 1.0f, true, 22.0f},
                          {3.0f, 0.5f, true, 20.0f}};
    for (const Case& c : cases) {
        Reset();
        AddKickValues();
        PlayerParts p = MakePlayer({0.0f, 50.0f, 0.0f});
        if (c.powerKick) p.player->AddAbility(AbilityTemplate("Power", "Game.PowerKickAbility"));
        engine::SceneObject& box = engine::SceneObject::Create("Box");
        box.SetLayer(Game::Layer::Prop);
        box.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        box.Add<engine::BoxCollider>();
        auto& body = box.Add<engine::Rigidbody>();
        body.SetMass(c.mass);
        body.SetUseGravity(false);
        auto& physics = box.Add<Game::PhysicsObject>();
        physics._kickForceMultiplier = c.kickMultiplier;
        Frames(1);
        Game::PlayerMeleeAttack::NormalKick()->ApplyPropKnockback(body, &physics, box.GetTransform().Position(),
                                                                   {0.0f, 0.0f, 3.0f});
        Frames(1);
        EXPECT_NEAR(body.Velocity().z, c.speed, 1e-3f) << c.mass << " kg x" << c.kickMultiplier << " power " << c.powerKick;
        EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);
    }
}

TEST_F(KickTest, TheForcedLiftRaisesLowAndDownwardPushesOnly) {
    player_test::AddValue("Game.PlayerMeleeAttack", "Stomp Kick",
                          R"("ForceVerticalKnockback":true,"MinVerticalKnockBackAngle":30)");
    const Game::PlayerMeleeAttack& stomp = *Game::PlayerMeleeAttack::StompKick();
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2.0f;
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {{{0, -1, 1}, {0, s30, c30}}, {{2, 0, 0}, {c30, s30, 0}}, {{0, 1, 1}, {0, 1, 1}}};
    for (const Case& c : cases) {
        const Vec3 out = stomp.PropKnockbackDirection(c.in);
        EXPECT_NEAR(out.x, c.out.x, 1e-4f);
        EXPECT_NEAR(out.y, c.out.y, 1e-4f);
        EXPECT_NEAR(out.z, c.out.z, 1e-4f);
    }
}

TEST_F(KickTest, AZeroPushIsAnErrorAndLeavesTheBodyAlone) {
    MakePlayer({0.0f, 50.0f, 0.0f});
    engine::SceneObject& box = engine::SceneObject::Create("Box");
    box.Add<engine::BoxCollider>();
    auto& body = box.Add<engine::Rigidbody>();
    body.SetUseGravity(false);
    Frames(1);
    Game::PlayerMeleeAttack::NormalKick()->ApplyPropKnockback(body, nullptr, {}, Vec3::Zero());
    Frames(1);
    EXPECT_EQ(body.Velocity(), Vec3::Zero());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// A dash with 100 paused frames in it ends with the velocity of the same dash unpaused.
TEST_F(KickTest, APauseInTheDashQueuesNoPush) {
    auto run = [this](bool pause) {
        Reset();
        AddKickValues();
        Floor();
        PlayerParts p = MakePlayer();
        p.player->AddAbility(AbilityTemplate("Charge", "Game.ChargeKickAbility"));
        Frames(2);
        while (!p.legs->LastAttack()) {
            p.legs->HoldAttack();
            Frames(1);
        }
        Frames(3);
        if (pause) {
            engine::Time::SetScale(0.0f);
            Frames(100);
            engine::Time::SetScale(1.0f);
        }
        Frames(10);
        return p.movement->Velocity();
    };
    const Vec3 straight = run(false);
    const Vec3 paused = run(true);
    EXPECT_GT(straight.z, 5.0f) << "the dash moved the player";
    EXPECT_NEAR(paused.x, straight.x, 1e-3f);
    EXPECT_NEAR(paused.z, straight.z, 1e-3f);
}

TEST_F(KickTest, JumpTimingAndHorizontalSpeedChooseTheAirKick) {
    struct Case {
        bool jump;
        float kickAt, speed, pitch;
        const char* kick;
    };
    // Up to 0.2 s after a jump the player counts as in the air; up to 0.3 s only when well above
    // the ground; later the ground kicks apply even in mid-air.
    const Case cases[] = {{true, 0.1f, 6.5f, 0.0f, "Flying Kick"},    {true, 0.1f, 5.0f, 0.0f, "Roundhouse Kick"},
                          {true, 0.25f, 6.5f, 0.0f, "Flying Kick"},   {true, 0.25f, 5.0f, 70.0f, "Roundhouse Kick"},
                          {true, 0.4f, 6.5f, 0.0f, "Normal Kick"},    {true, 0.4f, 6.5f, 70.0f, "Stomp Kick"},
                          {false, 0.1f, 6.5f, 0.0f, "Normal Kick"}};
    for (const Case& c : cases) {
        Reset();
        AddKickValues();
        Floor();
        PlayerParts p = MakePlayer();
        Frames(4);
        Look(p, c.pitch);
        if (c.jump) p.movement->TryJump();
        Frames(1);
        p.movement->AddExternalAcceleration({0.0f, 0.0f, c.speed});
        Seconds(c.kickAt - kFrame);
        ASSERT_EQ(p.movement->IsGrounded(), !c.jump) << c.kickAt;
        Tap(p);
        ASSERT_TRUE(p.legs->LastAttack());
        EXPECT_EQ(p.legs->LastAttack()->Name(), c.kick)
            << (c.jump ? "jump, kick at " : "no jump, kick at ") << c.kickAt << " s, " << c.speed << " m/s";
    }
}

// A dash stopped by a wall fades for 0.25 s before the kick ends; one that reaches an enemy ends
// in that frame. The zoom easing out marks the end.
TEST_F(KickTest, AChargeKickFadesAfterAWallAndEndsAtAnEnemy) {
    for (const bool enemy : {false, true}) {
        Reset();
        AddKickValues();
        Floor();
        PlayerParts p = MakePlayer();
        p.player->AddAbility(AbilityTemplate("Charge", "Game.ChargeKickAbility"));
        KickTarget* target = nullptr;
        if (enemy) {
            target = &Target({0.0f, 1.0f, 3.0f}, Game::Layer::Enemy, {{0.0f, -0.4f, 0.0f}, {}, {0.0f, 0.4f, 0.0f}});
            target->Owner().Add<Game::Enemy>();
        } else {
            Box({0.0f, 1.0f, 3.0f}, {4.0f, 2.0f, 0.2f}, Game::Layer::Wall);
        }
        Frames(2);
        while (!p.legs->LastAttack()) {
            p.legs->HoldAttack();
            Frames(1);
        }
        ASSERT_EQ(p.legs->LastAttack()->Name(), "Charge Kick");
        const Game::ChargeKickAbility& ability = *p.player->GetAbility<Game::ChargeKickAbility>();
        // Frames until the dash is stopped (the wall) or the enemy is told.
        int frame = 0;
        float top = 0.0f;
        for (; frame < 40; ++frame) {
            top = std::max(top, p.movement->MeasuredVelocity().Length());
            if (enemy ? target->kicks > 0 : (top > 15.0f && p.movement->MeasuredVelocity().Length() < 15.0f)) break;
            Frames(1);
        }
        ASSERT_LT(frame, 40) << "enemy " << enemy;
        ASSERT_GT(top, 15.0f) << "the dash ran fast";
        if (enemy) {
            // The next stop test ends it, with no fade; the zoom eases from the frame after.
            Frames(2);
            EXPECT_LT(ability.ZoomIntensity(), 1.0f) << "ends once the enemy is reached";
            Seconds(0.5f);
            EXPECT_EQ(target->kicks, 1);
            EXPECT_EQ(target->hits, 1);
        } else {
            Seconds(0.21875f);
            EXPECT_EQ(ability.ZoomIntensity(), 1.0f) << "still fading";
            Seconds(0.0625f);
            EXPECT_LT(ability.ZoomIntensity(), 1.0f) << "ended after the fade";
            EXPECT_LT(p.body->GetTransform().Position().z, 2.9f) << "stopped at the wall";
        }
    }
}

}  // namespace
}  // namespace rig_test
