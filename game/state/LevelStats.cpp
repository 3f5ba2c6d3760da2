/*
 * Sums one run's counters into a total and resets the per-level record. The level's enemy total
 * comes through a callback slot in GameSlots, so this code needs no enemy types.
 */
#include "game/state/LevelStats.h"

#include "game/state/GameSlots.h"

namespace Game {
namespace {

// 32-bit addition that wraps instead of overflowing.
int32_t WrappingAdd(int32_t a, int32_t b) noexcept {
    // Signed overflow is undefined in C++, so the sum is made unsigned, where it wraps: 2147483647
    // + 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// The sums are written out field by field, so a new counter needs a line here as well as in the
// description below.
void GameStats::Add(const Game::GameStats& run) noexcept {
    PlayerDeaths = WrappingAdd(PlayerDeaths, run.PlayerDeaths);
    EnemiesKilled = WrappingAdd(EnemiesKilled, run.EnemiesKilled);
    EnemiesKicked = WrappingAdd(EnemiesKicked, run.EnemiesKicked);
    EnemiesShot = WrappingAdd(EnemiesShot, run.EnemiesShot);
    BulletsFired = WrappingAdd(BulletsFired, run.BulletsFired);
    Headshots = WrappingAdd(Headshots, run.Headshots);
    WeaponsThrown = WrappingAdd(WeaponsThrown, run.WeaponsThrown);
    DoorsOpened = WrappingAdd(DoorsOpened, run.DoorsOpened);
    BarrelsDestroyed = WrappingAdd(BarrelsDestroyed, run.BarrelsDestroyed);
    GrenadesKicked = WrappingAdd(GrenadesKicked, run.GrenadesKicked);
    BeveragesDrunk = WrappingAdd(BeveragesDrunk, run.BeveragesDrunk);
    RoachesKilled = WrappingAdd(RoachesKilled, run.RoachesKilled);
    SnakesKilled = WrappingAdd(SnakesKilled, run.SnakesKilled);
}

void LevelStats::LevelStartInit() {
    LevelTime = 0.0f;
    const auto& enemyTotal = GameSlots::Get().levelEnemyTotal;
    // The slot may be unset; the total is then 0.
    TotalLevelEnemies = enemyTotal ? enemyTotal() : 0;
    FeetOnly = true;
    // The type is qualified because inside this class the plain name means the member.
    GameStats = Game::GameStats();
}

ENGINE_DESCRIBE(GameStats) {
    ENGINE_FIELD(PlayerDeaths);
    ENGINE_FIELD(EnemiesKilled);
    ENGINE_FIELD(BossesKilled);
    ENGINE_FIELD(EnemiesKicked);
    ENGINE_FIELD(EnemiesShot);
    ENGINE_FIELD(BulletsFired);
    ENGINE_FIELD(Headshots);
    ENGINE_FIELD(WeaponsThrown);
    ENGINE_FIELD(DoorsOpened);
    ENGINE_FIELD(BarrelsDestroyed);
    ENGINE_FIELD(GrenadesKicked);
    ENGINE_FIELD(BeveragesDrunk);
    ENGINE_FIELD(RoachesKilled);
    ENGINE_FIELD(SnakesKilled);
}

ENGINE_DESCRIBE(LevelStats) {
    ENGINE_FIELD(LevelTime);
    ENGINE_FIELD(TotalLevelEnemies);
    ENGINE_FIELD(FeetOnly);
    ENGINE_FIELD(GameStats);
}

}  // namespace Game
