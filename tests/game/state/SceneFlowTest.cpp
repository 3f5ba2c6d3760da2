/*
 * Drives scene changes through GameState and checks what they leave behind: the loaded scenes, the
 * history, the current level, the pause flag and the loading panel. A request starts at once but
 * finishes over later frames, so a test makes it, runs frames or FinishChange, and then looks. One
 * change runs at a time, and a request made meanwhile is dropped, so a change that fails has to
 * end properly for the next to run. The later tests cover start-up in both orders, the frame step
 * that sets time scale and gravity, and pausing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "game/state/SaveSystem.h"
#include "platform/core/Time.h"
#include "platform/math/testing.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/storage/Preferences.h"

namespace state_test {
namespace {

using Game::GameState;
using Entry = Game::GameState::SceneHistoryEntry;

// Writes an entry as "Main" or "Main + Added", so that a whole history can be compared as plain
// text.
std::vector<std::string> History() {
    std::vector<std::string> out;
    for (const Entry& e : GameState::SceneHistory())
        out.push_back(e.MainScene + (e.AddedScene ? " + " + *e.AddedScene : std::string()));
    return out;
}

class SceneFlowTest : public StateFixture {};

TEST_F(SceneFlowTest, HistoryPushesLeftPairsOnceAndGoingBackNeverPushes) {
    Start();
    struct Step {
        std::string what;
        std::function<void()> act;
        std::string active;
        std::vector<std::string> history;
    };
    // Each step goes on from the state the last one left. Leaving a pair of scenes pushes it,
    // unless the target is that same pair, the caller passes false, or the pair is already on top.
    // So the title screen reached from the map adds nothing, because "World Map" was on top, while
    // the level after it pushes "Title Screen" a second time. Going back pops the entry it goes to
    // and does not push the scene it leaves.
    const std::vector<Step> steps = {
        {"to the title", [] { GameState::ChangeScene("Title Screen", std::nullopt); }, "Title Screen", {"Boot"}},
        {"to the map", [] { GameState::LoadWorldMap(); }, "World Map", {"Boot", "Title Screen"}},
        {"into a two-scene level",
         [this] { GameState::LoadLevel(CatalogueLevel(1)); },
         "First Gun Level",
         {"Boot", "Title Screen", "World Map"}},
        {"restart: the target is the current pair",
         [] { GameState::RestartCurrentLevel(); },
         "First Gun Level",
         {"Boot", "Title Screen", "World Map"}},
        {"to the map without pushing",
         [] { GameState::ChangeScene("World Map", std::nullopt, false); },
         "World Map",
         {"Boot", "Title Screen", "World Map"}},
        {"the top equals the current pair: nothing new",
         [] { GameState::LoadTitleScreen(); },
         "Title Screen",
         {"Boot", "Title Screen", "World Map"}},
        {"into a level",
         [this] { GameState::LoadLevel(CatalogueLevel(0)); },
         "Melee Level",
         {"Boot", "Title Screen", "World Map", "Title Screen"}},
        {"back: the title",
         [] { GameState::LoadPreviousScene(); },
         "Title Screen",
         {"Boot", "Title Screen", "World Map"}},
        {"back: the map", [] { GameState::LoadPreviousScene(); }, "World Map", {"Boot", "Title Screen"}},
        {"into the two-scene level again",
         [this] { GameState::LoadLevel(CatalogueLevel(1)); },
         "First Gun Level",
         {"Boot", "Title Screen", "World Map"}},
        {"to the shoes",
         [] { GameState::LoadShoeSelectionScreen(); },
         "Shoe Selection Screen",
         {"Boot", "Title Screen", "World Map", "First Gun Level + First Gun Extras"}},
        {"back: both scenes of the level",
         [] { GameState::LoadPreviousScene(); },
         "First Gun Level",
         {"Boot", "Title Screen", "World Map"}},
    };
    for (const Step& step : steps) {
        step.act();
        FinishChange();
        EXPECT_EQ(ActiveScene(), step.active) << step.what;
        EXPECT_EQ(History(), step.history) << step.what;
    }
    // The active scene names just the main one; this shows that going back restored the added
    // scene too.
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"First Gun Level", "First Gun Extras"}));

    // Going back pops until an entry differs from the current pair.
    GameState::ChangeScene("World Map", std::nullopt, false);
    FinishChange();
    GameState::LoadPreviousScene();  // pops "World Map" (the current pair), then goes to the title
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Title Screen");
    EXPECT_EQ(History(), (std::vector<std::string>{"Boot"}));
    GameState::LoadPreviousScene();
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Boot");
    EXPECT_FALSE(GameState::CanLoadPreviousScene());
    // With an empty history the call returns without starting a change.
    GameState::LoadPreviousScene();  // nothing to go back to
    EXPECT_FALSE(GameState::IsChangingScene());

    // A missing added scene equals only another missing one.
    EXPECT_NE((Entry{"A", std::nullopt}), (Entry{"A", std::string()}));
    EXPECT_EQ((Entry{"A", std::nullopt}), (Entry{"A", std::nullopt}));
}

TEST_F(SceneFlowTest, OnlyTheFirstOfTwoChangesInAFrameRuns) {
    Start("World Map");
    GameState::LoadLevel(CatalogueLevel(0));
    GameState::LoadLevel(CatalogueLevel(1));
    // Dropped like the second load, this step back must not take "World Map" off the history
    // either.
    GameState::LoadPreviousScene();
    FinishChange();
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Melee Level"});
    EXPECT_EQ(CurrentLevelName(), "Melee Level (Bayview Heights)");
    EXPECT_EQ(History(), std::vector<std::string>{"World Map"});
    EXPECT_EQ(stopMusicCalls, 2);  // each load asks the music to stop, dropped or not
}

// Given only a main scene, the flow looks for the first catalogue level with that main and makes
// it current, yet loads just the scene it was asked for. Retrying goes by the level instead, so it
// brings in the added scene as well.
TEST_F(SceneFlowTest, ABareMainSceneMakesTheFirstLevelWithThatMainCurrent) {
    Start("World Map");
    GameState::ChangeScene("First Gun Level", std::nullopt);
    FinishChange();
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"First Gun Level"});
    EXPECT_EQ(CurrentLevelName(), "First Gun Level + First Gun Extras (Bayview Heights)");
    EXPECT_EQ(*GameState::LastPlayedLevel(), *GameState::CurrentLevel());

    // A change to a menu scene keeps the level current.
    GameState::LoadWorldMap();
    FinishChange();
    EXPECT_EQ(CurrentLevelName(), "First Gun Level + First Gun Extras (Bayview Heights)");
    GameState::RetryLastLevel();
    FinishChange();
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"First Gun Level", "First Gun Extras"}));
}

TEST_F(SceneFlowTest, ProgressRunsToHalfForTheMainSceneThenToOneForTheAddedScene) {
    Start("World Map");
    // Two frames of reading per scene give each half of the bar a visible midpoint.
    engine::SceneManager::SetReadingFrames(2);
    GameState::LoadLevel(CatalogueLevel(1));
    // The first sample is taken before any frame has run, the others after each frame, including
    // the one that ends the change.
    std::vector<float> progress{Game::Loading::Instance()->Progress()};
    while (GameState::IsChangingScene()) {
        Frames();
        progress.push_back(Game::Loading::Instance()->Progress());
    }
    // Engine progress 0.45 is half of the reading: a quarter of the bar for the main scene.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(Game::Loading::Instance()->progressText->GetText(), "加载中 100%");
}

TEST_F(SceneFlowTest, AFailedLoadEndsTheChangeAndKeepsTheNewCurrentLevel) {
    Start("World Map");
    engine::testing::ScopedLogCapture log;
    GameState::LoadLevel(CatalogueLevel(4));  // remote: in the catalogue, not in this build
    // The load fails inside the call itself, so no frame is needed for the change to end.
    EXPECT_FALSE(GameState::IsChangingScene());
    EXPECT_TRUE(log.Contains("Failed to load local scene: Barrel Level"));
    EXPECT_EQ(CurrentLevelName(), "Barrel Level (The Slums)");
    EXPECT_EQ(ActiveScene(), "World Map");
    Frames(12);
    EXPECT_FALSE(Game::Loading::Instance()->panel->IsActiveFlag());

    // The next change runs.
    GameState::LoadTitleScreen();
    FinishChange();
    EXPECT_EQ(ActiveScene(), "Title Screen");
}

TEST_F(SceneFlowTest, ALoadOvertakenByADirectLoadEndsTheChangeWithTheError) {
    Start("World Map");
    // Three frames of reading keep the level's load unfinished when the direct load arrives one
    // frame later.
    engine::SceneManager::SetReadingFrames(3);
    GameState::LoadLevel(CatalogueLevel(0));
    Frames();
    engine::testing::ScopedLogCapture log;
    ASSERT_TRUE(engine::SceneManager::Load("Title Screen"));  // the back button's load, say
    Frames();
    EXPECT_FALSE(GameState::IsChangingScene());
    EXPECT_TRUE(log.Contains("Failed to load local scene: Melee Level"));
    EXPECT_EQ(ActiveScene(), "Title Screen");
}

// A change to a level holds the panel for 4 s and a change to a menu scene for 1 s, measured on
// the real clock. The third case shows that the longer minimum does not carry over from the level
// before it.
TEST_F(SceneFlowTest, ThePanelStaysUpForItsMinimumRealTime) {
    Start("Title Screen");
    auto panelUp = [] { return Game::Loading::Instance()->panel->IsActiveFlag(); };
    struct Case {
        std::function<void()> change;
        double minimum;
    };
    const Case cases[] = {
        {[] { GameState::LoadWorldMap(); }, 1.0},
        {[this] { GameState::LoadLevel(CatalogueLevel(0)); }, 4.0},
        {[] { GameState::LoadTitleScreen(); }, 1.0},  // a menu scene after a level: 1 s again
    };
    for (const Case& c : cases) {
        const double shown = h.Clock().Real();
        c.change();
        EXPECT_TRUE(panelUp());
        double hidden = -1;
        // The limit ends the loop if the panel stays up. `hidden` is then still -1, the difference
        // is negative and the lower bound fails.
        for (int i = 0; i < 64 && hidden < 0; ++i) {
            Frames();
            if (!panelUp()) hidden = h.Clock().Real();
        }
        EXPECT_FALSE(GameState::IsChangingScene());
        EXPECT_GE(hidden - shown, c.minimum);
        // Two frames of slack, since the panel can go down only on a frame and not at the exact
        // moment.
        EXPECT_LT(hidden - shown, c.minimum + 2 * kFrame);
    }
}

TEST_F(SceneFlowTest, ASceneLoadedOutsideTheFlowHidesThePanelAfterItsMinimum) {
    Start("Title Screen");
    const double shown = h.Clock().Real();
    // The panel is shown by hand and the scene is loaded directly, so GameState has no part in it;
    // the loading screen notices the new scene itself and schedules the hide.
    Game::Loading::ShowLoading();
    ASSERT_TRUE(engine::SceneManager::Load("World Map"));
    EXPECT_TRUE(Game::Loading::Instance()->IsHidePending());
    // Seven frames end just before the 1 s minimum; the two after them pass it.
    h.Run(7, {.unscaled = kFrame});
    EXPECT_TRUE(Game::Loading::Instance()->panel->IsActiveFlag());
    Frames(2);
    EXPECT_FALSE(Game::Loading::Instance()->panel->IsActiveFlag());
    EXPECT_GE(h.Clock().Real() - shown, 1.0);

    // A show cancels a hide under way.
    Game::Loading::ShowLoading();
    ASSERT_TRUE(engine::SceneManager::Load("Title Screen"));
    Frames(2);
    Game::Loading::ShowLoading();
    EXPECT_FALSE(Game::Loading::Instance()->IsHidePending());
    // Far more than the minimum, so a hide that was still scheduled would have taken the panel
    // down by now.
    Frames(20);
    EXPECT_TRUE(Game::Loading::Instance()->panel->IsActiveFlag());
}

// The screen that exists first remains the instance. The duplicate is gone after a frame, and the
// next change still drives the first one's panel and progress.
TEST_F(SceneFlowTest, ASecondLoadingScreenDestroysItselfAndTheFirstKeepsWorking) {
    Start("World Map");
    const engine::Ref<Game::Loading> first = Game::Loading::Instance();
    engine::SceneObject& other = engine::SceneObject::Create("Another Loading");
    other.Add<Game::Loading>();
    Frames();
    EXPECT_EQ(engine::FindActiveByName("Another Loading"), nullptr);
    EXPECT_EQ(Game::Loading::Instance(), first);
    GameState::LoadTitleScreen();
    EXPECT_TRUE(first->panel->IsActiveFlag());
    FinishChange();
    EXPECT_EQ(first->Progress(), 1.0f);
}

TEST_F(SceneFlowTest, TheBarIsSetSilentlyAndTheLabelRoundsHalvesAway) {
    Start();
    Game::Loading& loading = *Game::Loading::Instance();
    ASSERT_TRUE(loading.progressSlider && loading.progressText);
    int notified = 0;
    // Counts change notifications. It must stay at zero through the direct calls and a whole scene
    // change, so the bar has to be set without notifying.
    engine::ScopedConnection listener = loading.progressSlider->OnValueChanged().AddListener([&](float) { ++notified; });
    const struct {
        float progress;
        float bar;
        // Progress is clamped to 0..1 before it is shown: 7 reads as 100% and -1 as 0%. 0.005 is
        // half a percent and gives 1%, where rounding halves to even would give 0%.
        const char* label;
    } cases[] = {{0.456f, 0.456f, "加载中 46%"}, {0.005f, 0.005f, "加载中 1%"}, {0.004f, 0.004f, "加载中 0%"},
                 {7.0f, 1.0f, "加载中 100%"},   {-1.0f, 0.0f, "加载中 0%"}};
    for (const auto& c : cases) {
        Game::Loading::SetProgress(c.progress);
        EXPECT_EQ(loading.progressSlider->Value(), c.bar) << c.progress;
        EXPECT_EQ(loading.progressText->GetText(), c.label) << c.progress;
    }
    GameState::LoadTitleScreen();
    FinishChange();
    EXPECT_EQ(loading.progressSlider->Value(), 1.0f);
    EXPECT_EQ(notified, 0);
}

TEST_F(SceneFlowTest, APanelWithoutALabelShowsTheBarAndTheSpinnerOnly) {
    // Start is not used here, because the loading screen has to be built without its label.
    ASSERT_TRUE(engine::SceneManager::Start(std::string("World Map")));
    Game::Loading& loading = MakeLoadingScreen(false);
    GameState::LoadTitleScreen();
    Frames();
    EXPECT_FALSE(loading.progressText);
    EXPECT_TRUE(loading.panel->IsActiveFlag());
    FinishChange();
    EXPECT_EQ(loading.progressSlider->Value(), 1.0f);
    // Any rotation other than the identity means that the spinner has turned.
    EXPECT_NE(loading.loadingimage->GetTransform().LocalRotation(), engine::Quat::Identity());
}

TEST_F(SceneFlowTest, TheSpinnerTurnsOnUnscaledTimeWhileThePanelIsUp) {
    Start("World Map");
    engine::SceneObject& image = *Game::Loading::Instance()->loadingimage;
    GameState::LoadTitleScreen();
    // Has to follow the load, since a scene change clears the pause flag.
    GameState::PauseGame();  // time scale 0 from the next frame
    Frames(2);
    const float angle = image.GetTransform().LocalEulerAngles().z;
    // The image turns by -180 degrees per second, and Euler angles are read from 0 to 360, hence
    // the subtraction from 360. On scaled time the paused frame would add nothing and the angle
    // would fall short.
    EXPECT_NEAR(angle, 360.0f - 2 * 180.0f * static_cast<float>(kFrame), 1e-3f);
}

TEST_F(SceneFlowTest, TriggerEventsAreLoggedGameplayEventsDiscardedAndTheStatusReadable) {
    Start("Melee Level");
    engine::testing::ScopedLogCapture log;
    engine::SceneObject& door = engine::SceneObject::Create("Door");
    GameState::LogTriggerEvent("[TRIGGER] Door Trigger", &door);
    GameState::LogEvent("Door Breached", &door);
    // One entry for two calls: the gameplay event left no trace. The assertion also guards the
    // indexing below.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].message, "[TRIGGER] Door Trigger");
    EXPECT_EQ(log.Entries()[0].context, &door);
    EXPECT_EQ(GameState::GetStatusString(),
              "Version: 1.0\nActive Scene: Melee Level\nCurrent Level: Melee Level (Bayview Heights)\n"
              "Last Level: Melee Level (Bayview Heights)");
}

// Runs the same test under both start-up orders, so the outcome must not depend on which start-up
// step comes first.
class StartUpTest : public StateFixture, public ::testing::WithParamInterface<engine::StartupOrder> {};

TEST_P(StartUpTest, StartingInALevelMakesItCurrentAndStartsTheFrameStep) {
    Start("Melee Level", GetParam());
    EXPECT_EQ(CurrentLevelName(), "Melee Level (Bayview Heights)");
    EXPECT_EQ(*GameState::LastPlayedLevel(), *GameState::CurrentLevel());
    EXPECT_FALSE(GameState::CanLoadPreviousScene());
    EXPECT_FALSE(GameState::IsChangingScene());
    slots->gravityMultiplier = [] { return std::optional<float>(0.5f); };
    slots->bulletTimeScale = [] { return std::optional<float>(0.25f); };
    Frames();
    EXPECT_EQ(engine::Time::Scale(), 0.25f);
    EXPECT_EQ(engine::Physics::Gravity().y, -9.81f * 0.5f);
    // Pausing wins over bullet time: the slot still returns 0.25, yet the scale becomes 0.
    GameState::PauseGame();
    Frames();
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    GameState::ResumeGame();
    // Two ways of having no value: a slot that is not connected and, below, one that returns an
    // empty optional. Both lead to the normal value, a scale of 1 and a gravity of -9.81.
    slots->gravityMultiplier = nullptr;
    slots->bulletTimeScale = [] { return std::optional<float>(); };
    Frames();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(engine::Physics::Gravity().y, -9.81f);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, StartUpTest,
                         ::testing::Values(engine::StartupOrder::Registration, engine::StartupOrder::Reversed),
                         [](const ::testing::TestParamInfo<engine::StartupOrder>& info) {
                             // GoogleTest puts this into the test's name, where just letters,
                             // digits and underscores are allowed.
                             return info.param == engine::StartupOrder::Registration ? "Registration" : "Reversed";
                         });

class NoCatalogueTest : public StateFixture {
protected:
    // Set in the constructor, because that runs before SetUp.
    NoCatalogueTest() { addCatalogue = false; }
};

TEST_F(NoCatalogueTest, StartUpReportsTheMissingCatalogueAndGoesOn) {
    prefs.State();
    // A stored setting that start-up has to apply even though the catalogue cannot be loaded.
    engine::Preferences::Set("QualityLevel", int32_t{2});
    engine::testing::ScopedLogCapture log;
    Start("Melee Level");
    EXPECT_TRUE(log.Contains("Could not load DataAssetSingleton: Game.GameConfig"));
    EXPECT_EQ(GameState::CurrentLevel(), nullptr);
    EXPECT_EQ(engine::Quality::Level(), 2);  // the settings were applied all the same
    GameState::PauseGame();
    Frames();
    EXPECT_EQ(engine::Time::Scale(), 0.0f);  // and the frame step runs
}

TEST_F(SceneFlowTest, PauseAndResumeReachTheMenuTheHudAndTheCamera) {
    Start("Melee Level");
    std::vector<std::string> calls;
    slots->setPauseMenuVisible = [&](bool on) { calls.push_back(on ? "menu on" : "menu off"); };
    slots->setHudVisible = [&](bool on) { calls.push_back(on ? "hud on" : "hud off"); };
    slots->setDiegeticCameraEnabled = [&](bool on) { calls.push_back(on ? "camera on" : "camera off"); };
    GameState::PauseGame();
    EXPECT_TRUE(GameState::IsGamePaused());
    GameState::ResumeGame();
    // The order counts as well: menu, then HUD, then camera, both ways.
    EXPECT_EQ(calls, (std::vector<std::string>{"menu on", "hud off", "camera off", "menu off", "hud on", "camera on"}));

    // A scene change, or the direct loads' own operation, clears the flag.
    GameState::PauseGame();
    GameState::LoadWorldMap();
    // The flag is cleared by the request itself, before the new scene is there.
    EXPECT_FALSE(GameState::IsGamePaused());
    FinishChange();
    Frames();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    GameState::PauseGame();
    // Clears the flag alone, without a scene change; the next frame step then sets the scale back
    // to 1.
    GameState::ClearPausedFlag();
    Frames();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

}  // namespace
}  // namespace state_test
