// The enemy: state changes, alert levels, sight, toxic waste, kicks, death and corpses.
#include "tests/game/enemies/EnemyCoreFixture.h"

#include "game/player/PlayerMeleeAttack.h"
#include "game/world/CullingList.h"
#include "game/world/CullingManager.h"
#include "game/state/LevelStats.h"
#include "platform/core/Error.h"
#include "platform/physics/Physics.h"

namespace enemy_test {
namespace {

using Game::AlertLevel;

class EnemyTest : public EnemyCoreFixture {};

TEST_F(EnemyTest, AStateChangeReplacesTheComponentUnlessTheTypeIsCurrent) {
    Game::Enemy& enemy = MakeEnemy({});
    Frames(1);
    ASSERT_EQ(StateName(enemy), "CalmState") << "the idle state at the start";
    auto* calm = dynamic_cast<CalmState*>(enemy.CurrentState());
    // Some frames have to pass so that the counter is above zero and a restarted state could be
    // told from a running one.
    Frames(3);
    const int framesBefore = calm->frames;
    EXPECT_GT(framesBefore, 0);

    // Asking for the current type counts as success although nothing is changed.
    EXPECT_TRUE(enemy.ChangeState(&engine::TypeOf<CalmState>()));
    EXPECT_EQ(enemy.CurrentState(), calm) << "the current type is not restarted";

    auto* attack = enemy.ChangeState<AttackState>();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(enemy.CurrentState(), attack);
    // The log is shared by the logged states and shows the order: the old state exits before the
    // new one enters. The single enter of CalmState also proves that the request for the current
    // type above did not enter it again.
    EXPECT_EQ(LoggedState::events,
              (std::vector<std::string>{"enter CalmState", "exit CalmState", "enter AttackState"}));
    Frames(1);
    // Checked after a frame, when the replaced component has to be off the object.
    EXPECT_EQ(enemy.Owner().GetAll<Game::EnemyState>().size(), 1u) << "the old component is gone";
    EXPECT_EQ(attack->frames, 1) << "a new state runs from the next frame";

    // Back to the calm state: a fresh component whose fields start anew.
    auto* again = enemy.ChangeState<CalmState>();
    ASSERT_NE(again, nullptr);
    Frames(1);
    // One frame and not the earlier count plus one, so state fields do not survive a change. The
    // earlier calm pointer belongs to a replaced component and must not be read any more.
    EXPECT_EQ(again->frames, 1);

    // A type that is no enemy state, or no type at all, is refused and leaves the current state
    // alone.
    EXPECT_FALSE(enemy.ChangeState(&engine::TypeOf<Game::Health>())) << "not a state";
    EXPECT_FALSE(enemy.ChangeState(nullptr));
    EXPECT_EQ(enemy.CurrentState(), again);
}

TEST_F(EnemyTest, ADeadEnemyEntersOnlyTheDeadState) {
    Game::Enemy& enemy = MakeEnemy({});
    Frames(1);
    enemy.GetHealth()->Kill();
    // Death switches the state inside Kill, without waiting for a frame.
    EXPECT_EQ(StateName(enemy), "DeadState");
    // The typed call reports a refusal with null, the call by type with false.
    EXPECT_EQ(enemy.ChangeState<AttackState>(), nullptr);
    EXPECT_FALSE(enemy.ChangeState(&engine::TypeOf<Game::IdleState>()));
    // The dead state is the one request still accepted after death, even though it is already
    // current.
    EXPECT_NE(enemy.ChangeState<Game::DeadState>(), nullptr);
    enemy.Alert({}, AlertLevel::Alerted);
    EXPECT_EQ(enemy.GetAlertLevel(), AlertLevel::Calm) << "the dead hear nothing";
    EXPECT_FALSE(enemy.TrySurprise());
}

TEST_F(EnemyTest, TheAlertLevelOnlyRisesAndEntersItsState) {
    Game::Enemy& enemy = MakeEnemy({});
    Frames(1);
    enemy.Alert({1.0f, 0.0f, 2.0f}, AlertLevel::Curious);
    EXPECT_EQ(enemy.GetAlertLevel(), AlertLevel::Curious);
    EXPECT_EQ(StateName(enemy), "CuriousState");
    // The position is kept per level: this one for curiosity, another for alerts, so a later alert
    // does not overwrite it.
    EXPECT_EQ(enemy.LastCuriosityInterestPosition(), Vec3(1.0f, 0.0f, 2.0f));

    enemy.Alert({5.0f, 0.0f, 5.0f}, AlertLevel::Curious);
    EXPECT_EQ(enemy.LastCuriosityInterestPosition(), Vec3(1.0f, 0.0f, 2.0f)) << "the same level changes nothing";

    enemy.Alert({3.0f, 0.0f, 0.0f}, AlertLevel::Alerted);
    EXPECT_EQ(StateName(enemy), "AttackState");
    EXPECT_EQ(enemy.LastAlertInterestPosition(), Vec3(3.0f, 0.0f, 0.0f));

    enemy.Alert({9.0f, 0.0f, 9.0f}, AlertLevel::Curious);
    EXPECT_EQ(enemy.GetAlertLevel(), AlertLevel::Alerted) << "never lowered";
    EXPECT_EQ(StateName(enemy), "AttackState");

    // The default state follows the alert level, which at Alerted is the attack and not the idle
    // state.
    enemy.GoToDefaultState();
    EXPECT_EQ(StateName(enemy), "AttackState");

    // A second enemy that is still Calm, since the first has reached Alerted and ignores lower
    // levels.
    Game::Enemy& calm = MakeEnemy({10.0f, 0.0f, 0.0f});
    // Caught by hand, because the name of the rejected parameter is checked as well as the error's
    // type.
    try {
        calm.Alert({}, static_cast<AlertLevel>(5));
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "newAlertLevel");
    }
    EXPECT_NO_THROW(calm.Alert({}, AlertLevel::Calm)) << "ignored: not above Calm";
}

TEST_F(EnemyTest, SightIsOneClearRayFromTheEyesInAnyDirection) {
    Floor();
    rig_test::PlayerParts p = MakePlayer({0.0f, 0.0f, -6.0f});
    // Facing away from the player, 6 m off: seen at once.
    Game::Enemy& seeing = MakeEnemy({0.0f, 0.0f, 0.0f});
    // Behind a wall that blocks sight.
    Game::Enemy& hidden = MakeEnemy({8.0f, 0.0f, -6.0f});
    // The wall stands at x = 4, between the enemy at x = 8 and the player at x = 0 on the same z,
    // and at 3 m it is taller than the line between their eyes.
    Box({4.0f, 1.5f, -6.0f}, {0.2f, 3.0f, 3.0f}, Game::Layer::Wall);
    // Blind to the player by its switch.
    EnemyOptions blind;
    blind.alertedBySight = false;
    // It stands 6 m from the player with a clear line to him, so only the switch can keep it calm.
    Game::Enemy& unmoved = MakeEnemy({0.0f, 0.0f, -12.0f}, blind);
    seeing.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    Frames(3);

    EXPECT_TRUE(seeing.CanSeePlayer());
    EXPECT_EQ(seeing.GetAlertLevel(), AlertLevel::Alerted);
    EXPECT_EQ(StateName(seeing), "AttackState");
    // An exact match is expected, as the player's position is taken over as it is and not from
    // where a ray ended.
    EXPECT_EQ(seeing.LastSeenPlayerPosition(), Game::Player::Position());
    // The point of interest is at the height of the player's camera and not at his feet.
    EXPECT_NEAR(seeing.LastAlertInterestPosition().y, Game::Player::CameraPosition().y, 1e-4f);
    EXPECT_LT(seeing.TimeSinceLastSawPlayer(), 0.1f);

    EXPECT_FALSE(hidden.CanSeePlayer());
    EXPECT_EQ(hidden.GetAlertLevel(), AlertLevel::Calm);
    // Only three frames have run, so an enemy that has never seen the player reports a very long
    // time and not the time since the start.
    EXPECT_GT(hidden.TimeSinceLastSawPlayer(), 100.0f);

    // Seeing and being alerted are separate: the switch stops the alert but not the sight itself.
    EXPECT_TRUE(unmoved.CanSeePlayer());
    EXPECT_EQ(unmoved.GetAlertLevel(), AlertLevel::Calm);
    static_cast<void>(p);
}

TEST_F(EnemyTest, ToxicWasteDrownsUntilOneSecondAfterTheLastHit) {
    Game::Enemy& enemy = MakeEnemy({});
    Frames(1);
    const Game::Damage waste(1.0f, Type("Toxic Waste"));
    // Twelve hits an eighth of a second apart last 1.5 s, longer than the one second of drowning,
    // so the state survives the loop only if each hit starts the time again.
    for (int i = 0; i < 12; ++i) {
        Hit(enemy, waste);
        Frames(8);  // an eighth of a second between hits
        ASSERT_EQ(StateName(enemy), "DrowningState") << "hit " << i;
    }
    auto* drowning = dynamic_cast<Game::DrowningState*>(enemy.CurrentState());
    ASSERT_NE(drowning, nullptr);
    EXPECT_NEAR(drowning->Direction().Length(), 1.0f, 1e-4f);
    EXPECT_EQ(drowning->LookDirection().y, 0.0f);
    EXPECT_EQ(enemy.GetHealth()->CurrentHealth(), 88.0f) << "the health counts each hit";
    // The last hit was already 0.125 s ago when the loop ended. This makes 0.875 s, just under the
    // limit, and the next wait makes 1.125 s, just over it.
    Seconds(0.75f);
    EXPECT_EQ(StateName(enemy), "DrowningState");
    Seconds(0.25f);
    EXPECT_EQ(StateName(enemy), "CalmState") << "back to the state of its level, Calm";
}

TEST_F(EnemyTest, TheDeadEnemyIsCountedTellsItsNeighboursAndGoesTwoSecondsLater) {
    Game::GameplayManager& gameplay = MakeGameplay();
    Game::EnemyManager& manager = MakeManager();
    EnemyOptions armed;
    armed.weapon = true;
    Game::Enemy& victim = MakeEnemy({}, armed);
    // 10 m is exactly the radius and still counts, while the next enemy at 10.5 m is outside.
    Game::Enemy& near = MakeEnemy({0.0f, 0.0f, 10.0f});
    Game::Enemy& far = MakeEnemy({0.0f, 0.0f, 10.5f});
    EnemyOptions deaf;
    deaf.alertedByNoises = false;
    Game::Enemy& unhearing = MakeEnemy({0.0f, 0.0f, -3.0f}, deaf);
    auto& interruptable = Child(victim.Owner(), "Thrower").Add<Interruptable>();
    Frames(3);
    ASSERT_TRUE(victim.HasWeapon());
    // These references can be asked whether their object still exists, which a plain reference to
    // the destroyed enemy could not.
    engine::Ref<engine::SceneObject> victimObject(&victim.Owner());
    engine::Ref<Game::Weapon> weapon(victim.GetWeapon());
    const Game::GameStats& kills = gameplay.CurrentLevelStats()->GameStats;
    // Copied now, as the statistics above are a reference to live values that the kill changes.
    const int killsBefore = kills.EnemiesKilled;

    // The checks up to the wait below run without a frame in between, so the state change, the
    // dropped weapon, the count and the warning of the neighbours all happen inside this call.
    victim.GetHealth()->Kill(Type("Bullet"), {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, nullptr, nullptr);
    EXPECT_EQ(StateName(victim), "DeadState");
    EXPECT_EQ(interruptable.count, 1);
    EXPECT_EQ(weapon->HoldingEnemy(), nullptr) << "the weapon was dropped";
    EXPECT_EQ(kills.EnemiesKilled, killsBefore + 1);
    EXPECT_EQ(manager.DeadEnemies().size(), 1u);
    EXPECT_EQ(manager.ActiveEnemies().size(), 3u);
    EXPECT_EQ(near.GetAlertLevel(), AlertLevel::Curious) << "10 m: within the death radius";
    // The neighbour's point of interest is the origin, where the victim died.
    EXPECT_EQ(near.LastCuriosityInterestPosition(), Vec3());
    EXPECT_EQ(far.GetAlertLevel(), AlertLevel::Calm);
    EXPECT_EQ(unhearing.GetAlertLevel(), AlertLevel::Calm) << "a death is a noise";

    // The corpse stays for 2 s: it is still there at 1.875 s and gone at 2.125 s.
    Seconds(1.875f);
    EXPECT_TRUE(victimObject);
    Seconds(0.25f);
    EXPECT_FALSE(victimObject) << "the corpse is removed";
    EXPECT_TRUE(manager.DeadEnemies().empty());
}

TEST_F(EnemyTest, AKickHurtsTheLivingAndOnlyPushesACorpse) {
    Game::GameplayManager& gameplay = MakeGameplay();
    Floor();
    MakePlayer({0.0f, 0.0f, -3.0f});
    // With 250 health the enemy survives 100 of kick damage, so the first kick is one against the
    // living.
    Game::Enemy& enemy = MakeEnemy({}, {.maxHealth = 250});
    Frames(2);
    engine::Collider* chest = enemy.Owner().FindInChildren<engine::BoxCollider>();
    engine::Rigidbody* chestBody = chest->Owner().Get<engine::Rigidbody>();
    // A kinematic body would not take the push, and without gravity the speed read afterwards
    // comes from the kick alone.
    chestBody->SetKinematic(false);
    chestBody->SetUseGravity(false);
    const Game::PlayerMeleeAttack& kick = Kick("Normal Kick").Get();

    enemy.OnKicked(kick, {0.0f, 1.2f, 0.0f}, {0.0f, 0.0f, 1.0f}, chest);
    EXPECT_EQ(gameplay.EnemyKickHitCount(), 1);
    EXPECT_EQ(enemy.GetHealth()->CurrentHealth(), 150.0f) << "100 of kick damage";
    EXPECT_NEAR(chestBody->Velocity().z, 20.0f, 1e-3f) << "the enemy knock-back";

    enemy.GetHealth()->Kill();
    // Brought to rest so that the speed left from the first kick does not mix with the push on the
    // corpse.
    chestBody->SetVelocity({});
    enemy.OnKicked(kick, {0.0f, 1.2f, 0.0f}, {0.0f, 0.0f, 1.0f}, chest);
    EXPECT_EQ(gameplay.EnemyKickHitCount(), 1) << "a corpse kick is no enemy kick";
    EXPECT_NEAR(chestBody->Velocity().z, 35.0f, 1e-3f) << "prop knock-back 10 x 3.5";
    EXPECT_FALSE(enemy.CanCauseCollisionDamage());

    // A stomp pointing down is lifted to its least angle.
    chestBody->SetVelocity({});
    // The direction points 45 degrees down, yet the body has to leave at 30 degrees above the
    // ground.
    enemy.OnKicked(Kick("Stomp Kick").Get(), {}, Vec3(0.0f, -1.0f, 1.0f).Normalized(), chest);
    const Vec3 v = chestBody->Velocity();
    EXPECT_NEAR(std::atan2(v.y, v.z) / engine::math::kDeg2Rad, 30.0f, 1e-2f);
}

TEST_F(EnemyTest, AChargeKickedCorpseHurtsFastHitsOncePerStep) {
    MakeGameplay();
    Game::Enemy& enemy = MakeEnemy({}, {.health = true});
    Frames(1);
    engine::Collider* chest = enemy.Owner().FindInChildren<engine::BoxCollider>();
    auto& part = *chest->Owner().Get<Game::HumanoidPart>();
    // The kick lands while the enemy is alive, and the right to hurt others lasts beyond its
    // death.
    enemy.OnKicked(Kick("Charge Kick").Get(), {}, {0.0f, 0.0f, 1.0f}, chest);
    enemy.GetHealth()->Kill();
    ASSERT_TRUE(enemy.CanCauseCollisionDamage()) << "a charge kick lets the body hurt";

    engine::SceneObject& victim = engine::SceneObject::Create("Victim");
    victim.SetLayer(Game::Layer::Enemy);
    auto& box = victim.Add<engine::BoxCollider>();
    auto& target = victim.Add<HitTarget>();
    // The collision is filled in by hand, so speed and layer can be chosen exactly without two
    // bodies really meeting.
    engine::Collision hit;
    hit.collider = &box;
    hit.object = &victim;
    hit.layer = Game::Layer::Enemy;

    struct Case {
        float speed;
        int hits;
    } cases[] = {{9.0f, 1}, {7.9f, 0}};
    // The speed needed to hurt lies between 7.9 and 9 m/s.
    for (const Case& c : cases) {
        target.hits = 0;
        hit.relativeVelocity = {0.0f, 0.0f, c.speed};
        enemy.OnPartCollision(hit, part);
        enemy.OnPartCollision(hit, part);
        EXPECT_EQ(target.hits, c.hits) << c.speed << " m/s, twice in one step";
        // The limit of one hit per step must run out before the next case. Otherwise the slow case
        // would see no hit because of that limit and not because of its speed.
        Frames(1);
    }
    // Only the hit counter is reset between the cases, so this is still the damage of the fast
    // hit.
    EXPECT_EQ(target.amount, 100.0f);

    hit.layer = Game::Layer::Wall;
    // Far above the needed speed, so that only the layer can be the reason for no damage.
    hit.relativeVelocity = {0.0f, 0.0f, 20.0f};
    target.hits = 0;
    enemy.OnPartCollision(hit, part);
    EXPECT_EQ(target.hits, 0) << "a layer physics objects cannot hurt";

    // At rest the corpse hurts nothing more.
    Frames(2);
    EXPECT_FALSE(enemy.CanCauseCollisionDamage());
    // The layer is one that can be hurt again and the speed is still 20 m/s, which leaves the
    // corpse's rest as the only reason for no hit.
    hit.layer = Game::Layer::Enemy;
    enemy.OnPartCollision(hit, part);
    EXPECT_EQ(target.hits, 0);
}

TEST_F(EnemyTest, APlayerDeathMakesTheWakefulDanceUntilTheResurrectionSurprisesThem) {
    Game::Enemy& calm = MakeEnemy({});
    Game::Enemy& alerted = MakeEnemy({3.0f, 0.0f, 0.0f});
    Game::Enemy& rigless = MakeEnemy({-3.0f, 0.0f, 0.0f}, {.rig = false, .part = false});
    Frames(1);
    alerted.Alert({}, AlertLevel::Alerted);
    rigless.Alert({}, AlertLevel::Curious);
    // The enemy at Calm goes on as before; those at Curious and Alerted dance.
    for (Game::Enemy* e : {&calm, &alerted, &rigless}) e->OnPlayerDeath();
    EXPECT_EQ(StateName(calm), "CalmState");
    EXPECT_EQ(StateName(alerted), "DancingState");
    EXPECT_EQ(StateName(rigless), "DancingState");

    // The surprise reaches the calm enemy too, although it never danced.
    for (Game::Enemy* e : {&calm, &alerted, &rigless}) e->OnPlayerResurrect();
    EXPECT_EQ(StateName(alerted), "SurprisedState");
    EXPECT_EQ(StateName(calm), "SurprisedState");
    EXPECT_EQ(calm.GetAlertLevel(), AlertLevel::Alerted) << "a surprise alerts";
    EXPECT_EQ(StateName(rigless), "DancingState") << "a rig that cannot be surprised keeps dancing";
    // The alert level rises from Curious even though the surprise itself is refused, so the two do
    // not depend on each other.
    EXPECT_EQ(rigless.GetAlertLevel(), AlertLevel::Alerted);
    const auto* surprised = dynamic_cast<const Game::SurprisedState*>(calm.CurrentState());
    Frames(1);
    // The surprise lasts between 1 and 1.5 s, and the frame that has just run may already have
    // taken its share from the shortest time.
    EXPECT_GE(surprised->Timer(), 1.0f - kFrame);
    EXPECT_LE(surprised->Timer(), 1.5f);
    Seconds(1.5f);
    EXPECT_EQ(StateName(calm), "AttackState") << "back to the state of its new level";
}

TEST_F(EnemyTest, AStunInterruptsAlertsAndHoldsForItsTime) {
    Game::Enemy& enemy = MakeEnemy({});
    auto& thrower = Child(enemy.Owner(), "Thrower").Add<Interruptable>();
    Game::Enemy& rigless = MakeEnemy({3.0f, 0.0f, 0.0f}, {.rig = false, .part = false});
    Frames(1);
    // The damage is zero, so the stun is seen apart from any loss of health.
    const Game::Damage taser(0.0f, Type("Hook"));
    EXPECT_TRUE(enemy.TryStun(taser, {}, {}, nullptr, nullptr));
    EXPECT_EQ(thrower.count, 1);
    EXPECT_EQ(enemy.GetAlertLevel(), AlertLevel::Alerted);
    EXPECT_EQ(StateName(enemy), "StunnedState");
    auto* stunned = dynamic_cast<Game::StunnedState*>(enemy.CurrentState());
    Seconds(0.5f);
    EXPECT_TRUE(enemy.TryStun(taser, {}, {}, nullptr, nullptr));
    EXPECT_EQ(enemy.CurrentState(), stunned) << "a stun while stunned does not restart the timer";
    // A stun lasts 1.4 s, of which 0.9 s are left after half a second; a restarted timer would be
    // back near 1.4.
    EXPECT_NEAR(stunned->Timer(), 0.9f, 0.02f);
    // This brings the time to 1.375 s, still stunned, and the next wait to 1.5 s, past the end.
    Seconds(0.875f);
    EXPECT_EQ(StateName(enemy), "StunnedState");
    Seconds(0.125f);
    EXPECT_EQ(StateName(enemy), "AttackState");

    EXPECT_FALSE(rigless.TryStun(taser, {}, {}, nullptr, nullptr));
    // A refused stun leaves the level alone, unlike a refused surprise, which still alerts.
    EXPECT_EQ(rigless.GetAlertLevel(), AlertLevel::Calm);
    EXPECT_FALSE(enemy.TryHook()) << "a hook needs a walking enemy";
    enemy.GetHealth()->Kill();
    EXPECT_FALSE(enemy.TryStun(taser, {}, {}, nullptr, nullptr));
}

TEST_F(EnemyTest, OnlyCorpsesAreCulledAndTheyLeaveTheListWithTheirObject) {
    MakePlayer({0.0f, 0.0f, -5.0f});
    MakeManager();
    Game::CullingManager& culling = engine::SceneObject::Create("Culling").Add<Game::CullingManager>();
    Game::Enemy& enemy = MakeEnemy({});
    Frames(1);
    const Game::CullingList* corpses = culling.ListFor("Game.Enemy");
    ASSERT_NE(corpses, nullptr);
    EXPECT_EQ(corpses->Count(), 0) << "the living are not culled";
    enemy.GetHealth()->Kill();
    // The corpse joins the list inside Kill, before another frame runs.
    EXPECT_EQ(corpses->Count(), 1);
    // Long enough for the corpse to be removed after its 2 s, which has to take it off the list as
    // well.
    Seconds(2.25f);
    EXPECT_EQ(corpses->Count(), 0);
}

TEST_F(EnemyTest, ACorpseIsCulledByBandRoomAndView) {
    const int32_t roomIndex = AddRoom(-10, 10);
    MakeRooms();
    Game::Room& room = RoomAt(roomIndex);
    Game::Enemy& enemy = MakeEnemy({});
    Frames(1);
    const auto band = [](int b) { return static_cast<Game::CullingDistance>(b); };
    struct Case {
        const char* what;
        bool visible;
        bool withRoom;
        bool roomVisible;
        int band;
        float height;
        bool active;
    } cases[] = {
        {"never-cull band, out of view, fallen", false, false, false, 0, -20.0f, true},
        {"always-cull band, in view", true, true, true, 2, 0.0f, false},
        {"fallen out of the level, in view", true, false, false, 1, -11.0f, false},
        {"maybe band, out of view, room visible", false, true, true, 1, 0.0f, true},
        {"maybe band, out of view, room hidden", false, true, false, 1, 0.0f, false},
        {"maybe band, out of view, no room", false, false, false, 1, 0.0f, false},
        {"maybe band, in view", true, false, false, 1, 0.0f, true},
    };
    // The order of the rules shows in the cases: band 0 keeps the corpse even at -20 m and band 2
    // hides it even in view. Only in band 1 do the other facts count: a fall to -11 m hides it,
    // being in view shows it, and out of view it depends on a visible room.
    for (const Case& c : cases) {
        // Set before the call, which reads the room's visibility to decide.
        room.SetCullingVisibility(c.roomVisible);
        // An earlier case may have switched the object off, and each case has to start from an
        // active one.
        enemy.Owner().SetActive(true);
        // The root is put 1.2 m below the height of the case, so -11 places it at -12.2.
        enemy.GetTransform().SetPosition({0.0f, c.height - 1.2f, 0.0f});
        // Called directly in place of the culling manager, so the enemy need not be dead or on a
        // list here.
        enemy.OnCullingChanged(c.visible, c.withRoom ? &room : nullptr, band(c.band));
        EXPECT_EQ(enemy.Owner().IsActiveFlag(), c.active) << c.what;
    }
}

}  // namespace
}  // namespace enemy_test
