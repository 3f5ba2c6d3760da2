/*
 * Keeps the running record of a level and feeds events to the tracked achievements. OnCreate sets
 * up the scene's objects, builds the tracked list and schedules the record's LevelStartInit;
 * OnLateFrame then adds play time while the player is alive and gameplay is running. The event
 * methods raise counters in the shared LevelStats, and some also pass the event on to the tracked
 * achievements. Facts from the rest of the game come through GameSlots callbacks, each tested
 * before its call because a slot may be unset. ConnectSlots works the other way and exposes the
 * live manager through the same table.
 */
#include "game/state/GameplayManager.h"

#include <algorithm>
#include <string_view>

#include "game/state/Achievement.h"
#include "game/state/AchievementKinds.h"
#include "game/state/GameConfig.h"
#include "game/state/GameSlots.h"
#include "game/state/GameState.h"
#include "game/state/ShoeType.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/scene/Clone.h"
#include "sound/SoundBankExtenstions.h"

namespace Game {

namespace {

// The host's code for "a gameplay level started".
constexpr int32_t kGameplayStarted = 2;

// With the slot unset the name is empty and matches neither "Bullet" nor "Kick", so such a kill
// raises EnemiesKilled alone.
std::string_view DamageTypeName(const Damage& damage) {
    const auto& slot = GameSlots::Get().damageTypeName;
    return slot ? slot(damage) : std::string_view();
}

// A null part or an unset slot counts as a body hit, so the kill is still counted as shot but not
// as a headshot.
bool IsHead(const IEnemyPart* part) {
    const auto& slot = GameSlots::Get().isHeadHit;
    return part && slot && slot(part);
}

// Takes the pointer by value so the suspended routine owns a share of the record. A reference
// parameter could dangle by the time the second frame arrives.
engine::Routine LevelStartInitAfterTwoFrames(std::shared_ptr<LevelStats> stats) {
    co_yield engine::NextFrame{};
    co_yield engine::NextFrame{};
    stats->LevelStartInit();
}

}  // namespace

// Members left out of the list take their default initializers: a new LevelStats, an empty tracked
// list and a zero kick count. A new editor field must be added here too, or copies lose it.
GameplayManager::GameplayManager(const GameplayManager& other)
    : SingletonBehaviour(other),
      _crucialTemplates(other._crucialTemplates),
      _levelCompleteSound(other._levelCompleteSound) {}

void GameplayManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate goes with its object and makes nothing.
    if (Instance().TryGet() != this) return;
    _enemyKickHitCount = 0;
    // Runs before the templates are instantiated, so the materials step comes ahead of any object
    // made below.
    if (const auto& init = GameSlots::Get().initializeWorldMaterials) init();
    for (const engine::Ref<engine::Template>& crucial : _crucialTemplates)
        if (crucial) crucial->Instantiate(engine::Vec3{}, engine::Quat::Identity());
    StartTrackingAchievements();
    StartRoutine(LevelStartInitAfterTwoFrames(_currentLevelStats));
}

void GameplayManager::OnFirstFrame() {
    if (const auto& change = GameSlots::Get().changeHostState) change(kGameplayStarted);
}

// Rebuilds the list from the achievements that locked shoes in this build still require. Without a
// config the list stays empty.
void GameplayManager::StartTrackingAchievements() {
    _trackedAchievements.clear();
    std::vector<engine::Ref<Achievement>> medals;
    engine::SceneObject& holder = engine::SceneObject::Create("Tracked Achievements");
    const engine::Ref<GameConfig> config = GameConfig::Instance();
    if (config) {
        for (const engine::Ref<ShoeType>& shoe : config->Shoes) {
            if (!shoe || shoe->IsUnlocked() || !shoe->IsAvailableInCurrentBuild()) continue;
            for (const engine::Ref<Achievement>& achievement : shoe->AchievementsRequiredToUnlock) {
                if (!achievement) continue;
                Achievement& copy =
                    engine::Clone(*achievement, engine::Vec3{}, engine::Quat::Identity(), &holder.GetTransform());
                copy.SetName(achievement->Name());
                if (dynamic_cast<const EarnMedalsAchievement*>(achievement.TryGet()))
                    medals.push_back(achievement);
                else
                    _trackedAchievements.emplace_back(&copy);
            }
        }
    }
    // Null entries were skipped above, so both references can be dereferenced here. The stable
    // sort keeps shoe order between medals that compare equal.
    std::stable_sort(medals.begin(), medals.end(),
                     [](const engine::Ref<Achievement>& a, const engine::Ref<Achievement>& b) {
                         return a->CompareTo(*b) < 0;
                     });
    _trackedAchievements.insert(_trackedAchievements.end(), medals.begin(), medals.end());
}

// Unknown health, zero or less, and NaN all stop the clock; the negated comparison is what catches
// NaN.
void GameplayManager::OnLateFrame() {
    const GameSlots& slots = GameSlots::Get();
    if (!slots.playerHealth) return;
    const std::optional<float> health = slots.playerHealth();
    if (!health || !(*health > 0.0f)) return;
    if (GameState::IsGamePaused()) return;
    if (slots.isTutorialBlockingGameplay && slots.isTutorialBlockingGameplay()) return;
    // Unscaled time ignores changes of game speed, which is why pause needs its own check above.
    _currentLevelStats->LevelTime += engine::Time::UnscaledStep();
}

// A bullet kill to the head adds one each to EnemiesKilled, EnemiesShot and Headshots; a kick kill
// adds one each to EnemiesKilled and EnemiesKicked.
void GameplayManager::OnEnemyKilled(Enemy* enemy, IEnemyPart* hitPart, const Damage& damage,
                                    engine::Component* source) {
    GameStats& stats = _currentLevelStats->GameStats;
    ++stats.EnemiesKilled;
    const std::string_view type = DamageTypeName(damage);
    if (type == "Bullet") {
        ++stats.EnemiesShot;
        if (IsHead(hitPart)) ++stats.Headshots;
    } else if (type == "Kick") {
        ++stats.EnemiesKicked;
    }
    // Indexing with a fresh size each pass keeps the loop valid if a handler changes the list.
    // TryGet skips references that no longer resolve.
    for (size_t i = 0; i < _trackedAchievements.size(); ++i)
        if (Achievement* achievement = _trackedAchievements[i].TryGet())
            achievement->OnEnemyKilled(enemy, hitPart, damage, source);
}

void GameplayManager::OnPlayerKilled() { ++_currentLevelStats->GameStats.PlayerDeaths; }
// Counts kicks that land, apart from EnemiesKicked, which counts kills by kick.
void GameplayManager::OnEnemyKicked() { ++_enemyKickHitCount; }
void GameplayManager::OnWeaponThrown() { ++_currentLevelStats->GameStats.WeaponsThrown; }

// One use clears FeetOnly for good as far as this class goes; throwing a weapon leaves it alone.
void GameplayManager::OnWeaponUsed() {
    _currentLevelStats->FeetOnly = false;
    ++_currentLevelStats->GameStats.BulletsFired;
    if (const auto& dismiss = GameSlots::Get().dismissShootingPrompt) dismiss();
}

void GameplayManager::OnDoorOpened() {
    ++_currentLevelStats->GameStats.DoorsOpened;
    for (size_t i = 0; i < _trackedAchievements.size(); ++i)
        if (Achievement* achievement = _trackedAchievements[i].TryGet()) achievement->OnDoorOpened();
}

void GameplayManager::OnGrenadeKicked() { ++_currentLevelStats->GameStats.GrenadesKicked; }

void GameplayManager::OnBarrelExploded() {
    ++_currentLevelStats->GameStats.BarrelsDestroyed;
    for (size_t i = 0; i < _trackedAchievements.size(); ++i)
        if (Achievement* achievement = _trackedAchievements[i].TryGet()) achievement->OnBarrelDestroyed();
}

void GameplayManager::OnBeverageDrunk() { ++_currentLevelStats->GameStats.BeveragesDrunk; }
void GameplayManager::OnRoachKilled() { ++_currentLevelStats->GameStats.RoachesKilled; }
void GameplayManager::OnSnakeKilled() { ++_currentLevelStats->GameStats.SnakesKilled; }

void GameplayManager::OnToiletBroken() {
    for (size_t i = 0; i < _trackedAchievements.size(); ++i)
        if (Achievement* achievement = _trackedAchievements[i].TryGet()) achievement->OnToiletBroken();
}

void GameplayManager::OnLevelCompleted() {
    const engine::Ref<SoundManager::EffectSoundInstance> sound =
        SoundManager::EffectSoundBankExtenstions::Play(_levelCompleteSound);
    if (sound) sound->SetPersistant(true);
}

// Each callback looks the manager up when called, so the slots follow a replaced instance and give
// null, an empty span or no action when there is none.
void GameplayManager::ConnectSlots() {
    GameSlots& slots = GameSlots::Get();
    slots.currentLevelStats = []() -> std::shared_ptr<LevelStats> {
        const engine::Ref<GameplayManager> manager = Instance();
        return manager ? manager->CurrentLevelStats() : nullptr;
    };
    slots.trackedAchievements = []() -> std::span<const engine::Ref<Achievement>> {
        const engine::Ref<GameplayManager> manager = Instance();
        // The span views the manager's own vector, so callers must not hold it past a rebuild of
        // the list or the manager's end.
        return manager ? manager->TrackedAchievements() : std::span<const engine::Ref<Achievement>>();
    };
    slots.onLevelCompleted = [] {
        if (const engine::Ref<GameplayManager> manager = Instance()) manager->OnLevelCompleted();
    };
}

ENGINE_DESCRIBE(GameplayManager) {
    ENGINE_FIELD(_crucialTemplates);
    ENGINE_FIELD(_levelCompleteSound);
}

}  // namespace Game
