/*
 * Drives GameState through completing a level, restarting it and loading the victory level, then
 * compares scene names, saves and hook counters with what is expected. A test starts a scene,
 * usually loads a catalogue level, and calls FinishChange so that the scene change is over before
 * the action under test. Run fills the shared stats record in place of real play. The counters
 * keep adding up within a test, so a test zeroes them where only later calls should count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateFixture.h"
#include "game/state/SaveSystem.h"
#include "platform/math/testing.h"
#include "platform/storage/Preferences.h"

namespace state_test {
namespace {

using Game::GameState;
using Game::SaveSystem;

class CompletionTest : public StateFixture {
protected:
    // Writes straight into the shared record, so no enemy has to be fought. Other counters keep
    // their values, which is why a test that needs opened doors sets them itself.
    void Run(int32_t kills, int32_t total, float time) {
        stats->LevelTime = time;
        stats->TotalLevelEnemies = total;
        stats->GameStats.EnemiesKilled = kills;
    }
};

TEST_F(CompletionTest, TheNextSceneFollowsTheLevelsPlaceInTheCatalogue) {
    struct Case {
        std::string what;
        std::optional<size_t> level;  // loaded (or, when it cannot load, made current) first
        bool emptyEndScreens;
        std::string next;
    };
    const Case cases[] = {
        {"a level with more of its location after it: a level-end screen", 0, false, "Level End B"},
        {"the last available level of its location", 1, false, "Location End Screen"},
        {"a location without a kind", 3, false, "World Map"},
        {"the final gameplay level", 4, false, "Victory Level"},
        {"no current level", std::nullopt, false, "World Map"},
        {"a kind without level-end screens", 0, true, "World Map"},
    };
    for (const Case& c : cases) {
        // The fixture's SetUp runs once per test, not once per row, so each row resets and sets up
        // again by hand. The row without a current level depends on this: a level loaded by an
        // earlier row must not still be current.
        engine::testing::ResetAll();
        SetUp();
        Start("World Map");
        if (c.emptyEndScreens) Game::LocationType::Apartments()->LevelEndScreens.clear();
        if (c.level) {
            GameState::LoadLevel(CatalogueLevel(*c.level));
            FinishChange();
        }
        // Only stops caused by the completion should count, so stops made while the level was
        // loading are dropped.
        stopMusicCalls = 0;
        engine::testing::ScopedRandomScript random;
        // Scripts a single random value, 1, which selects the second level-end screen, Level End
        // B.
        random.Int(1);
        GameState::CompleteLevel();
        FinishChange();
        EXPECT_EQ(ActiveScene(), c.next) << c.what;
        EXPECT_EQ(levelCompletedCalls, 1) << c.what;
        EXPECT_GE(stopMusicCalls, 1) << c.what;
        EXPECT_EQ(GameState::LastLevelStats(), stats) << c.what;
        // The rfind call is a prefix test. A level-end screen uses up the scripted value and
        // leaves 0, while the other outcomes, such as World Map, must not draw at all and leave 1.
        EXPECT_EQ(random.Remaining(), c.next.rfind("Level End", 0) == 0 ? 0u : 1u) << c.what;
        levelCompletedCalls = 0;
    }
}

TEST_F(CompletionTest, CompletingStoresTheLevelThePlayerAndTheTrackedAchievements) {
    Start("World Map");
    GameState::LoadLevel(CatalogueLevel(1));
    FinishChange();
    TestAchievement& achievement = MakeAchievement("Kill 100 enemies", 100, 7);
    tracked.push_back(achievement);
    // All 8 of 8 enemies are killed, so the time qualifies as a best all-goons time. 41.5 is exact
    // in binary, so it can be compared without a tolerance.
    Run(8, 8, 41.5f);
    stats->GameStats.DoorsOpened = 3;
    GameState::CompleteLevel();

    // Read before FinishChange on purpose: the saves must be written by the completion itself, not
    // at the end of the scene change.
    const std::optional<Game::LevelSave> level = SaveSystem::GetLevelSave(CatalogueLevel(1));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->BestAllGoonsTime, 41.5f);
    // Pins the stored key format, two names joined by a plus sign. A different format would no
    // longer find saves written under this one.
    EXPECT_TRUE(engine::Preferences::Has("Save_First Gun Level+First Gun Extras"));
    EXPECT_EQ(SaveSystem::GetPlayerSave().GameStats.EnemiesKilled, 8);
    EXPECT_EQ(SaveSystem::GetPlayerSave().GameStats.DoorsOpened, 3);
    EXPECT_EQ(SaveSystem::GetAchievementSave(achievement)->Progress, 7);

    // While the change runs, a second completion counts nothing again.
    GameState::CompleteLevel();
    FinishChange();
    EXPECT_EQ(SaveSystem::GetPlayerSave().GameStats.EnemiesKilled, 8);
    EXPECT_EQ(levelCompletedCalls, 1);
}

TEST_F(CompletionTest, WithoutAGameplayManagerCompletionAndRestartWarnAndChangeNothing) {
    Start("Title Screen");
    hasManager = false;
    engine::testing::ScopedLogCapture log;
    GameState::CompleteLevel();
    GameState::RestartCurrentLevel();
    // One warning from each of the two calls.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_FALSE(GameState::IsChangingScene());
    EXPECT_EQ(levelCompletedCalls, 0);
    EXPECT_EQ(stopMusicCalls, 0);
    EXPECT_FALSE(engine::Preferences::Has("Save_Player"));
}

TEST_F(CompletionTest, ARestartAddsTheUnfinishedRunOnceAndKeepsTheMusicAndTheHistory) {
    Start("World Map");
    GameState::LoadLevel(CatalogueLevel(0));
    FinishChange();
    stopMusicCalls = 0;
    Run(2, 8, 10.0f);
    GameState::RestartCurrentLevel();
    // Lets the first reload get under way, so the second restart arrives in the middle of a
    // change.
    Frames();
    GameState::RestartCurrentLevel();  // a second press while the reload runs
    FinishChange();
    // 2 and not 4: the second press must not add the same run again.
    EXPECT_EQ(SaveSystem::GetPlayerSave().GameStats.EnemiesKilled, 2);
    EXPECT_EQ(stopMusicCalls, 0);
    EXPECT_EQ(ActiveScene(), "Melee Level");
    // The reload does not push the level onto the history, so going back still leads to the World
    // Map.
    ASSERT_EQ(GameState::SceneHistory().size(), 1u);
    EXPECT_EQ(GameState::SceneHistory()[0].MainScene, "World Map");
    EXPECT_FALSE(SaveSystem::LevelSaveExists(CatalogueLevel(0)));  // not completed

    // Without a current level the active scene is loaded again.
    engine::testing::ResetAll();
    SetUp();
    Start("World Map");
    GameState::RestartCurrentLevel();
    EXPECT_TRUE(GameState::IsChangingScene());
    FinishChange();
    EXPECT_EQ(ActiveScene(), "World Map");
    EXPECT_FALSE(GameState::CanLoadPreviousScene());
}

TEST_F(CompletionTest, TheVictoryLevelIsTheLastEntryWhateverItsAvailability) {
    // The last entry now names a scene that cannot be loaded. The logged failure shows that this
    // entry was tried and not passed over for an earlier one.
    configRef->Levels.back() = Game::Level(Game::LevelType::Gameplay, "Sewer Residences");
    Start("World Map");
    engine::testing::ScopedLogCapture log;
    GameState::LoadVictoryLevel();
    EXPECT_TRUE(log.Contains("Failed to load local scene: Sewer Residences"));
    // The music stops even though the load fails.
    EXPECT_EQ(stopMusicCalls, 1);
}

}  // namespace
}  // namespace state_test
