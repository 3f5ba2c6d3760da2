#pragma once
// The level catalogue: the special scenes and the ordered levels and shoes. One data asset,
// loaded by its type name on first use ("GameConfig", else the first of its type).
//
// Availability lets one catalogue serve builds that leave scenes out: a story level is
// always available; a gameplay level needs a main scene that is remote or in this build, and
// an added scene (when it has one) that is remote or in this build. The world-map lists, the
// first and final level, the counts and IsLastLevelOfLocation skip unavailable levels.
#include <optional>
#include <string_view>
#include <vector>

#include "framework/engine/SceneReference.h"
#include "framework/engine/Singleton.h"
#include "game/state/Level.h"
#include "game/state/ShoeType.h"

namespace Game {

class GameConfig final : public Framework::DataAssetSingleton<GameConfig> {
    ENGINE_TYPE(GameConfig, engine::DataAsset, "Game.GameConfig");

public:
    Framework::SceneReference TitleScreen;
    Framework::SceneReference EndGameScreen;
    Framework::SceneReference WorldMap;
    Framework::SceneReference ShoeSelectionScreen;
    Framework::SceneReference LocationEndScreen;
    // In play order; the last entry is the victory level.
    std::vector<Level> Levels;
    // In display order.
    std::vector<engine::Ref<ShoeType>> Shoes;

    // The level of the loaded scenes: the first loaded scene as main, the second (when more
    // than one is loaded) as added. Null when no level matches.
    const Level* GetCurrentLevel() const;
    // The first level whose main scene is mainScene and, when addedScene is given and not
    // empty, whose added scene is addedScene.
    const Level* GetLevel(std::string_view mainScene, std::optional<std::string_view> addedScene) const;
    // The available levels of the location, in catalogue order.
    std::vector<const Level*> GetLevels(const engine::Ref<Location>& location) const;
    bool IsLevelAvailable(const Level& level) const;
    bool IsLastLevelOfLocation(const Level& level) const;
    const Level* GetFirstGameplayLevel() const;
    const Level* GetFinalGameplayLevel() const;
    int32_t GetAvailableGameplayLevelCount() const;
};

}  // namespace Game
