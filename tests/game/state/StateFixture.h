/*
 * SetUp registers scene files, value assets, the catalogue and the slot callbacks in memory, but
 * it starts nothing: a test calls Start when it is ready. From then on time moves only through
 * Frames, or through FinishChange, which runs frames while GameState reports a scene change. The
 * slot callbacks read the fixture's members at each call, so a test can alter what the game sees,
 * or count what it asked for, in the middle of a run. The small query helpers turn scenes and
 * levels into names for plain comparisons.
 */
#pragma once
// A small game built in code for the scene-flow, catalogue and save tests: an in-memory
// build list whose first scene holds the persistent loading screen, empty menu scenes, two
// gameplay levels of one location (one with an added scene), a level outside the build, a
// remote levels, level-end scenes and the story level "Victory Level" last; fakes in the
// slots; preferences in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/state/Achievement.h"
#include "game/state/GameConfig.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/Level.h"
#include "game/state/LevelStats.h"
#include "game/state/Loading.h"
#include "game/state/Location.h"
#include "platform/assets/Assets.h"
#include "platform/assets/testing.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/testing.h"
#include "platform/storage/AppVersion.h"
#include "platform/storage/testing.h"

namespace state_test {

// The frame length the tests run: binary-exact.
inline constexpr double kFrame = 0.125;

// An achievement whose progress the test sets.
class TestAchievement final : public Game::Achievement {
    ENGINE_TYPE_NO_MEMBERS(TestAchievement, Game::Achievement, "StateTest.TestAchievement");

public:
    int32_t progress = 0;
    bool possible = true;
    void SetRequiredValue(int32_t value) { _requiredValue = value; }
    // Capped at the required value: with 5 required, a progress of 7 reads as 5 and a progress of
    // 3 as 3.
    int32_t GetCurrentProgress() const override { return progress < _requiredValue ? progress : _requiredValue; }
    bool IsPossibleInCurrentBuild() const override { return possible; }
};

// Each parent is an object id, so the slider, the image and the text hang under Panel (3), which
// hangs under Loading (1). Component ids share the numbering with object ids, hence 2, 7 and 8.
// MakeLoadingScreen builds the same tree in code, so the two must stay alike.
inline std::string BootScene() {
    return R"({"objects":[
      {"id":1,"name":"Loading","components":[{"id":2,"type":"Game.Loading"}]},
      {"id":3,"name":"Panel","parent":1},
      {"id":4,"name":"LoadingSlider","parent":3,"components":[{"id":7,"type":"Engine.Slider"}]},
      {"id":5,"name":"loadingimage","parent":3},
      {"id":6,"name":"Text","parent":3,"components":[{"id":8,"type":"Engine.Text"}]}]})";
}

// The fields argument is raw JSON, one or more complete members without a leading comma; it is
// placed after the guid.
inline std::string ValueAsset(const std::string& type, const std::string& fields = "") {
    // Counts on for the whole test process, so two calls never share a guid, even across tests:
    // state-1, state-2 and so on.
    static int guid = 0;
    std::string json = R"({"type":")" + type + R"(","fields":{"_guid":"state-)" + std::to_string(++guid) + R"(")";
    if (!fields.empty()) json += "," + fields;
    return json + "}}";
}

class StateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppVersion::Set("1.0");
        buildList.clear();
        for (const char* name :
             {"Boot", "Title Screen", "World Map", "Shoe Selection Screen", "End Game Screen", "Location End Screen",
              "Melee Level", "First Gun Level", "First Gun Extras", "Level End A", "Level End B", "Victory Level"}) {
            const std::string path = std::string("Scenes/") + name + ".scene";
            // Only Boot has content, the loading screen; the other scenes load as empty ones.
            engine::Assets::AddFile(path, std::string(name) == "Boot" ? BootScene() : R"({"objects":[]})");
            buildList.push_back({name, path});
        }
        engine::SceneManager::SetBuildList(buildList);

        engine::Assets::AddFile("Values/Apartments.asset", ValueAsset("Game.LocationType"));
        engine::Assets::AddFile("Values/Offices.asset", ValueAsset("Game.LocationType"));
        engine::Assets::AddFile("Values/Bayview Heights.asset",
                                ValueAsset("Game.Location", R"("LocationType":{"$asset":"Values/Apartments"})"));
        // No LocationType here, unlike Bayview Heights, so the tests have a location of each kind.
        engine::Assets::AddFile("Values/The Slums.asset", ValueAsset("Game.Location"));
        for (const char* shoe : {"Default Shoe", "Bullet Time Shoe", "Short Shoe", "Power Kick Shoe"})
            engine::Assets::AddFile(std::string("Values/") + shoe + ".asset", ValueAsset("Game.ShoeType"));
        // Has to follow the AddFile calls above, which supply the asset this accessor stands for.
        Game::LocationType::Apartments()->LevelEndScreens = {Framework::SceneReference("Level End A"),
                                                             Framework::SceneReference("Level End B")};

        auto config = std::make_unique<Game::GameConfig>();
        config->TitleScreen = Framework::SceneReference("Title Screen");
        config->EndGameScreen = Framework::SceneReference("End Game Screen");
        config->WorldMap = Framework::SceneReference("World Map");
        config->ShoeSelectionScreen = Framework::SceneReference("Shoe Selection Screen");
        config->LocationEndScreen = Framework::SceneReference("Location End Screen");
        const engine::Ref<Game::Location> bayview = Game::Location::BayviewHeights();
        using Game::LevelType;
        // Tests pick levels by position through CatalogueLevel, so a new entry in the middle
        // shifts the later ones. The third, fourth and fifth name scenes that the build list above
        // does not hold.
        config->Levels = {
            Game::Level(LevelType::Gameplay, "Melee Level", "", bayview),
            Game::Level(LevelType::Gameplay, "First Gun Level", "First Gun Extras", bayview),
            Game::Level(LevelType::Gameplay, "Sewer Residences", "", bayview),                 // not in this build
            Game::Level(LevelType::Gameplay, "Maze Level", "", Game::Location::TheSlums()),    // remote
            Game::Level(LevelType::Gameplay, "Barrel Level", "", Game::Location::TheSlums()),  // remote
            Game::Level(LevelType::Story, "Victory Level"),
        };
        config->Shoes = {Game::ShoeType::DefaultShoe()};
        // Without the catalogue, config is dropped at the end of SetUp and configRef stays null,
        // so CatalogueLevel must not be called. A test class that wants this has to clear
        // addCatalogue before this SetUp runs.
        if (addCatalogue)
            configRef =
                engine::RefCast<Game::GameConfig>(engine::testing::AssetStore::Add("GameConfig", std::move(config)));

        stats = std::make_shared<Game::LevelStats>();
        slots->currentLevelStats = [this] { return hasManager ? stats : nullptr; };
        // The span views the vector itself, so it is good only until the test next adds to or
        // removes from tracked.
        slots->trackedAchievements = [this] { return std::span<const engine::Ref<Game::Achievement>>(tracked); };
        slots->onLevelCompleted = [this] { ++levelCompletedCalls; };
        slots->stopMusic = [this] { ++stopMusicCalls; };
    }

    // The version is static state and would otherwise carry over into the next test.
    void TearDown() override { engine::AppVersion::Reset(); }

    // Starts the game in the build list's first scene, which holds the loading screen, or in
    // another one, which then gets a loading screen made in code.
    void Start(std::optional<std::string> scene = std::nullopt,
               engine::StartupOrder order = engine::StartupOrder::Registration) {
        // A failed ASSERT returns from Start only; the calling test body goes on, without a
        // loading screen made in code.
        ASSERT_TRUE(engine::SceneManager::Start(std::move(scene), order));
        // The Boot scene brings its own instance, so this runs only for a start in another scene.
        if (!Game::Loading::HasInstance()) MakeLoadingScreen();
    }
    static Game::Loading& MakeLoadingScreen(bool withText = true) {
        engine::SceneObject& root = engine::SceneObject::Create("Loading");
        engine::SceneObject& panel = engine::SceneObject::Create("Panel");
        panel.GetTransform().SetParent(&root.GetTransform(), engine::KeepWorld::No);
        auto part = [&panel](const char* name) -> engine::SceneObject& {
            engine::SceneObject& o = engine::SceneObject::Create(name);
            o.GetTransform().SetParent(&panel.GetTransform(), engine::KeepWorld::No);
            return o;
        };
        part("LoadingSlider").Add<engine::Slider>();
        part("loadingimage");
        if (withText) part("Text").Add<engine::Text>();
        // Added last, when the panel and its parts are already in place under the root.
        return root.Add<Game::Loading>();
    }
    // Eight frames make exactly one second, as 0.125 has no rounding error in binary.
    void Frames(int n = 1) { h.Run(n, {.unscaled = kFrame}); }
    // Runs frames until no scene change is under way (at most `limit`).
    void FinishChange(int limit = 20) {
        // The check comes before each frame, so nothing runs when no change is under way. At the
        // default limit it gives up after 20 × 0.125 = 2.5 s without failing, so a test should
        // check the state it expects afterwards.
        for (int i = 0; i < limit && Game::GameState::IsChangingScene(); ++i) Frames();
    }
    std::string ActiveScene() const { return engine::SceneManager::ActiveScene().Name(); }
    std::vector<std::string> LoadedScenes() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < engine::SceneManager::LoadedCount(); ++i)
            out.push_back(engine::SceneManager::LoadedAt(i).Name());
        return out;
    }
    // A position past the end throws std::out_of_range instead of reading beyond the list.
    const Game::Level& CatalogueLevel(size_t i) const { return configRef->Levels.at(i); }
    std::string CurrentLevelName() const {
        const Game::Level* level = Game::GameState::CurrentLevel();
        return level ? level->ToString() : "none";
    }
    // The object is marked persistent so that the achievement outlives scene changes. It is not
    // put into tracked; a test that wants the game to see it adds it there.
    TestAchievement& MakeAchievement(const std::string& name, int32_t required, int32_t progress) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        engine::MarkPersistent(o);
        TestAchievement& a = o.Add<TestAchievement>();
        a.SetRequiredValue(required);
        a.progress = progress;
        return a;
    }

    // Declared first, so it is built before the other members and destroyed after them, the
    // references and slots included.
    engine::testing::Harness h;
    engine::testing::ScopedMemoryPreferences prefs;
    Game::ScopedSlots slots;
    std::vector<engine::BuildListEntry> buildList;
    engine::Ref<Game::GameConfig> configRef;
    std::shared_ptr<Game::LevelStats> stats;
    std::vector<engine::Ref<Game::Achievement>> tracked;
    // Cleared by a test, it makes the currentLevelStats slot answer null, as if no level manager
    // were there.
    bool hasManager = true;
    bool addCatalogue = true;
    int levelCompletedCalls = 0;
    int stopMusicCalls = 0;
};

}  // namespace state_test
