/*
 * Keeps progress as JSON text in the preference store, with every record read and written through
 * one pair of helpers. No state is held between calls: a change to the player record loads it,
 * alters the copy and stores the whole again, so two overlapping changes would end with the later
 * write. Level and achievement keys are built from names, while the player record has one fixed
 * key. Bests and achievement progress only improve on what is stored, and the shoe methods match
 * the names in the player record against the catalogue.
 */
#include "game/state/SaveSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/state/Achievement.h"
#include "game/state/GameConfig.h"
#include "game/state/GameSlots.h"
#include "game/state/Level.h"
#include "platform/core/Error.h"
#include "platform/storage/AppVersion.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/RecordJson.h"

namespace Game {
namespace {

// Infinity loses to any finite time in BestTime, so an unmet goal needs no flag of its own: merged
// with a stored 42.5 it leaves 42.5.
constexpr float kNotAchieved = std::numeric_limits<float>::infinity();

// The better of two best times; a time that is not a number loses.
float BestTime(float a, float b) {
    // Comparisons with NaN are false, so without these checks a = 5 and b = NaN would fall through
    // to the last line and return NaN. Two NaNs still give NaN.
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return a < b ? a : b;
}

template <class T>
std::optional<T> ReadRecord(std::string_view key) {
    const std::string text = engine::Preferences::Get(key, "");
    if (text.empty()) return std::nullopt;
    T record;
    // Text that fails to parse is dropped whole, so a caller does not get a partly filled record.
    if (!engine::Json::Read(text, record)) return std::nullopt;
    return record;
}

// The new text replaces everything under the key, so a caller must carry over the members it wants
// to keep.
template <class T>
void WriteRecord(std::string_view key, const T& record) {
    engine::Preferences::Set(key, engine::Json::Write(record));
    engine::Preferences::Flush();
}

}  // namespace

PlayerSave SaveSystem::GetPlayerSave() {
    // Members the text lacks keep their initial values, which are the repaired ones.
    if (std::optional<PlayerSave> save = ReadRecord<PlayerSave>(PLAYER_SAVE_KEY)) return std::move(*save);
    return PlayerSave();
}

void SaveSystem::WritePlayerSave(const PlayerSave& save) { WriteRecord(PLAYER_SAVE_KEY, save); }

// Main scene A with added scene B gives "Save_A+B", so A alone and A with B keep separate records.
// Renaming a scene changes the key, and the earlier record is then no longer found.
std::string SaveSystem::GetLevelSaveKey(const Level& level) {
    std::string key = "Save_" + level.MainSceneName();
    if (level.HasAddedScene()) key += "+" + level.AddedSceneName();
    return key;
}

std::optional<LevelSave> SaveSystem::GetLevelSave(const Level& level) {
    std::optional<LevelSave> save = ReadRecord<LevelSave>(GetLevelSaveKey(level));
    // A record from another version is hidden, not deleted. The next completion finds nothing to
    // merge with and overwrites it under the same key.
    if (save && save->Version != engine::AppVersion::Get()) return std::nullopt;
    return save;
}

bool SaveSystem::LevelSaveExists(const Level& level) { return GetLevelSave(level).has_value(); }

void SaveSystem::SaveLevelCompletion(const Level& level, const LevelStats& levelStats) {
    const std::optional<LevelSave> old = GetLevelSave(level);
    const float time = levelStats.LevelTime;
    LevelSave save;
    save.Version = engine::AppVersion::Get();
    save.BestCompletionTime = time;
    // The kill counts are compared exactly. In a level with no enemies 0 equals 0, so one run
    // earns both this time and the pacifist flag.
    save.BestAllGoonsTime = levelStats.GameStats.EnemiesKilled == levelStats.TotalLevelEnemies ? time : kNotAchieved;
    save.BestFeetOnlyTime = levelStats.FeetOnly ? time : kNotAchieved;
    save.HasCompletedPacfistRun = levelStats.GameStats.EnemiesKilled == 0;
    // Each goal is merged separately, so the bests can come from different runs. If 40 s is stored
    // without all enemies killed, a 50 s run that kills them all leaves 40 s overall and 50 s for
    // BestAllGoonsTime.
    if (old) {
        save.BestCompletionTime = BestTime(save.BestCompletionTime, old->BestCompletionTime);
        save.BestAllGoonsTime = BestTime(save.BestAllGoonsTime, old->BestAllGoonsTime);
        save.BestFeetOnlyTime = BestTime(save.BestFeetOnlyTime, old->BestFeetOnlyTime);
        save.HasCompletedPacfistRun = save.HasCompletedPacfistRun || old->HasCompletedPacfistRun;
    }
    WriteRecord(GetLevelSaveKey(level), save);
}

void SaveSystem::IncrementAndSavePlayerStats(const LevelStats& levelStats) {
    PlayerSave save = GetPlayerSave();
    save.GameStats.Add(levelStats.GameStats);
    // The totals are stored before the achievements are asked for progress, so one that reads the
    // player record sees this run included. A second call for the same run would add its counters
    // again.
    WritePlayerSave(save);
    const auto& tracked = GameSlots::Get().trackedAchievements;
    if (!tracked) return;
    const std::span<const engine::Ref<Achievement>> achievements = tracked();
    for (size_t i = 0; i < achievements.size(); ++i)
        if (Achievement* achievement = achievements[i].TryGet()) SaveAchievementProgress(*achievement);
}

std::string SaveSystem::GetAchievementSaveKey(const Achievement& achievement) {
    return "Achievement_" + achievement.Name();
}

std::optional<AchievementSave> SaveSystem::GetAchievementSave(const Achievement& achievement) {
    return ReadRecord<AchievementSave>(GetAchievementSaveKey(achievement));
}

void SaveSystem::SaveAchievementProgress(Achievement& achievement) {
    const int32_t progress = achievement.GetCurrentProgress();
    const std::optional<AchievementSave> stored = GetAchievementSave(achievement);
    // With 5 stored, a progress of 5 or 3 leaves the record and its flag alone, while 6 replaces
    // both. The first call stores even a progress of 0, which creates the record that the
    // notification flag needs.
    if (stored && !(stored->Progress < progress)) return;
    AchievementSave save;
    save.Progress = progress;
    save.HasShownUnlockedNotification = false;
    WriteRecord(GetAchievementSaveKey(achievement), save);
}

void SaveSystem::SaveHasShownUnlockedAchievementNotification(const Achievement& achievement, bool hasShown) {
    std::optional<AchievementSave> save = GetAchievementSave(achievement);
    // SaveAchievementProgress must have run for this achievement first, because the flag is stored
    // beside its progress.
    if (!save) throw engine::NullReference("No stored record for the achievement " + achievement.Name());
    save->HasShownUnlockedNotification = hasShown;
    WriteRecord(GetAchievementSaveKey(achievement), *save);
}

std::vector<engine::Ref<ShoeType>> SaveSystem::SaveShoeUnlocks() {
    PlayerSave save = GetPlayerSave();
    std::vector<engine::Ref<ShoeType>> unlocked;
    if (engine::Ref<GameConfig> config = GameConfig::Instance()) {
        for (const engine::Ref<ShoeType>& shoe : config->Shoes) {
            if (!shoe || !shoe->IsAvailableInCurrentBuild() || !shoe->IsUnlocked()) continue;
            auto& shown = save.ShoeUnlocksShown;
            if (std::find(shown.begin(), shown.end(), shoe->Name()) != shown.end()) continue;
            // Adding the name at once also keeps a shoe listed twice in the catalogue from being
            // returned twice.
            shown.push_back(shoe->Name());
            unlocked.push_back(shoe);
        }
    }
    // Written even when nothing was added. A repeated call returns an empty list until another
    // shoe qualifies, so the caller has to use the result it gets.
    WritePlayerSave(save);
    return unlocked;
}

void SaveSystem::SaveSelectedShoe(const ShoeType* shoeType) {
    PlayerSave save = GetPlayerSave();
    save.SelectedShoeType = shoeType ? shoeType->Name() : std::string(ShoeType::DefaultShoeName);
    WritePlayerSave(save);
}

engine::Ref<ShoeType> SaveSystem::GetSelectedShoeType() {
    const PlayerSave save = GetPlayerSave();
    // The member's default name covers only a missing value; a record can still hold an empty one,
    // which is replaced in the store here.
    if (save.SelectedShoeType.empty()) {
        SaveSelectedShoe(nullptr);
        return ShoeType::DefaultShoe();
    }
    if (engine::Ref<GameConfig> config = GameConfig::Instance())
        for (const engine::Ref<ShoeType>& shoe : config->Shoes)
            if (shoe && shoe->Name() == save.SelectedShoeType && shoe->IsAvailableInCurrentBuild()) return shoe;
    // Reached when the catalogue has no available shoe of that name. The stored name stays as it
    // is, so the choice applies again once the shoe is available.
    return ShoeType::DefaultShoe();
}

void SaveSystem::ClearPlayerSaves() {
    engine::Preferences::Delete(PLAYER_SAVE_KEY);
    engine::Ref<GameConfig> config = GameConfig::Instance();
    // Without the catalogue the level and achievement keys cannot be built, so only the player
    // record is deleted.
    if (!config) return;
    for (const Level& level : config->Levels) engine::Preferences::Delete(GetLevelSaveKey(level));
    for (const engine::Ref<ShoeType>& shoe : config->Shoes) {
        if (!shoe) continue;
        for (const engine::Ref<Achievement>& achievement : shoe->AchievementsRequiredToUnlock)
            if (achievement) engine::Preferences::Delete(GetAchievementSaveKey(*achievement));
    }
}

ENGINE_DESCRIBE(LevelSave) {
    ENGINE_FIELD(Version);
    ENGINE_FIELD(BestCompletionTime);
    ENGINE_FIELD(BestAllGoonsTime);
    ENGINE_FIELD(BestFeetOnlyTime);
    ENGINE_FIELD(HasCompletedPacfistRun);
}

ENGINE_DESCRIBE(PlayerSave) {
    ENGINE_FIELD(GameStats);
    ENGINE_FIELD(ShoeUnlocksShown);
    ENGINE_FIELD(SelectedShoeType);
}

ENGINE_DESCRIBE(AchievementSave) {
    ENGINE_FIELD(Progress);
    ENGINE_FIELD(HasShownUnlockedNotification);
}

}  // namespace Game
