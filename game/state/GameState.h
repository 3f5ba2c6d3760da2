#pragma once
// The scene flow: one scene change at a time behind the loading screen, the history of the
// scene pairs that were left, the current and last-played catalogue level, level completion
// and restart, pause, the per-frame time scale and gravity, and the log sinks of gameplay and
// trigger events. Static; its state lives as long as the program. Main thread.
//
// A scene pair is a main scene, loaded alone, and an optional added scene loaded on top of
// it. A change requested while another runs is dropped. A change to a catalogue pair makes
// that level current (also when its load then fails); any other change keeps the current
// level. Going back through the history never pushes.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/engine/SceneReference.h"
#include "game/state/Level.h"
#include "game/state/LevelStats.h"

namespace engine {
class Object;
}

namespace Game {

class GameState {
public:
    GameState() = delete;

    struct SceneHistoryEntry {
        std::string MainScene;
        std::optional<std::string> AddedScene;
        friend bool operator==(const SceneHistoryEntry&, const SceneHistoryEntry&) = default;
    };

    // Before the first scene: clears the history, takes the current level from the loaded
    // scenes, starts the per-frame step and applies the stored settings once.
    static void RuntimeInitializeOnLoad();

    // The one scene change; every other entry ends here.
    static void ChangeScene(std::string_view mainScene, std::optional<std::string_view> addedScene,
                            bool pushCurrentToHistory);
    static void ChangeScene(std::string_view mainScene, std::optional<std::string_view> addedScene);
    static void ChangeScene(const Framework::SceneReference& scene);
    static void ChangeScene(const Level& level);

    // These stop the music after asking for the change.
    static void LoadLevel(const Level& level);
    static void LoadWorldMap();
    static void LoadTitleScreen();
    // The last catalogue entry, whatever its availability.
    static void LoadVictoryLevel();
    // The music keeps playing.
    static void LoadShoeSelectionScreen();
    static void LoadGameEndScreen();
    static void RetryLastLevel();

    // Adds the unfinished run to the lifetime totals and reloads the current level (or the
    // active scene). Without a live gameplay manager, or during a change, it does nothing.
    static void RestartCurrentLevel();
    static void LoadPreviousScene();
    // Stores the run, tells the gameplay manager, stops the music and goes on: to the victory
    // level after the final level, to the location end screen after a location's last
    // level, else to a random level-end screen of the location's kind (the world map when
    // there is none to choose). Without a live gameplay manager, or during a change, it does
    // nothing.
    static void CompleteLevel();

    static void PauseGame();
    static void ResumeGame();
    // Clears the pause flag as a scene change does, for loads that bypass the scene flow.
    static void ClearPausedFlag() noexcept;

    static bool IsRemoteScene(std::string_view sceneName);
    // Gameplay events are discarded.
    static void LogEvent(std::string_view eventDetails, const engine::Object* context);
    static void LogTriggerEvent(std::string_view text, const engine::Object* context);
    // Version, active scene, current and last level, one per line.
    static std::string GetStatusString();

    // Null when none.
    static const Level* CurrentLevel() noexcept;
    static const Level* LastPlayedLevel() noexcept;
    // The run record of the last completed level: the gameplay manager's own record.
    static const std::shared_ptr<LevelStats>& LastLevelStats() noexcept;
    static bool IsGamePaused() noexcept;
    static bool IsChangingScene() noexcept;
    static bool CanLoadPreviousScene() noexcept;
    // Oldest first.
    static std::span<const SceneHistoryEntry> SceneHistory() noexcept;

private:
    static void Step();
};

}  // namespace Game
