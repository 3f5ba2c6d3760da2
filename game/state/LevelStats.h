#pragma once
// The run statistics: the counters of one run or of a lifetime (GameStats) and the record of
// one level run (LevelStats). GameStats is stored inside the player record, so its members
// keep their names and order.
#include <cstdint>

#include "platform/reflect/Reflect.h"

namespace Game {

class GameStats {
    ENGINE_TYPE(GameStats, engine::NoBase, "Game.GameStats");

public:
    int32_t PlayerDeaths = 0;
    int32_t EnemiesKilled = 0;
    // Part of the stored form; nothing counts it.
    int32_t BossesKilled = 0;
    int32_t EnemiesKicked = 0;
    int32_t EnemiesShot = 0;
    int32_t BulletsFired = 0;
    int32_t Headshots = 0;
    int32_t WeaponsThrown = 0;
    int32_t DoorsOpened = 0;
    int32_t BarrelsDestroyed = 0;
    int32_t GrenadesKicked = 0;
    int32_t BeveragesDrunk = 0;
    int32_t RoachesKilled = 0;
    int32_t SnakesKilled = 0;

    // Adds the run's counters, all but BossesKilled. A sum past the 32-bit range wraps.
    void Add(const GameStats& run) noexcept;
};

class LevelStats {
    ENGINE_TYPE(LevelStats, engine::NoBase, "Game.LevelStats");

public:
    // Seconds of real time.
    float LevelTime = 0.0f;
    int32_t TotalLevelEnemies = 0;
    bool FeetOnly = true;
    Game::GameStats GameStats;

    // Starts the record afresh for a level: no time, the level's enemy total (its enemies
    // plus those that may still spawn), feet only, zero counters.
    void LevelStartInit();
};

}  // namespace Game
