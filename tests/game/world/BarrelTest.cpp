/*
 * Builds exploding barrels, propane tanks and light-giving burning barrels in code, then hits,
 * kicks, throws or tips them and watches what follows. Objects that destroy themselves are
 * followed through an engine reference, which turns false once its target is gone, so no test
 * touches a dead barrel. Timings are checked from both sides, with a short wait that must change
 * nothing and another that must finish the job. Both Barrel helpers fill in the component while
 * its object is inactive and activate it at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/state/Layer.h"
#include "game/world/BurningBarrel.h"
#include "game/world/CullingManager.h"
#include "game/world/ExplodingBarrel.h"
#include "game/world/Room.h"
#include "platform/core/Error.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "sound/EffectSoundInstance.h"
#include "tests/game/world/WorldObjectsFixture.h"

namespace world_test {
namespace {

using engine::Vec3;

// Barrels on the prop layer with a body of mass 1, burning 1 to 3 s; the burn sound and the
// debris are named "Burn" and "Debris". The damage types' barrel effects are set per test.
class BarrelTest : public WorldObjectsFixture {
protected:
    // The base fixture comes first, as the values and templates below go into the world it
    // prepares. Effect 1 makes a burning barrel explode at once; effect 2 makes it go off as soon
    // as its minimum burn time allows.
    void SetUp() override {
        WorldObjectsFixture::SetUp();
        player_test::AddValue("Game.DamageType", "Incendiary", R"("BurningBarrelEffect":1)");
        player_test::AddValue("Game.DamageType", "Armour Piercing", R"("BurningBarrelEffect":2)");
        engine::Assets::AddFile("Templates/Fire.template", R"({"objects":[{"id":1,"name":"Fire"}]})");
        engine::Assets::AddFile("Templates/Gas Jet.template", R"({"objects":[{"id":1,"name":"Gas Jet"}]})");
    }
    // Serves the tank too, which is a kind of ExplodingBarrel and takes the same fields.
    template <class T = Game::ExplodingBarrel>
    T& Barrel(const Vec3& at = {}) {
        engine::SceneObject& o = engine::SceneObject::Create("Barrel");
        // Stays inactive until every field is set, so the component does not come alive half
        // configured.
        o.SetActive(false);
        Body(o, at, {0.6f, 1.0f, 0.6f});
        engine::SceneObject& debris = Child(o, "Debris");
        T& barrel = o.Add<T>();
        barrel._burnTime = Framework::FloatRange(1.0f, 3.0f);
        barrel._explosion = Game::Explosion(0.0f, 3.0f, 0.0f, 0.0f);
        barrel._fireEffectTemplate = engine::Assets::Load<engine::Template>("Templates/Fire");
        barrel._burnSound = player_test::SoundBank("Burn");
        barrel._debris = {engine::Ref<engine::SceneObject>(&debris)};
        o.SetActive(true);
        return barrel;
    }
    // Calls the damage handler directly, with no shot or contact behind it. The default amount of
    // 20 is enough to light a barrel.
    static void Hit(Game::ExplodingBarrel& barrel, const char* type, float amount = 20.0f,
                    const Vec3& position = {}, const Vec3& direction = {0.0f, 0.0f, 1.0f}) {
        barrel.OnDamageTaken(Game::Damage(amount, Type(type)), position, direction, nullptr, nullptr);
    }
    static size_t Count(const char* name) {
        // Inactive objects count as well, and the search covers the whole world, not just one
        // barrel's children.
        size_t n = 0;
        for (engine::Transform* t : engine::FindAll<engine::Transform>(engine::Inactive::Include))
            if (t->Owner().Name() == name) ++n;
        return n;
    }
};

TEST_F(BarrelTest, OnlyAHitAboveTenCatchesFireWithTheEffectAndTheLoopingBurnSound) {
    Game::ExplodingBarrel& barrel = Barrel({0.0f, 2.0f, 0.0f});
    // The threshold itself is not enough: 10 leaves the barrel cold and 10.5 lights it.
    Hit(barrel, "Bullet", 10.0f);
    EXPECT_FALSE(barrel.IsBurning());
    EXPECT_EQ(Count("Fire"), 0u);
    Hit(barrel, "Bullet", 10.5f);
    EXPECT_TRUE(barrel.IsBurning());
    engine::Transform* fire = barrel.GetTransform().FindChild("Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->Position(), Vec3(0.0f, 2.0f, 0.0f));
    // The cast gives null both when no sound was played and when it is of another kind, so the
    // assert below covers the two.
    const auto* burn = dynamic_cast<SoundManager::EffectSoundInstance*>(barrel._burnSound->LastPlayedSound().TryGet());
    ASSERT_NE(burn, nullptr);
    EXPECT_TRUE(burn->IsLooping());
    // The debris waits, hidden.
    EXPECT_FALSE(barrel._debris[0]->IsActiveFlag());
}

TEST_F(BarrelTest, ABurningBarrelExplodesAfterItsMaximumBurnTimeWithDebrisBlastAndTally) {
    // The manager holds the level's statistics, so it has to exist for the destroyed barrel to be
    // counted.
    Game::GameplayManager& manager = Manager();
    Game::ExplodingBarrel& barrel = Barrel();
    engine::SceneObject& victim = engine::SceneObject::Create("Victim");
    victim.SetLayer(Game::Layer::Enemy);
    victim.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    victim.Add<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    HitLog& hits = victim.Add<HitLog>();
    // Taken before the blast, because the barrel and its list are gone when the debris is checked.
    const engine::Ref<engine::SceneObject> debris = barrel._debris[0];
    const engine::Ref<Game::ExplodingBarrel> ref(&barrel);
    Hit(barrel, "Bullet");
    // At 2.9 s the barrel still stands and the victim is unhurt; the next wait takes it to 3.1 s,
    // past the maximum of 3 s.
    Seconds(2.9f);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(hits.hits.empty());
    Seconds(0.2f);
    EXPECT_FALSE(ref);
    ASSERT_EQ(hits.hits.size(), 1u);
    EXPECT_EQ(hits.hits[0].type, "Explosion");
    EXPECT_EQ(hits.hits[0].amount, 100.0f);
    ASSERT_TRUE(debris);
    EXPECT_TRUE(debris->IsActiveFlag());
    // The debris must leave its parent before the barrel is destroyed, or it would go with it.
    EXPECT_EQ(debris->GetTransform().Parent(), nullptr);
    EXPECT_EQ(manager.CurrentLevelStats()->GameStats.BarrelsDestroyed, 1);
}

TEST_F(BarrelTest, ABlastSetsANeighbourOffAQuarterToHalfASecondLater) {
    Game::ExplodingBarrel& first = Barrel({0.0f, 0.0f, 0.0f});
    Game::ExplodingBarrel& second = Barrel({2.0f, 0.0f, 0.0f});
    const engine::Ref<Game::ExplodingBarrel> next(&second);
    first.OnKicked(Attack("Stomp Kick"), {}, {0.0f, 0.0f, 1.0f}, nullptr);
    ASSERT_TRUE(second.IsBurning());
    // The timer holds the time already burnt. The blast sets it forward to between 2.5 and 2.75 s,
    // which leaves 0.25 to 0.5 s of the 3 s maximum.
    EXPECT_GE(second.BurnTimer(), 2.5f);
    EXPECT_LE(second.BurnTimer(), 2.75f);
    // 0.24 s is just under the shortest delay, and the further 0.28 s makes 0.52 s, just over the
    // longest.
    Seconds(0.24f);
    EXPECT_TRUE(next);
    Seconds(0.28f);
    EXPECT_FALSE(next);
}

// The first hit only lights the barrel; the second finds it burning, and then the damage type's
// effect decides. The minimum and maximum burn times are 1 and 3 s.
TEST_F(BarrelTest, AFurtherHitOnABurningBarrelActsByItsTypesBarrelEffect) {
    struct Case {
        const char* name;
        const char* type;
        float burnedFor;     // seconds burnt before the second hit
        bool explodesAtOnce;
        float goesOffAfter;  // seconds after ignition; 3 = the maximum
    };
    const Case cases[] = {{"leave burning", "Bullet", 0.5f, false, 3.0f},
                          {"explode instantly", "Incendiary", 0.5f, true, 0.0f},
                          {"before the minimum: at the minimum", "Armour Piercing", 0.5f, false, 1.0f},
                          {"after the minimum: at once", "Armour Piercing", 1.5f, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        // Set up again for each case, as the world has just been reset.
        player_test::AddValue("Game.DamageType", "Incendiary", R"("BurningBarrelEffect":1)");
        player_test::AddValue("Game.DamageType", "Armour Piercing", R"("BurningBarrelEffect":2)");
        Game::ExplodingBarrel& barrel = Barrel();
        const engine::Ref<Game::ExplodingBarrel> ref(&barrel);
        Hit(barrel, "Bullet");
        Seconds(c.burnedFor);
        Hit(barrel, c.type);
        EXPECT_EQ(barrel.HasExploded(), c.explodesAtOnce);
        // An exploded barrel has no waiting time left to measure.
        if (c.explodesAtOnce) continue;
        // Stops 0.05 s short of the expected moment, and the wait below ends 0.05 s past it. For
        // the third case that is 1 - 0.5 - 0.05 = 0.45 s, so the barrel is looked at after 0.95 s
        // and 1.05 s of burning.
        Seconds(c.goesOffAfter - c.burnedFor - 0.05f);
        EXPECT_TRUE(ref);
        Seconds(0.1f);
        EXPECT_FALSE(ref);
    }
}

TEST_F(BarrelTest, TheGameStateAsksWhetherAKillingSourceIsAnExplodingBarrel) {
    const auto& isBarrel = Game::GameSlots::Get().isExplodingBarrel;
    ASSERT_TRUE(isBarrel);
    Game::ExplodingBarrel& barrel = Barrel();
    Game::PropaneTank& tank = Barrel<Game::PropaneTank>();
    EXPECT_TRUE(isBarrel(&barrel));
    EXPECT_TRUE(isBarrel(&tank));
    // The source may be another component of the barrel's object, here its body, not only the
    // barrel component.
    EXPECT_TRUE(isBarrel(barrel.Owner().Get<engine::Rigidbody>()));
    EXPECT_FALSE(isBarrel(&engine::SceneObject::Create("Crate").Add<HitLog>()));
    EXPECT_FALSE(isBarrel(nullptr));
}

TEST_F(BarrelTest, AnUnknownBarrelEffectIsAnArgumentError) {
    // 7 matches none of the known effects.
    player_test::AddValue("Game.DamageType", "Strange", R"("BurningBarrelEffect":7)");
    Game::ExplodingBarrel& barrel = Barrel();
    // The effect is looked at only when a burning barrel is hit again, so the barrel has to be lit
    // first.
    Hit(barrel, "Bullet");
    EXPECT_THROW(Hit(barrel, "Strange"), engine::ArgumentOutOfRange);
    // The throw leaves the barrel as it was, still burning and not exploded.
    EXPECT_TRUE(barrel.IsBurning());
    EXPECT_FALSE(barrel.HasExploded());
}

TEST_F(BarrelTest, AStompSetsItOffAndAnyOtherKickPushesItSlightlyUpwards) {
    Game::ExplodingBarrel& barrel = Barrel();
    barrel.OnKicked(Attack("Normal Kick"), {}, {0.0f, -0.5f, 2.0f}, nullptr);
    const Vec3 v = barrel.Owner().Get<engine::Rigidbody>()->Velocity();
    // The kick's downward -0.5 is replaced by 0.2 before the direction is brought to length 1.
    // With a mass of 1 the push of 200 is also the resulting speed.
    const Vec3 expected = Vec3(0.0f, 0.2f, 2.0f).Normalized() * 200.0f;
    EXPECT_NEAR((v - expected).Length(), 0.0f, 1e-3f);
    EXPECT_FALSE(barrel.HasExploded());
    barrel.OnKicked(Attack("Stomp Kick"), {}, {}, nullptr);
    EXPECT_TRUE(barrel.HasExploded());
}

TEST_F(BarrelTest, AHardImpactSetsABarrelOffButNeverATank) {
    struct Case {
        const char* name;
        bool tank;
        float speed;
        bool explodes;
    };
    // 9 and 11 lie on either side of the speed that sets a barrel off. The tank hits the floor
    // faster than both and stays whole.
    const Case cases[] = {{"barrel, slow", false, 9.0f, false},
                          {"barrel, fast", false, 11.0f, true},
                          {"tank, fast", true, 14.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        Floor();
        Game::ExplodingBarrel& barrel = c.tank ? Barrel<Game::PropaneTank>({0.0f, 1.5f, 0.0f})
                                               : Barrel({0.0f, 1.5f, 0.0f});
        const engine::Ref<Game::ExplodingBarrel> ref(&barrel);
        barrel.Owner().Get<engine::Rigidbody>()->SetVelocity({0.0f, -c.speed, 0.0f});
        Frames(16);
        // The reference is compared, not the barrel, which may already be destroyed.
        EXPECT_EQ(!ref, c.explodes);
    }
}

TEST_F(BarrelTest, ATankSpraysGasFromHardBulletHolesAndStopsTheJetsWhenItBlows) {
    Game::PropaneTank& tank = Barrel<Game::PropaneTank>();
    tank._gasJetTemplate = engine::Assets::Load<engine::Template>("Templates/Gas Jet");
    // A hole needs both a bullet and more than 10 damage; this hit lacks the force and the kick
    // after it is of the wrong type.
    Hit(tank, "Bullet", 10.0f);
    Hit(tank, "Kick", 50.0f);
    EXPECT_TRUE(tank.GasJets().empty());
    Hit(tank, "Bullet", 20.0f, {0.3f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f});
    ASSERT_EQ(tank.GasJets().size(), 1u);
    engine::SceneObject& jet = tank.GasJets()[0].Get();
    EXPECT_EQ(jet.GetTransform().Parent(), &tank.GetTransform());
    EXPECT_EQ(jet.GetTransform().Position(), Vec3(0.3f, 0.5f, 0.0f));
    // The jet's forward is the direction passed with the hit.
    EXPECT_NEAR((jet.GetTransform().Forward() - Vec3(1.0f, 0.0f, 0.0f)).Length(), 0.0f, 1e-5f);
    // The template is an empty object, so the test adds a playing particle system under the jet to
    // have something that can be stopped.
    engine::ParticleSystem& particles = Child(jet, "Spray").Add<engine::ParticleSystem>();
    particles.Play();
    // The tank is burning by now, so this type's effect blows it up at once.
    Hit(tank, "Incendiary");
    EXPECT_TRUE(tank.HasExploded());
    EXPECT_TRUE(tank.GasJets().empty());
    EXPECT_FALSE(particles.IsEmitting());
}

TEST_F(BarrelTest, ABurningTankIsDrivenByItsBlastAndAWanderingTorque) {
    Game::PropaneTank& tank = Barrel<Game::PropaneTank>();
    engine::SceneObject& nozzle = Child(tank.Owner(), "Nozzle");
    nozzle.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    // Turned so that a push along the nozzle's up shows in the z velocity checked below.
    nozzle.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // its up points along +z
    tank._blastPosition = engine::Ref<engine::Transform>(&nozzle.GetTransform());
    tank._blastForce = 64.0f;
    tank._blastTorqueChangeInterval = 0.5f;
    // Both ends are 10 s, far beyond the test's length, so the tank cannot explode while it is
    // being watched.
    tank._burnTime = Framework::FloatRange(10.0f, 10.0f);
    engine::Rigidbody& body = *tank.Owner().Get<engine::Rigidbody>();
    EXPECT_EQ(body.MaxAngularVelocity(), Game::PropaneTank::kMaxAngularVelocity);
    Frames(8);
    // An unlit tank is not driven, whatever its blast settings are.
    EXPECT_EQ(body.Velocity(), Vec3());
    Hit(tank, "Bullet");
    Frames(8);
    EXPECT_GT(body.Velocity().z, 0.5f);
    const Vec3 before = tank.BlastTorque();
    // One full change interval, after which a new torque direction must have been picked.
    Seconds(0.5f);
    EXPECT_NE(tank.BlastTorque(), before);
    // The torque is kept as a direction of length 1; only where it points changes.
    EXPECT_NEAR(tank.BlastTorque().Length(), 1.0f, 1e-4f);
}

// A burning barrel with its light on a child "Light" (intensity 2, range 5, flicker 0.5 and 1),
// under a culling manager without rooms.
class BurningBarrelTest : public WorldObjectsFixture {
protected:
    // The parts are children of the barrel, and the extinguish effect starts hidden. The light's
    // child must keep the name Light, since LightOf finds it by name.
    Game::BurningBarrel& Barrel() {
        engine::SceneObject& o = engine::SceneObject::Create("Barrel");
        o.SetActive(false);
        engine::SceneObject& fire = Child(o, "Fire");
        engine::SceneObject& smoke = Child(o, "Steam");
        smoke.SetActive(false);
        engine::SceneObject& lamp = Child(o, "Light");
        engine::Light& light = lamp.Add<engine::Light>();
        light.intensity = 2.0f;
        light.range = 5.0f;
        auto& barrel = o.Add<Game::BurningBarrel>();
        barrel._fireObjects = {engine::Ref<engine::SceneObject>(&fire)};
        barrel._extinguishEffect = engine::Ref<engine::SceneObject>(&smoke);
        barrel._light = engine::Ref<engine::SceneObject>(&lamp);
        barrel._flickerIntensity = 0.5f;
        barrel._flickerRange = 1.0f;
        barrel._crackleSound = player_test::SoundBank("Crackle");
        barrel._extinguishSound = player_test::SoundBank("Hiss");
        o.SetActive(true);
        return barrel;
    }
    static engine::Light& LightOf(Game::BurningBarrel& barrel) {
        return *barrel.GetTransform().FindChild("Light")->Owner().Get<engine::Light>();
    }
    // Barrels are listed under their type name; a count of 0 means that the barrel has not joined
    // the list or has left it.
    int Registered() const { return culling->ListFor("Game.BurningBarrel")->Count(); }

    // Made together with the fixture, so it is there before any barrel could want to register.
    Game::CullingManager* culling = &engine::SceneObject::Create("Culling").Add<Game::CullingManager>();
};

TEST_F(BurningBarrelTest, ItFlickersAroundItsBaseLightAndGoesOutWhenTippedOver) {
    Game::BurningBarrel& barrel = Barrel();
    Frames(1);
    EXPECT_EQ(Registered(), 1);
    // The light's range of 5 plus the most that flicker can add, 1, so the radius covers the light
    // at its widest.
    EXPECT_EQ(barrel.GetCullingRadius(), 6.0f);
    engine::Light& light = LightOf(barrel);
    const auto* crackle =
        dynamic_cast<SoundManager::EffectSoundInstance*>(barrel._crackleSound->LastPlayedSound().TryGet());
    ASSERT_NE(crackle, nullptr);
    EXPECT_TRUE(crackle->IsLooping());
    // Flicker is random, so bounds are checked over many frames: intensity 1.5 to 2.5, range 4 to
    // 6, and a wander of at most 0.036 around a point 1.3 above the barrel's origin.
    for (int i = 0; i < 32; ++i) {
        Frames(1);
        EXPECT_LE(std::fabs(light.intensity - 2.0f), 0.5f);
        EXPECT_LE(std::fabs(light.range - 5.0f), 1.0f);
        EXPECT_LE((light.GetTransform().LocalPosition() - Vec3(0.0f, 1.3f, 0.0f)).Length(), 0.02f * 1.8f);
    }
    // Leaning 59 degrees it burns on; past 60 it goes out.
    barrel.GetTransform().SetEulerAngles({0.0f, 0.0f, 59.0f});
    Frames(2);
    EXPECT_TRUE(barrel.IsBurning());
    barrel.GetTransform().SetEulerAngles({0.0f, 0.0f, 61.0f});
    Frames(1);
    EXPECT_FALSE(barrel.IsBurning());
    // It leaves the culling list when it goes out, so culling cannot switch its flicker on again.
    EXPECT_EQ(Registered(), 0);
    EXPECT_FALSE(barrel._fireObjects[0]->IsActiveFlag());
    EXPECT_TRUE(barrel._extinguishEffect->IsActiveFlag());
    EXPECT_TRUE(barrel._extinguishSound->LastPlayedSound());
    // The fade starts from whatever the flicker last set, not from the base of 2, so the starting
    // value is read here.
    const float start = light.intensity;
    Seconds(0.5f);
    // The fade is linear and takes 1 s: about half is left after 0.5 s and nothing after 1.05 s,
    // when the light's object is switched off too.
    EXPECT_NEAR(light.intensity, start * 0.5f, start * 0.05f);
    Seconds(0.55f);
    EXPECT_EQ(light.intensity, 0.0f);
    EXPECT_FALSE(light.Owner().IsActiveFlag());
    // Out for good: nothing flickers it back.
    barrel.GetTransform().SetEulerAngles({});
    // Standing upright again must not relight it; the tilt matters only on the way out.
    Frames(4);
    EXPECT_EQ(light.intensity, 0.0f);
}

TEST_F(BurningBarrelTest, PutOutBeforeItsFirstFrameItNeverCracklesNorJoinsTheCullingLists) {
    Game::BurningBarrel& barrel = Barrel();
    // Crackling and joining the list wait for the first frame, so a barrel put out before then
    // must skip both.
    barrel.Extinguish();
    Frames(2);
    EXPECT_EQ(Registered(), 0);
    EXPECT_FALSE(barrel._crackleSound->LastPlayedSound());
}

TEST_F(BurningBarrelTest, OnlyToxicWastePutsItOut) {
    Game::BurningBarrel& barrel = Barrel();
    Frames(1);
    for (const char* type : {"Bullet", "Explosion", "Kick"}) {
        barrel.OnDamageTaken(Game::Damage(100.0f, Type(type)), {}, {}, nullptr, nullptr);
        EXPECT_TRUE(barrel.IsBurning()) << type;
    }
    // A single point of toxic waste does what 100 points of the others did not: the type decides,
    // not the amount.
    barrel.OnDamageTaken(Game::Damage(1.0f, Type("Toxic Waste")), {}, {}, nullptr, nullptr);
    EXPECT_FALSE(barrel.IsBurning());
    EXPECT_EQ(Registered(), 0);
    // Once out, a second dose changes nothing.
    barrel.OnDamageTaken(Game::Damage(1.0f, Type("Toxic Waste")), {}, {}, nullptr, nullptr);
    EXPECT_EQ(Registered(), 0);
}

TEST_F(BurningBarrelTest, CullingSwitchesOnlyTheFlickerByBandRoomAndSight) {
    using Game::CullingDistance;
    // Plain rooms outside any scene are enough, since only their culling visibility is asked for.
    Game::Room seen, hidden;
    seen.SetCullingVisibility(true);
    hidden.SetCullingVisibility(false);
    struct Case {
        const char* name;
        bool inView;
        Game::Room* room;
        CullingDistance band;
        bool enabled;
    };
    // The near and far bands win over room and view. Between them a visible room is enough to keep
    // the flicker, and without a room the view alone decides. The expected results alternate, so
    // each case has to change the state that the one before it left.
    const Case cases[] = {{"near is never culled", false, &hidden, CullingDistance::NeverCull, true},
                          {"far is always culled", true, &seen, CullingDistance::AlwaysCull, false},
                          {"a visible room keeps it", false, &seen, CullingDistance::MaybeCull, true},
                          {"hidden room, out of view", false, &hidden, CullingDistance::MaybeCull, false},
                          {"no room, in view", true, nullptr, CullingDistance::MaybeCull, true},
                          {"no room, out of view", false, nullptr, CullingDistance::MaybeCull, false}};
    Game::BurningBarrel& barrel = Barrel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        barrel.OnCullingChanged(c.inView, c.room, c.band);
        EXPECT_EQ(barrel.IsEnabled(), c.enabled);
        // Only the component is switched off; the object stays active, so fire and light remain
        // visible without flickering.
        EXPECT_TRUE(barrel.Owner().IsActiveFlag());
    }
    // Culling measures from the light, not from the barrel's origin, as the radius is that of the
    // light.
    EXPECT_EQ(barrel.GetCullingPosition(), barrel.GetTransform().FindChild("Light")->Position());
}

}  // namespace
}  // namespace world_test
