/*
 * Works out how far each kind of achievement has come. Lifetime, level-record and medal kinds keep
 * no count of their own: each query reads the saves afresh and caps the result. Continuing
 * counters load their stored progress on the first frame and add to it as level events arrive,
 * while single-level feats gather kills until a completion flag is set. Questions about damage,
 * props and the held weapon go through optional callbacks in GameSlots, and with a callback unset
 * the kill does not count.
 */
#include "game/state/AchievementKinds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "game/state/GameConfig.h"
#include "game/state/GameSlots.h"
#include "game/state/Level.h"
#include "game/state/SaveSystem.h"
#include "game/state/ShoeType.h"
#include "platform/core/Time.h"

namespace Game {

namespace {

int32_t Clamped(int32_t count, int32_t required) { return std::min(count, required); }

// With no callback set the name is empty and matches none of the names compared below.
std::string_view DamageTypeName(const Damage& damage) {
    const auto& slot = GameSlots::Get().damageTypeName;
    return slot ? slot(damage) : std::string_view();
}

// Both tests come before the call, since calling an empty std::function throws.
bool Ask(const std::function<bool(const engine::Component*)>& slot, const engine::Component* source) {
    return source && slot && slot(source);
}

// The catalogue's gameplay levels whose stored record meets `counts`.
int32_t CountLevelRecords(const std::function<bool(const LevelSave&)>& counts) {
    const engine::Ref<GameConfig> config = GameConfig::Instance();
    if (!config) return 0;
    int32_t n = 0;
    for (const Level& level : config->Levels) {
        if (level.LevelType() != LevelType::Gameplay) continue;
        const std::optional<LevelSave> save = SaveSystem::GetLevelSave(level);
        if (save && counts(*save)) ++n;
    }
    return n;
}

// A goal of 12 levels is out of reach when only 10 are available; a missing catalogue also answers
// no.
bool EnoughGameplayLevels(int32_t required) {
    const engine::Ref<GameConfig> config = GameConfig::Instance();
    return config && config->GetAvailableGameplayLevelCount() >= required;
}

int32_t StoredProgress(const Achievement& achievement, int32_t otherwise) {
    const std::optional<AchievementSave> save = SaveSystem::GetAchievementSave(achievement);
    return save ? save->Progress : otherwise;
}

}  // namespace

// Count is each kind's own static from the header and picks one counter out of the stored
// statistics, so these kinds share one body and differ only in that choice.
#define GAME_LIFETIME_PROGRESS(Kind)                                                       \
    int32_t Kind::GetCurrentProgress() const {                                             \
        return Clamped(Count(SaveSystem::GetPlayerSave().GameStats), _requiredValue);      \
    }
GAME_LIFETIME_PROGRESS(DrinkBeveragesAchievement)
GAME_LIFETIME_PROGRESS(FireBulletsAchievement)
GAME_LIFETIME_PROGRESS(GetHeadshotsAchievement)
GAME_LIFETIME_PROGRESS(KickEnemiesAchievement)
GAME_LIFETIME_PROGRESS(KillEnemiesAchievement)
GAME_LIFETIME_PROGRESS(KillRoachesAchievement)
GAME_LIFETIME_PROGRESS(OpenDoorsAchievement)
GAME_LIFETIME_PROGRESS(PlayerDeathsAchievement)
GAME_LIFETIME_PROGRESS(ThrowWeaponsAchievement)
#undef GAME_LIFETIME_PROGRESS

int32_t CompleteLevelsUnderTimeAchievement::GetCurrentProgress() const {
    // A local copy lets the lambda capture the value itself; a member cannot be captured by name.
    const float required = _requiredTime;
    return Clamped(CountLevelRecords([required](const LevelSave& s) { return s.BestCompletionTime <= required; }),
                   _requiredValue);
}
bool CompleteLevelsUnderTimeAchievement::IsPossibleInCurrentBuild() const {
    return EnoughGameplayLevels(_requiredValue);
}

int32_t CompleteLevelsWithFeetOnlyAchievement::GetCurrentProgress() const {
    // An infinite time marks a record with no feet-only run, so a finite time of whatever length
    // counts.
    return Clamped(CountLevelRecords([](const LevelSave& s) { return !std::isinf(s.BestFeetOnlyTime); }),
                   _requiredValue);
}
bool CompleteLevelsWithFeetOnlyAchievement::IsPossibleInCurrentBuild() const {
    return EnoughGameplayLevels(_requiredValue);
}

int32_t CompleteLevelsWithoutKillingAchievement::GetCurrentProgress() const {
    return Clamped(CountLevelRecords([](const LevelSave& s) { return s.HasCompletedPacfistRun; }), _requiredValue);
}
bool CompleteLevelsWithoutKillingAchievement::IsPossibleInCurrentBuild() const {
    return EnoughGameplayLevels(_requiredValue);
}

// The first frame replaces the count with the stored one, or keeps the current value when nothing
// is stored, so events should only arrive after it. The field is not capped, only the answer: with
// 10 required, an eleventh event leaves 11 in the field and reports 10.
#define GAME_CONTINUING_COUNTER(Kind)                                                                     \
    void Kind::OnFirstFrame() { _currentProgress = StoredProgress(*this, _currentProgress); }              \
    int32_t Kind::GetCurrentProgress() const { return Clamped(_currentProgress, _requiredValue); }
GAME_CONTINUING_COUNTER(DestroyToiletsAchievement)
GAME_CONTINUING_COUNTER(KillEnemiesWithBarrelsAchievement)
GAME_CONTINUING_COUNTER(KillEnemiesWithDoorsAchievement)
#undef GAME_CONTINUING_COUNTER

void DestroyToiletsAchievement::OnToiletBroken() { ++_currentProgress; }

void KillEnemiesWithBarrelsAchievement::OnEnemyKilled(Enemy*, IEnemyPart*, const Damage& damage,
                                                      engine::Component* source) {
    // Both must hold: an explosion from another source, or a barrel kill by other damage, adds
    // nothing.
    if (DamageTypeName(damage) == "Explosion" && Ask(GameSlots::Get().isExplodingBarrel, source)) ++_currentProgress;
}

void KillEnemiesWithDoorsAchievement::OnEnemyKilled(Enemy*, IEnemyPart*, const Damage& damage, engine::Component*) {
    if (DamageTypeName(damage) == "Door") ++_currentProgress;
}

void GetHeadshotsInLevelAchievement::OnEnemyKilled(Enemy*, IEnemyPart* hitPart, const Damage& damage,
                                                   engine::Component*) {
    const auto& isHead = GameSlots::Get().isHeadHit;
    if (DamageTypeName(damage) != "Bullet" || !hitPart || !isHead || !isHead(hitPart)) return;
    ++_headshotCount;
    // The flag stays set and the count is not reset by other kills, so the required headshots need
    // not come in a row.
    if (_headshotCount >= _requiredValue) _isCompleted = true;
}

void KillAnEnemyByKickingAGrenadeAchievement::OnEnemyKilled(Enemy*, IEnemyPart*, const Damage& damage,
                                                            engine::Component* source) {
    if (DamageTypeName(damage) == "Explosion" && Ask(GameSlots::Get().isKickedGrenade, source)) _isComplete = true;
}

// The damage is not looked at; what counts is the object type held at the moment of the kill.
void KillEnemiesWithASingleShotgunBlastAchievement::OnEnemyKilled(Enemy*, IEnemyPart*, const Damage&,
                                                                  engine::Component*) {
    if (_isComplete) return;
    const auto& held = GameSlots::Get().heldObjectTypeName;
    if (held && held() == "Shotgun") ++_enemiesKilled;
}

// Groups kills by time: the timer runs only while kills are pending, and its expiry clears them.
// The total is tested first, so the goal is met even on the frame that would have closed the
// window. With a duration of 0.02 s and steps of 0.016 s, the timer reads 0.016 after one frame
// and 0.032 after the next, which clears the count.
void KillEnemiesWithASingleShotgunBlastAchievement::OnFrame() {
    if (_isComplete || _enemiesKilled <= 0) return;
    if (_enemiesKilled >= _requiredValue) {
        _isComplete = true;
        return;
    }
    _checkKillsTimer += engine::Time::Step();
    if (_checkKillsTimer >= _checkKillsDuration) {
        _checkKillsTimer = 0.0f;
        _enemiesKilled = 0;
    }
}

// Judges by stored progress rather than GetCurrentProgress, so a medal kind listed under a shoe
// cannot make this call itself. Each entry applies its own IsComplete: a feat needs more than 0, a
// plain counter its required value.
int32_t EarnMedalsAchievement::GetCurrentProgress() const {
    const engine::Ref<GameConfig> config = GameConfig::Instance();
    if (!config) return 0;
    int32_t medals = 0;
    for (const engine::Ref<ShoeType>& shoe : config->Shoes) {
        if (!shoe) continue;
        for (const engine::Ref<Achievement>& achievement : shoe->AchievementsRequiredToUnlock) {
            if (!achievement) continue;
            const std::optional<AchievementSave> save = SaveSystem::GetAchievementSave(*achievement);
            if (save && achievement->IsComplete(save->Progress)) ++medals;
        }
    }
    return Clamped(medals, _requiredValue);
}

ENGINE_DESCRIBE(CompleteLevelsUnderTimeAchievement) { ENGINE_FIELD(_requiredTime); }
ENGINE_DESCRIBE(DestroyToiletsAchievement) { ENGINE_FIELD(_currentProgress); }
ENGINE_DESCRIBE(KillEnemiesWithBarrelsAchievement) { ENGINE_FIELD(_currentProgress); }
ENGINE_DESCRIBE(KillEnemiesWithDoorsAchievement) { ENGINE_FIELD(_currentProgress); }
ENGINE_DESCRIBE(GetHeadshotsInLevelAchievement) {
    ENGINE_FIELD(_headshotCount);
    ENGINE_FIELD(_isCompleted);
}
ENGINE_DESCRIBE(KillAnEnemyByKickingAGrenadeAchievement) { ENGINE_FIELD(_isComplete); }
ENGINE_DESCRIBE(KillEnemiesWithASingleShotgunBlastAchievement) {
    ENGINE_FIELD(_enemiesKilled);
    ENGINE_FIELD(_isComplete);
    ENGINE_FIELD(_checkKillsDuration);
    ENGINE_FIELD(_checkKillsTimer);
}

// The results are dropped, as the calls are made for their registering effect; a new kind needs
// its own line here.
void RegisterAchievementKinds() {
    engine::TypeOf<DrinkBeveragesAchievement>();
    engine::TypeOf<FireBulletsAchievement>();
    engine::TypeOf<GetHeadshotsAchievement>();
    engine::TypeOf<KickEnemiesAchievement>();
    engine::TypeOf<KillEnemiesAchievement>();
    engine::TypeOf<KillRoachesAchievement>();
    engine::TypeOf<OpenDoorsAchievement>();
    engine::TypeOf<PlayerDeathsAchievement>();
    engine::TypeOf<ThrowWeaponsAchievement>();
    engine::TypeOf<CompleteLevelsUnderTimeAchievement>();
    engine::TypeOf<CompleteLevelsWithFeetOnlyAchievement>();
    engine::TypeOf<CompleteLevelsWithoutKillingAchievement>();
    engine::TypeOf<DestroyToiletsAchievement>();
    engine::TypeOf<KillEnemiesWithBarrelsAchievement>();
    engine::TypeOf<KillEnemiesWithDoorsAchievement>();
    engine::TypeOf<GetHeadshotsInLevelAchievement>();
    engine::TypeOf<KillAnEnemyByKickingAGrenadeAchievement>();
    engine::TypeOf<KillEnemiesWithASingleShotgunBlastAchievement>();
    engine::TypeOf<EarnMedalsAchievement>();
}

}  // namespace Game
