// The enemy manager: sleeping and waking by rooms, the lists, noise alerts, attackers, kills.
#include "tests/game/enemies/EnemyCoreFixture.h"

#include "game/enemies/TentacleRig.h"
#include "game/player/AmmoStorage.h"
#include "game/player/Player.h"
#include "game/player/ServiceSlots.h"
#include "game/state/GameSlots.h"

namespace enemy_test {
namespace {

using Game::AlertLevel;

class EnemyManagerTest : public EnemyCoreFixture {
protected:
    // Rooms side by side along x: [-10, 0) holds the player, [0, 10) and [10, 20) are hidden.
    void ThreeRooms() {
        playerRoom = AddRoom(-10, 0);
        hiddenRoom = AddRoom(0, 10);
        farRoom = AddRoom(10, 20);
        // The player has to stand in his room before MakeRooms, which breaches the room he is in
        // and leaves the other two hidden.
        MakePlayer({-5.0f, 0.0f, 0.0f});
        manager = &MakeManager();
        MakeRooms();
    }
    static bool Holds(const std::vector<engine::Ref<Game::Enemy>>& list, const Game::Enemy& enemy) {
        // Enemies are compared by address, so an equal-looking enemy does not count as a match.
        return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.TryGet() == &enemy; });
    }

    int32_t playerRoom = -1, hiddenRoom = -1, farRoom = -1;
    Game::EnemyManager* manager = nullptr;
};

TEST_F(EnemyManagerTest, EnemiesInHiddenRoomsSleepUntilABreachRevealsTheirRoom) {
    ThreeRooms();
    Game::Enemy& awake = MakeEnemy({-3.0f, 0.0f, 0.0f});
    Game::Enemy& sleeper = MakeEnemy({5.0f, 0.0f, 0.0f});
    // This enemy is made between the two sleepers so that waking them takes entries from both
    // sides of one that stays asleep; the order is checked below.
    Game::Enemy& far = MakeEnemy({15.0f, 0.0f, 0.0f});
    Game::Enemy& secondSleeper = MakeEnemy({6.0f, 0.0f, 2.0f});
    EXPECT_EQ(manager->TotalEnemyCount(), 4);
    EXPECT_TRUE(awake.Owner().IsActiveFlag());
    EXPECT_FALSE(sleeper.Owner().IsActiveFlag()) << "deactivated at once";
    ASSERT_EQ(manager->ActiveEnemies().size(), 1u);
    EXPECT_EQ(manager->InactiveEnemies().size(), 3u);
    Frames(2);
    EXPECT_EQ(sleeper.CurrentState(), nullptr) << "a sleeping enemy gets no frames";

    Breach(hiddenRoom);
    // No frame runs between the breach and this check, so waking happens within the call itself.
    EXPECT_TRUE(sleeper.Owner().IsActiveFlag());
    EXPECT_FALSE(far.Owner().IsActiveFlag());
    ASSERT_EQ(manager->ActiveEnemies().size(), 3u);
    EXPECT_EQ(manager->ActiveEnemies()[1].TryGet(), &sleeper) << "woken in list order";
    EXPECT_EQ(manager->ActiveEnemies()[2].TryGet(), &secondSleeper);
    EXPECT_EQ(manager->InactiveEnemies().size(), 1u);
    EXPECT_TRUE(manager->AreAnyEnemiesActive());

    // A late enemy in a revealed room is active at once and counted.
    Game::Enemy& late = MakeEnemy({4.0f, 0.0f, -4.0f});
    EXPECT_TRUE(Holds(manager->ActiveEnemies(), late));
    EXPECT_EQ(manager->TotalEnemyCount(), 5);

    // DestroyNow removes the object at once, so the lists can be checked without running a frame.
    engine::DestroyNow(engine::Ref<engine::Object>(&far.Owner()));
    EXPECT_TRUE(manager->InactiveEnemies().empty()) << "a destroyed enemy leaves every list";
    late.GetHealth()->Kill();
    // Four enemies and the late one make five; neither the destruction of the far one nor this
    // death has reduced the total.
    EXPECT_EQ(manager->TotalEnemyCount(), 5) << "deaths lower nothing";
    EXPECT_TRUE(Holds(manager->DeadEnemies(), late));
    EXPECT_FALSE(Holds(manager->ActiveEnemies(), late));
}

TEST_F(EnemyManagerTest, NoiseAlertsReachAwakeLivingListenersWithinTheDistance) {
    ThreeRooms();
    // None of them reacts to the sight of the player.
    const EnemyOptions blind{.alertedBySight = false};
    // Killed before the others come: its death alerts nobody.
    Game::Enemy& dead = MakeEnemy({-5.0f, 0.0f, -1.0f}, blind);
    dead.GetHealth()->Kill();
    Game::Enemy& near = MakeEnemy({-5.0f, 0.0f, 5.0f}, blind);
    Game::Enemy& edge = MakeEnemy({-5.0f, 3.0f, 4.0f}, blind);  // 5 m off in 3D
    // The noise below has a radius of 5 m. This enemy is 5.1 m away, while near and edge are at
    // exactly 5 m.
    Game::Enemy& beyond = MakeEnemy({-5.0f, 0.0f, 5.1f}, blind);
    Game::Enemy& alerted = MakeEnemy({-6.0f, 0.0f, 1.0f}, blind);
    Game::Enemy& deaf = MakeEnemy({-4.0f, 0.0f, 1.0f}, {.alertedByNoises = false, .alertedBySight = false});
    Game::Enemy& asleep = MakeEnemy({1.0f, 0.0f, 0.0f}, blind);
    Frames(1);
    // This enemy is already attacking, so the weaker Curious alert that follows must not pull it
    // back down.
    alerted.Alert({}, AlertLevel::Alerted);

    // As a door of alert radius 5 m opening at (-5, 0, 0).
    const auto& alert = Game::ServiceSlots::Get().alertNearbyEnemies;
    // The alert goes through the service slot, the way code that does not know the manager would
    // send it.
    ASSERT_TRUE(alert);
    alert({-5.0f, 0.0f, 0.0f}, 5.0f, AlertLevel::Curious, true);
    EXPECT_EQ(near.GetAlertLevel(), AlertLevel::Curious);
    EXPECT_EQ(near.LastCuriosityInterestPosition(), Vec3(-5.0f, 0.0f, 0.0f)) << "toward the noise";
    EXPECT_EQ(edge.GetAlertLevel(), AlertLevel::Curious) << "the boundary is included";
    EXPECT_EQ(beyond.GetAlertLevel(), AlertLevel::Calm);
    EXPECT_EQ(StateName(alerted), "AttackState");
    EXPECT_EQ(deaf.GetAlertLevel(), AlertLevel::Calm);
    EXPECT_EQ(dead.GetAlertLevel(), AlertLevel::Calm);
    EXPECT_EQ(asleep.GetAlertLevel(), AlertLevel::Calm) << "asleep in a hidden room";

    manager->AlertNearbyEnemies({-5.0f, 0.0f, 0.0f}, 5.0f, AlertLevel::Curious, false);
    EXPECT_EQ(deaf.GetAlertLevel(), AlertLevel::Curious) << "not a noise: the deaf hear it";
    // A radius of 50 m easily covers the enemy that was out of reach before, so here it is the
    // Calm level that leaves it alone and not the distance.
    manager->AlertNearbyEnemies({-5.0f, 0.0f, 0.0f}, 50.0f, AlertLevel::Calm, false);
    EXPECT_EQ(beyond.GetAlertLevel(), AlertLevel::Calm) << "Calm alerts nobody";
    // The enemy is still curious from the first alert, which makes this the step from Curious up
    // to an attack.
    manager->AlertNearbyEnemies({-5.0f, 0.0f, 0.0f}, 5.0f, AlertLevel::Alerted, true);
    EXPECT_EQ(StateName(near), "AttackState") << "a curious enemy hearing a shot attacks";
}

TEST_F(EnemyManagerTest, AttackersAreAwakeEnemiesInBreachedOrAttackableRooms) {
    ThreeRooms();
    EXPECT_FALSE(manager->AreAttackersPresent());
    Game::Enemy& sleeper = MakeEnemy({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(manager->AreAttackersPresent()) << "asleep";
    // Calling OnRevealed on the room directly shows it without breaching it, which separates the
    // two conditions.
    RoomAt(farRoom).OnRevealed();
    Game::Enemy& revealedOnly = MakeEnemy({15.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Holds(manager->ActiveEnemies(), revealedOnly));
    EXPECT_FALSE(manager->AreAttackersPresent()) << "revealed but neither breached nor attackable";
    // No enemy is added between the two checks. The room's change alone turns the answer, and the
    // same answer is then read through the game slot.
    RoomAt(farRoom).OnBecomeAttackable();
    EXPECT_TRUE(manager->AreAttackersPresent());
    EXPECT_TRUE(Game::GameSlots::Get().areAttackersPresent());
    static_cast<void>(sleeper);
}

TEST_F(EnemyManagerTest, KillAllWakesTheSleepersAndKillsEachOnce) {
    ThreeRooms();
    Game::GameplayManager& gameplay = MakeGameplay();
    Game::Enemy& awake = MakeEnemy({-3.0f, 0.0f, 0.0f});
    Game::Enemy& sleeper = MakeEnemy({5.0f, 0.0f, 0.0f});
    // Without a Health component there is nothing to kill, so this enemy is the one expected to
    // survive.
    Game::Enemy& undying = MakeEnemy({-4.0f, 0.0f, 3.0f}, {.health = false});
    // A sleeping enemy killed by other means (a level action) leaves the sleeping list.
    Game::Enemy& scripted = MakeEnemy({15.0f, 0.0f, 0.0f});
    // The enemy is activated by hand while its room is still hidden, so the manager has not woken
    // it and still lists it as sleeping when it dies.
    scripted.Owner().SetActive(true);
    scripted.GetHealth()->Kill();
    EXPECT_FALSE(Holds(manager->InactiveEnemies(), scripted));
    EXPECT_TRUE(Holds(manager->DeadEnemies(), scripted));
    Frames(1);
    // The count is taken after the scripted death, so the later difference covers the awake enemy
    // and the sleeper alone.
    const int before = gameplay.CurrentLevelStats()->GameStats.EnemiesKilled;

    Game::GameSlots::Get().killAllEnemies();
    EXPECT_TRUE(sleeper.Owner().IsActiveFlag());
    EXPECT_TRUE(awake.IsDead());
    EXPECT_TRUE(sleeper.IsDead());
    // The sleeper is woken on the way to its death and so changes lists during the call. An
    // increase of exactly two shows that it is not killed or counted twice.
    EXPECT_EQ(gameplay.CurrentLevelStats()->GameStats.EnemiesKilled, before + 2);
    EXPECT_TRUE(manager->InactiveEnemies().empty());
    ASSERT_EQ(manager->ActiveEnemies().size(), 1u) << "one that cannot die stays listed";
    EXPECT_EQ(manager->ActiveEnemies()[0].TryGet(), &undying);
    EXPECT_TRUE(log.Contains("Enemy outlived killall"));
    // The three are the awake enemy, the sleeper and the scripted one.
    EXPECT_EQ(manager->DeadEnemies().size(), 3u);
}

// A stored template of a test gun with an ammunition store.
engine::Ref<engine::Template> StoredGun() {
    // The result is dropped; the call is there so that the test gun's type is known before the
    // template refers to it by name.
    engine::TypeOf<rig_test::TestGun>();
    engine::Assets::AddFile("Templates/Stored Gun.template",
                            R"({"objects":[{"id":1,"name":"Stored Gun","components":[)"
                            R"({"id":2,"type":"Engine.Physics.Rigidbody"},{"id":3,"type":"RigTest.TestGun"},)"
                            R"({"id":4,"type":"Game.AmmoStorage","fields":{"_startingAmmo":4}}]}]})");
    return engine::Assets::Load<engine::Template>("Templates/Stored Gun");
}

TEST_F(EnemyManagerTest, EachKillRegeneratesOneRoundOnlyWithTheAbilityAndAStore) {
    struct Case {
        const char* what;
        bool ability;
        const char* weapon;  // "stored", "plain" or none
        // -1 stands for a player without an ammunition store. The stored gun starts with 4 rounds,
        // so two kills with the ability give 6.
        int ammoAfterTwoKills;
    } cases[] = {
        {"ability and a stored gun", true, "stored", 6},
        {"a stored gun without the ability", false, "stored", 4},
        {"the ability and a gun without a store", true, "plain", -1},
        {"the ability and empty hands", true, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Floor();
        rig_test::PlayerParts p = MakePlayer({0.0f, 0.0f, -5.0f});
        if (c.ability) p.player->AddAbility(rig_test::AbilityTemplate("Ammo Regen", "Game.AmmoRegenAbility"));
        // With no weapon name nothing is spawned and the player's hands stay empty, so the kills
        // must cope with a missing weapon.
        if (c.weapon != nullptr)
            p.player->SpawnPlayerWeapon(std::string(c.weapon) == "stored"
                                            ? StoredGun()
                                            : rig_test::WeaponTemplate("Plain Gun", "RigTest.TestGun"));
        // The manager exists before the enemies are made, so both are registered with it when they
        // die.
        MakeManager();
        Game::Enemy& first = MakeEnemy({});
        Game::Enemy& second = MakeEnemy({3.0f, 0.0f, 0.0f});
        Frames(1);
        first.GetHealth()->Kill();
        second.GetHealth()->Kill();
        const Game::Weapon* weapon = p.player->GetWeapon();
        // Both the weapon and its store may be absent, so each is tested before it is used.
        const Game::AmmoStorage* ammo = weapon != nullptr ? weapon->GetAmmoStorage() : nullptr;
        EXPECT_EQ(ammo != nullptr ? ammo->CurrentAmmo() : -1, c.ammoAfterTwoKills);
    }
}

TEST_F(EnemyManagerTest, AnEnemyWokenWhileThePlayerIsDeadDances) {
    // The limit is set before ThreeRooms creates the player, so that a single forced death leaves
    // him dead.
    maxLives = 1;
    ThreeRooms();
    Game::Enemy& sleeper = MakeEnemy({5.0f, 0.0f, 0.0f}, {.alertedBySight = false});
    Game::Enemy& calmSleeper = MakeEnemy({6.0f, 0.0f, 0.0f}, {.alertedBySight = false});
    // The alert reaches an enemy that is asleep. It keeps its level until the breach wakes it, and
    // that level is what sets it apart from the calm sleeper.
    sleeper.Alert({}, AlertLevel::Curious);
    Game::Player::ForceDeath();
    ASSERT_TRUE(Game::Player::Instance()->IsDead());
    Breach(hiddenRoom);
    EXPECT_EQ(StateName(sleeper), "DancingState");
    EXPECT_NE(StateName(calmSleeper), "DancingState") << "a calm enemy does not";
}

TEST_F(EnemyManagerTest, TheClosestActiveEnemyIsMeasuredHorizontally) {
    // No rooms are built here, so there is no hidden room to put these enemies to sleep.
    manager = &MakeManager();
    // This enemy is 8 m up but 2 m away horizontally, level with the tie below. Measured in three
    // dimensions it would be over 8 m off and lose.
    Game::Enemy& high = MakeEnemy({0.0f, 8.0f, 2.0f});
    Game::Enemy& tie = MakeEnemy({2.0f, 0.0f, 0.0f});
    MakeEnemy({0.0f, 0.0f, 3.0f});
    struct Case {
        float radius;
        // The radius of exactly 2 includes both enemies at that distance, and 1.9 leaves nobody
        // and gives null.
        const Game::Enemy* expected;
    } cases[] = {{10.0f, &high}, {2.0f, &high}, {1.9f, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(manager->FindClosestActiveEnemy({}, c.radius), c.expected) << c.radius;
    // From (1, 0, 1) the first two enemies are both about 1.41 m away and the third about 2.24 m,
    // so the order of registration decides again.
    EXPECT_EQ(manager->FindClosestActiveEnemy({1.0f, 0.0f, 1.0f}, 5.0f), &high) << "on a tie the earlier";
    static_cast<void>(tie);
}

TEST_F(EnemyManagerTest, DisturbedTentaclesRiseASecondLater) {
    manager = &MakeManager();
    auto tentacle = [&](const Vec3& at) -> Game::Enemy& {
        // The enemy is made without a humanoid rig or body part; the tentacle rig added next is
        // registered with the manager by hand.
        Game::Enemy& enemy = MakeEnemy(at, {.rig = false, .part = false});
        manager->RegisterTentacle(Child(enemy.Owner(), "Tentacle").Add<Game::TentacleRig>());
        return enemy;
    };
    Game::Enemy& near = tentacle({0.0f, 20.0f, 9.0f});  // 9 m horizontally
    // At (9, 1) the horizontal distance is about 9.06 m, just beyond reach, while the one above is
    // at exactly 9 m in spite of its height of 20 m.
    Game::Enemy& far = tentacle({9.0f, 0.0f, 1.0f});
    Frames(1);
    manager->DisturbTentacles({});
    // At 0.875 s nothing has risen yet. The next quarter second brings the time to 1.125 s, so the
    // one-second delay is enclosed from both sides.
    Seconds(0.875f);
    EXPECT_EQ(near.GetAlertLevel(), AlertLevel::Calm);
    Seconds(0.25f);
    EXPECT_EQ(near.GetAlertLevel(), AlertLevel::Alerted);
    EXPECT_EQ(far.GetAlertLevel(), AlertLevel::Calm);
}

TEST_F(EnemyManagerTest, TheLevelTotalCountsRegistrationsAndAnnouncedSpawns) {
    manager = &MakeManager();
    MakeEnemy({});
    MakeEnemy({2.0f, 0.0f, 0.0f});
    // Announced spawns are added to the two registered enemies before they exist, which gives the
    // total of five.
    manager->RegisterPotentialEnemySpawns(3);
    EXPECT_EQ(manager->PotentialEnemySpawns(), 3);
    EXPECT_EQ(Game::GameSlots::Get().levelEnemyTotal(), 5);
    // The slots can still be called once the manager is gone, and they must then answer with zero
    // and an empty list instead of reaching into a destroyed object.
    engine::DestroyNow(engine::Ref<engine::Object>(&manager->Owner()));
    EXPECT_EQ(Game::GameSlots::Get().levelEnemyTotal(), 0) << "no manager, no enemies";
    EXPECT_TRUE(Game::ServiceSlots::Get().activeEnemies().empty());
}

}  // namespace
}  // namespace enemy_test
