#pragma once
// The level's gameplay manager: collects the run's statistics from the events the other parts
// of the game report, times the level, tracks the achievements that locked shoes still need
// and hands them the events, and creates the objects every level needs. One per level scene.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/engine/Singleton.h"
#include "game/state/LevelStats.h"
#include "platform/assets/SceneFile.h"
#include "sound/SoundBank.h"

namespace Game {

class Achievement;
class Damage;
class Enemy;
class IEnemyPart;

class GameplayManager final : public Framework::SingletonBehaviour<GameplayManager> {
    ENGINE_TYPE(GameplayManager, engine::Behaviour, "Game.GameplayManager");

public:
    // Heights of a room's floor and roof.
    static constexpr float FloorHeight = 0.0f;
    static constexpr float RoofHeight = 3.0f;

    GameplayManager() = default;
    // A copy keeps the editor data and starts a record of its own.
    GameplayManager(const GameplayManager& other);

    // The run record; shared with the scene flow once the level is completed.
    const std::shared_ptr<LevelStats>& CurrentLevelStats() const noexcept { return _currentLevelStats; }
    std::span<const engine::Ref<Achievement>> TrackedAchievements() const noexcept { return _trackedAchievements; }
    int32_t EnemyKickHitCount() const noexcept { return _enemyKickHitCount; }

    void OnEnemyKilled(Enemy* enemy, IEnemyPart* hitPart, const Damage& damage, engine::Component* source);
    void OnPlayerKilled();
    void OnEnemyKicked();
    void OnWeaponThrown();
    void OnWeaponUsed();
    void OnDoorOpened();
    void OnGrenadeKicked();
    void OnBarrelExploded();
    void OnBeverageDrunk();
    void OnRoachKilled();
    void OnSnakeKilled();
    void OnToiletBroken();
    // Plays the level-complete sound in 2D, kept playing through the scene change.
    void OnLevelCompleted();

    // Points the game-state slots for the manager at the live instance.
    static void ConnectSlots();

    std::vector<engine::Ref<engine::Template>> _crucialTemplates;
    engine::Ref<SoundManager::EffectSoundBank> _levelCompleteSound;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    void StartTrackingAchievements();

    std::shared_ptr<LevelStats> _currentLevelStats = std::make_shared<LevelStats>();
    std::vector<engine::Ref<Achievement>> _trackedAchievements;
    int32_t _enemyKickHitCount = 0;
};

}  // namespace Game
