/*
 * Finds levels by walking the catalogue in order, so first, last and final all follow from
 * position. The two lookups by scene name take the first entry that matches; the other queries
 * also pass entries through IsLevelAvailable. Nothing is cached, and the pointers handed out point
 * into Levels, so they hold only until that vector changes.
 */
#include "game/state/GameConfig.h"

#include "game/state/GameState.h"
#include "platform/scene/SceneManager.h"

namespace Game {

const Level* GameConfig::GetCurrentLevel() const {
    const size_t loaded = engine::SceneManager::LoadedCount();
    if (loaded == 0) return nullptr;
    const std::string& main = engine::SceneManager::LoadedAt(0).Name();
    std::optional<std::string_view> added;
    if (loaded > 1) added = engine::SceneManager::LoadedAt(1).Name();
    return GetLevel(main, added);
}

const Level* GameConfig::GetLevel(std::string_view mainScene, std::optional<std::string_view> addedScene) const {
    // Without an added name any level with this main scene matches, even one that has an added
    // scene, so the earlier entry wins.
    const bool matchAdded = addedScene && !addedScene->empty();
    for (const Level& level : Levels) {
        if (level.MainSceneName() != mainScene) continue;
        if (matchAdded && level.AddedSceneName() != *addedScene) continue;
        return &level;
    }
    return nullptr;
}

std::vector<const Level*> GameConfig::GetLevels(const engine::Ref<Location>& location) const {
    std::vector<const Level*> out;
    for (const Level& level : Levels)
        if (level.Location() == location && IsLevelAvailable(level)) out.push_back(&level);
    return out;
}

bool GameConfig::IsLevelAvailable(const Level& level) const {
    // Story levels pass before the scene tests, so even one with no main scene counts as
    // available.
    if (level.LevelType() == LevelType::Story) return true;
    const std::string& main = level.MainSceneName();
    if (main.empty()) return false;
    if (!GameState::IsRemoteScene(main) && !engine::SceneManager::CanLoad(main)) return false;
    if (level.HasAddedScene() && !GameState::IsRemoteScene(level.AddedSceneName()))
        return engine::SceneManager::CanLoad(level.AddedSceneName());
    return true;
}

bool GameConfig::IsLastLevelOfLocation(const Level& level) const {
    // The list holds available levels only: with A, B and C in a location and C unavailable, B is
    // the last. A location with none gives false.
    std::vector<const Level*> levels = GetLevels(level.Location());
    return !levels.empty() && LevelsEqual(levels.back(), &level);
}

const Level* GameConfig::GetFirstGameplayLevel() const {
    for (const Level& level : Levels)
        if (level.LevelType() == LevelType::Gameplay && IsLevelAvailable(level)) return &level;
    return nullptr;
}

const Level* GameConfig::GetFinalGameplayLevel() const {
    for (auto it = Levels.rbegin(); it != Levels.rend(); ++it)
        if (it->LevelType() == LevelType::Gameplay && IsLevelAvailable(*it)) return &*it;
    return nullptr;
}

int32_t GameConfig::GetAvailableGameplayLevelCount() const {
    int32_t count = 0;
    for (const Level& level : Levels)
        if (level.LevelType() == LevelType::Gameplay && IsLevelAvailable(level)) ++count;
    return count;
}

ENGINE_DESCRIBE(GameConfig) {
    ENGINE_FIELD(TitleScreen);
    ENGINE_FIELD(EndGameScreen);
    ENGINE_FIELD(WorldMap);
    ENGINE_FIELD(ShoeSelectionScreen);
    ENGINE_FIELD(LocationEndScreen);
    ENGINE_FIELD(Levels);
    ENGINE_FIELD(Shoes);
}

}  // namespace Game
