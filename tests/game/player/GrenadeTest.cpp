// Grenades and trip mines on a real physics world: the kick's aim assistance and launch
// choice, the fuse across kicks, bursting on living enemies only, what sets a mine off, and
// the trip-mine kick placing and arming a mine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/engine/ScriptableEnum.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HumanoidRig.h"
#include "game/player/Ability.h"
#include "game/player/Grenade.h"
#include "game/player/PlayerMeleeAttack.h"
#include "game/player/TripMine.h"
#include "game/player/TripMineKickAbility.h"
#include "game/state/GameSlots.h"
#include "game/state/LayerMasks.h"
#include "game/world/WorldMaterial.h"
#include "sound/EffectSoundInstance.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

using engine::Vec3;

// Builds grenades and enemies in code on top of the player's world. The enemy list kept here is
// also what the game code receives through the activeEnemies service.
class GrenadeTest : public PlayerWorldFixture {
protected:
    void SetUp() override {
        PlayerWorldFixture::SetUp();
        AddValues();
    }
    // Tests that loop over cases call this first. The values are registered again after the reset,
    // and the list is cleared so that no enemy of the last case is offered as a target.
    void ResetWorld() {
        Reset();
        AddValues();
        enemies.clear();
    }
    static void AddValues() {
        for (const char* name :
             {"Charge Kick", "Flying Kick", "Roundhouse Kick", "Stomp Kick", "Normal Kick", "Sliding Kick"})
            player_test::AddValue("Game.PlayerMeleeAttack", name);
        player_test::AddValue("Game.DamageType", "Grenade Trigger", R"("CauseGrendadesToExplode":true)");
    }

    // A least-form enemy standing at `at`: a body box on the Enemy layer, its health and a
    // humanoid rig whose centre is 1.2 m above the feet. Listed as active.
    Game::Enemy& MakeEnemy(const Vec3& at, bool alive = true) {
        engine::SceneObject& root = engine::SceneObject::Create("Enemy");
        // The root stays inactive until its collider, health, rig and enemy component are all
        // attached, so they start together.
        root.SetActive(false);
        root.SetLayer(Game::Layer::Enemy);
        root.GetTransform().SetPosition(at);
        auto& box = root.Add<engine::BoxCollider>();
        box.SetSize({0.6f, 1.8f, 0.6f});
        // The box is 1.8 m tall, so lifting its centre by 0.9 m puts its bottom at the enemy's
        // position, the feet.
        box.SetCenterOffset({0.0f, 0.9f, 0.0f});
        auto& health = root.Add<Game::Health>();
        engine::SceneObject& rig = Child(root, "Rig");
        rig.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
        rig.Add<Game::HumanoidRig>();
        auto& enemy = root.Add<Game::Enemy>();
        root.SetActive(true);
        // The kill comes after activation, and the dead enemy is still added to the list. Code
        // that reads the list has to tell the living from the dead by itself.
        if (!alive) health.Kill();
        // The service below builds its span anew on each call, so it stays right when a later
        // enemy makes the vector reallocate. A caller must not keep a span across a call to
        // MakeEnemy.
        enemies.emplace_back(&enemy);
        (*services).activeEnemies = [this] { return std::span<const engine::Ref<Game::Enemy>>(enemies); };
        return enemy;
    }

    // The body is added before the grenade, because a grenade added without one reports it at
    // once. The launch force runs from 8 to 16 as the target's distance goes from 4 to 16 m.
    Game::Grenade& MakeGrenade(const Vec3& at, float fuse = 10.0f) {
        engine::SceneObject& o = engine::SceneObject::Create("Grenade");
        o.SetLayer(Game::Layer::Projectile);
        o.GetTransform().SetPosition(at);
        o.Add<engine::Rigidbody>().SetMass(0.5f);
        o.Add<engine::SphereCollider>().SetRadius(0.1f);
        auto& g = o.Add<Game::Grenade>();
        g._fuseTime = fuse;
        g._kickBackForce = Framework::FloatRange(8.0f, 16.0f);
        g._kickBackRange = Framework::FloatRange(4.0f, 16.0f);
        g._explosion.DamageRadius = 3.0f;
        return g;
    }

    // The vectors are left empty and the last argument null: the launch direction comes from the
    // aim, not from the kick's arguments.
    static void Kick(Game::Grenade& g) { g.OnKicked(*Game::PlayerMeleeAttack::NormalKick(), {}, {}, nullptr); }

    std::vector<engine::Ref<Game::Enemy>> enemies;
};

TEST_F(GrenadeTest, AimAssistTakesTheLowestScoreInReachAndInView) {
    struct Case {
        const char* name;
        std::vector<Vec3> enemies;
        int expected;  // index into enemies; -1 for none
    };
    // Ten metres at 25 degrees gives about x = 4.23 and z = 9.06. The distance matches the
    // accepted case ahead, so only the angle rules this enemy out.
    const float s25 = std::sin(25.0f * engine::math::kDeg2Rad), c25 = std::cos(25.0f * engine::math::kDeg2Rad);
    const std::vector<Case> cases = {
        {"ahead in reach", {{0.0f, 0.0f, 10.0f}}, 0},
        {"beyond 20 m", {{0.0f, 0.0f, 21.0f}}, -1},
        {"25 degrees aside", {{10.0f * s25, 0.0f, 10.0f * c25}}, -1},
        {"far below the view", {{0.0f, -6.0f, 8.0f}}, -1},
        {"inside the damage radius", {{0.0f, 0.0f, 2.5f}}, -1},
        {"the angle weighs more than the distance", {{2.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 15.0f}}, 1},
        {"a tie keeps the manager's first", {{1.0f, 0.0f, 9.0f}, {1.0f, 0.0f, 9.0f}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        MakePlayer();
        Game::Grenade& g = MakeGrenade({0.0f, 1.0f, 1.0f});
        // Enemies are created in the order of the case, so an index into the case is also an index
        // into the fixture's list. In the tie both stand on the same spot, and only that order
        // separates them. In the angle case, the nearer enemy is about 14 degrees aside as seen
        // from the origin and loses to one straight ahead at 15 m.
        for (const Vec3& at : c.enemies) MakeEnemy(at);
        const Game::Enemy* chosen = g.FindAimAssitTarget();
        if (c.expected < 0)
            EXPECT_EQ(chosen, nullptr);
        else
            EXPECT_EQ(chosen, enemies[static_cast<size_t>(c.expected)].TryGet());
    }
}

TEST_F(GrenadeTest, LaunchVelocityChoosesTheArcAndIsAlwaysFinite) {
    // Not every target has an exact solution, so each case names the property its velocity must
    // have: a straight line, a true hit, the longest throw, or merely a usable number.
    enum class Expect { Straight, HitsTarget, GreatestReachShort, Finite };
    struct Case {
        const char* name;
        bool lowGravity;
        Vec3 target;
        Expect expect;
    };
    const Vec3 launch{0.0f, 1.0f, 0.0f};
    const std::vector<Case> cases = {
        {"low gravity flies straight at the minimum force", true, {0.0f, 3.0f, 10.0f}, Expect::Straight},
        {"within reach on the low arc", false, {0.0f, 1.0f, 8.0f}, Expect::HitsTarget},
        {"a lower target within reach", false, {3.0f, 0.0f, 6.0f}, Expect::HitsTarget},
        {"beyond reach falls short on the greatest reach", false, {0.0f, 1.0f, 30.0f}, Expect::GreatestReachShort},
        {"a target too high for the speed", false, {0.0f, 21.0f, 0.5f}, Expect::Finite},
    };
    const float g = 9.81f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        PlayerParts p = MakePlayer();
        // The ability alone switches the launch to a straight line, so it has to be on the player
        // before the velocity is asked for.
        if (c.lowGravity) p.player->AddAbility(AbilityTemplate("LowGravity", "Game.LowGravityAbility"));
        Game::Grenade& grenade = MakeGrenade(launch);
        const Vec3 v = grenade.GetLaunchVelocity(launch, c.target);
        // A target out of reach makes the usual ballistic formula take the root of a negative
        // number. This check comes first because a NaN would spoil the comparisons below.
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        const Vec3 to = c.target - launch;
        const float d = Vec3(to.x, 0.0f, to.z).Length();
        // The expected speed follows from horizontal distance alone: 8 m gives 8 + 4 / 12 * 8 =
        // 10.67, while 30 m is clamped to 16 and 0.5 m to 8.
        const float speed = std::clamp(8.0f + (d - 4.0f) / 12.0f * 8.0f, 8.0f, 16.0f);
        switch (c.expect) {
            case Expect::Straight:
                // At 10 m the normal rule would give a speed of 13 - 1 = 12, so a length of 8
                // shows that the minimum is used whatever the distance.
                EXPECT_NEAR((v - to.Normalized() * 8.0f).Length(), 0.0f, 1e-4f);
                break;
            case Expect::HitsTarget: {
                EXPECT_NEAR(v.Length(), speed, 1e-3f);
                // The flight time is the horizontal distance over the horizontal speed, which
                // gravity does not change. The position at that time, with the drop of half g t
                // squared, must then be the target.
                const float t = d / Vec3(v.x, 0.0f, v.z).Length();
                const Vec3 at = launch + v * t + Vec3(0.0f, -0.5f * g * t * t, 0.0f);
                EXPECT_NEAR((at - c.target).Length(), 0.0f, 0.02f);
                break;
            }
            case Expect::GreatestReachShort: {
                EXPECT_NEAR(v.Length(), speed, 1e-3f);
                const float horizontal = Vec3(v.x, 0.0f, v.z).Length();
                EXPECT_NEAR(horizontal, v.y, 1e-3f);  // 45 degrees at equal heights
                // This is the range of a throw that lands at its starting height. At speed 16 and
                // 45 degrees it is 256 / 9.81, about 26.1 m, short of the 30 m asked for.
                EXPECT_LT(2.0f * horizontal * v.y / g, d);
                break;
            }
            // The target is 20 m above the launch point, but a speed of 8 rises only about 3.3 m.
            // No arc hits it, so only a non-zero velocity within the speed limit is required.
            case Expect::Finite:
                EXPECT_GT(v.Length(), 0.0f);
                EXPECT_LE(v.Length(), speed + 1e-3f);
                break;
        }
    }
}

TEST_F(GrenadeTest, KicksReAimButNeverResetTheFuse) {
    Floor();
    PlayerParts p = MakePlayer();
    // A Ref is held instead of a plain reference because the grenade is destroyed during the test,
    // and the Ref then tests false.
    engine::Ref<Game::Grenade> g(&MakeGrenade({0.0f, 1.0f, 1.0f}, 2.0f));
    Frames(16);
    Kick(*g);
    EXPECT_TRUE(g->HasBeenKicked());
    EXPECT_GT(g->Owner().Get<engine::Rigidbody>()->Velocity().z, 1.0f);
    const float fuseAfterFirst = g->FuseTimer();
    // The fuse already runs before the first kick: with 64 frames to the second, 16 frames take
    // 0.25 s and leave 1.75 s.
    EXPECT_NEAR(fuseAfterFirst, 2.0f - 16 * kFrame, 1e-4f);
    // Turn the view to +x and kick again: the aim follows the view, the fuse runs on.
    p.rig->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Frames(16);
    Kick(*g);
    // Nothing in view: the aim point is the range's maximum along the view.
    const Vec3 v = g->Owner().Get<engine::Rigidbody>()->Velocity();
    const Vec3 toAim = Game::Player::CameraPosition() + Vec3(16.0f, 0.0f, 0.0f) - g->GetTransform().Position();
    // Only the horizontal directions are compared, since the launch adds a rise that the line to
    // the aim point does not have.
    EXPECT_NEAR((Vec3(v.x, 0.0f, v.z).Normalized() - Vec3(toAim.x, 0.0f, toAim.z).Normalized()).Length(), 0.0f, 1e-3f);
    EXPECT_NEAR(g->FuseTimer(), fuseAfterFirst - 16 * kFrame, 1e-4f);
    // About 1.5 s or 96 frames remain, so running one fewer stops just before the burst. The two
    // frames after that pass the end and remove the grenade.
    Frames(static_cast<int>(g->FuseTimer() / kFrame) - 1);
    EXPECT_TRUE(g);
    Frames(2);
    EXPECT_FALSE(g);
}

TEST_F(GrenadeTest, TheBeepStartsAfterItsDelayAndFollowsTheGrenade) {
    MakePlayer();
    engine::SceneObject& o = engine::SceneObject::Create("Grenade");
    // The sound and its delay are set while the object is inactive, so they are in place when the
    // grenade starts.
    o.SetActive(false);
    o.Add<engine::Rigidbody>();
    Game::Grenade& g = o.Add<Game::Grenade>();
    g._beepSound = player_test::SoundBank("Beep");
    g._beepSoundDelay = 0.5f;
    o.SetActive(true);
    Frames(1);
    // The sound instance exists after a single frame. The delay is carried by the instance itself
    // and does not put off its creation.
    SoundManager::EffectSoundInstance* beep = g.BeepSoundInstance().TryGet();
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->FollowTransform().TryGet(), &o.GetTransform());
    EXPECT_FLOAT_EQ(beep->DelayDuration(), 0.5f);
}

TEST_F(GrenadeTest, AKickedGrenadeBurstsOnALivingEnemyOnly) {
    for (const bool alive : {true, false}) {
        SCOPED_TRACE(alive ? "living" : "corpse");
        ResetWorld();
        Floor();
        MakePlayer();
        MakeEnemy({0.0f, 0.0f, 6.0f}, alive);
        engine::Ref<Game::Grenade> g(&MakeGrenade({0.0f, 1.2f, 1.0f}));
        Kick(*g);
        // Two seconds are far less than the ten-second fuse, so a grenade that is gone by now
        // burst on contact.
        Seconds(2.0f);
        EXPECT_EQ(static_cast<bool>(g), !alive);
    }
    // Not kicked, the grenade lies against a living enemy and waits for its fuse.
    ResetWorld();
    Floor();
    MakePlayer();
    MakeEnemy({0.0f, 0.0f, 6.0f});
    engine::Ref<Game::Grenade> g(&MakeGrenade({0.0f, 1.2f, 5.5f}));
    // The enemy's near face is at z = 5.7 and the grenade's front at 5.6, so at 5 m/s it closes
    // the gap at once. It touches a living enemy just as the kicked one does, and only the missing
    // kick keeps it whole.
    g->Owner().Get<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 5.0f});
    Seconds(2.0f);
    EXPECT_TRUE(g);
}

TEST_F(GrenadeTest, DamageOfATypeThatSetsGrenadesOffExplodesIt) {
    struct Case {
        const char* type;
        bool explodes;
    };
    for (const Case& c : {Case{"Grenade Trigger", true}, Case{"Bullet", false}, Case{"Kick", false}}) {
        SCOPED_TRACE(c.type);
        ResetWorld();
        MakePlayer();
        engine::Ref<Game::Grenade> g(&MakeGrenade({0.0f, 1.0f, 5.0f}));
        Frames(1);
        const Game::Damage damage(10.0f, Framework::ScriptableEnum::GetValue<Game::DamageType>(c.type));
        g->OnDamageTaken(damage, {}, {}, nullptr, nullptr);
        // The exploded flag is set within the damage call, while the object itself goes away in
        // the next frame.
        EXPECT_EQ(g->HasExploded(), c.explodes);
        Frames(1);
        EXPECT_EQ(static_cast<bool>(g), !c.explodes);
    }
}

TEST_F(GrenadeTest, TheKillSlotKnowsKickedGrenades) {
    MakePlayer();
    Game::Grenade& g = MakeGrenade({0.0f, 1.0f, 5.0f});
    // The slot lets other code ask about a grenade by pointer. It must answer false for null as
    // well as for a grenade that has not been kicked.
    const auto& slot = Game::GameSlots::Get().isKickedGrenade;
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot(&g));
    Kick(g);
    EXPECT_TRUE(slot(&g));
    EXPECT_FALSE(slot(nullptr));
}

TEST_F(GrenadeTest, AKickSoundsTheGrenadeMaterialAndGoesOnWithoutIt) {
    MakePlayer();
    Game::Grenade& bare = MakeGrenade({0.0f, 1.0f, 5.0f});
    Kick(bare);
    EXPECT_TRUE(bare.HasBeenKicked());
    EXPECT_TRUE(log.Contains("Grenade without the world material \"Grenade\""));

    ResetWorld();
    // The value is added after the reset and before the grenade is made, so this second grenade
    // finds a material where the first one did not.
    player_test::AddValue("Game.WorldMaterial", "Grenade");
    engine::Ref<Game::WorldMaterial> material = Framework::ScriptableEnum::GetValue<Game::WorldMaterial>("Grenade");
    material->KickImpactSound = player_test::SoundBank("Grenade Kick");
    MakePlayer();
    Kick(MakeGrenade({0.0f, 1.0f, 5.0f}));
    EXPECT_TRUE(material->KickImpactSound->LastPlayedSound());
}

TEST_F(GrenadeTest, AGrenadeWithoutABodyIsReportedAndStillBursts) {
    MakePlayer();
    engine::SceneObject& o = engine::SceneObject::Create("Bare Grenade");
    // The object is already active, so adding the component starts it at once and the report is in
    // the log before any frame has run.
    engine::Ref<Game::Grenade> g(&o.Add<Game::Grenade>());
    g->_fuseTime = 0.5f;
    EXPECT_TRUE(log.Contains("Grenade without a rigid body"));
    // With no body there is nothing to launch, so the kick has to pass without effect and leave
    // the fuse running.
    Kick(*g);
    Seconds(0.6f);
    EXPECT_FALSE(g);
}

// Trip mines: a mine template with its laser along the mine's forward.
class TripMineTest : public GrenadeTest {
protected:
    // The laser object sits 0.05 m in front of the mine, and the beam starts there. Without the
    // laser flag only the reference to it is left out: the child object is still in the template,
    // so the mine has to rely on the field.
    static engine::Ref<engine::Template> MineTemplate(bool withLaser = true) {
        const std::string laser = withLaser ? R"("_laserOrigin":{"$ref":3},)" : "";
        engine::Assets::AddFile(
            "Templates/Mine.template",
            R"({"objects":[{"id":1,"name":"Mine","components":[{"id":2,"type":"Game.TripMine","fields":{)" + laser +
                R"("_armDuration":0.5,"_laserRange":10,"_explosion":{"DamageRadius":1}}}]},)"
                R"({"id":3,"name":"Laser","parent":1,"transform":{"p":[0,0,0.05]}}]})");
        return engine::Assets::Load<engine::Template>("Templates/Mine");
    }
    // Frames until the kick has placed its mine (at most a second); -1 when it never does.
    int RunUntilMine(const PlayerParts& p) {
        for (int i = 0; i < 64; ++i) {
            // The check comes before the frame is run, so a mine that is already placed gives 0.
            // Callers therefore test for a result of at least 0.
            if (p.legs->MinePlacedThisAttack() != nullptr) return i;
            Frames(1);
        }
        return -1;
    }
    // The facing becomes the mine's forward direction, which is also the way the laser points.
    static engine::Ref<Game::TripMine> Mine(const Vec3& at, const Vec3& facing, bool withLaser = true) {
        return MineTemplate(withLaser)->Instantiate<Game::TripMine>(at, engine::Quat::LookAlong(facing));
    }
};

TEST_F(TripMineTest, ArmsOverOpenSpaceAndTripsWhenTheBeamShortensByHalfAMetre) {
    MakePlayer();
    engine::Ref<Game::TripMine> mine = Mine({5.0f, 1.0f, 5.0f}, {1.0f, 0.0f, 0.0f});
    // Arming takes 0.5 s: the mine is checked at 0.25 s, before it is due, and again at 0.75 s.
    Seconds(0.25f);
    EXPECT_FALSE(mine->IsArmed());
    Seconds(0.5f);
    ASSERT_TRUE(mine->IsArmed());
    // Nothing stands in the beam, so the distance remembered at arming is the full range of 10 m.
    // Later lengths are measured against it.
    EXPECT_FLOAT_EQ(mine->ArmedLaserDistance(), 10.0f);
    // Something 0.4 m short of the range does not trip it; 0.5 m short does.
    engine::BoxCollider& crate = Box({5.0f + 0.05f + 9.6f + 0.5f, 1.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, Game::Layer::Prop);
    Frames(2);
    EXPECT_TRUE(mine);
    crate.GetTransform().SetPosition({5.0f + 0.05f + 9.5f + 0.5f, 1.0f, 5.0f});
    Frames(2);
    EXPECT_FALSE(mine);
}

TEST_F(TripMineTest, HitsCountOnlyAfterDamageIsAllowedAndNeverAKick) {
    struct Case {
        bool allowed;
        const char* type;
        bool explodes;
    };
    for (const Case& c : {Case{false, "Bullet", false}, Case{true, "Kick", false}, Case{true, "Bullet", true},
                          Case{true, "Explosion", true}}) {
        SCOPED_TRACE(std::string(c.type) + (c.allowed ? " allowed" : " not allowed"));
        ResetWorld();
        MakePlayer();
        engine::Ref<Game::TripMine> mine = Mine({5.0f, 1.0f, 5.0f}, {1.0f, 0.0f, 0.0f});
        Frames(1);
        if (c.allowed) mine->AllowDamage();
        // Only one frame of the 0.5 s has passed, so the explosions expected below show that
        // damage works on a mine that is not yet armed.
        ASSERT_FALSE(mine->IsArmed());
        const Game::Damage damage(10.0f, Framework::ScriptableEnum::GetValue<Game::DamageType>(c.type));
        mine->OnDamageTaken(damage, {}, {}, nullptr, nullptr);
        Frames(1);
        EXPECT_EQ(static_cast<bool>(mine), !c.explodes);
    }
}

TEST_F(TripMineTest, AMineWithoutLaserOriginIsReportedAndRemoved) {
    MakePlayer();
    engine::Ref<Game::TripMine> mine = Mine({5.0f, 1.0f, 5.0f}, {1.0f, 0.0f, 0.0f}, false);
    Frames(2);
    EXPECT_TRUE(log.Contains("Trip mine without a laser origin"));
    // The mine reports the missing reference and removes itself, so no mine is left that could
    // never trip.
    EXPECT_FALSE(mine);
}

TEST_F(TripMineTest, TheTripMineKickPlacesOneMineFacingOutAndArmsItWhenTheKickEnds) {
    struct Case {
        const char* name;
        float pitch;
        Vec3 center, size;
        int layer;
        // The outward normal of the face that is struck. The mine's forward direction, and with it
        // the laser, has to match it.
        Vec3 normal;
    };
    // A wall ahead at eye height; a step in front of the feet, looked at 60 degrees down (a
    // floor normal is parallel to the look rotation's up).
    const std::vector<Case> cases = {
        {"Front Wall", 0.0f, {0.0f, 1.5f, 1.25f}, {4.0f, 3.0f, 0.5f}, Game::Layer::Wall, {0.0f, 0.0f, -1.0f}},
        {"Step", 60.0f, {0.0f, 0.25f, 1.1f}, {2.0f, 0.5f, 1.0f}, Game::Layer::Floor, {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        Floor();
        PlayerParts p = MakePlayer();
        p.rig->GetTransform().SetEulerAngles({c.pitch, 0.0f, 0.0f});
        p.player->AddAbility(AbilityTemplate("Trip Mine Kick", "Game.TripMineKickAbility"));
        // The ability takes its mine from this template, so it is set before the kick starts.
        p.player->GetAbility<Game::TripMineKickAbility>()->_tripMineTemplate = MineTemplate();
        engine::BoxCollider& surface = Box(c.center, c.size, c.layer);
        surface.Owner().SetName(c.name);
        p.legs->ReleaseAttack();
        Frames(1);
        const Game::PlayerMeleeAttack& kick = *p.legs->LastAttack();
        // The wait passes the kick's wind-up and goes one frame into the time in which it can hit,
        // where the mine is placed.
        Seconds(kick.TimeBeforeHit + kFrame);
        Game::TripMine* placed = p.legs->MinePlacedThisAttack();
        ASSERT_NE(placed, nullptr);
        // The legs forget their mine when the kick ends, so the test keeps its own Ref to check
        // the mine afterwards.
        engine::Ref<Game::TripMine> mine(placed);
        EXPECT_TRUE(log.Contains(std::string("Mine placed on ") + c.name));
        EXPECT_FALSE(mine->CanBeDamaged());
        // As a child of the surface, the mine moves along with whatever it was placed on.
        EXPECT_EQ(mine->GetTransform().Parent(), &surface.GetTransform());
        // On the surface where the sweep's axis meets it.
        const Game::FootRig::HitShape shape = p.legs->NormalHitShape();
        engine::RaycastHit hit;
        // The expected point is found independently, by a ray along the axis of the sweep with the
        // layer mask for surfaces that take mines.
        ASSERT_TRUE(engine::Physics::Raycast(shape.Start, shape.Direction.Normalized(), hit, shape.Length,
                                             Game::LayerMasks::ThingsThatTripMinesCanBePlacedOn));
        EXPECT_NEAR((mine->GetTransform().Position() - hit.point).Length(), 0.0f, 1e-3f);
        EXPECT_NEAR((mine->GetTransform().Forward() - c.normal).Length(), 0.0f, 1e-3f);
        // This runs past the end of the hit time. Ending the kick clears the legs' pointer and
        // allows damage to the mine, which was refused while the kick lasted.
        Seconds(kick.HitDuration + 0.25f);
        EXPECT_EQ(p.legs->MinePlacedThisAttack(), nullptr);
        ASSERT_TRUE(mine);
        EXPECT_TRUE(mine->CanBeDamaged());
        // The kick can hit over several frames, yet it must leave only one mine.
        EXPECT_EQ(engine::FindAll<Game::TripMine>().size(), 1u);
    }
}

// The shelf is centred at 1.25 m and 0.5 m thick, which puts its underside at 1 m. It runs from z
// = 0.6 to 10.6, so the player stays beneath it for a long stretch of the dash.
TEST_F(TripMineTest, AChargeKickPlacesItsMineOverheadAndArmsItWhenTheDashEnds) {
    Floor();
    PlayerParts p = MakePlayer();
    p.player->AddAbility(AbilityTemplate("Charge", "Game.ChargeKickAbility"));
    p.player->AddAbility(AbilityTemplate("Trip Mine Kick", "Game.TripMineKickAbility"));
    p.player->GetAbility<Game::TripMineKickAbility>()->_tripMineTemplate = MineTemplate();
    // A low shelf just ahead, its underside 1 m up: the charge sweep rises into it.
    Box({0.0f, 1.25f, 5.6f}, {4.0f, 0.5f, 10.0f}, Game::Layer::Wall);
    Frames(2);
    // The attack button is held frame after frame and never released, so the charge kick has to
    // start by itself once it is ready.
    while (!p.legs->LastAttack()) {
        p.legs->HoldAttack();
        Frames(1);
    }
    ASSERT_EQ(p.legs->LastAttack()->Name(), "Charge Kick");
    // The moment of contact during the dash is not known beforehand, so the test steps one frame
    // at a time until a mine appears.
    ASSERT_GE(RunUntilMine(p), 0);
    engine::Ref<Game::TripMine> mine(p.legs->MinePlacedThisAttack());
    // The mine hangs from the underside of the shelf, so outward from the surface means straight
    // down.
    EXPECT_NEAR((mine->GetTransform().Forward() - Vec3(0.0f, -1.0f, 0.0f)).Length(), 0.0f, 1e-3f);
    EXPECT_FALSE(mine->CanBeDamaged());
    // Two seconds outlast the dash. After it, the same handover as for a normal kick is expected:
    // no mine held by the legs, and one mine that can be damaged.
    Seconds(2.0f);
    EXPECT_EQ(p.legs->MinePlacedThisAttack(), nullptr);
    ASSERT_TRUE(mine);
    EXPECT_TRUE(mine->CanBeDamaged());
    EXPECT_EQ(engine::FindAll<Game::TripMine>().size(), 1u);
}

}  // namespace
}  // namespace rig_test
