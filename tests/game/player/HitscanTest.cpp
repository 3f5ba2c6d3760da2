#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/IEnemyPart.h"
#include "game/player/EffectsManager.h"
#include "game/state/GameSettings.h"
#include "platform/physics/Rigidbody.h"
#include "game/player/Projectile.h"
#include "game/state/Layer.h"
#include "platform/math/testing.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

namespace player_test {
namespace {

using Game::HitscanProjectile;
using Mode = HitscanProjectile::PenetrationMode;

// Counts the hits that reach its object.
class StruckLog final : public engine::Behaviour, public Game::IDamagable {
    ENGINE_TYPE_NO_MEMBERS(StruckLog, engine::Behaviour, "PlayerTest.StruckLog");

public:
    void OnDamageTaken(const Game::Damage&, const engine::Vec3&, const engine::Vec3&, engine::Component*,
                       engine::Collider*) override {
        ++hits;
    }
    // Grows with each delivery, whatever the damage does to a health beside it.
    int hits = 0;
};

// A body part that says whether it is the head.
class Part final : public engine::Behaviour, public Game::IEnemyPart {
    ENGINE_TYPE_NO_MEMBERS(Part, engine::Behaviour, "PlayerTest.HitscanPart");

public:
    bool IsHead() const override { return head; }
    // Null when the part has no body of its own.
    engine::Rigidbody* PartRigidbody() const override { return Owner().Get<engine::Rigidbody>(); }
    bool head = true;
};

// Bullets are created unmoved and unturned, so a target's z is its distance along the path.
class HitscanTest : public PlayerFixture {
protected:
    // A slab across the bullet's path at `z`, on a layer, with a log; an enemy (with a health)
    // when asked, dead when asked.
    StruckLog& Slab(const char* name, float z, int layer, bool enemy = false, bool dead = false) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.SetActive(false);
        o.SetLayer(layer);
        o.GetTransform().SetPosition({0.0f, 0.0f, z});
        // Centred on the path and 0.2 m thick: a slab at z = 3 is met at 2.9.
        o.Add<engine::BoxCollider>().SetSize({2.0f, 2.0f, 0.2f});
        if (enemy) {
            o.Add<Game::Enemy>();
            o.Add<Game::Health>();
        }
        StruckLog& log = o.Add<StruckLog>();
        o.SetActive(true);
        // `dead` needs `enemy`, since only then is there a health to kill. The collider stays, so
        // a corpse can still stop a bullet.
        if (dead) o.Get<Game::Health>()->Kill();
        return log;
    }
    HitscanProjectile& Bullet(Mode mode, engine::Component* owner = nullptr) {
        engine::SceneObject& o = engine::SceneObject::Create("Bullet");
        HitscanProjectile& bullet = o.Add<HitscanProjectile>();
        bullet._damage = Game::Damage(10.0f, Type("Bullet"));
        bullet._penetrationMode = mode;
        // A null owner is allowed and stands for a shot with no shooter.
        bullet.SetOwner(owner);
        return bullet;
    }
};

TEST_F(HitscanTest, PenetrationPassesWaterAlwaysAndEnemiesByMode) {
    struct Case {
        const char* name;
        Mode mode;
        bool water, firstDead;
        std::vector<int> hits;  // water, first, second
    };
    // A count of 1 means reached, not stopped: a corpse that ends a plain bullet is struck as
    // well. In the second case the bullet strikes the dead First, goes on and strikes the living
    // Second. Water takes a hit of its own and lets the bullet through even in the mode that
    // penetrates nothing, and First then stops it.
    const std::vector<Case> cases = {
        {"corpse stops a plain bullet", Mode::DontPenetrate, false, true, {0, 1, 0}},
        {"corpse passed, living stops", Mode::PenetrateDeadEnemies, false, true, {0, 1, 1}},
        {"living stops the dead-only mode", Mode::PenetrateDeadEnemies, false, false, {0, 1, 0}},
        {"all enemies passed", Mode::PenetrateAllEnemies, false, false, {0, 1, 1}},
        {"water passed", Mode::DontPenetrate, true, false, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At z = 1 the water lies in front of both enemies, so the bullet has to cross it first.
        StruckLog* water = c.water ? &Slab("Water", 1.0f, Game::Layer::Water) : nullptr;
        StruckLog& first = Slab("First", 3.0f, Game::Layer::Enemy, true, c.firstDead);
        StruckLog& second = Slab("Second", 6.0f, Game::Layer::Enemy, true);
        HitscanProjectile& bullet = Bullet(c.mode);
        Frames();
        bullet.Fire();
        EXPECT_EQ((std::vector<int>{water ? water->hits : 0, first.hits, second.hits}), c.hits);
        EXPECT_EQ(bullet.HasPassedThroughWater(), c.water);
        Frames(2);
        EXPECT_TRUE(engine::FindAll<HitscanProjectile>().empty()) << "gone a frame later";
        // Each slab carries a log, so removing the owners of all logs clears the path completely.
        for (auto* log : engine::FindAll<StruckLog>()) engine::Destroy(engine::Ref<engine::Object>(&log->Owner()));
        Frames();
    }
}

TEST_F(HitscanTest, EnemyBulletsMissThePlayerByChanceAndEveryBulletByDistance) {
    struct Case {
        const char* name;
        bool enemyOwner;
        float distance;  // to the player's centre; its face is 0.5 m nearer
        // Random numbers handed out in this order while the bullet is fired.
        std::vector<float> draws;
        int hits;
    };
    // An enemy's bullet is dodged on a draw below 0.7: 0.69 misses, 0.7 goes on. The distance is
    // tested next, and at 4.5 m even a draw of 0 hits. At 25 m, half way from 20 to 30, the draw
    // splits at 0.5, so 0.49 misses and 0.5 hits. At 30.5 m even 0.99 misses.
    const std::vector<Case> cases = {
        {"enemy dodged", true, 5.0f, {0.69f}, 0},
        {"enemy not dodged within 20 m", true, 5.0f, {0.7f, 0.0f}, 1},
        {"prop owner at 25 m, missed", false, 25.5f, {0.49f}, 0},
        {"prop owner at 25 m, hit", false, 25.5f, {0.5f}, 1},
        {"prop owner beyond 30 m", false, 31.0f, {0.99f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& player = engine::SceneObject::Create("Player");
        player.SetActive(false);
        player.SetLayer(Game::Layer::PlayerHitbox);
        player.GetTransform().SetPosition({0.0f, 0.0f, c.distance});
        player.Add<engine::BoxCollider>();
        player.Add<FakePlayer>();
        player.Add<Game::Health>();
        StruckLog& log = player.Add<StruckLog>();
        player.SetActive(true);
        engine::SceneObject& shooter = engine::SceneObject::Create("Shooter");
        // The log gives the second shooter a component that is no enemy, which leaves out the
        // dodge draw. The cast gives both branches one pointer type.
        engine::Component* owner =
            c.enemyOwner ? static_cast<engine::Component*>(&shooter.Add<Game::Enemy>()) : &shooter.Add<StruckLog>();
        HitscanProjectile& bullet = Bullet(Mode::DontPenetrate, owner);
        Frames();
        const int livesBefore = player.Get<FakePlayer>()->lives;
        {
            // Scoped to the shot alone, so that nothing in the setup uses up a scripted draw.
            engine::testing::ScopedRandomScript script(c.draws);
            bullet.Fire();
        }
        // A lost life is the sign of a hit on the player, so the difference is 0 or 1.
        EXPECT_EQ(livesBefore - player.Get<FakePlayer>()->lives, c.hits);
        EXPECT_EQ(log.hits, 1) << "other damageables on the player are not dodged";
        engine::Destroy(engine::Ref<engine::Object>(&player));
        engine::Destroy(engine::Ref<engine::Object>(&shooter));
        Frames();
    }
}

TEST_F(HitscanTest, OnlyTheBulletThatKillsThroughTheHeadShowsTheHeadshot) {
    // The quality level is global: it is kept here and put back at the end for the tests that
    // follow.
    const int32_t quality = Game::GameSettings::QualityLevel();
    Game::GameSettings::SetQualityLevel(2);
    engine::Assets::AddFile("Templates/Headshot.template", R"({"objects":[{"id":1,"name":"Headshot"}]})");
    engine::SceneObject& manager = engine::SceneObject::Create("Effects");
    manager.Add<Game::EffectsManager>()._headshotEffectTemplate = engine::Assets::Load<engine::Template>("Templates/Headshot");
    const auto headshots = [] {
        int n = 0;
        // The comparison adds 1 for a matching name and 0 otherwise.
        for (auto* t : engine::FindAll<engine::Transform>()) n += t->Owner().Name() == "Headshot";
        return n;
    };
    struct Case {
        bool head;
        int headshots;
    };
    // The body shot goes first, so its expected 0 cannot be upset by an effect left over from the
    // headshot.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.head);
        engine::SceneObject& enemy = engine::SceneObject::Create("Grunt");
        enemy.SetActive(false);
        enemy.Add<Game::Enemy>();
        // Equal to the bullet's 10, so the first shot kills.
        enemy.Add<Game::Health>()._maxHealth = 10;
        // Collider and part sit on a child while the health sits on the root, so the damage has to
        // find its way up from the struck part.
        engine::SceneObject& part = Child(enemy, "Part");
        part.SetLayer(Game::Layer::Enemy);
        part.GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
        part.Add<engine::BoxCollider>();
        part.Add<engine::Rigidbody>().SetKinematic(true);
        part.Add<Part>().head = c.head;
        enemy.SetActive(true);
        Frames();
        Bullet(Mode::DontPenetrate).Fire();
        EXPECT_TRUE(enemy.Get<Game::Health>()->IsDead());
        EXPECT_EQ(headshots(), c.headshots);
        Frames();
        // The enemy is already dead, so this bullet kills nothing and the count must not grow,
        // even through the head.
        Bullet(Mode::DontPenetrate).Fire();
        EXPECT_EQ(headshots(), c.headshots) << "a later bullet into the corpse";
        engine::Destroy(engine::Ref<engine::Object>(&enemy));
        Frames();
    }
    Game::GameSettings::SetQualityLevel(quality);
}

}  // namespace
}  // namespace player_test
