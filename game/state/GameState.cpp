/*
 * Runs a scene change as a chain of polled loads and drives time scale and gravity on each update.
 * ChangeScene records the history and the current level, shows the loading screen and starts the
 * main load; a subscribed poll reports progress, then hands over to the added scene's load or to
 * FinishChange. The isChangingScene flag is the lock on this chain: it is set before the first
 * load starts and released by FinishChange or EndFailedLoad. Step works apart from the chain and
 * turns the pause flag, the editor keys and the game slots into engine settings. Everything shares
 * the one State behind S().
 */
#include "game/state/GameState.h"

#include <array>
#include <functional>
#include <iostream>
#include <vector>

#include "framework/engine/EditorSettingsUtils.h"
#include "framework/engine/Runtime.h"
#include "game/state/GameConfig.h"
#include "game/state/GameSettings.h"
#include "game/state/GameSlots.h"
#include "game/state/Loading.h"
#include "game/state/SaveSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Startup.h"
#include "platform/storage/AppVersion.h"

namespace Game {
namespace {

using Entry = GameState::SceneHistoryEntry;

// Read only by IsRemoteScene here; ChangeScene loads these scenes like others. Names must match
// exactly, including case and spaces.
constexpr std::array<std::string_view, 7> kRemoteScenes = {
    "Melee Level", "First Gun Level", "Maze Level", "Barrel Level", "SampleScene", "Big Rooms", "Victory Level"};
// One listed name in a pair, main or added, is enough to bring on the mobile performance mode
// after the load.
constexpr std::array<std::string_view, 4> kMobilePerformanceScenes = {"Melee Level", "First Gun Level", "Maze Level",
                                                                      "Victory Level"};

// lastLevelStats starts as an empty record and is replaced only by a non-null one, so callers of
// LastLevelStats can dereference it before any level is completed. The two levels are copies, so
// they don't depend on the lifetime of the catalogue entry they came from.
struct State {
    bool isChangingScene = false;
    bool isGamePaused = false;
    std::optional<Level> currentLevel;
    std::optional<Level> lastPlayedLevel;
    std::shared_ptr<LevelStats> lastLevelStats = std::make_shared<LevelStats>();
    std::vector<Entry> sceneHistory;
    // The poll of the scene load under way, if any.
    std::optional<Framework::RuntimeCallbackToken> poll;
};

// A function-local static is built on first use, so startup hooks can reach the state whatever the
// initialization order of other files.
State& S() {
    static State s;
    return s;
}

// The poll is unsubscribed before the state is replaced, because its token is lost with the old
// state and a load still being polled would go on changing the fresh one.
const int kReset = engine::ResetHooks::Add([] {
    if (S().poll) Framework::Runtime::UpdateCallback.Unsubscribe(*S().poll);
    S() = State{};
});

bool Contains(std::span<const std::string_view> set, std::string_view name) {
    for (std::string_view s : set)
        if (s == name) return true;
    return false;
}

bool IsSceneLoaded(const std::string& name) {
    engine::Scene scene = engine::SceneManager::FindLoaded(name);
    return scene.IsValid() && scene.IsLoaded();
}

// The pair of the loaded scenes: the current level's when its scenes are loaded, else the
// active scene alone.
Entry CurrentSceneInfo() {
    // The current level stays set while an end screen or menu is showing, so it describes the
    // screen only if its scenes are really loaded. For a level with an added scene both must be
    // loaded; otherwise the active scene's name is used.
    State& s = S();
    if (s.currentLevel) {
        const Level& level = *s.currentLevel;
        if (IsSceneLoaded(level.MainSceneName()) && (!level.HasAddedScene() || IsSceneLoaded(level.AddedSceneName()))) {
            Entry entry{level.MainSceneName(), std::nullopt};
            if (level.HasAddedScene()) entry.AddedScene = level.AddedSceneName();
            return entry;
        }
    }
    engine::Scene active = engine::SceneManager::ActiveScene();
    return Entry{active.IsValid() ? active.Name() : std::string(), std::nullopt};
}

// Must run before ChangeScene replaces the current level, since CurrentSceneInfo reads it. Nothing
// is pushed when there is no scene name, when the target is the pair already loaded (a restart),
// or when the newest entry is the same pair.
void PushCurrentSceneToHistory(const Entry& target) {
    State& s = S();
    Entry current = CurrentSceneInfo();
    if (current.MainScene.empty()) return;
    if (current == target) return;
    if (!s.sceneHistory.empty() && s.sceneHistory.back() == current) return;
    s.sceneHistory.push_back(std::move(current));
}

// Releases the change lock; without that, every later change request would be dropped. The level
// chosen by ChangeScene and the history entry are not rolled back.
void EndFailedLoad(const std::string& sceneName) {
    S().isChangingScene = false;
    Loading::HideLoading();
    engine::Log::Error("Failed to load local scene: " + sceneName);
}

void StopPoll() {
    State& s = S();
    if (s.poll) Framework::Runtime::UpdateCallback.Unsubscribe(*s.poll);
    s.poll.reset();
}

// Loads one scene and reports its progress between progressStart and progressEnd; calls
// onLoaded once the load is done.
void LoadScene(const std::string& sceneName, engine::LoadMode mode, float progressStart, float progressEnd,
               std::function<void()> onLoaded) {
    engine::Ref<engine::SceneLoadOp> op = engine::SceneManager::LoadAsync(sceneName, mode);
    if (!op) {
        EndFailedLoad(sceneName);
        return;
    }
    // Only one token is stored, so an earlier poll has to go before its token is overwritten.
    StopPoll();
    S().poll = Framework::Runtime::UpdateCallback.Subscribe(
        [op, sceneName, progressStart, progressEnd, onLoaded = std::move(onLoaded)] {
            // An op that has gone empty ends the change just like a load that could not start.
            if (!op) {
                StopPoll();
                EndFailedLoad(sceneName);
                return;
            }
            // Read once, so the reported fraction and the decision to finish rest on the same
            // answer.
            const bool done = op->IsDone();
            // An op progress of 0.9 counts as a full bar until the op is done. With an added
            // scene, the main load spans 0 to 0.5: op progress 0.45 gives fraction 0.5 and shows
            // 0.25, while the same progress in the added load shows 0.75.
            float fraction = done ? 1.0f : op->Progress() / 0.9f;
            fraction = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
            Loading::SetProgress(progressStart + fraction * (progressEnd - progressStart));
            if (!done) return;
            // Must come before onLoaded, which may start the added scene's load and store a new
            // token; stopping afterwards would end that new poll.
            StopPoll();
            Loading::SetProgress(progressEnd);
            onLoaded();
        });
}

void ApplyMobileSceneOptimizations(const std::string& mainScene, const std::optional<std::string>& addedScene) {
    const bool listed = Contains(kMobilePerformanceScenes, mainScene) ||
                        (addedScene && !addedScene->empty() && Contains(kMobilePerformanceScenes, *addedScene));
    if (!listed) return;
    GameSettings::ApplyMobileGameplayPerformanceMode();
    GameSettings::RemoveMobileSceneClutter(mainScene, addedScene ? std::string_view(*addedScene) : std::string_view());
}

void FinishChange(const std::string& mainScene, const std::optional<std::string>& addedScene) {
    // Done while the loading screen still covers the scene and the change lock is still held.
    ApplyMobileSceneOptimizations(mainScene, addedScene);
    S().isChangingScene = false;
    Loading::SetProgress(1.0f);
    Loading::HideLoading();
}

void StopMusic() {
    // Calling an empty std::function throws, so each slot is tested before use.
    if (const auto& stop = GameSlots::Get().stopMusic) stop();
}

// The live gameplay manager's run record; a warning when there is none.
std::shared_ptr<LevelStats> LiveLevelStats(std::string_view operation) {
    // An unfilled slot and a slot returning null both mean that no level is running.
    const auto& slot = GameSlots::Get().currentLevelStats;
    std::shared_ptr<LevelStats> stats = slot ? slot() : nullptr;
    if (!stats) engine::Log::Warning(std::string(operation) + " needs a running level; there is no gameplay manager");
    return stats;
}

std::string LevelText(const std::optional<Level>& level) { return level ? level->ToString() : "null"; }

}  // namespace

void GameState::RuntimeInitializeOnLoad() {
    State& s = S();
    s.sceneHistory.clear();
    s.currentLevel.reset();
    if (engine::Ref<GameConfig> config = GameConfig::Instance())
        if (const Level* level = config->GetCurrentLevel()) s.currentLevel = *level;
    // Starting directly in a catalogue level thus lets RetryLastLevel work before any scene
    // change.
    s.lastPlayedLevel = s.currentLevel;
    Framework::Runtime::UpdateCallback.Subscribe(&GameState::Step);
    GameSettings::OnGameStarted();
}

void GameState::ChangeScene(std::string_view mainSceneName, std::optional<std::string_view> addedSceneName,
                            bool pushCurrentToHistory) {
    State& s = S();
    // Comes before any side effect, so a dropped request leaves history, pause flag and loading
    // screen untouched.
    if (s.isChangingScene) return;
    // Copies: the names may live in the current level, which this change replaces.
    const std::string mainScene(mainSceneName);
    std::optional<std::string> addedScene;
    if (addedSceneName) addedScene = std::string(*addedSceneName);

    if (pushCurrentToHistory) PushCurrentSceneToHistory(Entry{mainScene, addedScene});
    // Set before LoadScene, because a load that can't start clears it again within that call.
    s.isChangingScene = true;
    // Only the flag is cleared; the pause menu and HUD slots are not called here.
    s.isGamePaused = false;
    Loading::ShowLoading();
    Loading::SetProgress(0.0f);

    // Only a catalogue pair replaces the current level, so after moving to an end screen
    // RetryLastLevel still knows which level to reload.
    if (engine::Ref<GameConfig> config = GameConfig::Instance()) {
        if (const Level* level = config->GetLevel(mainScene, addedScene)) {
            s.currentLevel = *level;
            s.lastPlayedLevel = *level;
        }
    }

    const bool hasAdded = addedScene.has_value();
    const float mainEnd = hasAdded ? 0.5f : 1.0f;
    // The names are captured by value because the callback runs on a later update, when this
    // call's locals are gone.
    LoadScene(mainScene, engine::LoadMode::Single, 0.0f, mainEnd, [mainScene, addedScene] {
        if (!addedScene) {
            FinishChange(mainScene, addedScene);
            return;
        }
        LoadScene(*addedScene, engine::LoadMode::Additive, 0.5f, 1.0f,
                  [mainScene, addedScene] { FinishChange(mainScene, addedScene); });
    });
}

void GameState::ChangeScene(std::string_view mainScene, std::optional<std::string_view> addedScene) {
    ChangeScene(mainScene, addedScene, true);
}

void GameState::ChangeScene(const Framework::SceneReference& scene) {
    ChangeScene(scene.SceneName(), std::nullopt, true);
}

// The views point into the given level, which may be the stored current one; this works because
// the main overload copies both names before it assigns a new level.
void GameState::ChangeScene(const Level& level) {
    std::optional<std::string_view> added;
    if (level.HasAddedScene()) added = level.AddedSceneName();
    ChangeScene(level.MainSceneName(), added, true);
}

void GameState::LoadLevel(const Level& level) {
    ChangeScene(level);
    StopMusic();
}

void GameState::LoadWorldMap() {
    if (engine::Ref<GameConfig> config = GameConfig::Instance()) ChangeScene(config->WorldMap);
    StopMusic();
}

void GameState::LoadTitleScreen() {
    if (engine::Ref<GameConfig> config = GameConfig::Instance()) ChangeScene(config->TitleScreen);
    StopMusic();
}

void GameState::LoadShoeSelectionScreen() {
    if (engine::Ref<GameConfig> config = GameConfig::Instance()) ChangeScene(config->ShoeSelectionScreen);
}

void GameState::LoadGameEndScreen() {
    if (engine::Ref<GameConfig> config = GameConfig::Instance()) ChangeScene(config->EndGameScreen);
}

void GameState::LoadVictoryLevel() {
    engine::Ref<GameConfig> config = GameConfig::Instance();
    if (config && !config->Levels.empty()) ChangeScene(config->Levels.back());
    StopMusic();
}

void GameState::RetryLastLevel() {
    if (S().lastPlayedLevel) ChangeScene(*S().lastPlayedLevel);
}

void GameState::RestartCurrentLevel() {
    State& s = S();
    // Checked here as well as in ChangeScene, so a repeated request during the reload doesn't add
    // the same run to the totals twice.
    if (s.isChangingScene) return;
    std::shared_ptr<LevelStats> stats = LiveLevelStats("Restarting the level");
    if (!stats) return;
    SaveSystem::IncrementAndSavePlayerStats(*stats);
    if (s.currentLevel)
        ChangeScene(*s.currentLevel);
    else
        ChangeScene(engine::SceneManager::ActiveScene().Name(), std::nullopt);
}

void GameState::LoadPreviousScene() {
    State& s = S();
    if (s.isChangingScene || s.sceneHistory.empty()) return;
    const Entry current = CurrentSceneInfo();
    // Entries equal to the loaded pair are thrown away, so going back never just reloads what is
    // showing. With history A, B and B loaded, B is dropped and A is loaded. If only such entries
    // remain, the history ends empty and no change starts.
    while (!s.sceneHistory.empty()) {
        Entry entry = std::move(s.sceneHistory.back());
        s.sceneHistory.pop_back();
        if (entry == current) continue;
        std::optional<std::string_view> added;
        if (entry.AddedScene) added = *entry.AddedScene;
        // Passes false so that the scene being left isn't pushed; otherwise two scenes would keep
        // leading back to each other.
        ChangeScene(entry.MainScene, added, false);
        return;
    }
}

void GameState::CompleteLevel() {
    State& s = S();
    // Keeps a second completion during the change from saving the run and its totals again.
    if (s.isChangingScene) return;
    std::shared_ptr<LevelStats> stats = LiveLevelStats("Completing the level");
    if (!stats) return;
    // Shares the manager's record rather than copying it, so the end screen can read it after the
    // level's scene is gone.
    s.lastLevelStats = stats;
    if (s.currentLevel) {
        SaveSystem::SaveLevelCompletion(*s.currentLevel, *stats);
        SaveSystem::IncrementAndSavePlayerStats(*stats);
    }
    if (const auto& completed = GameSlots::Get().onLevelCompleted) completed();
    StopMusic();

    engine::Ref<GameConfig> config = GameConfig::Instance();
    if (!s.currentLevel || !config) {
        LoadWorldMap();
        return;
    }
    const Level level = *s.currentLevel;
    // Tested before the location check, so a final level that also closes its location leads to
    // the victory level.
    if (level.IsFinalLevel()) {
        LoadVictoryLevel();
        return;
    }
    if (config->IsLastLevelOfLocation(level)) {
        ChangeScene(config->LocationEndScreen);
        return;
    }
    engine::Ref<Location> location = level.Location();
    LocationType* type = location ? location->LocationType.TryGet() : nullptr;
    if (!type || type->LevelEndScreens.empty()) {
        LoadWorldMap();
        return;
    }
    const int32_t count = static_cast<int32_t>(type->LevelEndScreens.size());
    // The index relies on Range leaving out its upper bound: with three screens, it must yield 0,
    // 1 or 2.
    const Framework::SceneReference screen =
        type->LevelEndScreens[static_cast<size_t>(engine::Random::Range(0, count))];
    ChangeScene(screen);
}

// Time isn't stopped here; the next Step sees the flag and sets the time scale to 0.
void GameState::PauseGame() {
    S().isGamePaused = true;
    const GameSlots& slots = GameSlots::Get();
    if (slots.setPauseMenuVisible) slots.setPauseMenuVisible(true);
    if (slots.setHudVisible) slots.setHudVisible(false);
    if (slots.setDiegeticCameraEnabled) slots.setDiegeticCameraEnabled(false);
}

void GameState::ResumeGame() {
    S().isGamePaused = false;
    const GameSlots& slots = GameSlots::Get();
    if (slots.setPauseMenuVisible) slots.setPauseMenuVisible(false);
    if (slots.setHudVisible) slots.setHudVisible(true);
    if (slots.setDiegeticCameraEnabled) slots.setDiegeticCameraEnabled(true);
}

void GameState::ClearPausedFlag() noexcept { S().isGamePaused = false; }

bool GameState::IsRemoteScene(std::string_view sceneName) {
    return !sceneName.empty() && Contains(kRemoteScenes, sceneName);
}

void GameState::LogEvent(std::string_view, const engine::Object*) {}

// Inside the editor, events go to standard output unless the setting turns on engine logging.
// Outside it the setting isn't read.
void GameState::LogTriggerEvent(std::string_view text, const engine::Object* context) {
    if (!Framework::Runtime::IsEditor() || Framework::EditorSettingsUtils::GetBool("LogTriggerEventsInEditor", false))
        engine::Log::Info(text, context);
    else
        std::cout << '\n' << text << std::flush;
}

std::string GameState::GetStatusString() {
    engine::Scene active = engine::SceneManager::ActiveScene();
    return "Version: " + engine::AppVersion::Get() + "\nActive Scene: " + (active.IsValid() ? active.Name() : "null") +
           "\nCurrent Level: " + LevelText(S().currentLevel) + "\nLast Level: " + LevelText(S().lastPlayedLevel);
}

// Points into the shared state, so a later change to a catalogue level alters what the caller
// sees; copy the level to keep it.
const Level* GameState::CurrentLevel() noexcept { return S().currentLevel ? &*S().currentLevel : nullptr; }
const Level* GameState::LastPlayedLevel() noexcept { return S().lastPlayedLevel ? &*S().lastPlayedLevel : nullptr; }
const std::shared_ptr<LevelStats>& GameState::LastLevelStats() noexcept { return S().lastLevelStats; }
bool GameState::IsGamePaused() noexcept { return S().isGamePaused; }
bool GameState::IsChangingScene() noexcept { return S().isChangingScene; }
bool GameState::CanLoadPreviousScene() noexcept { return !S().sceneHistory.empty(); }
// The span is valid only until the history next changes, as a push may move the entries.
std::span<const GameState::SceneHistoryEntry> GameState::SceneHistory() noexcept { return S().sceneHistory; }

void GameState::Step() {
    State& s = S();
    float timeScale = 1.0f;
    if (Framework::Runtime::IsEditor()) {
        if (engine::Input::GetKey(engine::Key::F3)) timeScale = 0.25f;
        // F4 wins when both keys are held.
        if (engine::Input::GetKey(engine::Key::F4)) timeScale = 3.0f;
    }
    const GameSlots& slots = GameSlots::Get();
    // Pause overrides the editor keys and bullet time. Otherwise they multiply: F3 with a
    // bullet-time scale of 0.5 gives 0.125.
    if (s.isGamePaused) {
        timeScale = 0.0f;
    } else if (slots.bulletTimeScale) {
        if (std::optional<float> bulletTime = slots.bulletTimeScale()) timeScale *= *bulletTime;
    }
    engine::Time::SetScale(timeScale);

    // Starts from 1 on each step, so normal gravity returns as soon as the slot reports no
    // multiplier. A multiplier of 0.5 gives -4.905 on the y axis.
    float gravity = 1.0f;
    if (slots.gravityMultiplier)
        if (std::optional<float> multiplier = slots.gravityMultiplier()) gravity = *multiplier;
    engine::Physics::SetGravity({0.0f, -9.81f * gravity, 0.0f});
}

ENGINE_STARTUP(Phase::BeforeFirstScene, GameState::RuntimeInitializeOnLoad);

}  // namespace Game
