/*
 * Checks how level runs, lifetime totals, achievement progress and shoe choices become JSON text
 * in the preferences, and what is read back from good, old and damaged text. The tests write
 * through SaveSystem or plant raw text under a key, then compare the record read back, the stored
 * text, the captured warnings or the number of flushes. Keys are "Save_" with the level's scenes,
 * "Save_Player", and "Achievement_" with the achievement's name. The shoe tests build on the same
 * store: progress counts towards a shoe only after it has been saved, so they store first and ask
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "game/state/Cheats.h"
#include "game/state/SaveSystem.h"
#include "platform/core/Error.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/RecordJson.h"

namespace state_test {
namespace {

using Game::SaveSystem;
// Stands for a time not yet achieved: any finite run is faster, so a merge needs no separate flag
// for "none".
constexpr float kInf = std::numeric_limits<float>::infinity();

class SaveSystemTest : public StateFixture {
protected:
    const Game::Level& Melee() const { return CatalogueLevel(0); }
    // Sets just the fields that decide how a run is merged; everything else keeps its default.
    Game::LevelStats RunOf(float time, int32_t kills, int32_t total, bool feetOnly) const {
        Game::LevelStats run;
        run.LevelTime = time;
        run.GameStats.EnemiesKilled = kills;
        run.TotalLevelEnemies = total;
        run.FeetOnly = feetOnly;
        return run;
    }
};

// Each best is merged by its own condition. The completion time takes the lower value, the
// all-goons time needs kills equal to the total, and the feet-only time needs a run without guns.
// The pacifist flag is set by a run with no kills and, once stored, stays set.
TEST_F(SaveSystemTest, LevelCompletionsMergeBestTimesAndThePacifistFlag) {
    struct Case {
        std::string what;
        // No value means that the key is absent, which differs from a key holding text that cannot
        // be parsed.
        std::optional<std::string> stored;  // the level key's text before the run
        Game::LevelStats run;
        float completion, allGoons, feetOnly;
        bool pacifist;
    };
    // In the faster run, 35 s with 8 of 8 kills replaces both 41.5 and "Infinity", but guns were
    // used, so the feet-only best stays at 41.5. In the case of times that are not numbers, "NaN",
    // null and 1e39, which is beyond the float range, all lose: the run's 60 s is the completion
    // time and the other two end up infinite. A record of version 0.9 gives nothing to the merge,
    // neither its faster times nor its pacifist flag.
    const std::vector<Case> cases = {
        {"first run: every enemy, feet only", std::nullopt, RunOf(41.5f, 8, 8, true), 41.5f, 41.5f, 41.5f, false},
        {"a slower run with guns keeps the bests",
         R"({"Version":"1.0","BestCompletionTime":41.5,"BestAllGoonsTime":41.5,"BestFeetOnlyTime":41.5,"HasCompletedPacfistRun":true})",
         RunOf(50.0f, 3, 8, false), 41.5f, 41.5f, 41.5f, true},
        {"an extra spawn: 9 of 8 is not every enemy", std::nullopt, RunOf(30.0f, 9, 8, false), 30.0f, kInf, kInf,
         false},
        {"no kills is a pacifist run", std::nullopt, RunOf(20.0f, 0, 8, true), 20.0f, kInf, 20.0f, true},
        {"a faster run improves what it achieved",
         R"({"Version":"1.0","BestCompletionTime":41.5,"BestAllGoonsTime":"Infinity","BestFeetOnlyTime":41.5,"HasCompletedPacfistRun":false})",
         RunOf(35.0f, 8, 8, false), 35.0f, 35.0f, 41.5f, false},
        {"a stored time that is not a number loses",
         R"({"Version":"1.0","BestCompletionTime":"NaN","BestAllGoonsTime":null,"BestFeetOnlyTime":1e39,"HasCompletedPacfistRun":false})",
         RunOf(60.0f, 1, 8, false), 60.0f, kInf, kInf, false},
        {"a record of another version is replaced",
         R"({"Version":"0.9","BestCompletionTime":10,"BestAllGoonsTime":10,"BestFeetOnlyTime":10,"HasCompletedPacfistRun":true})",
         RunOf(60.0f, 1, 8, false), 60.0f, kInf, kInf, false},
        {"a malformed record counts as none", std::string("{\"Version\":"), RunOf(60.0f, 1, 8, false), 60.0f, kInf,
         kInf, false},
    };
    for (const Case& c : cases) {
        // Without this, the record of the previous case would be merged into the next one.
        engine::Preferences::DeleteAll();
        if (c.stored) engine::Preferences::Set("Save_Melee Level", *c.stored);
        SaveSystem::SaveLevelCompletion(Melee(), c.run);
        const std::optional<Game::LevelSave> save = SaveSystem::GetLevelSave(Melee());
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(save) << c.what;
        EXPECT_EQ(save->Version, "1.0") << c.what;
        // Exact comparison also catches a NaN that slipped through, since NaN is unequal even to
        // itself.
        EXPECT_EQ(save->BestCompletionTime, c.completion) << c.what;
        EXPECT_EQ(save->BestAllGoonsTime, c.allGoons) << c.what;
        EXPECT_EQ(save->BestFeetOnlyTime, c.feetOnly) << c.what;
        EXPECT_EQ(save->HasCompletedPacfistRun, c.pacifist) << c.what;
    }
}

// The member names are the JSON keys, so renaming or reordering a member changes the stored
// format. Old records would then lose the renamed value.
TEST_F(SaveSystemTest, RecordsAreStoredAsJsonWithTheirMembersInOrder) {
    SaveSystem::SaveLevelCompletion(CatalogueLevel(1), RunOf(41.5f, 3, 8, true));
    // A level of two scenes joins their names with "+" in its key. JSON has no literal for
    // infinity, so the unachieved all-goons time (3 of 8 kills) is written as a string.
    EXPECT_EQ(
        engine::Preferences::Get("Save_First Gun Level+First Gun Extras", ""),
        R"({"Version":"1.0","BestCompletionTime":41.5,"BestAllGoonsTime":"Infinity","BestFeetOnlyTime":41.5,"HasCompletedPacfistRun":false})");

    Game::LevelStats run;
    run.GameStats.PlayerDeaths = 1;
    run.GameStats.BossesKilled = 5;  // nothing counts it: it is not added
    run.GameStats.SnakesKilled = 2;
    SaveSystem::IncrementAndSavePlayerStats(run);
    EXPECT_EQ(
        engine::Preferences::Get("Save_Player", ""),
        R"({"GameStats":{"PlayerDeaths":1,"EnemiesKilled":0,"BossesKilled":0,"EnemiesKicked":0,"EnemiesShot":0,)"
        R"("BulletsFired":0,"Headshots":0,"WeaponsThrown":0,"DoorsOpened":0,"BarrelsDestroyed":0,"GrenadesKicked":0,)"
        R"("BeveragesDrunk":0,"RoachesKilled":0,"SnakesKilled":2},"ShoeUnlocksShown":[],"SelectedShoeType":"Default Shoe"})");

    TestAchievement& a = MakeAchievement("Open 100 doors", 100, 12);
    SaveSystem::SaveAchievementProgress(a);
    EXPECT_EQ(engine::Preferences::Get("Achievement_Open 100 doors", ""),
              R"({"Progress":12,"HasShownUnlockedNotification":false})");
}

// Damage costs as little as possible. Text that is not a JSON object gives a new record and one
// warning. Inside an object, each member of the wrong type falls back to its default with a
// warning of its own, and absent members fall back silently.
TEST_F(SaveSystemTest, BadStoredPlayerRecordsReadAsNewOrKeepTheirDefaults) {
    struct Case {
        std::string text;
        int32_t kills;
        std::string shoe;
        size_t warnings;
    };
    // The fifth text has two wrong types, hence two warnings. 4.0 is accepted as the integer 4. An
    // empty shoe name is a valid string and is returned as it is; turning it into the default shoe
    // is left to GetSelectedShoeType.
    const Case cases[] = {
        {"", 0, "Default Shoe", 0},
        {"{", 0, "Default Shoe", 1},
        {"[1,2]", 0, "Default Shoe", 1},
        {R"({"ShoeUnlocksShown":["Short Shoe"]})", 0, "Default Shoe", 0},
        {R"({"GameStats":{"EnemiesKilled":"many","DoorsOpened":2},"SelectedShoeType":7})", 0, "Default Shoe", 2},
        {R"({"GameStats":{"EnemiesKilled":4.0}})", 4, "Default Shoe", 0},
        {R"({"SelectedShoeType":""})", 0, "", 0},
    };
    for (const Case& c : cases) {
        engine::Preferences::Set("Save_Player", c.text);
        // Taken after the test's own write, so that only flushes caused by the read would show.
        const size_t flushes = prefs.FlushCount();
        engine::testing::ScopedLogCapture log;
        const Game::PlayerSave save = SaveSystem::GetPlayerSave();
        EXPECT_EQ(save.GameStats.EnemiesKilled, c.kills) << c.text;
        EXPECT_EQ(save.SelectedShoeType, c.shoe) << c.text;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.text;
        EXPECT_EQ(prefs.FlushCount(), flushes) << c.text;  // a read writes nothing
        // Damaged text is left in place; reading does not repair it.
        EXPECT_EQ(engine::Preferences::Get("Save_Player", ""), c.text) << c.text;
    }
}

TEST_F(SaveSystemTest, OneFlushPerRecordWrittenAndNoneForReadsDeletionsOrUnchangedProgress) {
    TestAchievement& a = MakeAchievement("Kill 100 enemies", 100, 5);
    // Tracked achievements are saved along with the run totals, which is why the second step
    // counts two flushes.
    tracked = {a};
    struct Step {
        std::string what;
        std::function<void()> act;
        size_t flushes;
    };
    // The steps share one store and depend on their order. The achievement is first stored at 5 by
    // the second step, so 3 writes nothing and 6 writes once. The notification flag needs that
    // stored record; without one the call throws.
    const std::vector<Step> steps = {
        {"a level completion", [this] { SaveSystem::SaveLevelCompletion(Melee(), RunOf(1, 0, 0, true)); }, 1},
        {"the run totals and one tracked achievement", [] { SaveSystem::IncrementAndSavePlayerStats({}); }, 2},
        {"more totals; the achievement unchanged",
         [this] { SaveSystem::IncrementAndSavePlayerStats(RunOf(1, 2, 2, true)); }, 1},
        {"a lower progress",
         [&a] {
             a.progress = 3;
             SaveSystem::SaveAchievementProgress(a);
         },
         0},
        {"a higher progress",
         [&a] {
             a.progress = 6;
             SaveSystem::SaveAchievementProgress(a);
         },
         1},
        {"reads",
         [this, &a] {
             SaveSystem::GetPlayerSave();
             SaveSystem::GetLevelSave(Melee());
             SaveSystem::GetAchievementSave(a);
             SaveSystem::LevelSaveExists(Melee());
         },
         0},
        {"the notification flag", [&a] { SaveSystem::SaveHasShownUnlockedAchievementNotification(a, true); }, 1},
        {"the selected shoe", [] { SaveSystem::SaveSelectedShoe(&*Game::ShoeType::ShortShoe()); }, 1},
        {"the shoe unlocks, though none is new", [] { SaveSystem::SaveShoeUnlocks(); }, 1},
        {"clearing the saves", [] { SaveSystem::ClearPlayerSaves(); }, 0},
    };
    for (const Step& step : steps) {
        // The count keeps growing over the whole test, so each step is judged by the difference.
        const size_t before = prefs.FlushCount();
        step.act();
        EXPECT_EQ(prefs.FlushCount() - before, step.flushes) << step.what;
    }
}

// The stored progress is a high-water mark. A lower value changes neither the number nor the flag,
// while a higher one is written with the flag cleared, so a notification can be shown again.
TEST_F(SaveSystemTest, StoredProgressNeverGoesDownAndANewHighClearsTheNotificationFlag) {
    TestAchievement& a = MakeAchievement("Drink 10 beverages", 10, 5);
    SaveSystem::SaveAchievementProgress(a);
    SaveSystem::SaveHasShownUnlockedAchievementNotification(a, true);
    a.progress = 3;
    SaveSystem::SaveAchievementProgress(a);
    EXPECT_EQ(SaveSystem::GetAchievementSave(a)->Progress, 5);
    EXPECT_TRUE(SaveSystem::GetAchievementSave(a)->HasShownUnlockedNotification);
    a.progress = 6;
    SaveSystem::SaveAchievementProgress(a);
    EXPECT_EQ(SaveSystem::GetAchievementSave(a)->Progress, 6);
    EXPECT_FALSE(SaveSystem::GetAchievementSave(a)->HasShownUnlockedNotification);

    TestAchievement& unsaved = MakeAchievement("Die 30 times", 30, 1);
    // The flag is part of the achievement's record, so it cannot be saved before any progress has
    // been.
    EXPECT_THROW(SaveSystem::SaveHasShownUnlockedAchievementNotification(unsaved, true), engine::NullReference);
    // Text that cannot be parsed reads as no record, but with a warning, unlike a key that is
    // absent.
    engine::Preferences::Set("Achievement_Die 30 times", "not json");
    engine::testing::ScopedLogCapture log;
    EXPECT_FALSE(SaveSystem::GetAchievementSave(unsaved));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(SaveSystemTest, LifetimeTotalsAddEveryCounterButBossesAndWrapAtTheIntRange) {
    Game::LevelStats run;
    // Every counter that is added up, without BossesKilled, which gets 99 below to show that it
    // stays out.
    int32_t* counters[] = {
        &run.GameStats.PlayerDeaths,   &run.GameStats.EnemiesKilled,  &run.GameStats.EnemiesKicked,
        &run.GameStats.EnemiesShot,    &run.GameStats.BulletsFired,   &run.GameStats.Headshots,
        &run.GameStats.WeaponsThrown,  &run.GameStats.DoorsOpened,    &run.GameStats.BarrelsDestroyed,
        &run.GameStats.GrenadesKicked, &run.GameStats.BeveragesDrunk, &run.GameStats.RoachesKilled,
        &run.GameStats.SnakesKilled};
    int32_t n = 1;
    // Distinct values from 1 to 13 reveal counters that are mixed up. Headshots is the sixth, so
    // two saves give 2 * 6 = 12; SnakesKilled is the thirteenth and gives 26.
    for (int32_t* c : counters) *c = n++;
    run.GameStats.BossesKilled = 99;
    SaveSystem::IncrementAndSavePlayerStats(run);
    SaveSystem::IncrementAndSavePlayerStats(run);
    const Game::GameStats totals = SaveSystem::GetPlayerSave().GameStats;
    EXPECT_EQ(totals.PlayerDeaths, 2);
    EXPECT_EQ(totals.Headshots, 12);
    EXPECT_EQ(totals.SnakesKilled, 26);
    EXPECT_EQ(totals.BossesKilled, 0);

    Game::LevelStats big;
    big.GameStats.DoorsOpened = std::numeric_limits<int32_t>::max();
    SaveSystem::IncrementAndSavePlayerStats(big);
    // DoorsOpened is eighth, so 16 is already stored. The maximum plus 1 wraps to the minimum, and
    // the other 15 are added to that. Signed overflow is undefined in C++, so the total must not
    // be formed by a plain int32_t addition.
    EXPECT_EQ(SaveSystem::GetPlayerSave().GameStats.DoorsOpened, std::numeric_limits<int32_t>::min() + 15);
}

TEST_F(SaveSystemTest, LevelRecordsOfAnotherVersionReadAsNeverCompleted) {
    SaveSystem::SaveLevelCompletion(Melee(), RunOf(10, 0, 0, true));
    EXPECT_TRUE(SaveSystem::LevelSaveExists(Melee()));
    // The stored record still says 1.0; changing the running version is enough to make it count as
    // absent.
    engine::AppVersion::Set("1.1");
    EXPECT_FALSE(SaveSystem::LevelSaveExists(Melee()));
    engine::Preferences::Set("Save_Melee Level", R"({"Version":"1.1","BestCompletionTime":"fast"})");
    engine::testing::ScopedLogCapture log;
    const std::optional<Game::LevelSave> save = SaveSystem::GetLevelSave(Melee());
    ASSERT_TRUE(save);
    EXPECT_EQ(save->BestCompletionTime, 0.0f);  // a wrong-typed member keeps its default
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// Sets up a small catalogue in which each shoe stands for one situation: one requires nothing, one
// requires a finished and an unfinished achievement, one requires only the finished one, and one
// requires an achievement marked as not possible.
class ShoeTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        bulletTime = Game::ShoeType::BulletTimeShoe();
        shortShoe = Game::ShoeType::ShortShoe();
        powerKick = Game::ShoeType::PowerKickShoe();
        // This order matters: new unlocks are reported in it.
        configRef->Shoes = {Game::ShoeType::DefaultShoe(), bulletTime, shortShoe, powerKick};
        first = &MakeAchievement("Kill 100 enemies", 100, 100);
        second = &MakeAchievement("Open 100 doors", 100, 40);
        bulletTime->AchievementsRequiredToUnlock = {engine::Ref<Game::Achievement>(first),
                                                    engine::Ref<Game::Achievement>(second)};
        shortShoe->AchievementsRequiredToUnlock = {engine::Ref<Game::Achievement>(first)};
        impossible = &MakeAchievement("Beat 9 levels in under 45 seconds", 9, 9);
        // Its progress is complete at 9 of 9, so whatever keeps the power kick shoe back is this
        // flag and not missing progress.
        impossible->possible = false;
        powerKick->AchievementsRequiredToUnlock = {engine::Ref<Game::Achievement>(impossible)};
    }
    void Store(TestAchievement& a) { SaveSystem::SaveAchievementProgress(a); }

    engine::Ref<Game::ShoeType> bulletTime, shortShoe, powerKick;
    TestAchievement* first = nullptr;
    TestAchievement* second = nullptr;
    TestAchievement* impossible = nullptr;
};

TEST_F(ShoeTest, AShoeUnlocksWhenEveryRequiredAchievementIsStoredComplete) {
    EXPECT_TRUE(Game::ShoeType::DefaultShoe()->IsUnlocked());  // requires nothing
    EXPECT_FALSE(bulletTime->IsUnlocked());                    // progress counts once stored
    Store(*first);
    Store(*second);
    // Only the first counts: the second is stored at 40 of 100.
    EXPECT_EQ(bulletTime->GetNumCompletedAchievements(), 1);
    EXPECT_FALSE(bulletTime->IsUnlocked());
    EXPECT_TRUE(shortShoe->IsUnlocked());
    Game::Cheats::UnlockAllShoes = true;
    EXPECT_TRUE(bulletTime->IsUnlocked());
    // Must be off again before the second achievement is completed, or the last unlock would prove
    // nothing.
    Game::Cheats::UnlockAllShoes = false;
    second->progress = 100;
    Store(*second);
    EXPECT_TRUE(bulletTime->IsUnlocked());
    EXPECT_TRUE(bulletTime->IsAvailableInCurrentBuild());
    EXPECT_FALSE(powerKick->IsAvailableInCurrentBuild());
}

// The default shoe requires nothing and so is reported as new the first time. The power kick shoe
// is left out although its achievement is stored complete, because it is not available in this
// build. The second call returns nothing, since the names are by then in ShoeUnlocksShown.
TEST_F(ShoeTest, NewUnlocksAreReportedOnceInCatalogueOrder) {
    Store(*first);
    second->progress = 100;
    Store(*second);
    Store(*impossible);
    const std::vector<engine::Ref<Game::ShoeType>> unlocked = SaveSystem::SaveShoeUnlocks();
    EXPECT_EQ(unlocked,
              (std::vector<engine::Ref<Game::ShoeType>>{Game::ShoeType::DefaultShoe(), bulletTime, shortShoe}));
    EXPECT_TRUE(SaveSystem::SaveShoeUnlocks().empty());
    EXPECT_EQ(SaveSystem::GetPlayerSave().ShoeUnlocksShown,
              (std::vector<std::string>{"Default Shoe", "Bullet Time Shoe", "Short Shoe"}));
}

// An unknown or unavailable name yields the default shoe but stays stored, so the player's choice
// is not lost by reading it. Only an empty name is overwritten.
TEST_F(ShoeTest, TheSelectedShoeFallsBackToTheDefaultShoe) {
    struct Case {
        std::string stored;
        engine::Ref<Game::ShoeType> expected;
        std::string storedAfter;
    };
    const Case cases[] = {
        {"Short Shoe", shortShoe, "Short Shoe"},
        {"short shoe", Game::ShoeType::DefaultShoe(), "short shoe"},            // ordinal names
        {"Ammo Regen Shoe", Game::ShoeType::DefaultShoe(), "Ammo Regen Shoe"},  // not in this build: unstored
        {"Power Kick Shoe", Game::ShoeType::DefaultShoe(), "Power Kick Shoe"},  // not available
        {"", Game::ShoeType::DefaultShoe(), "Default Shoe"},                    // empty: the default is stored
    };
    for (const Case& c : cases) {
        Game::PlayerSave save;
        save.SelectedShoeType = c.stored;
        engine::Preferences::Set("Save_Player", engine::Json::Write(save));
        // Has to run before the next check: this call is what stores the default for an empty
        // name.
        EXPECT_EQ(SaveSystem::GetSelectedShoeType(), c.expected) << c.stored;
        EXPECT_EQ(SaveSystem::GetPlayerSave().SelectedShoeType, c.storedAfter) << c.stored;
    }
    // No achievement is stored in this test, so this shoe is still locked; neither saving nor
    // reading the selection asks for the unlock.
    SaveSystem::SaveSelectedShoe(&*bulletTime);
    EXPECT_EQ(SaveSystem::GetSelectedShoeType(), bulletTime);
}

TEST_F(ShoeTest, ClearingTheSavesKeepsTheSettingsAndOtherKeys) {
    Store(*first);
    Store(*impossible);
    SaveSystem::SaveLevelCompletion(CatalogueLevel(1), {});
    SaveSystem::SaveLevelCompletion(CatalogueLevel(0), {});
    SaveSystem::SaveSelectedShoe(nullptr);
    engine::Preferences::Set("MusicVolume", 0.5f);
    engine::Preferences::Set("budan7", int32_t{1});
    // Has the prefix of an achievement key but belongs to no shoe. That it survives shows that
    // clearing follows the achievements the shoes require and not the prefix.
    engine::Preferences::Set("Achievement_Not Required By A Shoe", "{}");
    SaveSystem::ClearPlayerSaves();
    for (const char* gone : {"Save_Player", "Save_Melee Level", "Save_First Gun Level+First Gun Extras",
                             "Achievement_Kill 100 enemies", "Achievement_Beat 9 levels in under 45 seconds"})
        EXPECT_FALSE(engine::Preferences::Has(gone)) << gone;
    for (const char* kept : {"MusicVolume", "budan7", "Achievement_Not Required By A Shoe"})
        EXPECT_TRUE(engine::Preferences::Has(kept)) << kept;
}

}  // namespace
}  // namespace state_test
