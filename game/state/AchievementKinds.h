#pragma once
// The achievement kinds, in five families: lifetime counters read from the stored player
// record; counts of stored level records; counters that go on from their stored progress;
// feats of a single level; and medals, which count other achievements completed in store.
// Every kind's progress stops at its required value.
#include <cstdint>

#include "game/state/Achievement.h"
#include "game/state/LevelStats.h"

namespace Game {

// Lifetime counters.
#define GAME_LIFETIME_ACHIEVEMENT(Kind, FullName, Counter)                            \
    class Kind final : public Achievement {                                           \
        ENGINE_TYPE_NO_MEMBERS(Kind, Achievement, FullName);                          \
                                                                                      \
    public:                                                                           \
        int32_t GetCurrentProgress() const override;                                  \
        static int32_t Count(const GameStats& stats) noexcept { return stats.Counter; } \
    };
GAME_LIFETIME_ACHIEVEMENT(DrinkBeveragesAchievement, "Game.DrinkBeveragesAchievement", BeveragesDrunk)
GAME_LIFETIME_ACHIEVEMENT(FireBulletsAchievement, "Game.FireBulletsAchievement", BulletsFired)
GAME_LIFETIME_ACHIEVEMENT(GetHeadshotsAchievement, "Game.GetHeadshotsAchievement", Headshots)
GAME_LIFETIME_ACHIEVEMENT(KickEnemiesAchievement, "Game.KickEnemiesAchievement", EnemiesKicked)
GAME_LIFETIME_ACHIEVEMENT(KillEnemiesAchievement, "Game.KillEnemiesAchievement", EnemiesKilled)
GAME_LIFETIME_ACHIEVEMENT(KillRoachesAchievement, "Game.KillRoachesAchievement", RoachesKilled)
GAME_LIFETIME_ACHIEVEMENT(OpenDoorsAchievement, "Game.OpenDoorsAchievement", DoorsOpened)
GAME_LIFETIME_ACHIEVEMENT(PlayerDeathsAchievement, "Game.PlayerDeathsAchievement", PlayerDeaths)
GAME_LIFETIME_ACHIEVEMENT(ThrowWeaponsAchievement, "Game.ThrowWeaponsAchievement", WeaponsThrown)
#undef GAME_LIFETIME_ACHIEVEMENT

// Counts of the catalogue's gameplay levels with a stored record of this version.
class CompleteLevelsUnderTimeAchievement final : public Achievement {
    ENGINE_TYPE(CompleteLevelsUnderTimeAchievement, Achievement, "Game.CompleteLevelsUnderTimeAchievement");

public:
    int32_t GetCurrentProgress() const override;
    bool IsPossibleInCurrentBuild() const override;

protected:
    // Seconds; a best time equal to it counts.
    float _requiredTime = 0.0f;
};

class CompleteLevelsWithFeetOnlyAchievement final : public Achievement {
    ENGINE_TYPE_NO_MEMBERS(CompleteLevelsWithFeetOnlyAchievement, Achievement,
                           "Game.CompleteLevelsWithFeetOnlyAchievement");

public:
    int32_t GetCurrentProgress() const override;
    bool IsPossibleInCurrentBuild() const override;
};

class CompleteLevelsWithoutKillingAchievement final : public Achievement {
    ENGINE_TYPE_NO_MEMBERS(CompleteLevelsWithoutKillingAchievement, Achievement,
                           "Game.CompleteLevelsWithoutKillingAchievement");

public:
    int32_t GetCurrentProgress() const override;
    bool IsPossibleInCurrentBuild() const override;
};

// Counters that go on from the stored progress, loaded before the copy's first frame.
#define GAME_CONTINUING_COUNTER_MEMBERS                \
public:                                                \
    int32_t GetCurrentProgress() const override;       \
                                                       \
protected:                                             \
    void OnFirstFrame() override;                      \
    int32_t _currentProgress = 0;

class DestroyToiletsAchievement final : public Achievement {
    ENGINE_TYPE(DestroyToiletsAchievement, Achievement, "Game.DestroyToiletsAchievement");

public:
    void OnToiletBroken() override;

    GAME_CONTINUING_COUNTER_MEMBERS
};

class KillEnemiesWithBarrelsAchievement final : public Achievement {
    ENGINE_TYPE(KillEnemiesWithBarrelsAchievement, Achievement, "Game.KillEnemiesWithBarrelsAchievement");

public:
    void OnEnemyKilled(Enemy* enemy, IEnemyPart* hitPart, const Damage& damage, engine::Component* source) override;

    GAME_CONTINUING_COUNTER_MEMBERS
};

class KillEnemiesWithDoorsAchievement final : public Achievement {
    ENGINE_TYPE(KillEnemiesWithDoorsAchievement, Achievement, "Game.KillEnemiesWithDoorsAchievement");

public:
    void OnEnemyKilled(Enemy* enemy, IEnemyPart* hitPart, const Damage& damage, engine::Component* source) override;

    GAME_CONTINUING_COUNTER_MEMBERS
};

#undef GAME_CONTINUING_COUNTER_MEMBERS

// Feats of the running level: progress 1 once done, no progress bar.
#define GAME_FEAT_OVERRIDES(done)                                                     \
    bool ShowProgressBar() const override { return false; }                           \
    int32_t GetCurrentProgress() const override { return (done) ? 1 : 0; }            \
    bool IsComplete(int32_t progress) const override { return progress > 0; }
class GetHeadshotsInLevelAchievement final : public Achievement {
    ENGINE_TYPE(GetHeadshotsInLevelAchievement, Achievement, "Game.GetHeadshotsInLevelAchievement");

public:
    GAME_FEAT_OVERRIDES(_isCompleted)
    void OnEnemyKilled(Enemy* enemy, IEnemyPart* hitPart, const Damage& damage, engine::Component* source) override;

protected:
    int32_t _headshotCount = 0;
    bool _isCompleted = false;
};

class KillAnEnemyByKickingAGrenadeAchievement final : public Achievement {
    ENGINE_TYPE(KillAnEnemyByKickingAGrenadeAchievement, Achievement,
                "Game.KillAnEnemyByKickingAGrenadeAchievement");

public:
    GAME_FEAT_OVERRIDES(_isComplete)
    void OnEnemyKilled(Enemy* enemy, IEnemyPart* hitPart, const Damage& damage, engine::Component* source) override;

protected:
    bool _isComplete = false;
};

// Kills while the shotgun is held that fall within _checkKillsDuration of game time count as
// one blast.
class KillEnemiesWithASingleShotgunBlastAchievement final : public Achievement {
    ENGINE_TYPE(KillEnemiesWithASingleShotgunBlastAchievement, Achievement,
                "Game.KillEnemiesWithASingleShotgunBlastAchievement");

public:
    GAME_FEAT_OVERRIDES(_isComplete)
    void OnEnemyKilled(Enemy* enemy, IEnemyPart* hitPart, const Damage& damage, engine::Component* source) override;

protected:
    void OnFrame() override;

    int32_t _enemiesKilled = 0;
    bool _isComplete = false;
    float _checkKillsDuration = 0.02f;
    float _checkKillsTimer = 0.0f;
};

#undef GAME_FEAT_OVERRIDES

// Medals: achievements of the shoes whose stored progress completes them, an achievement
// listed under two shoes counting twice.
class EarnMedalsAchievement final : public Achievement {
    ENGINE_TYPE_NO_MEMBERS(EarnMedalsAchievement, Achievement, "Game.EarnMedalsAchievement");

public:
    int32_t GetCurrentProgress() const override;
};

// Registers the kinds.
void RegisterAchievementKinds();

}  // namespace Game
