// The gameplay manager: event intake, the two-frame reset, the level timer, achievement
// tracking and the stopwatch text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GameplayTestSupport.h"
#include "game/state/GameState.h"
#include "game/state/TolvanneExtensions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/testing.h"
#include "platform/core/Time.h"
#include "sound/EffectSoundInstance.h"

namespace gameplay_test {
namespace {

using Game::GameplayManager;
using Game::TolvanneExtensions::ToStopwatchString;

// The time is first rounded to the nearest millisecond, and then the hundredths are cut off. So
// 59.9996 becomes 60000 ms and shows 01:00.00, while 59.999 stays at 59999 ms and shows 00:59.99.
// Whole hours are dropped: 3725.5 seconds is 1 h 2 min 5.5 s and shows 02:05.50.
TEST(Stopwatch, NearestMillisecondHoursDroppedHundredthsFloored) {
    const struct {
        float time;
        const char* text;
    } cases[] = {
        {65.4321f, "01:05.43"}, {59.999f, "00:59.99"}, {59.9996f, "01:00.00"}, {3600.0f, "00:00.00"},
        {0.0f, "00:00.00"},     {0.0095f, "00:00.00"}, {0.0105f, "00:00.01"}, {3725.5f, "02:05.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToStopwatchString(c.time), c.text) << c.time;
    // Out of range and NaN give text, not undefined behaviour.
    EXPECT_EQ(ToStopwatchString(std::numeric_limits<float>::quiet_NaN()), "00:00.00");
    // Only the length is fixed, eight characters as in 00:00.00; the digits shown for infinity are
    // left open.
    EXPECT_EQ(ToStopwatchString(std::numeric_limits<float>::infinity()).size(), 8u);
}

// Each kill raises the total, and the damage type decides what else rises. A head hit counts as a
// headshot only with a bullet: a kick to the head is a kicked kill, and an explosion at the head
// adds nothing beyond the total.
TEST_F(GameplayTest, KillsCountByDamageTypeAndHeadHits) {
    const struct {
        std::string_view type;
        bool head;
        int killed, shot, heads, kicked;
    } cases[] = {
        {"Bullet", false, 1, 1, 0, 0}, {"Bullet", true, 1, 1, 1, 0},  {"Kick", true, 1, 0, 0, 1},
        {"Explosion", true, 1, 0, 0, 0}, {"Door", false, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh manager per case gives a fresh record, so the expected numbers are not running
        // totals.
        GameplayManager& m = MakeManager();
        FakeDamage damage{c.type};
        FakePart part{c.head};
        m.OnEnemyKilled(nullptr, AsPart(part), AsDamage(damage), nullptr);
        const Game::GameStats& s = m.CurrentLevelStats()->GameStats;
        EXPECT_EQ(s.EnemiesKilled, c.killed) << c.type;
        EXPECT_EQ(s.EnemiesShot, c.shot) << c.type;
        EXPECT_EQ(s.Headshots, c.heads) << c.type << c.head;
        EXPECT_EQ(s.EnemiesKicked, c.kicked) << c.type;
        // Must be destroyed at once: while a manager is alive, the next one created would remove
        // itself.
        engine::DestroyNow(engine::Ref<engine::Object>(&m.Owner()));
    }
}

// Sends each event and then reads the counters together, so an event that raised a wrong counter
// as well would show up as a 2.
TEST_F(GameplayTest, OtherEventsCountTheirCounters) {
    GameplayManager& m = MakeManager();
    m.OnPlayerKilled();
    m.OnEnemyKicked();
    m.OnEnemyKicked();
    m.OnWeaponThrown();
    m.OnDoorOpened();
    m.OnGrenadeKicked();
    m.OnBarrelExploded();
    m.OnBeverageDrunk();
    m.OnRoachKilled();
    m.OnSnakeKilled();
    m.OnToiletBroken();
    const Game::LevelStats& r = *m.CurrentLevelStats();
    // Kicks, throws and the other events so far leave a feet-only run intact; the weapon use that
    // follows is what ends it.
    EXPECT_TRUE(r.FeetOnly);
    m.OnWeaponUsed();  // one shot ends a feet-only run, kill or no kill
    EXPECT_FALSE(r.FeetOnly);
    EXPECT_EQ(promptsDismissed, 1);
    const Game::GameStats& s = r.GameStats;
    EXPECT_EQ(m.EnemyKickHitCount(), 2);
    EXPECT_EQ(s.EnemiesKicked, 0);  // a kick hit is not a kick kill
    for (int32_t v : {s.PlayerDeaths, s.WeaponsThrown, s.DoorsOpened, s.GrenadesKicked, s.BarrelsDestroyed,
                      s.BeveragesDrunk, s.RoachesKilled, s.SnakesKilled, s.BulletsFired})
        EXPECT_EQ(v, 1);
}

// Follows the start frame by frame. The first frame sends the host state, the second resets the
// record, and later frames do neither again. Events that arrive before the reset are counted for
// the moment and then wiped.
TEST_F(GameplayTest, CreationStartsTheLevelAndTheRecordResetsTwoFramesLater) {
    enemyTotal = 7;
    GameplayManager& m = MakeManager();
    EXPECT_EQ(worldMaterialInits, 1);
    ASSERT_NE(engine::FindActiveByName("Tracked Achievements"), nullptr);
    // Keeps its own pointer to the record, so the later comparison can show that the reset clears
    // this object and does not swap in a new one.
    const std::shared_ptr<Game::LevelStats> record = m.CurrentLevelStats();
    m.OnRoachKilled();
    Frames();
    EXPECT_EQ(hostStates, std::vector<int32_t>{2});
    m.OnWeaponUsed();
    EXPECT_EQ(record->GameStats.RoachesKilled, 1);
    // Still 0 although enemyTotal was set to 7 before creation, because the total is read at the
    // reset and not when the manager is made.
    EXPECT_EQ(record->TotalLevelEnemies, 0);
    Frames();
    // Reset in place: what the two frames counted is gone, the enemy total read.
    EXPECT_EQ(m.CurrentLevelStats(), record);
    EXPECT_EQ(record->GameStats.RoachesKilled, 0);
    EXPECT_TRUE(record->FeetOnly);
    EXPECT_EQ(record->TotalLevelEnemies, 7);
    EXPECT_FLOAT_EQ(record->LevelTime, 0.125f);  // the reset frame's own late step counts
    m.OnRoachKilled();
    Frames(3);
    EXPECT_EQ(record->GameStats.RoachesKilled, 1);
    // Still one entry after all the frames, so the host state is sent once and not per frame.
    EXPECT_EQ(hostStates.size(), 1u);
}

TEST_F(GameplayTest, SlotsReachTheLiveManagerAndItsRecordOutlivesIt) {
    GameplayManager& m = MakeManager();
    const std::shared_ptr<Game::LevelStats> record = m.CurrentLevelStats();
    EXPECT_EQ(slots->currentLevelStats(), record);
    // A second manager destroys its own object and makes nothing.
    engine::SceneObject& other = engine::SceneObject::Create("Second");
    // The returned reference is not kept, because this manager's object is destroyed while it is
    // being added.
    other.Add<GameplayManager>();
    EXPECT_EQ(worldMaterialInits, 1);
    engine::DestroyNow(engine::Ref<engine::Object>(&m.Owner()));
    // With no live manager the slots answer with null and an empty list, so their callers must
    // expect both.
    EXPECT_EQ(slots->currentLevelStats(), nullptr);
    EXPECT_TRUE(slots->trackedAchievements().empty());
    record->LevelTime = 1.0f;  // still alive
}

TEST_F(GameplayTest, TimerRunsOnRealTimeOnlyWhileAliveUnpausedAndNotHeld) {
    GameplayManager& m = MakeManager();
    Frames(2);  // the reset
    Game::LevelStats& r = *m.CurrentLevelStats();
    // Removes the 0.125 seconds that the reset frame has already added, so the sums below start
    // from zero.
    r.LevelTime = 0.0f;
    // Bullet time does not slow the clock.
    slots->bulletTimeScale = [] { return std::optional<float>(0.25f); };
    engine::Time::SetScale(0.25f);
    // Four frames of 0.125 real seconds give 0.5. Had the timer used scaled time at 0.25, the
    // result would be 0.125.
    Frames(4);
    EXPECT_DOUBLE_EQ(r.LevelTime, 0.5);
    EXPECT_EQ(engine::Time::Scale(), 0.25f);
    slots->bulletTimeScale = nullptr;
    engine::Time::SetScale(1.0f);
    // From here each condition that holds the clock is tried for two frames and undone before the
    // next: dead, no player, paused, held by the tutorial. A condition that failed to hold it
    // would add 0.25 seconds and break the 0.5 checked below.
    health = 0.0f;
    Frames(2);
    health = std::nullopt;  // no player
    Frames(2);
    health = 5.0f;
    Game::GameState::PauseGame();
    Frames(2);
    Game::GameState::ResumeGame();
    tutorialHolds = true;
    Frames(2);
    tutorialHolds = false;
    EXPECT_DOUBLE_EQ(r.LevelTime, 0.5);
    // Shows that the clock runs again once nothing holds it: 0.5 plus one frame of 0.125. Eighths
    // are exact in binary, so the sums are too.
    Frames(1);
    EXPECT_DOUBLE_EQ(r.LevelTime, 0.625);
}

// Tracking walks the shoes in catalogue order and puts medal achievements aside until the end,
// sorted by required value. Shoe A gives toilets, Shoe B gives doors and toilets, and then come
// the medals for 5 and 10. Toilets appear twice because an achievement needed by two shoes is
// tracked once for each.
TEST_F(GameplayTest, TracksCopiesForLockedAvailableShoesWithMedalsLastBySize) {
    auto& toilets = MakeAchievement<Game::DestroyToiletsAchievement>("Destroy 75 toilets", 75);
    auto& doors = MakeAchievement<Game::OpenDoorsAchievement>("Open 100 doors", 100);
    auto& medals10 = MakeAchievement<Game::EarnMedalsAchievement>("Earn 10 medals", 10);
    auto& medals5 = MakeAchievement<Game::EarnMedalsAchievement>("Earn 5 medals", 5);
    auto& nine = MakeAchievement<Game::CompleteLevelsUnderTimeAchievement>("Beat 9 levels in under 45 seconds", 9);
    AddShoe("Shoe A", {engine::Ref<Game::Achievement>(&medals10), engine::Ref<Game::Achievement>(&toilets)});
    AddShoe("Shoe B", {engine::Ref<Game::Achievement>(&doors), engine::Ref<Game::Achievement>(&medals5),
                       engine::Ref<Game::Achievement>(&toilets)});
    // Adds nothing to the list; otherwise the nine-level achievement and a second doors entry
    // would appear in the names.
    AddShoe("Not in this build", {engine::Ref<Game::Achievement>(&nine), engine::Ref<Game::Achievement>(&doors)});
    // No requirements means nothing left to earn, so this shoe adds nothing either.
    AddShoe("Unlocked", {});

    GameplayManager& m = MakeManager();
    std::vector<std::string> names;
    for (const auto& a : m.TrackedAchievements()) names.push_back(a->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Destroy 75 toilets", "Open 100 doors", "Destroy 75 toilets",
                                               "Earn 5 medals", "Earn 10 medals"}));
    // Non-medal entries are copies under the holder; medals are the catalogue's own.
    engine::SceneObject* holder = engine::FindActiveByName("Tracked Achievements");
    ASSERT_NE(holder, nullptr);
    const auto tracked = m.TrackedAchievements();
    EXPECT_NE(tracked[0].TryGet(), &toilets);
    EXPECT_EQ(tracked[0]->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_EQ(tracked[3].TryGet(), &medals5);
    EXPECT_EQ(tracked[4].TryGet(), &medals10);
    // Five children although only three tracked entries are copies: the other two belong to the
    // medals, whose tracked entries point at the catalogue.
    EXPECT_EQ(holder->GetTransform().ChildCount(), 5u);  // medal copies are still made
    EXPECT_EQ(slots->trackedAchievements().size(), 5u);

    // The events reach each copy.
    m.OnToiletBroken();
    EXPECT_EQ(tracked[0]->GetCurrentProgress(), 1);
    EXPECT_EQ(tracked[2]->GetCurrentProgress(), 1);
    // Progress goes to the copies only, so the catalogue achievement stays at zero.
    EXPECT_EQ(toilets.GetCurrentProgress(), 0);
}

TEST_F(GameplayTest, CrucialObjectsAreMadeAtTheOriginAndTheCompletionSoundOutlivesTheScene) {
    engine::testing::ScopedNullAudio audio;
    // The template stores a position away from the origin, so finding the player at zero shows
    // that the manager places it there itself.
    engine::Assets::AddFile("Templates/Player.template",
                            R"({"objects":[{"id":1,"name":"Player","transform":{"p":[4,5,6]}}]})");
    engine::Ref<SoundManager::EffectSoundBank> bank =
        engine::Assets::CreateDataAsset<SoundManager::EffectSoundBank>("Level Complete");
    bank->SetClips({engine::AudioClip::Metadata("Fanfare", 64, 1, 64)});

    engine::SceneObject& o = engine::SceneObject::Create("Gameplay Manager");
    o.SetActive(false);  // created on activation, with its editor data set
    GameplayManager& m = o.Add<GameplayManager>();
    // The null entry checks that an empty template slot is passed over and does not stop the level
    // from starting.
    m._crucialTemplates = {engine::Assets::Load<engine::Template>("Templates/Player"), nullptr};
    m._levelCompleteSound = bank;
    o.SetActive(true);
    engine::SceneObject* player = engine::FindActiveByName("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetTransform().Position(), (engine::Vec3{0, 0, 0}));
    // A copy keeps the editor data and starts a record of its own.
    const GameplayManager copy(m);
    EXPECT_EQ(copy._levelCompleteSound, bank);
    EXPECT_NE(copy.CurrentLevelStats(), m.CurrentLevelStats());

    // Goes through the slot, the way a completed level reaches the manager, and not by a direct
    // call.
    slots->onLevelCompleted();
    auto* sound = engine::FindFirstActive<SoundManager::EffectSoundInstance>();
    ASSERT_NE(sound, nullptr);
    // Persistent, so the change to the next scene does not cut the sound off; two-dimensional, so
    // it does not depend on a position in the scene being left.
    EXPECT_TRUE(sound->IsPersistant());
    EXPECT_EQ(sound->CurrentPositionMode(), SoundManager::SoundInstance::PositionMode::TwoDimensional);
}

}  // namespace
}  // namespace gameplay_test
