#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/enemies/Enemy.h"
#include "game/player/Health.h"
#include "game/state/Layer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/testing.h"
#include "platform/physics/Collider.h"
#include "sound/EffectSoundInstance.h"

namespace player_test {
namespace {

using Game::Damage;
using Game::DamageType;
using Game::Health;

class HealthTest : public PlayerFixture {
protected:
    // A root with a health (and an enemy or a stand-in player), a collider and two listeners
    // below it; inactive until its fields are set.
    Health& Make(const char* name, bool enemy, bool player, int32_t maxHealth = 100) {
        engine::SceneObject& root = engine::SceneObject::Create(name);
        root.SetActive(false);
        if (enemy) root.Add<Game::Enemy>();
        // Set only for a player; in the enemy tests the pointer stays null.
        if (player) fakePlayer = &root.Add<FakePlayer>();
        Health& health = root.Add<Health>();
        health._maxHealth = maxHealth;
        health._damageSound = Bank("Damage");
        health._deathSound = Bank("Death");
        // Each call replaces `body`, so Hit strikes the object built last.
        body = &Child(root, "Body").Add<engine::BoxCollider>();
        // Both listeners append to the same list, so it also shows the order in which they are
        // told: First, then Second.
        Child(root, "First").Add<DeathLog>().events = &events;
        Child(root, "Second").Add<DeathLog>().events = &events;
        root.SetActive(true);
        return health;
    }
    static engine::Ref<SoundManager::EffectSoundBank> Bank(const char* name) { return SoundBank(name); }
    // Reads the sound instances that exist at this moment, one name for each, so a repeated sound
    // appears repeatedly.
    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> out;
        for (auto* sound : engine::FindAll<SoundManager::EffectSoundInstance>()) out.push_back(sound->Name());
        return out;
    }
    // Point and direction are left at zero. `source` is the component that dealt the damage, and
    // null stands for a hit without one.
    void Hit(Health& health, float amount, const char* type, engine::Component* source = nullptr) {
        health.OnDamageTaken(Damage(amount, Type(type)), engine::Vec3(), engine::Vec3(), source, body);
    }

    engine::testing::ScopedNullAudio audio;
    std::vector<std::string> events;
    FakePlayer* fakePlayer = nullptr;
    engine::BoxCollider* body = nullptr;
};

TEST_F(HealthTest, AnEnemyLosesTheEnemyAmountAndItsKillingHitSoundsThenNotifiesEachListenerOnce) {
    Health& health = Make("Grunt", true, false);
    // The three-argument damage carries a separate amount for enemies: 60 is taken, not 1000,
    // which leaves 100 - 60 = 40.
    health.OnDamageTaken(Damage(1000.0f, 60.0f, Type("Bullet")), engine::Vec3(), engine::Vec3(), nullptr, body);
    EXPECT_EQ(health.CurrentHealth(), 40.0f);
    EXPECT_EQ(health.Proportion(), 0.4f);
    EXPECT_TRUE(events.empty());
    Frames();
    // Takes exactly what is left: reaching 0 is death, with no need to go below it.
    Hit(health, 40.0f, "Bullet");
    EXPECT_TRUE(health.IsDead());
    EXPECT_EQ(health.DeathTime(), engine::Time::Now());
    EXPECT_EQ(events, (std::vector<std::string>{"First died of Bullet", "Second died of Bullet"}));
    // One "Damage" for each of the two hits; the killing hit plays its own before "Death".
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"Damage", "Damage", "Death"}));

    // Dead: nothing, not even a sound, until a revival fills it and tells the listeners.
    Hit(health, 10.0f, "Bullet");
    EXPECT_EQ(SoundsPlayed().size(), 3u);
    EXPECT_EQ(events.size(), 2u);
    health.Resurrect();
    EXPECT_EQ(health.CurrentHealth(), 100.0f);
    EXPECT_EQ(events.back(), "Second revived");
    Hit(health, 30.0f, "Bullet");
    // The hit leaves 70, and restoring 500 stops at the maximum of 100.
    health.RestoreHealth(500.0f);
    EXPECT_EQ(health.CurrentHealth(), 100.0f);
}

TEST_F(HealthTest, StunningTypesAndFriendlyBulletsLeaveAnEnemyUnhurt) {
    Health& health = Make("Grunt", true, false);
    health.GetEnemy()->_immuneToFriendlyFire = true;
    engine::SceneObject& shooter = engine::SceneObject::Create("Shooter");
    shooter.Add<Game::Enemy>();
    // The log serves only as a component to name as the source. The gun counts as friendly because
    // it hangs below an enemy; the turret has no enemy above it.
    engine::Component& gun = Child(shooter, "Gun").Add<DeathLog>();
    engine::Component& turret = engine::SceneObject::Create("Turret").Add<DeathLog>();

    // 500 would kill five times over, so full health shows that the type is ignored whatever the
    // amount.
    Hit(health, 500.0f, "Taser");
    EXPECT_EQ(health.CurrentHealth(), 100.0f);
    Hit(health, 10.0f, "Bullet", &gun);
    EXPECT_EQ(health.CurrentHealth(), 100.0f);
    // The immunity covers the fellow enemy's bullets but not its kicks, so this one costs 10.
    Hit(health, 10.0f, "Kick", &gun);
    EXPECT_EQ(health.CurrentHealth(), 90.0f);
    // The same type and amount count when the source belongs to no enemy.
    Hit(health, 10.0f, "Bullet", &turret);
    EXPECT_EQ(health.CurrentHealth(), 80.0f);
    // Without the immunity a fellow enemy's bullet counts.
    health.GetEnemy()->_immuneToFriendlyFire = false;
    Hit(health, 10.0f, "Bullet", &gun);
    EXPECT_EQ(health.CurrentHealth(), 70.0f);
}

// A counted hit costs the player one life whatever its size; the health stays full until the
// last one goes.
TEST_F(HealthTest, APlayerLosesOneLifePerCountedHitAndDiesAtTheLast) {
    struct Case {
        const char* name;
        float firstGap, secondGap;  // seconds before the second and the third hit
        float amount;
        bool godMode;
        int livesLeft;
        int indicators;
    };
    // In the grace case the second hit comes 0.125 s after the first and is free; the third, 0.25
    // s later, counts, so 3 - 2 = 1 life is left. That free hit still shows an indicator, as does
    // a hit of zero, whereas god mode suppresses the indicator too.
    const Case cases[] = {
        {"tiny hits spaced out", 0.25f, 0.25f, 0.01f, false, 0, 3},
        {"huge hits spaced out", 0.25f, 0.25f, 500.0f, false, 0, 3},
        {"second within the grace", 0.125f, 0.25f, 10.0f, false, 1, 3},
        {"zero amount", 0.25f, 0.25f, 0.0f, false, 3, 3},
        {"god mode", 0.25f, 0.25f, 10.0f, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Game::Cheats::GodMode = c.godMode;
        damageIndicators = 0;
        Health& health = Make("Player", false, true);
        Frames(4);
        Hit(health, c.amount, "Bullet");
        // Full after the first hit in each case, even at 500, because the first hit is never the
        // last life.
        EXPECT_EQ(health.CurrentHealth(), 100.0f);
        // Turns the gap into whole frames; the cast drops any fraction.
        Frames(static_cast<int>(c.firstGap / kFrame));
        Hit(health, c.amount, "Bullet");
        Frames(static_cast<int>(c.secondGap / kFrame));
        Hit(health, c.amount, "Bullet");
        EXPECT_EQ(fakePlayer->lives, c.livesLeft);
        EXPECT_EQ(damageIndicators, c.indicators);
        EXPECT_EQ(health.IsDead(), c.livesLeft == 0);
        // Two messages are one death told to two listeners; a surviving player sends none.
        EXPECT_EQ(events.size(), c.livesLeft == 0 ? 2u : 0u);
        EXPECT_EQ(health.CurrentHealth(), c.livesLeft == 0 ? 0.0f : 100.0f);
        // The next case builds a new player under the same name, so this one is removed and a
        // frame is run first.
        engine::Destroy(engine::Ref<engine::Object>(&health.Owner()));
        Frames();
    }
}

TEST_F(HealthTest, KicksAndSelfHitsOnThePlayerAreLoggedAndStillCost) {
    Game::Layer::ApplyCollisionSettings();
    Health& health = Make("Player", false, true);
    // The layer's name ends the line expected below.
    body->Owner().SetLayer(Game::Layer::PlayerHitbox);
    Hit(health, 5.0f, "Kick");
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Self kill? 5/5 Kick Damage -  - Test/Player/Body - PlayerHitbox");
    EXPECT_EQ(fakePlayer->lives, 2);

    log.Clear();
    // Lets the grace period pass; otherwise the next hit would cost no life.
    Frames(2);
    // A bullet this time: the line is logged because the player itself is the source, not because
    // of the type.
    Hit(health, 5.0f, "Bullet", fakePlayer);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(fakePlayer->lives, 1);
    // God mode keeps the line and nothing else.
    Game::Cheats::GodMode = true;
    Frames(2);
    Hit(health, 5.0f, "Kick");
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 2u);
    EXPECT_EQ(fakePlayer->lives, 1);
}

TEST_F(HealthTest, KillCostsThePlayerOneLifePerCallFromItsOwnHealth) {
    Health& health = Make("Player", false, true);
    // Lives run 3, 2, 2, 1, 0 over the four calls, the second falling within the grace period.
    health.Kill();
    EXPECT_EQ(fakePlayer->lives, 2);
    EXPECT_EQ(fakePlayer->lifeSources.back(), &health);
    health.Kill();  // within the grace period
    EXPECT_EQ(fakePlayer->lives, 2);
    Frames(2);
    health.Kill();
    Frames(2);
    health.Kill();
    EXPECT_TRUE(health.IsDead());
    EXPECT_EQ(events.front(), "First died of Divine Will");
    // Kill names the player's own health as the source of the loss, yet it is not logged as a self
    // kill.
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST_F(HealthTest, EffectsAppearAtTheirOffsetOnHitsAndDeathAndTheObjectGoesOnDeath) {
    engine::Assets::AddFile("Templates/Spark.template", R"({"objects":[{"id":1,"name":"Spark"}]})");
    const engine::Ref<engine::Template> spark = engine::Assets::Load<engine::Template>("Templates/Spark");
    engine::SceneObject& barrel = engine::SceneObject::Create("Barrel");
    barrel.GetTransform().SetPosition(engine::Vec3(10.0f, 0.0f, 0.0f));
    barrel.SetActive(false);
    Health& health = barrel.Add<Health>();
    health._maxHealth = 20;
    auto& onHit = barrel.Add<Game::CreateEffectOnDamage>();
    onHit._effectTemplate = spark;
    onHit._localOffset = engine::Vec3(0.0f, 1.0f, 0.0f);
    auto& onDeath = barrel.Add<Game::CreateEffectOnDeath>();
    onDeath._effectTemplate = spark;
    onDeath._scale = 3.0f;
    barrel.Add<Game::DestroyObjectOnDeath>();
    barrel.SetActive(true);

    // Called on the component itself, so the barrel's health is untouched and one spark appears at
    // (10, 0, 0) + (0, 1, 0).
    onHit.OnDamageTaken(Damage(5.0f, Type("Bullet")), engine::Vec3(), engine::Vec3(), nullptr, nullptr);
    std::vector<engine::SceneObject*> sparks;
    engine::SceneObject* first = engine::FindActiveByName("Spark");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(engine::ApproxEqual(first->GetTransform().Position(), engine::Vec3(10.0f, 1.0f, 0.0f)));
    // Without a parent the spark does not go when the barrel does.
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);
    health.Kill();
    Frames();
    EXPECT_EQ(engine::FindActiveByName("Barrel"), nullptr);
    // The scale tells the sparks apart: only the one made on death is 3 wide.
    int scaled = 0;
    for (auto* t : engine::FindAll<engine::Transform>())
        if (t->Owner().Name() == "Spark" && t->LocalScale().x == 3.0f) ++scaled;
    EXPECT_EQ(scaled, 1);
}

}  // namespace
}  // namespace player_test
