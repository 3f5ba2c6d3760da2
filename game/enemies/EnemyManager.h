#pragma once
// The registry of a level's enemies, one per level scene. Enemies register at creation; the
// manager keeps those in hidden rooms asleep (objects deactivated) until a breach reveals
// their room, moves the dead to their own list, forwards the player's death and resurrection,
// delivers noise alerts, counts the level's enemies and tells whether anyone attacks. An
// enemy is in at most one of the three lists at a time. Main thread.
#include <cstdint>
#include <vector>

#include "framework/engine/Singleton.h"
#include "game/enemies/AlertLevel.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace Game {

class Enemy;
class Snake;
class TentacleRig;

class EnemyManager final : public Framework::SingletonBehaviour<EnemyManager> {
    ENGINE_TYPE(EnemyManager, engine::Behaviour, "Game.EnemyManager");

public:
    // Within this horizontal distance of a disturbance a calm or curious tentacle wakes.
    static constexpr float TENTACLE_DISTURB_RADIUS = 9.0f;
    static constexpr float TENTACLE_DISTURB_DELAY = 1.0f;

    // Woken, living enemies, in the order they became active.
    const std::vector<engine::Ref<Enemy>>& ActiveEnemies() const noexcept { return _activeEnemies; }
    // Registered enemies whose room is not revealed yet.
    const std::vector<engine::Ref<Enemy>>& InactiveEnemies() const noexcept { return _inactiveEnemies; }
    // In order of death, until their objects go.
    const std::vector<engine::Ref<Enemy>>& DeadEnemies() const noexcept { return _deadEnemies; }
    const std::vector<engine::Ref<TentacleRig>>& Tentacles() const noexcept { return _tentacles; }
    // Living snakes, in order of registration.
    const std::vector<engine::Ref<Snake>>& Snakes() const noexcept { return _snakes; }
    // Every registration of this level, never lowered.
    int32_t TotalEnemyCount() const noexcept { return _totalEnemyCount; }
    // Enemies that may still appear.
    int32_t PotentialEnemySpawns() const noexcept { return _potentialEnemySpawns; }
    bool AreAnyEnemiesActive() const noexcept { return !_activeEnemies.empty(); }

    // Active at once (and the music spikes) in a revealed room, else asleep.
    void RegisterEnemy(Enemy& enemy);
    // Out of every list; unknown enemies are ignored.
    void DeregisterEnemy(Enemy& enemy);
    // Into the dead list, registered for culling as a corpse; ammunition regeneration.
    void OnEnemyDeath(Enemy& enemy);
    // Wakes the sleeping enemies whose room is revealed now.
    void OnRoomsRevealed();
    void OnPlayerDeath();
    void OnPlayerResurrect();
    // Alerts every active, living enemy within `distance` (boundary included) of the point
    // whose level is below the new one; a noise reaches only enemies alerted by noises.
    void AlertNearbyEnemies(const engine::Vec3& point, float distance, AlertLevel newAlertLevel, bool isNoiseAlert);
    // An active enemy, or a registered snake's head, is in a breached or attackable room.
    bool AreAttackersPresent() const;
    void RegisterPotentialEnemySpawns(int32_t count) noexcept { _potentialEnemySpawns += count; }
    void RegisterTentacle(TentacleRig& tentacle);
    void DeregisterTentacle(TentacleRig& tentacle);
    // A snake registers at its start and leaves the list at its death.
    void RegisterSnake(Snake& snake);
    void DeregisterSnake(Snake& snake);
    // Wakes the sleeping enemies and kills each active one once; one that outlives its kill
    // stays listed and is named in a warning.
    void KillAllEnemies();
    // One second later, alerts the calm or curious tentacles within 9 m horizontally and
    // makes them rise.
    void DisturbTentacles(const engine::Vec3& position);
    // The active enemy nearest the source horizontally within the radius (boundary
    // included; the earlier one on a tie); null when none is in reach.
    Enemy* FindClosestActiveEnemy(const engine::Vec3& sourcePosition, float radius) const;

    // Points the enemy slots of the player's and the game state's services here.
    static void ConnectSlots();

private:
    void Activate(Enemy& enemy);

    std::vector<engine::Ref<Enemy>> _activeEnemies;
    std::vector<engine::Ref<Enemy>> _inactiveEnemies;
    std::vector<engine::Ref<Enemy>> _deadEnemies;
    std::vector<engine::Ref<TentacleRig>> _tentacles;
    std::vector<engine::Ref<Snake>> _snakes;
    int32_t _totalEnemyCount = 0;
    int32_t _potentialEnemySpawns = 0;
};

ENGINE_EXECUTION_ORDER(EnemyManager, -300);

}  // namespace Game
