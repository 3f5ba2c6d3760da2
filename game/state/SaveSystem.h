#pragma once
// The player's stored progress: one player record, one record per catalogue level and one
// per achievement, each the JSON text of a plain record in the preference store. Every
// record write is flushed at once; deletions are not. Every read asks the store afresh and
// writes nothing.
//
// A missing, empty or malformed value reads as no record (level, achievement) or as a new
// player record; a level record written by another application version counts as missing.
#include <optional>
#include <string>
#include <vector>

#include "game/state/LevelStats.h"
#include "game/state/ShoeType.h"
#include "platform/object/Object.h"
#include "platform/reflect/Reflect.h"

namespace Game {

class Achievement;
class Level;
class ShoeType;

// The stored record of one catalogue level. Times are seconds; +infinity when not achieved.
class LevelSave {
    ENGINE_TYPE(LevelSave, engine::NoBase, "Game.LevelSave");

public:
    std::string Version;
    float BestCompletionTime = 0.0f;
    float BestAllGoonsTime = 0.0f;
    float BestFeetOnlyTime = 0.0f;
    bool HasCompletedPacfistRun = false;
};

// The one player record: lifetime totals, the shoe unlocks already shown, the chosen shoe.
class PlayerSave {
    ENGINE_TYPE(PlayerSave, engine::NoBase, "Game.PlayerSave");

public:
    Game::GameStats GameStats;
    std::vector<std::string> ShoeUnlocksShown;
    // The asset name of the selected shoe; a record without one selects the default shoe.
    std::string SelectedShoeType = std::string(ShoeType::DefaultShoeName);
};

// The stored record of one achievement.
class AchievementSave {
    ENGINE_TYPE(AchievementSave, engine::NoBase, "Game.AchievementSave");

public:
    int32_t Progress = 0;
    bool HasShownUnlockedNotification = false;
};

class SaveSystem {
public:
    SaveSystem() = delete;

    static constexpr std::string_view PLAYER_SAVE_KEY = "Save_Player";

    static PlayerSave GetPlayerSave();

    // "Save_" + the main scene name, then "+" + the added scene name when there is one.
    static std::string GetLevelSaveKey(const Level& level);
    static std::optional<LevelSave> GetLevelSave(const Level& level);
    static bool LevelSaveExists(const Level& level);
    // Stores the run's times merged with the stored record's (the smaller of each; a stored
    // time that is not a number loses) and the pacifist flag of either.
    static void SaveLevelCompletion(const Level& level, const LevelStats& levelStats);
    // Adds the run's counters to the player record, then stores every tracked achievement's
    // progress in the gameplay manager's order.
    static void IncrementAndSavePlayerStats(const LevelStats& levelStats);

    // "Achievement_" + the achievement object's name.
    static std::string GetAchievementSaveKey(const Achievement& achievement);
    static std::optional<AchievementSave> GetAchievementSave(const Achievement& achievement);
    // Stores the achievement's progress when it has no record or a lower one (with the
    // notification flag cleared); otherwise writes nothing.
    static void SaveAchievementProgress(Achievement& achievement);
    // For an achievement that has a record.
    static void SaveHasShownUnlockedAchievementNotification(const Achievement& achievement, bool hasShown);

    // Appends the catalogue shoes that are available, unlocked and not yet shown to the shown
    // list, stores the player record and returns them in catalogue order.
    static std::vector<engine::Ref<ShoeType>> SaveShoeUnlocks();
    // An absent shoe selects the default shoe.
    static void SaveSelectedShoe(const ShoeType* shoeType);
    static engine::Ref<ShoeType> GetSelectedShoeType();

    // Deletes the player record, every catalogue level's record and the record of every
    // achievement a catalogue shoe requires; not flushed.
    static void ClearPlayerSaves();

private:
    static void WritePlayerSave(const PlayerSave& save);
};

}  // namespace Game
