// Settled frames of walking, strafing, shooting and repositioning enemies allocate nothing.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include "game/enemies/GrenadeAttackState.h"
#include "game/enemies/PistolAttackState.h"
#include "game/state/Cheats.h"
#include "tests/game/enemies/AttackFixture.h"

namespace enemy_test {
namespace {

class EnemyAllocationTest : public AttackFixture {
protected:
    void TearDown() override {
        // The cheat is a static flag that outlives the test, so it is cleared here or later tests
        // would run with passive enemies.
        Game::Cheats::PassiveEnemies = false;
        AttackFixture::TearDown();
    }
    long Count(int frames) {
        return testsupport::CountAllocations([&] { Frames(frames); });
    }
};

TEST_F(EnemyAllocationTest, FightingEnemiesAllocateNothingPerFrame) {
    // A counter that sees nothing would make the zero below meaningless, so it is tested first.
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    FlatLevel();
    MakePlayer();
    Armed pistol = MakeArmed({4, 0, 8}, 180.0f);
    ASSERT_NE(pistol.enemy->ChangeState<Game::PistolAttackState>(), nullptr);
    Armed walker = MakeArmed({-6, 0, 6}, 180.0f, false);
    EveryFrame([&] { walker.movement->WalkTowards({-6, 0, -12}); });
    Game::Cheats::PassiveEnemies = true;
    Armed grenadier = MakeArmed({-3, 0, 9}, 180.0f, false);
    auto* grenades = grenadier.enemy->ChangeState<Game::GrenadeAttackState>();
    ASSERT_NE(grenades, nullptr);
    // Two seconds of running let one-time allocations happen before anything is counted.
    Seconds(2.0f);
    // Counted within one stretch of repositioning (3 to 4 s).
    ASSERT_GE(RunUntil([&] { return grenades->CurrentState() == Game::GrenadeAttackSubstate::Throw; }, 5.0f), 0.0f);
    Frames(2);
    ASSERT_EQ(grenades->CurrentState(), Game::GrenadeAttackSubstate::Reposition);
    ASSERT_TRUE(walker.movement->IsWalking());
    const int shots = pistol.gun->pulls;
    // The 160 frames are 2.5 s, which fits into the shortest repositioning of 3 s. The substate is
    // checked before and after so that no throw falls into the count.
    EXPECT_EQ(Count(160), 0);
    EXPECT_EQ(grenades->CurrentState(), Game::GrenadeAttackSubstate::Reposition);
    // The pistol must have fired during the count, or shooting would not have been covered.
    EXPECT_GT(pistol.gun->pulls, shots);
}

}  // namespace
}  // namespace enemy_test
