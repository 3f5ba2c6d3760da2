// Settled frames of weapons and their effects allocate nothing: a bullet's casts and impacts,
// a damage volume at work, blasts (one inside another), a fading trail and a smoke line.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include "PlayerTestSupport.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/IEnemyPart.h"
#include "game/player/DamageVolume.h"
#include "game/player/Explosion.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileTrail.h"
#include "game/player/SmokeLineRenderer.h"
#include "game/state/GameSettings.h"
#include "game/state/Layer.h"
#include "game/world/PhysicsObject.h"
#include "game/world/WorldMaterial.h"
#include "game/world/WorldSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace player_test {
namespace {

// Sets off a smaller blast of its own when the first one reaches it.
class ChainReaction final : public engine::Behaviour, public Game::IExplosionListener {
    ENGINE_TYPE_NO_MEMBERS(ChainReaction, engine::Behaviour, "PlayerTest.ChainReaction");

public:
    // The inner blast goes off at this object's own position and may reach it again. The flag
    // turns such a call away, so the nesting stops at one blast inside another.
    void OnExplosionNearby(const engine::Vec3&, const Game::Explosion&, engine::Component*) override {
        if (nested) return;
        nested = true;
        inner.Explode(GetTransform().Position(), this, 1.0f, 1.0f);
        nested = false;
    }
    Game::Explosion inner{1.0f, 2.0f, 3.0f, 0.0f};
    // True only while the inner blast runs, so a later outer blast sets it off again.
    bool nested = false;
};

// Each test warms its objects up first and then passes the work to Count. Scene objects are
// created outside the counted part, because creating them may allocate.
class WeaponAllocationTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Checked first, since a counter that sees nothing would let every test below pass with
        // zero.
        ASSERT_TRUE(testsupport::CounterSeesAllocations());
        for (const char* name : {"Plaster", "Carpet", "Shield", "Enemy", "Dead Body"})
            AddValue("Game.WorldMaterial", name);
    }
    // A long-lived enemy with a body on each of three parts, in front of the origin.
    engine::SceneObject& Grunt(float z) {
        // The enemy is put together while inactive, so it wakes with its health limit, colliders
        // and bodies in place.
        engine::SceneObject& enemy = engine::SceneObject::Create("Grunt");
        enemy.SetActive(false);
        enemy.GetTransform().SetPosition({0.0f, 0.0f, z});
        enemy.Add<Game::Enemy>();
        // Large enough that no test here kills the enemy, which would bring in the work of a
        // death.
        enemy.Add<Game::Health>()._maxHealth = 1e5f;
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& part = Child(enemy, "Part");
            part.SetLayer(Game::Layer::Enemy);
            // The parts stand at x = -0.6, 0 and 0.6. Their boxes are 0.5 wide, which leaves gaps
            // of 0.1, so the part in the middle is the one that covers x = 0.
            part.GetTransform().SetPosition({0.6f * static_cast<float>(i - 1), 0.0f, z});
            part.Add<engine::BoxCollider>().SetSize({0.5f, 1.0f, 0.5f});
            part.Add<engine::Rigidbody>().SetKinematic(true);
        }
        enemy.SetActive(true);
        return enemy;
    }
    // The caller has already built the std::function when this starts, so an allocation for its
    // captures is not counted. Only what runs between the two switches of the flag is.
    static void Count(const std::function<void()>& work) {
        g_allocations = 0;
        g_counting = true;
        work();
        g_counting = false;
    }
};

TEST_F(WeaponAllocationTest, ABulletsCastsAndImpactsAllocateNothing) {
    Game::GameSettings::SetQualityLevel(0);  // no effect objects
    Grunt(3.0f);
    engine::SceneObject& wall = engine::SceneObject::Create("Wall");
    wall.SetLayer(Game::Layer::Wall);
    wall.GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
    wall.Add<engine::BoxCollider>().SetSize({4.0f, 4.0f, 0.2f});
    wall.Add<Game::WorldSurface>();
    engine::SceneObject& shooter = engine::SceneObject::Create("Shooter");
    Game::Enemy& owner = shooter.Add<Game::Enemy>();
    std::vector<Game::HitscanProjectile*> bullets;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& o = engine::SceneObject::Create("Bullet");
        Game::HitscanProjectile& bullet = o.Add<Game::HitscanProjectile>();
        bullet._damage = Game::Damage(1.0f, Type("Bullet"));
        // Going through enemies lets a single shot meet both the grunt at z = 3 and the wall
        // behind it at z = 8, so casts and impacts are both at work.
        bullet._penetrationMode = Game::HitscanProjectile::PenetrationMode::PenetrateAllEnemies;
        bullet._knockback.Enemy = 1.0f;
        bullet.SetOwner(&owner);
        bullets.push_back(&bullet);
    }
    Frames();
    // Each bullet fires once, so the other two can stay at zero only if the warmed buffers are
    // shared rather than kept by each bullet.
    bullets[0]->Fire();  // the first fills the buffers
    Count([&] {
        bullets[1]->Fire();
        bullets[2]->Fire();
    });
    EXPECT_EQ(g_allocations.load(), 0);
    // A logged error would mean that the shots did not take their normal path, and the zero above
    // would prove little.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(WeaponAllocationTest, SettledFramesOfAVolumeAtWorkAllocateNothing) {
    engine::SceneObject::Create("Damage Manager").Add<Game::DamageManager>();
    engine::SceneObject& o = engine::SceneObject::Create("Volume");
    o.Add<engine::BoxCollider>().SetTrigger(true);
    Game::DamageVolume& volume = o.Add<Game::DamageVolume>();
    volume._damage = Game::Damage(1.0f, 1.0f, Type("Toxic Waste"));
    engine::SceneObject& enemy = Grunt(0.0f);
    Frames();
    // Contact is raised by hand for each collider of the enemy, so the test does not depend on the
    // physics step to report it.
    for (engine::Collider* c : enemy.FindAllInChildren<engine::Collider>()) engine::RaiseTriggerBegin(volume, *c);
    Frames(4);
    // Taken after the settling frames and compared at the end: a volume that had stopped working
    // would also allocate nothing.
    const float health = enemy.Get<Game::Health>()->CurrentHealth();
    Count([&] { Frames(16); });
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_LT(enemy.Get<Game::Health>()->CurrentHealth(), health) << "still hurting";
}

TEST_F(WeaponAllocationTest, BlastsOneInsideAnotherAllocateNothingOnceWarm) {
    Grunt(1.0f);
    Grunt(-1.0f);
    engine::SceneObject& barrel = engine::SceneObject::Create("Barrel");
    barrel.SetLayer(Game::Layer::Prop);
    barrel.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    barrel.Add<engine::BoxCollider>();
    barrel.Add<engine::Rigidbody>().SetUseGravity(false);
    // Makes every blast that reaches the barrel start a second one before the first is finished,
    // so the inner one can't simply use buffers the outer one is still reading.
    barrel.Add<ChainReaction>();
    Frames();
    const Game::Explosion blast{4.0f, 5.0f, 10.0f, 1.0f};
    // One blast, with its nested one, does the warming. No frame runs between it and the four
    // counted blasts, so they meet the same scene.
    blast.Explode(engine::Vec3(), nullptr);
    Count([&] {
        for (int i = 0; i < 4; ++i) blast.Explode(engine::Vec3(), nullptr);
    });
    EXPECT_EQ(g_allocations.load(), 0);
}

TEST_F(WeaponAllocationTest, SettledFramesOfATrailAndASmokeLineAllocateNothing) {
    engine::SceneObject& trailObject = engine::SceneObject::Create("Trail");
    trailObject.Add<engine::LineRenderer>().SetSharedMaterial(std::make_shared<engine::Material>());
    Game::ProjectileTrail& trail = trailObject.Add<Game::ProjectileTrail>();
    trail.burstLife = 1.0f;
    trail.fadeLife = 5.0f;
    engine::SceneObject& smokeObject = engine::SceneObject::Create("Smoke");
    Game::SmokeLineRenderer& smoke = smokeObject.Add<Game::SmokeLineRenderer>();
    smoke.smoothLine = true;
    smoke.maxNumberOfPoints = 30;
    // A point is due every 0.05 s, less than the frame of 0.125 s, so the line emits in each
    // frame.
    smoke.emissionOverTime = 20.0f;
    Frames();
    trail.SetupTrail(engine::Vec3(), engine::Vec3(0.0f, 0.0f, 20.0f));
    Frames(3);  // the burst under way
    Count([&] {
        // These 24 frames last 3 s. With the three before them the trail is 3.375 s old, past its
        // burst of 1 s but within its fade life of 5 s.
        for (int i = 0; i < 24; ++i) {
            smokeObject.GetTransform().SetPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
            Frames();
        }
    });
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_FALSE(engine::FindAll<Game::ProjectileTrail>().empty()) << "still fading";
    EXPECT_GE(smoke.LinePoints().size(), 7u) << "one a frame for a second";
}

}  // namespace
}  // namespace player_test
