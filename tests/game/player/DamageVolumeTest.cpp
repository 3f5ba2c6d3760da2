/*
 * Puts colliders into damage volumes and records what reaches the targets. Volumes hold the
 * contacts, and a DamageManager created in SetUp deals the continuous damage once a frame; props
 * are hit at the moment of entry instead. Tests raise the trigger hooks directly, so nothing has
 * to move, and read the hits from a HitLog on the target's root. Amounts for continuous damage are
 * rates per second, multiplied by the frame time of 0.125 s.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/RiotShield.h"
#include "game/player/DamageVolume.h"
#include "game/player/Weapon.h"
#include "game/state/Layer.h"
#include "platform/physics/Collider.h"

namespace player_test {
namespace {

using Game::Damage;
using Game::DamageManager;
using Game::DamageVolume;

// Records every hit it takes.
class HitLog final : public engine::Behaviour, public Game::IDamagable {
    ENGINE_TYPE_NO_MEMBERS(HitLog, engine::Behaviour, "PlayerTest.VolumeHitLog");

public:
    struct Hit {
        std::string type;
        float player;
        float enemy;
        // Source and target are plain pointers kept for comparing addresses, and are valid just as
        // long as the objects live.
        engine::Component* source;
        engine::Collider* target;
    };
    void OnDamageTaken(const Damage& damage, const engine::Vec3&, const engine::Vec3&, engine::Component* source,
                       engine::Collider* target) override {
        hits.push_back({damage.Type->Name(), damage.PlayerAmount, damage.EnemyAmount, source, target});
    }
    std::vector<Hit> hits;
};

class DamageVolumeTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Continuous damage needs a manager in the scene; a volume without one reports an error.
        engine::SceneObject::Create("Damage Manager").Add<DamageManager>();
    }
    DamageVolume& Volume(float player, float enemy, const char* type) {
        engine::SceneObject& o = engine::SceneObject::Create("Volume");
        o.Add<engine::BoxCollider>().SetTrigger(true);
        DamageVolume& volume = o.Add<DamageVolume>();
        volume._damage = Damage(player, enemy, Type(type));
        // Also moves the clock, so contacts that exist already are dealt a frame of damage here.
        // Create volumes before entering them when hits are counted.
        Frames();  // trigger hooks reach started components only
        return volume;
    }
    // A target with a hit log on its root and a collider on each named child.
    engine::Collider& Part(engine::SceneObject& root, const char* name, int layer) {
        // The collider sits on a child while the receiver is on the root, so the damage has to
        // find its way up the hierarchy.
        engine::SceneObject& child = Child(root, name);
        child.SetLayer(layer);
        return child.Add<engine::BoxCollider>();
    }
    static void Enter(DamageVolume& volume, engine::Collider& collider) { engine::RaiseTriggerBegin(volume, collider); }
    static void Leave(DamageVolume& volume, engine::Collider& collider) { engine::RaiseTriggerEnd(volume, collider); }
};

TEST_F(DamageVolumeTest, ContinuousVolumesMergeByTypeAtTheStrongestRatesThroughTheFirstCollider) {
    struct Case {
        const char* secondType;
        float secondPlayer, secondEnemy;
        std::vector<std::pair<float, float>> perFrame;  // player, enemy amounts applied in one frame
    };
    // Same type: the highest player rate, 30, and the highest enemy rate, 20, are joined into one
    // hit of 3.75 and 2.5. Different types stay apart, as two hits of 1.25 and 2.5, then 3.75 and
    // 0.625.
    const std::vector<Case> cases = {
        {"Toxic Waste", 30.0f, 5.0f, {{30.0f * kFrame, 20.0f * kFrame}}},
        {"Bullet", 30.0f, 5.0f, {{10.0f * kFrame, 20.0f * kFrame}, {30.0f * kFrame, 5.0f * kFrame}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondType);
        engine::SceneObject& root = engine::SceneObject::Create("Target");
        HitLog& log = root.Add<HitLog>();
        engine::Collider& legs = Part(root, "Legs", Game::Layer::Player);
        engine::Collider& head = Part(root, "Head", Game::Layer::Player);
        DamageVolume& first = Volume(10.0f, 20.0f, "Toxic Waste");
        DamageVolume& second = Volume(c.secondPlayer, c.secondEnemy, c.secondType);
        Enter(first, legs);
        // A second collider of the same target in the same volume must not double the damage.
        Enter(first, head);
        Enter(second, head);
        Frames();
        ASSERT_EQ(log.hits.size(), c.perFrame.size());
        for (size_t i = 0; i < c.perFrame.size(); ++i) {
            EXPECT_EQ(log.hits[i].player, c.perFrame[i].first);
            EXPECT_EQ(log.hits[i].enemy, c.perFrame[i].second);
        }
        // The merged hit carries the collider and the volume that came first, even where the
        // second volume supplied the higher rate.
        EXPECT_EQ(log.hits[0].target, &legs);
        EXPECT_EQ(log.hits[0].source, &first);
        // Each frame again, until the colliders leave.
        Frames();
        EXPECT_EQ(log.hits.size(), 2 * c.perFrame.size());
        // Each contact is ended on its own: the first volume holds both colliders, and leaving
        // with one would keep the damage going.
        Leave(first, legs);
        Leave(first, head);
        Leave(second, head);
        Frames();
        EXPECT_EQ(log.hits.size(), 2 * c.perFrame.size());
        engine::Destroy(engine::Ref<engine::Object>(&root));
        engine::Destroy(engine::Ref<engine::Object>(&first.Owner()));
        engine::Destroy(engine::Ref<engine::Object>(&second.Owner()));
        Frames();
    }
}

TEST_F(DamageVolumeTest, PausedPlayDealsNothingAndBulletTimeProportionallyLess) {
    engine::SceneObject& root = engine::SceneObject::Create("Target");
    HitLog& log = root.Add<HitLog>();
    DamageVolume& volume = Volume(8.0f, 8.0f, "Toxic Waste");
    Enter(volume, Part(root, "Body", Game::Layer::Critter));
    // At half speed the frame deals 8 * 0.125 * 0.5 = 0.5. At zero the target is still called,
    // with an amount of 0, so two hits are expected.
    engine::Time::SetScale(0.5f);
    Frames();
    engine::Time::SetScale(0.0f);
    Frames();
    // The scale is shared by the whole program; it is reset before the assertion, which could end
    // the test early.
    engine::Time::SetScale(1.0f);
    ASSERT_EQ(log.hits.size(), 2u);
    EXPECT_EQ(log.hits[0].enemy, 8.0f * kFrame * 0.5f);
    EXPECT_EQ(log.hits[1].enemy, 0.0f);
}

TEST_F(DamageVolumeTest, AnEnemyIsNotHurtThroughTheWeaponInItsHandsButThroughItsOwnColliders) {
    engine::SceneObject& enemy = engine::SceneObject::Create("Grunt");
    HitLog& log = enemy.Add<HitLog>();
    engine::SceneObject& gun = Child(enemy, "Gun");
    gun.Add<Game::Weapon>();
    // The barrel is on the enemy layer and under the enemy, so the Weapon between them is what
    // sets it apart from a body part.
    engine::Collider& gunCollider = Part(gun, "Barrel", Game::Layer::Enemy);
    engine::Collider& body = Part(enemy, "Body", Game::Layer::Enemy);
    DamageVolume& volume = Volume(4.0f, 4.0f, "Toxic Waste");
    Enter(volume, gunCollider);
    Frames();
    EXPECT_TRUE(log.hits.empty());
    // The barrel stays in contact, yet the one hit names the body: a held weapon doesn't take the
    // place of first collider.
    Enter(volume, body);
    Frames();
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].target, &body);
}

TEST_F(DamageVolumeTest, PropsTakeTheWholeDamageOnceOnEntryAndShieldedEnemiesAreRefused) {
    engine::SceneObject& prop = engine::SceneObject::Create("Crate");
    HitLog& propLog = prop.Add<HitLog>();
    engine::Collider& crate = Part(prop, "Box", Game::Layer::Prop);
    DamageVolume& volume = Volume(3.0f, 50.0f, "Blunt");
    Enter(volume, crate);
    // Checked with no frame after entry, and the amount is the full 50, not multiplied by the
    // frame time. The two frames that follow add nothing.
    ASSERT_EQ(propLog.hits.size(), 1u);
    EXPECT_EQ(propLog.hits[0].enemy, 50.0f);
    Frames(2);
    EXPECT_EQ(propLog.hits.size(), 1u);

    engine::SceneObject& enemy = engine::SceneObject::Create("Shield Bearer");
    enemy.SetActive(false);
    Child(enemy, "Shield").Add<Game::RiotShield>();
    enemy.Add<Game::Enemy>();
    Game::Health& health = enemy.Add<Game::Health>();
    HitLog& enemyLog = enemy.Add<HitLog>();
    enemy.SetActive(true);
    Enter(volume, Part(enemy, "Body", Game::Layer::Enemy));
    Frames();
    // The enemy's health refuses the blunt hit; the log beside it is no enemy and takes it.
    EXPECT_EQ(health.CurrentHealth(), 100.0f);
    ASSERT_EQ(enemyLog.hits.size(), 1u);
    // The rate of 50 gives 6.25 for one frame, which shows that an enemy in the same volume is
    // hurt continuously where the crate was hit once.
    EXPECT_EQ(enemyLog.hits[0].enemy, 50.0f * kFrame);
}

TEST_F(DamageVolumeTest, DestroyedCollidersLeaveTheContactListAndAMissingManagerIsReportedOnce) {
    engine::SceneObject& root = engine::SceneObject::Create("Target");
    root.Add<HitLog>();
    engine::Collider& body = Part(root, "Body", Game::Layer::Player);
    DamageVolume& volume = Volume(1.0f, 1.0f, "Toxic Waste");
    Enter(volume, body);
    engine::Destroy(engine::Ref<engine::Object>(&DamageManager::Instance()->Owner()));
    Frames(3);
    // Here log is the fixture's engine log; several other tests hide it behind a HitLog of the
    // same name. Three frames without a manager give one error, not three.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // No trigger end is raised for the destroyed collider, so the volume has to drop it by itself.
    engine::Destroy(engine::Ref<engine::Object>(&body.Owner()));
    Frames(2);
    EXPECT_TRUE(volume.CollidersInContact().empty());
}

TEST_F(DamageVolumeTest, AVolumeCostsThePlayerOneLifePerGracePeriodNotPerFrame) {
    engine::SceneObject& player = engine::SceneObject::Create("Player");
    player.SetActive(false);
    FakePlayer& fake = player.Add<FakePlayer>();
    // Enough lives for the four losses, so the player doesn't run out during the test.
    fake.lives = 10;
    player.Add<Game::Health>();
    player.SetActive(true);
    engine::Collider& body = Part(player, "Body", Game::Layer::Player);
    DamageVolume& volume = Volume(1.0f, 1.0f, "Toxic Waste");
    Enter(volume, body);
    // Losses fall on frames 1, 3, 5 and 7: one frame later just 0.125 s have passed, which is
    // within the grace, while two frames make 0.25 s. The small amount of damage doesn't matter,
    // as a hit costs a whole life.
    Frames(8);  // 1 s; the grace of 0.15 s lets every second frame through
    EXPECT_EQ(fake.lifeSources.size(), 4u);
    for (engine::Component* source : fake.lifeSources) EXPECT_EQ(source, &volume);
}

}  // namespace
}  // namespace player_test
