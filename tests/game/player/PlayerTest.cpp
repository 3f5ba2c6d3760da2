// The player: lives against hits and the fall-out kill, revival, the ability registry by
// exact type, the pickup choice, the interaction focus, throws and the death drop.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/player/Ability.h"
#include "game/player/AmmoStorage.h"
#include "game/player/ChargeKickAbility.h"
#include "game/player/Damage.h"
#include "game/player/HoldableObjectType.h"
#include "game/player/Influence.h"
#include "platform/core/Error.h"
#include "game/player/Interactable.h"
#include "game/player/SecondWindAbility.h"
#include "game/enemies/Enemy.h"
#include "game/state/Cheats.h"
#include "game/state/LevelManager.h"
#include "game/state/TutorialPrompt.h"
#include "tests/game/player/PlayerFixture.h"

namespace rig_test {
namespace {

using engine::Vec3;
using Game::Damage;
using Game::DamageType;

class PlayerTest : public PlayerWorldFixture {
protected:
    // Gives no position, direction, source or collider, so a hit made here names nobody as its
    // cause. A test that cares who dealt the damage calls OnDamageTaken itself.
    void Hit(PlayerParts& p, float amount, const engine::Ref<DamageType>& type = DamageType::Bullet()) {
        p.health->OnDamageTaken(Damage(amount, type), {}, {}, nullptr, nullptr);
    }
};

// At level start the level manager is created before the player, the player before enemies.
TEST(PlayerOrderTest, LevelStartRunsLevelManagerThenPlayerThenEnemies) {
    // A lower key runs earlier. The two comparisons together with the negative enemy key fix the
    // whole chain: level manager, player, enemies, then the types left at 0.
    const int level = engine::ComponentType::Of<Game::LevelManager>().ExecutionOrder();
    const int player = engine::ComponentType::Of<Game::Player>().ExecutionOrder();
    const int enemy = engine::ComponentType::Of<Game::Enemy>().ExecutionOrder();
    EXPECT_LT(level, player);
    EXPECT_LT(player, enemy);
    EXPECT_LT(enemy, 0);  // before every type left at the default key
}

// The second hit counts only once the grace period of the first is over, and a counted hit takes
// one life whatever its size.
TEST_F(PlayerTest, EveryCountedHitCostsOneLifeOutsideTheGracePeriod) {
    struct Case {
        const char* name;
        float first, second;  // amounts
        float gap;            // seconds between the hits
        bool godMode;
        int livesLeft;
    };
    // The gaps are whole frames of 1/64 s. 0.09375 s is 6 frames, still within the grace period,
    // so 2 of 3 lives stay; 0.203125 s is 13 frames, past it, so 1 stays. A hit of 500 takes one
    // life like a hit of 10, and a hit of 0 takes none.
    const Case cases[] = {
        {"0.1 s apart", 10, 10, 0.09375f, false, 2}, {"0.2 s apart", 10, 10, 0.203125f, false, 1},
        {"small and huge", 10, 500, 0.25f, false, 1}, {"zero amount", 0, 0, 0.25f, false, 3},
        {"god mode", 10, 500, 0.25f, true, 3},
    };
    for (const Case& c : cases) {
        Reset();
        Game::Cheats::GodMode = c.godMode;
        Floor();
        PlayerParts p = MakePlayer();
        Frames(2);
        Hit(p, c.first);
        Seconds(c.gap);
        Hit(p, c.second);
        EXPECT_EQ(p.player->RemainingLives(), c.livesLeft) << c.name;
        EXPECT_EQ(p.health->CurrentHealth() > 0.0f, true) << c.name << ": full health until the last life";
        // The flag is static and outlives the player of this case, so it is cleared before the
        // next one.
        Game::Cheats::GodMode = false;
    }
}

// Three hits of 25 make 75, less than the full health of 100, so it is the third lost life that
// kills and not the sum of the damage.
TEST_F(PlayerTest, ThreeSpacedHitsKill) {
    Floor();
    PlayerParts p = MakePlayer();
    engine::SceneObject& shooter = engine::SceneObject::Create("Shooter");
    // A real source that belongs to no enemy: LastLifeLostWasFromEnemy has to look at what the
    // source is, not just at whether there is one.
    auto& source = shooter.Add<engine::BoxCollider>();
    Frames(2);
    for (int i = 0; i < 3; ++i) {
        p.health->OnDamageTaken(Damage(25, DamageType::Bullet()), {}, {}, &source, nullptr);
        Seconds(0.25f);
    }
    EXPECT_TRUE(p.player->IsDead());
    EXPECT_EQ(p.player->RemainingLives(), 0);
    EXPECT_EQ(p.player->LifeLossCount(), 3);
    EXPECT_FALSE(p.player->LastLifeLostWasFromEnemy());
}

// No floor is laid and the player starts at a height of -25, already out of the level. The kill
// repeats while the player stays there, but the grace period spaces the losses, so one frame
// cannot use up three lives. With a grace of 0.15 s the losses come about 10 frames apart, and all
// three fit into the 25 frames run here.
TEST_F(PlayerTest, FallingOutOfTheLevelCostsALifeEachGracePeriod) {
    PlayerParts p = MakePlayer({0.0f, -25.0f, 0.0f});
    Frames(1);
    ASSERT_FALSE(p.player->IsDead());
    Seconds(0.375f);
    EXPECT_TRUE(p.player->IsDead());
    EXPECT_EQ(p.player->LifeLossCount(), 3);
}

TEST_F(PlayerTest, ResurrectionRestoresEveryLife) {
    Floor();
    PlayerParts p = MakePlayer();
    int deaths = 0, revivals = 0;
    services->onPlayerDeath = [&] { ++deaths; };
    services->onPlayerResurrect = [&] { ++revivals; };
    Frames(2);
    // Kill takes a single life per call and respects the grace period, hence three calls 0.25 s
    // apart.
    for (int i = 0; i < 3; ++i) {
        p.health->Kill();
        Seconds(0.25f);
    }
    ASSERT_TRUE(p.player->IsDead());
    p.health->Resurrect();
    EXPECT_FALSE(p.player->IsDead());
    EXPECT_EQ(p.player->RemainingLives(), 3);
    EXPECT_EQ(p.player->LifeLossCount(), 0);
    // The death callback belongs to the last life alone; the two earlier losses do not raise it.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(revivals, 1);
}

// Registration and lookup both use the concrete type as the key, so a base class finds nothing and
// a second ability of the same type is turned away while the first stays in place.
TEST_F(PlayerTest, AbilitiesAreFoundByTheirExactTypeAndRegisteredOnce) {
    Floor();
    PlayerParts p = MakePlayer();
    Game::ChargeKickAbility* charge = nullptr;
    EXPECT_FALSE(p.player->TryGetAbility(charge));
    EXPECT_EQ(charge, nullptr);

    p.player->AddAbility(AbilityTemplate("Charge", "Game.ChargeKickAbility"));
    EXPECT_TRUE(p.player->TryGetAbility(charge));
    ASSERT_NE(charge, nullptr);
    EXPECT_TRUE(p.player->HasAbility<Game::ChargeKickAbility>());
    EXPECT_FALSE(p.player->HasAbility<Game::Ability>()) << "never under a base class";

    p.player->AddAbility(AbilityTemplate("Charge Again", "Game.ChargeKickAbility"));
    EXPECT_EQ(p.player->GetAbility<Game::ChargeKickAbility>(), charge);
    EXPECT_TRUE(log.Contains("a second ability of the type of Charge Again was refused"));

    // The template is valid but carries a collider instead of an ability, which is reported in the
    // log rather than thrown.
    p.player->AddAbility(AbilityTemplate("Not An Ability", "Engine.Physics.BoxCollider"));
    EXPECT_TRUE(log.Contains("the ability template Not An Ability has no Ability"));
    // The refused copies are looked up only after a frame has passed, which gives their removal
    // time to take effect.
    Frames(1);
    EXPECT_EQ(engine::FindActiveByName("Charge Again"), nullptr) << "the refused copy is gone";
    EXPECT_EQ(engine::FindActiveByName("Not An Ability"), nullptr);
}

TEST_F(PlayerTest, InfluencesAreRaisedAndAnUnknownOneIsRefused) {
    Floor();
    PlayerParts p = MakePlayer();
    p.player->AddInfluence(Game::Influence::Sugar(), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(p.player->GetInfluenceLevel(Game::Influence::Sugar()), 0.5f);
    EXPECT_FLOAT_EQ(p.player->GetInfluenceLevel(Game::Influence::Alcohol()), 0.0f);
    // An influence made in memory has the right class but is not one of those the player tracks,
    // so adding it throws instead of opening a new entry.
    const engine::Ref<Game::Influence> stranger = engine::Assets::CreateDataAsset<Game::Influence>("Stranger");
    EXPECT_THROW(p.player->AddInfluence(stranger, 0.5f), engine::ArgumentOutOfRange);
}

TEST_F(PlayerTest, TheGameStateSlotsReadTheLivePlayer) {
    const Game::GameSlots& g = Game::GameSlots::Get();
    ASSERT_TRUE(g.playerHealth && g.sugarLevel && g.forcePlayerDeath && g.heldObjectTypeName && g.gravityMultiplier);
    // Without a player the health slot answers with no value, which differs from a health of 0,
    // while the sugar level and the held type fall back to 0 and an empty name.
    EXPECT_EQ(g.playerHealth(), std::nullopt);
    EXPECT_EQ(g.sugarLevel(), 0.0f);
    EXPECT_EQ(g.heldObjectTypeName(), "");
    g.forcePlayerDeath();  // nothing without a player

    Floor();
    // The type is added under the same name as the gun, ahead of the player and the weapon, and
    // the held type slot is later expected to return that name.
    player_test::AddValue("Game.HoldableObjectType", "Shotgun");
    PlayerParts p = MakePlayer();
    p.player->AddAbility(AbilityTemplate("Low Gravity", "Game.LowGravityAbility"));
    p.player->AddInfluence(Game::Influence::Sugar(), 0.25f);
    p.player->SpawnPlayerWeapon(GunTemplate("Shotgun"));
    Frames(2);
    EXPECT_EQ(g.playerHealth(), std::optional<float>(100.0f));
    EXPECT_FLOAT_EQ(g.sugarLevel(), 0.25f);
    EXPECT_EQ(g.heldObjectTypeName(), "Shotgun");
    EXPECT_EQ(g.gravityMultiplier(), std::optional<float>(0.2f));
    g.forcePlayerDeath();
    EXPECT_EQ(p.player->RemainingLives(), 2) << "one life per call";
}

TEST_F(PlayerTest, TheShortAbilitySetsTheHeightAtStart) {
    Floor();
    PlayerParts p = MakePlayer();
    p.player->AddAbility(AbilityTemplate("Short", "Game.ShortAbility"));
    // Adding the ability does not change the height by itself: no frame has run yet, so the
    // standard 1.75 still holds.
    EXPECT_FLOAT_EQ(Game::Player::Height(), 1.75f);
    // A player made with the ability already registered reads it on its first frame.
    Reset();
    Floor();
    PlayerParts q = MakePlayer();
    q.player->AddAbility(AbilityTemplate("Short", "Game.ShortAbility"));
    Frames(1);
    EXPECT_FLOAT_EQ(Game::Player::Height(), 1.0f);
}

// Two incomplete trees: a movement part with no player above it, and a player without its usual
// children. The single expected error belongs to the first, so the second has to run without one.
TEST_F(PlayerTest, PartsMissingFromTheTreeAreReportedOnceAndPlayGoesOn) {
    Floor();
    engine::SceneObject& stray = engine::SceneObject::Create("Stray Body");
    stray.Add<engine::Rigidbody>().SetKinematic(true);
    stray.Add<Game::PlayerMovement>();
    engine::SceneObject& bare = engine::SceneObject::Create("Bare Player");
    bare.Add<Game::Health>();
    bare.Add<Game::Player>();
    bare.Add<Game::PlayerInput>();
    // Sixteen frames tell an error reported once from one repeated on each update.
    Frames(16);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Player movement: no player among the parents on Stray Body"));
    EXPECT_FLOAT_EQ(Game::Player::Height(), 1.75f);
}

TEST_F(PlayerTest, HandsWhoseAnimatorLacksTheIdleStateOnlyWarn) {
    Floor();
    engine::AnimatorControllerBuilder b("No Idle");
    b.Layer("Base").State("Aim", engine::MakeClip("Aim", 1.0f, true));
    // Set before MakePlayer so that the hands are built with this controller, whose one state is
    // Aim.
    handsController = b.Build();
    PlayerParts p = MakePlayer({}, false, true);
    Frames(16);
    EXPECT_GT(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
    // Hands that have no idle state never become ready to shoot; they stay blocked rather than
    // failing.
    EXPECT_FALSE(p.hands->CanShoot());
}

}  // namespace
}  // namespace rig_test
