/*
 * Fires bullets along +Z at slabs and checks what they leave: impact effects, holes, delayed
 * sounds, pushes, broken doors and trails. SetUp gives six world materials their own templates and
 * sound bank, so the name of a spawned object tells which material answered. Most scene tests
 * follow the same path: build targets, run a frame, call Fire, compare the result, then destroy
 * the roots and run another frame so that the next case starts empty. The last tests cover a
 * projectile that moves as a rigid body, and shots fired when no world materials exist.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "PlayerTestSupport.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/RiotShield.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileTrail.h"
#include "game/state/GameSettings.h"
#include "game/state/Layer.h"
#include "game/world/Door.h"
#include "game/world/PhysicsObject.h"
#include "game/world/WorldMaterial.h"
#include "game/world/WorldSurface.h"
#include "platform/math/testing.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"
#include "sound/SoundInstance.h"

namespace player_test {
namespace {

using Game::HitscanProjectile;
using Game::WorldMaterial;

// What a bullet leaves: effects and holes, named "<material> view", "<material> normal" and
// "<material> hole", counted by name with the parent they hang under.
class BulletImpactTest : public PlayerFixture {
protected:
    // Saves the quality level before raising it, because the setting is shared between tests and
    // impact effects depend on it; TearDown puts it back.
    void SetUp() override {
        PlayerFixture::SetUp();
        quality_ = Game::GameSettings::QualityLevel();
        Game::GameSettings::SetQualityLevel(2);
        for (const char* name : {"Plaster", "Carpet", "Wood", "Shield", "Enemy", "Dead Body"}) {
            AddValue("Game.WorldMaterial", name, R"("BulletImpactSoundDelay":{"_min":0.1,"_max":0.2})");
            for (const char* kind : {"view", "normal", "hole"}) {
                const std::string object = std::string(name) + " " + kind;
                engine::Assets::AddFile("Templates/" + object + ".template",
                                        R"({"objects":[{"id":1,"name":")" + object + R"("}]})");
            }
        }
        // A second loop, so that all values and template files are registered before the first
        // lookup by name.
        for (const char* name : {"Plaster", "Carpet", "Wood", "Shield", "Enemy", "Dead Body"}) {
            WorldMaterial& m = Material(name);
            m.ViewAlignedBulletImpactEffectTemplate = Template(std::string(name) + " view");
            m.NormalAlignedBulletImpactEffectTemplate = Template(std::string(name) + " normal");
            m.BulletHoleTemplate = Template(std::string(name) + " hole");
            m.BulletImpactSound = SoundBank(name);
        }
        // Ties a render material to "Wood". A surface whose renderer uses this same instance is
        // taken as wood, whatever its layer would suggest.
        Material("Wood").Materials = {woodPaint};
    }
    void TearDown() override {
        Game::GameSettings::SetQualityLevel(quality_);
        PlayerFixture::TearDown();
    }
    static WorldMaterial& Material(const char* name) {
        return Framework::ScriptableEnum::GetValue<WorldMaterial>(name).Get();
    }
    static engine::Ref<engine::Template> Template(const std::string& name) {
        return engine::Assets::Load<engine::Template>("Templates/" + name);
    }
    // Effects by name, as "name@parent" (no parent: "name@").
    static std::map<std::string, int> Effects() {
        std::map<std::string, int> found;
        for (auto* t : engine::FindAll<engine::Transform>()) {
            const std::string& name = t->Owner().Name();
            if (name.find(" view") == std::string::npos && name.find(" normal") == std::string::npos &&
                name.find(" hole") == std::string::npos)
                continue;
            // The parent is part of the key, so {"Wood hole@Target", 1} proves both that one hole
            // was made and that it hangs on the thing hit, while "Wood view@" stands free in the
            // scene.
            ++found[name + "@" + (t->Parent() ? t->Parent()->Owner().Name() : "")];
        }
        return found;
    }
    static void Clear() {
        // Destroying the roots is enough, since children go with their parents.
        for (auto* t : engine::FindAll<engine::Transform>())
            if (!t->Parent()) engine::Destroy(engine::Ref<engine::Object>(&t->Owner()));
    }
    // A slab across the path at z.
    static engine::SceneObject& Slab(const char* name, float z, int layer) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition({0.0f, 0.0f, z});
        // The slab is 0.2 deep and centred on z, so its near face lies 0.1 closer: a wall at 5 is
        // hit at 4.9.
        o.Add<engine::BoxCollider>().SetSize({2.0f, 2.0f, 0.2f});
        return o;
    }
    // Left at the origin with no rotation, so it shoots along +Z through the middle of the slabs.
    // The two knockbacks differ so that a push shows which one was used.
    HitscanProjectile& Bullet(engine::Component* owner = nullptr) {
        engine::SceneObject& o = engine::SceneObject::Create("Bullet");
        HitscanProjectile& bullet = o.Add<HitscanProjectile>();
        bullet._damage = Game::Damage(10.0f, Type("Bullet"));
        bullet._knockback.Enemy = 2.0f;
        bullet._knockback.Prop = 4.0f;
        bullet.SetOwner(owner);
        return bullet;
    }

    // Compared by identity: a fresh Material made for an unpainted wall isn't in Wood's list, and
    // the wall then falls back on its layer.
    std::shared_ptr<engine::Material> woodPaint = std::make_shared<engine::Material>();
    int32_t quality_ = 0;
};

TEST_F(BulletImpactTest, StaticAndLooseThingsAnswerWithTheirMaterialsEffectsAndHoles) {
    struct Case {
        const char* name;
        int layer;
        bool surface;           // a world surface, else a world object of "Wood"
        bool paintedWood;       // the surface's render material belongs to "Wood"
        bool water;             // water in front
        int32_t quality;
        std::map<std::string, int> effects;
    };
    // A listed render material decides first; without one, a wall answers as plaster and a floor
    // as carpet. The world object brings its own material and gets both effects but no hole. Water
    // in front removes the effects and keeps the hole, and quality 0 removes everything, even for
    // the painted wall.
    const Case cases[] = {
        {"a painted wall", Game::Layer::Wall, true, true, false, 2,
         {{"Wood view@", 1}, {"Wood normal@", 1}, {"Wood hole@Target", 1}}},
        {"an unlisted wall is plaster", Game::Layer::Wall, true, false, false, 2,
         {{"Plaster view@", 1}, {"Plaster normal@", 1}, {"Plaster hole@Target", 1}}},
        {"an unlisted floor is carpet", Game::Layer::Floor, true, false, false, 2,
         {{"Carpet view@", 1}, {"Carpet normal@", 1}, {"Carpet hole@Target", 1}}},
        {"a prop takes no hole", Game::Layer::Prop, false, false, false, 2, {{"Wood view@", 1}, {"Wood normal@", 1}}},
        {"beyond water only the hole", Game::Layer::Wall, true, false, true, 2, {{"Plaster hole@Target", 1}}},
        {"nothing at the lowest quality", Game::Layer::Wall, true, true, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::GameSettings::SetQualityLevel(c.quality);
        if (c.water) Slab("Water", 2.0f, Game::Layer::Water);
        engine::SceneObject& target = Slab("Target", 5.0f, c.layer);
        if (c.surface) {
            target.Add<Game::WorldSurface>();
            engine::SceneObject& look = Child(target, "Look");
            look.Add<engine::MeshRenderer>().SetSharedMaterial(
                c.paintedWood ? woodPaint : std::make_shared<engine::Material>());
        } else {
            // Without gravity the target stays in the bullet's path during the frame before the
            // shot.
            target.Add<engine::Rigidbody>().SetUseGravity(false);
            target.Add<Game::PhysicsObject>()._material = Framework::ScriptableEnum::GetValue<WorldMaterial>("Wood");
        }
        // One frame between building the target and shooting at it, so that the new components
        // have started.
        Frames();
        Bullet().Fire();
        EXPECT_EQ(Effects(), c.effects);
        Clear();
        Frames();
    }
}

TEST_F(BulletImpactTest, AWorldObjectPlaysItsBulletSoundLateAndABodyIsPushedByItsMultiplier) {
    engine::SceneObject& crate = Slab("Crate", 5.0f, Game::Layer::Prop);
    engine::Rigidbody& body = crate.Add<engine::Rigidbody>();
    body.SetUseGravity(false);
    Game::PhysicsObject& object = crate.Add<Game::PhysicsObject>();
    object._material = Framework::ScriptableEnum::GetValue<WorldMaterial>("Wood");
    object.ShootForceMultiplier = 0.5f;
    body.SetMass(2.0f);
    Frames();
    Bullet().Fire();
    const engine::Ref<SoundManager::SoundInstance>& sound = Material("Wood").BulletImpactSound->LastPlayedSound();
    ASSERT_TRUE(sound);
    EXPECT_GE(sound->DelayDuration(), 0.1f);
    EXPECT_LE(sound->DelayDuration(), 0.2f);
    // Prop knockback 4 times the multiplier 0.5 is an impulse of 2; divided by the mass of 2 it
    // gives a speed of 1 along the shot.
    EXPECT_NEAR(body.Velocity().z, 4.0f * 0.5f / 2.0f, 1e-4f);
}

TEST_F(BulletImpactTest, EnemiesBleedAndSoundDeadUnlessAShieldStopsTheBullet) {
    struct Case {
        const char* name;
        bool shield;
        std::map<std::string, int> effects;
        bool deadBodySound;
    };
    // Effects on an enemy hang under it, and no hole is made in it. With a shield the "Shield"
    // material answers instead, nothing reaches the wall behind, and the "Dead Body" bank stays
    // silent.
    const Case cases[] = {
        // The dust ray from the hit finds the wall behind the enemy.
        {"unshielded", false,
         {{"Enemy view@Grunt", 1}, {"Enemy normal@Grunt", 1}, {"Plaster view@", 1}, {"Plaster normal@", 1},
          {"Plaster hole@Wall", 1}},
         true},
        {"shielded", true, {{"Shield view@Grunt", 1}, {"Shield normal@Grunt", 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& enemy = Slab("Grunt", 4.0f, Game::Layer::Enemy);
        // Kept inactive until the health limit is set and the shield is attached, so that
        // activation sees the finished enemy.
        enemy.SetActive(false);
        enemy.Add<Game::Enemy>();
        enemy.Add<Game::Health>()._maxHealth = 100;
        if (c.shield) Child(enemy, "Shield").Add<Game::RiotShield>();
        enemy.SetActive(true);
        Slab("Wall", 7.0f, Game::Layer::Wall).Add<Game::WorldSurface>();
        // Taken anew for each case because the bank outlives the scene objects: the shielded case
        // is compared with the time left by the unshielded one. The frame that follows moves the
        // clock on, so a new play gets a different time.
        const float before = Material("Dead Body").BulletImpactSound->LastPlayedTime();
        Frames();
        Bullet().Fire();
        EXPECT_EQ(Effects(), c.effects);
        const auto& bank = *Material("Dead Body").BulletImpactSound;
        EXPECT_EQ(bank.LastPlayedTime() != before, c.deadBodySound);
        if (c.deadBodySound) {
            EXPECT_GE(bank.LastPlayedSound()->DelayDuration(), 0.1f);
            EXPECT_LE(bank.LastPlayedSound()->DelayDuration(), 0.2f);
        }
        Clear();
        Frames();
    }
}

// Separates the two answers to one shot at a player who is also a world object. The dodge decides
// over the lost life and the "Enemy" effects; the world object's sound comes in all three cases.
TEST_F(BulletImpactTest, ADodgedBulletLeavesNoEnemyEffectButStillReachesWorldObjectsAndPushes) {
    struct Case {
        const char* name;
        int layer;
        float draw;  // the dodge draw; below 0.7 misses
        bool hurt;
        std::map<std::string, int> effects;
    };
    // The draw of 0.9 is above 0.7, so the shot hurts; 0.1 is below it and misses. On the hitbox
    // layer the world object adds no effects and the body isn't pushed. On the prop layer the
    // dodged shot still leaves wood effects and moves the body.
    const Case cases[] = {
        {"hit on the hitbox", Game::Layer::PlayerHitbox, 0.9f, true, {{"Enemy view@Player", 1}, {"Enemy normal@Player", 1}}},
        {"dodged on the hitbox", Game::Layer::PlayerHitbox, 0.1f, false, {}},
        {"dodged on a knocked layer", Game::Layer::Prop, 0.1f, false, {{"Wood view@", 1}, {"Wood normal@", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& player = Slab("Player", 4.0f, c.layer);
        player.SetActive(false);
        player.Add<FakePlayer>();
        player.Add<Game::Health>();
        engine::Rigidbody& body = player.Add<engine::Rigidbody>();
        body.SetUseGravity(false);
        player.Add<Game::PhysicsObject>()._material = Framework::ScriptableEnum::GetValue<WorldMaterial>("Wood");
        player.SetActive(true);
        engine::SceneObject& shooter = engine::SceneObject::Create("Shooter");
        // The shooter is an enemy component, so the shot comes from the player's opponent.
        HitscanProjectile& bullet = Bullet(&shooter.Add<Game::Enemy>());
        const float soundBefore = Material("Wood").BulletImpactSound->LastPlayedTime();
        Frames();
        {
            // The first scripted value is the dodge draw. The script covers just Fire, so that
            // other random draws in the test don't use up its values.
            engine::testing::ScopedRandomScript script({c.draw, 0.5f});
            bullet.Fire();
        }
        // A count below three lives shows that the shot cost one.
        EXPECT_EQ(player.Get<FakePlayer>()->lives < 3, c.hurt);
        EXPECT_NE(Material("Wood").BulletImpactSound->LastPlayedTime(), soundBefore) << "the world object sounds";
        EXPECT_EQ(body.Velocity().z > 0.0f, c.layer == Game::Layer::Prop) << "pushed on a knocked layer";
        EXPECT_EQ(Effects(), c.effects);
        Clear();
        Frames();
    }
}

TEST_F(BulletImpactTest, AnOpenedDoorBreaksIntoItsLoosePiecesWhichHideLater) {
    struct Case {
        bool canBreak;
        bool broken;
    };
    // Both doors are shot once. The first may not break and stays whole; the second swaps its leaf
    // for the pieces.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.canBreak);
        engine::SceneObject& door = engine::SceneObject::Create("Door");
        Game::Door& d = door.Add<Game::Door>();
        engine::SceneObject& leaf = Child(door, "Leaf");
        leaf.SetLayer(Game::Layer::Prop);
        leaf.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        leaf.Add<engine::BoxCollider>().SetSize({2.0f, 2.0f, 0.2f});
        engine::SceneObject& pieces = Child(door, "Pieces");
        engine::SceneObject& piece = Child(pieces, "Piece");
        engine::Rigidbody& pieceBody = piece.Add<engine::Rigidbody>();
        pieceBody.SetUseGravity(false);
        // The pieces wait hidden under the door; breaking switches them on.
        pieces.SetActive(false);
        d._fixedDoor = &leaf;
        d._brokenDoor = &pieces;
        d._canBreak = c.canBreak;
        Frames();
        Bullet().Fire();
        EXPECT_EQ(pieces.IsActiveFlag(), c.broken);
        EXPECT_EQ(leaf.IsActiveFlag(), !c.broken);
        // False in both cases for different reasons: the first door was never allowed to break,
        // the second is already broken.
        EXPECT_FALSE(d.CanBreak());
        if (c.broken) {
            EXPECT_EQ(pieces.GetTransform().Parent(), nullptr) << "the pieces go loose";
            EXPECT_NEAR(pieceBody.Velocity().z, 4.0f * 0.5f, 1e-4f) << "half the prop knockback";
            EXPECT_EQ(pieceBody.CollisionDetectionMode(), engine::CollisionDetection::ContinuousSpeculative);
            // A delay of 3 s at 0.125 s a frame is 24 frames; one more makes sure the moment has
            // passed.
            Frames(static_cast<int>(Game::Door::kHideBrokenDelay / kFrame) + 1);
            EXPECT_FALSE(pieces.IsActiveFlag()) << "hidden after 3 s";
        }
        // Broken pieces no longer hang under the door, so destroying the door alone would leave
        // them for the next case.
        engine::Destroy(engine::Ref<engine::Object>(&pieces));
        engine::Destroy(engine::Ref<engine::Object>(&door));
        Frames();
    }
}

// Gives a template's object its line before the trail looks for one (lines are not stored data).
class AddsLine final : public engine::Behaviour {
    ENGINE_TYPE_NO_MEMBERS(AddsLine, engine::Behaviour, "PlayerTest.AddsLine");

protected:
    // The template lists this component before the trail, and that order must stay: the line has
    // to exist when the trail looks for it.
    void OnCreate() override { Owner().Add<engine::LineRenderer>(); }
};

TEST_F(BulletImpactTest, AnEnemyShotDrawsItsTrailToTheLastHitAndThePlayersNone) {
    // Called for its effect alone: the type must be known by name before a template that mentions
    // "PlayerTest.AddsLine" is loaded.
    engine::TypeOf<AddsLine>();
    engine::Assets::AddFile("Templates/Trail.template",
                            R"({"objects":[{"id":1,"name":"Trail","components":[{"id":2,"type":"PlayerTest.AddsLine"},)"
                            R"({"id":3,"type":"Game.ProjectileTrail"}]}]})");
    struct Case {
        const char* name;
        bool enemyOwner, wall;
        int points;  // -1: no trail
    };
    // The path to the wall's near face is 4.9; divided by 0.3 that is 16.3, so 16 points fit. A
    // shot that hits nothing still creates a trail object, but its line stays empty. The player's
    // shot creates no trail object at all, which -1 stands for.
    const Case cases[] = {
        {"an enemy's shot to the wall", true, true, 16},  // 4.9 m in 0.3 m steps
        {"an enemy's shot into nothing", true, false, 0},
        {"the player's shot", false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.wall) Slab("Wall", 5.0f, Game::Layer::Wall);
        engine::SceneObject& shooter = engine::SceneObject::Create("Shooter");
        // The two branches give pointers to unrelated classes, so one is cast to the common base
        // to let the conditional compile.
        engine::Component* owner = c.enemyOwner ? static_cast<engine::Component*>(&shooter.Add<Game::Enemy>())
                                                : &shooter.Add<FakePlayer>();
        HitscanProjectile& bullet = Bullet(owner);
        bullet._trailTemplate = Template("Trail");
        Frames();
        bullet.Fire();
        const auto trails = engine::FindAll<Game::ProjectileTrail>();
        ASSERT_EQ(trails.size(), c.points < 0 ? 0u : 1u);
        if (c.points >= 0) {
            const engine::LineRenderer& line = *trails[0]->Owner().Get<engine::LineRenderer>();
            EXPECT_EQ(line.PositionCount(), c.points);
            // An empty line has no first position to read. Otherwise the trail must begin at the
            // origin, where the bullet stands.
            if (c.points > 0) {
                EXPECT_EQ(line.GetPosition(0), engine::Vec3());
            }
        }
        Clear();
        for (auto* trail : trails) engine::Destroy(engine::Ref<engine::Object>(&trail->Owner()));
        Frames();
    }
}

TEST_F(BulletImpactTest, AKineticBulletFliesWithItsTrailLooseBehindItAndDiesOfAge) {
    engine::SceneObject& o = engine::SceneObject::Create("Slug");
    // Speed, life and trail child must be in place before activation, because the velocity and the
    // loosened trail are checked right after it, with no frame between.
    o.SetActive(false);
    o.GetTransform().SetRotation(engine::Quat::LookAlong(engine::Vec3::Right()));
    o.Add<engine::SphereCollider>();
    engine::Rigidbody& body = o.Add<engine::Rigidbody>();
    body.SetUseGravity(false);
    Game::KineticProjectile& slug = o.Add<Game::KineticProjectile>();
    slug._speed = 4.0f;
    slug._lifeTime = 0.5f;
    engine::ParticleSystem& trail = Child(o, "Trail").Add<engine::ParticleSystem>();
    o.SetActive(true);
    EXPECT_NEAR(body.Velocity().x, 4.0f, 1e-5f);
    EXPECT_EQ(trail.GetTransform().Parent(), nullptr) << "the trail goes loose";
    Frames(2);
    // After two frames at speed 4 the slug is well away from its start, so a distance of zero
    // shows that the loose trail is still being carried along.
    EXPECT_NEAR(engine::Vec3::Distance(trail.GetTransform().Position(), o.GetTransform().Position()), 0.0f, 1e-5f);
    // Started by hand so that the last check proves a stop, and not just a system that was never
    // running.
    trail.Play();
    // With the two frames before, this makes 0.75 s. The trail can still be read afterwards
    // because it is no longer a child and doesn't die with the slug.
    Frames(4);  // past its life of 0.5 s
    EXPECT_TRUE(engine::FindAll<Game::KineticProjectile>().empty());
    EXPECT_FALSE(trail.IsEmitting()) << "stopped, left to fade";
}

// Uses the plain player fixture, so the world materials registered by BulletImpactTest are absent
// here.
class BulletWithoutMaterialsTest : public PlayerFixture {};

TEST_F(BulletWithoutMaterialsTest, AMissingWorldMaterialIsReportedOnceAndTheBulletStillHurts) {
    const int32_t quality = Game::GameSettings::QualityLevel();
    // At quality 0 a shot leaves no effects, so the level is raised to make the bullet ask for its
    // materials. This fixture doesn't restore the level, hence the reset at the end of the test.
    Game::GameSettings::SetQualityLevel(2);
    engine::SceneObject& enemy = engine::SceneObject::Create("Grunt");
    enemy.SetActive(false);
    enemy.SetLayer(Game::Layer::Enemy);
    enemy.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    enemy.Add<engine::BoxCollider>();
    enemy.Add<Game::Enemy>();
    Game::Health& health = enemy.Add<Game::Health>();
    health._maxHealth = 100;
    enemy.SetActive(true);
    Frames();
    // Two shots of 10 take the health from 100 to 80, and they would log four errors if a missing
    // name were reported at each shot. Two errors in total mean one per name.
    for (int shot = 0; shot < 2; ++shot) {
        engine::SceneObject& o = engine::SceneObject::Create("Bullet");
        HitscanProjectile& bullet = o.Add<HitscanProjectile>();
        bullet._damage = Game::Damage(10.0f, Type("Bullet"));
        bullet.Fire();
    }
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 80.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "one line each for \"Dead Body\" and \"Enemy\"";
    EXPECT_TRUE(log.Contains("Dead Body"));
    EXPECT_TRUE(log.Contains("Bullet"));
    Game::GameSettings::SetQualityLevel(quality);
}

}  // namespace
}  // namespace player_test
