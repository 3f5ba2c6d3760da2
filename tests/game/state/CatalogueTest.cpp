/*
 * Checks how the level catalogue in GameConfig decides which levels are available, lists them and
 * finds them by scene, along with the named values and lighting used beside it. The CatalogueTest
 * cases work on a catalogue prepared by StateFixture and refer to its levels by index, so a change
 * to that list shifts what they expect. CatalogueDataTest switches the prepared catalogue off and
 * loads one from JSON text instead. The last two tests use no catalogue: one resets a run's
 * statistics, the other checks the base rules of an achievement. Scenes, assets and render
 * settings are engine-wide state, which the tests change directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateFixture.h"
#include "game/state/LevelManager.h"
#include "platform/core/Error.h"
#include "platform/render/Light.h"

namespace state_test {
namespace {

using Game::Level;
using Game::LevelType;

// Names turns level pointers into their text, so lists are compared by content and order and a
// failure prints readable names. Config returns the live object, and a test may replace its
// levels.
class CatalogueTest : public StateFixture {
protected:
    Game::GameConfig& Config() { return *configRef; }
    std::vector<std::string> Names(const std::vector<const Level*>& levels) {
        std::vector<std::string> out;
        for (const Level* l : levels) out.push_back(l->ToString());
        return out;
    }
};

// Story levels pass whatever their scene is, even an empty one. A gameplay level needs its main
// scene, and its added scene if it names one, and each of them may be either in the build or
// remote.
TEST_F(CatalogueTest, AvailabilityNeedsRemoteOrBuiltScenes) {
    struct Case {
        Level level;
        bool available;
    };
    const Case cases[] = {
        {Level(LevelType::Story, ""), true},
        {Level(LevelType::Story, "Sewer Residences"), true},
        {Level(LevelType::Gameplay, ""), false},
        {Level(LevelType::Gameplay, "Melee Level"), true},
        {Level(LevelType::Gameplay, "Maze Level"), true},         // remote
        {Level(LevelType::Gameplay, "Sewer Residences"), false},  // neither
        {Level(LevelType::Gameplay, "melee level"), false},       // names are exact
        {Level(LevelType::Gameplay, "Melee Level", "First Gun Extras"), true},
        {Level(LevelType::Gameplay, "Melee Level", "Missing Extras"), false},
        {Level(LevelType::Gameplay, "Melee Level", "Big Rooms"), true},  // a remote added scene
        {Level(LevelType::Gameplay, "Maze Level", "Missing Extras"), false},
        {Level(LevelType::Gameplay, "Sewer Residences", "First Gun Extras"), false},
    };
    // The rows use EXPECT, so one wrong row doesn't hide the others; the level's text tells which
    // one failed.
    for (const Case& c : cases) EXPECT_EQ(Config().IsLevelAvailable(c.level), c.available) << c.level.ToString();
    EXPECT_FALSE(Game::GameState::IsRemoteScene(""));
    EXPECT_TRUE(Game::GameState::IsRemoteScene("SampleScene"));
}

TEST_F(CatalogueTest, ListsAndCountsSkipUnavailableLevels) {
    const engine::Ref<Game::Location> bayview = Game::Location::BayviewHeights();
    EXPECT_EQ(Names(Config().GetLevels(bayview)),
              (std::vector<std::string>{"Melee Level (Bayview Heights)",
                                        "First Gun Level + First Gun Extras (Bayview Heights)"}));
    EXPECT_FALSE(Config().IsLastLevelOfLocation(CatalogueLevel(0)));
    EXPECT_TRUE(Config().IsLastLevelOfLocation(CatalogueLevel(1)));  // the missing level after it is skipped
    // This level is itself unavailable, so it can't be the last of its location either.
    EXPECT_FALSE(Config().IsLastLevelOfLocation(CatalogueLevel(2)));
    // Levels 0 to 4 are gameplay levels and level 2 is unavailable, which leaves 0, 1, 3 and 4.
    // The story level at index 5 is not counted.
    EXPECT_EQ(Config().GetAvailableGameplayLevelCount(), 4);
    EXPECT_EQ(Config().GetFirstGameplayLevel(), &CatalogueLevel(0));
    EXPECT_EQ(Config().GetFinalGameplayLevel(), &CatalogueLevel(4));
    EXPECT_TRUE(CatalogueLevel(0).IsFirstLevel());
    EXPECT_TRUE(CatalogueLevel(4).IsFinalLevel());
    EXPECT_FALSE(CatalogueLevel(5).IsFinalLevel());  // the story level after it

    // With one available gameplay level it is both first and final.
    Config().Levels = {Level(LevelType::Gameplay, "Sewer Residences"), Level(LevelType::Gameplay, "Melee Level"),
                       Level(LevelType::Story, "Victory Level")};
    // The new list has replaced the prepared one, so earlier level pointers must not be used any
    // more. Index 0 has no available scene and index 2 is a story level, which leaves index 1 for
    // both ends.
    EXPECT_EQ(Config().GetFirstGameplayLevel(), &Config().Levels[1]);
    EXPECT_EQ(Config().GetFinalGameplayLevel(), &Config().Levels[1]);
    EXPECT_EQ(Config().GetAvailableGameplayLevelCount(), 1);
    Config().Levels.clear();
    // Without levels the lookups return null and the list is empty, so callers have to check
    // before they dereference.
    EXPECT_EQ(Config().GetFirstGameplayLevel(), nullptr);
    EXPECT_EQ(Config().GetFinalGameplayLevel(), nullptr);
    EXPECT_TRUE(Config().GetLevels(bayview).empty());
}

// No added scene and an empty one both mean that any added scene will do. A name that is given
// must match, and it can't make up for a wrong main scene.
TEST_F(CatalogueTest, LookupsMatchTheMainSceneAndTheAddedSceneWhenGiven) {
    struct Case {
        std::string main;
        std::optional<std::string> added;
        const char* found;
    };
    const Case cases[] = {
        {"First Gun Level", std::nullopt, "First Gun Level + First Gun Extras (Bayview Heights)"},
        {"First Gun Level", std::string(), "First Gun Level + First Gun Extras (Bayview Heights)"},
        {"First Gun Level", std::string("First Gun Extras"), "First Gun Level + First Gun Extras (Bayview Heights)"},
        {"First Gun Level", std::string("Other Extras"), nullptr},
        {"Melee Level", std::string("First Gun Extras"), nullptr},
        {"Title Screen", std::nullopt, nullptr},
        {"Victory Level", std::nullopt, "Victory Level"},
    };
    for (const Case& c : cases) {
        std::optional<std::string_view> added;
        // The view points into the string of the table row, which outlives the lookup.
        if (c.added) added = *c.added;
        const Level* level = Config().GetLevel(c.main, added);
        // A null result and a null expectation both become "none", so rows that expect no level go
        // through the same comparison.
        EXPECT_EQ(level ? level->ToString() : std::string("none"), c.found ? c.found : "none") << c.main;
    }
    Start("First Gun Level");
    // Only the main scene is loaded at this point, yet the level is found already, before its
    // added scene arrives.
    EXPECT_EQ(Config().GetCurrentLevel(), &CatalogueLevel(1));
    ASSERT_TRUE(engine::SceneManager::Load("First Gun Extras", engine::LoadMode::Additive));
    EXPECT_EQ(Config().GetCurrentLevel(), &CatalogueLevel(1));
    ASSERT_TRUE(engine::SceneManager::Load("Title Screen", engine::LoadMode::Additive));
    EXPECT_EQ(Config().GetCurrentLevel(), &CatalogueLevel(1));  // only the first two scenes count
    // This load names no additive mode and replaces the loaded scenes. The new one belongs to no
    // catalogue level, so there is no current level.
    ASSERT_TRUE(engine::SceneManager::Load("Level End A"));
    EXPECT_EQ(Config().GetCurrentLevel(), nullptr);
}

// The first two levels differ in type and location but share their scenes, so they are equal and
// must give the same hash. An added scene makes the third one different.
TEST_F(CatalogueTest, LevelsAreEqualByTheirScenesAlone) {
    const Level a(LevelType::Gameplay, "Melee Level", "", Game::Location::BayviewHeights());
    const Level b(LevelType::Story, "Melee Level", "", Game::Location::TheSlums());
    const Level c(LevelType::Gameplay, "Melee Level", "First Gun Extras");
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == c);
    // Two nulls are equal and a null never equals a level, so the pointer form can be used on
    // lookups that found nothing.
    EXPECT_TRUE(Game::LevelsEqual(nullptr, nullptr));
    EXPECT_FALSE(Game::LevelsEqual(&a, nullptr));
    EXPECT_TRUE(Game::LevelsEqual(&a, &b));
    EXPECT_EQ(a.ToString(), "Melee Level (Bayview Heights)");
    EXPECT_EQ(c.ToString(), "Melee Level + First Gun Extras");
    EXPECT_FALSE(Level(LevelType::Gameplay, "Melee Level", "").HasAddedScene());
    // A level without scenes hashes to exactly 0.
    EXPECT_EQ(Level().GetHashCode(), 0u);
}

TEST_F(CatalogueTest, WellKnownValuesAreLookedUpByNameAndCached) {
    EXPECT_EQ(Game::Location::BayviewHeights()->LocationType, Game::LocationType::Apartments());
    EXPECT_EQ(Game::Location::BayviewHeights()->CameraAngle, (engine::Vec2{200, 35}));
    EXPECT_EQ(Game::Location::BayviewHeights()->CameraDistance, 30.0f);
    EXPECT_EQ(Game::Location::AllLocations().size(), 2u);
    EXPECT_EQ(Game::LocationType::AllLocationTypes().size(), 2u);
    // A name that isn't in the store throws KeyNotFound when it is asked for. A family with no
    // values at all fails in another way, with ArgumentError, as checked below.
    EXPECT_THROW(Game::Location::NarcotomiTower(), engine::KeyNotFound);
    EXPECT_THROW(Game::LocationType::Sewers(), engine::KeyNotFound);
    EXPECT_THROW(Game::GameplaySong::Song1(), engine::ArgumentError);  // a family without values

    // After the store is reset the names are looked up afresh.
    engine::testing::ResetAll();
    // The reset also removed what the fixture had put in the store, so SetUp is run by hand to
    // fill it again. A reference cached before the reset would make the next check fail.
    SetUp();
    EXPECT_TRUE(Game::Location::BayviewHeights());
    EXPECT_EQ(Game::Location::BayviewHeights()->LocationType, Game::LocationType::Apartments());
}

TEST_F(CatalogueTest, TheLevelManagerSetsFlatAmbientLightAndSwitchesTheEngineFogOff) {
    // Fog is turned on first, so the check below proves that the manager turned it off and not
    // just that it is off by default.
    engine::RenderSettings::fog = true;
    Game::LevelManager& manager = engine::SceneObject::Create("Level").Add<Game::LevelManager>();
    manager.ApplyLightingSettings();
    EXPECT_EQ(engine::RenderSettings::ambientMode, engine::AmbientMode::Flat);
    EXPECT_EQ(engine::RenderSettings::ambientLight, (engine::Color{0.6289605f, 0.6520114f, 0.6981132f, 1.0f}));
    EXPECT_FALSE(engine::RenderSettings::fog);
    // No frame runs between adding the component and this check, so the instance has to be
    // available right after Add.
    EXPECT_EQ(Game::LevelManager::Instance(), engine::Ref<Game::LevelManager>(manager));
    EXPECT_EQ(manager.FogDensity(), 0.07f);
}

class CatalogueDataTest : public StateFixture {
protected:
    // The flag is set in the constructor because the test framework runs SetUp after it. Set any
    // later, it would come too late for the fixture's own SetUp.
    CatalogueDataTest() { addCatalogue = false; }
};

TEST_F(CatalogueDataTest, TheCatalogueLoadsFromItsDataAsset) {
    // The text leaves out EndGameScreen and gives the last level an added scene with an empty
    // name. Both are meant to load without an error, the first as an empty scene name and the
    // second as no added scene.
    engine::Assets::AddFile("GameConfig.asset", R"({"type":"Game.GameConfig","fields":{
      "TitleScreen":{"_sceneName":"Title Screen"},"WorldMap":{"_sceneName":"World Map"},
      "LocationEndScreen":{"_sceneName":"Location End Screen"},
      "Levels":[{"_levelType":"Gameplay","_mainScene":{"_sceneName":"Melee Level"},
                 "_location":{"$asset":"Values/Bayview Heights"},"_markerOffset":[1,2,3],"_labelOffset":[4,5]},
                {"_levelType":"Gameplay","_mainScene":{"_sceneName":"First Gun Level"},
                 "_addedScene":{"_sceneName":"First Gun Extras"},"_location":{"$asset":"Values/Bayview Heights"}},
                {"_levelType":"Story","_mainScene":{"_sceneName":"Victory Level"},"_addedScene":{"_sceneName":""}}],
      "Shoes":[{"$asset":"Values/Default Shoe"},{"$asset":"Values/Short Shoe"}]}})");
    // The capture has to be open before Instance is called, since errors from loading the asset
    // are to be counted.
    engine::testing::ScopedLogCapture log;
    const engine::Ref<Game::GameConfig> config = Game::GameConfig::Instance();
    // A failed load must stop the test here, because the lines below dereference the config.
    ASSERT_TRUE(config);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(config->TitleScreen.SceneName(), "Title Screen");
    EXPECT_EQ(config->EndGameScreen.SceneName(), "");
    ASSERT_EQ(config->Levels.size(), 3u);
    EXPECT_EQ(config->Levels[0].ToString(), "Melee Level (Bayview Heights)");
    EXPECT_EQ(config->Levels[0].WorldMapMarkerOffset(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(config->Levels[0].WorldMapLabelOffset(), (engine::Vec2{4, 5}));
    EXPECT_EQ(config->Levels[1].ToString(), "First Gun Level + First Gun Extras (Bayview Heights)");
    EXPECT_EQ(config->Levels[2].LevelType(), LevelType::Story);
    EXPECT_FALSE(config->Levels[2].HasAddedScene());
    // The references in the data must resolve to the same shoes that the named accessors return,
    // in the order of the file.
    EXPECT_EQ(config->Shoes, (std::vector<engine::Ref<Game::ShoeType>>{Game::ShoeType::DefaultShoe(),
                                                                       Game::ShoeType::ShortShoe()}));
    // The level after this one is a story level without a location, so this is the last one in
    // Bayview Heights.
    EXPECT_TRUE(config->IsLastLevelOfLocation(config->Levels[1]));
}

// Each field first gets a value that differs from its start value, so a reset that skips one is
// noticed. FeetOnly goes back to true: a run counts as feet only until something ends that.
TEST(RunStatisticsTest, ALevelStartTakesTheEnemyTotalAndClearsTheRun) {
    Game::ScopedSlots slots;
    slots->levelEnemyTotal = [] { return 11; };
    Game::LevelStats stats;
    stats.LevelTime = 3.0f;
    stats.FeetOnly = false;
    stats.GameStats.EnemiesKilled = 2;
    stats.LevelStartInit();
    EXPECT_EQ(stats.TotalLevelEnemies, 11);
    EXPECT_EQ(stats.LevelTime, 0.0f);
    EXPECT_TRUE(stats.FeetOnly);
    EXPECT_EQ(stats.GameStats.EnemiesKilled, 0);
}

// The order compares the required values with 2 and gives -1, 0 or 1. The bar appears from a
// required value of 2 up, and completion means progress has reached the required value. A
// requirement of 0 is thus complete at progress 0, and 4 of 3 is still complete.
TEST(AchievementBaseTest, RequiredValueDecidesOrderBarAndCompletion) {
    engine::testing::Harness h;
    struct Case {
        int32_t required;
        int32_t progress;
        int compareToTwo;
        bool bar;
        bool complete;
    };
    const Case cases[] = {{1, 0, -1, false, false}, {1, 1, -1, false, true}, {2, 1, 0, true, false},
                          {2, 2, 0, true, true},    {3, 4, 1, true, true},   {0, 0, -1, false, true}};
    TestAchievement& two = engine::SceneObject::Create("Two").Add<TestAchievement>();
    two.SetRequiredValue(2);
    for (const Case& c : cases) {
        TestAchievement& a = engine::SceneObject::Create("A").Add<TestAchievement>();
        a.SetRequiredValue(c.required);
        EXPECT_EQ(a.CompareTo(two), c.compareToTwo) << c.required;
        EXPECT_EQ(a.ShowProgressBar(), c.bar) << c.required;
        EXPECT_EQ(a.IsComplete(c.progress), c.complete) << c.required << " " << c.progress;
        // Naming the base class in the call bypasses virtual dispatch, so this and the next line
        // test the defaults of Achievement even where TestAchievement overrides them.
        EXPECT_TRUE(a.Game::Achievement::IsPossibleInCurrentBuild());
        EXPECT_EQ(a.Game::Achievement::GetCurrentProgress(), 0);
    }
}

}  // namespace
}  // namespace state_test
