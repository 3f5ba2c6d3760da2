// The grenade enemy's attack: the first throw after a first sight, repositioning, throws that
// need sight, aim at the last sighting, backing away from a close player, passive enemies.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/GrenadeAttackState.h"
#include "game/enemies/GrenadeThrower.h"
#include "game/player/Grenade.h"
#include "game/state/Cheats.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/enemies/AttackFixture.h"

namespace enemy_test {
namespace {

using Sub = Game::GrenadeAttackSubstate;

class GrenadeAttackTest : public AttackFixture {
protected:
    void TearDown() override {
        Game::Cheats::PassiveEnemies = false;
        AttackFixture::TearDown();
    }
    // The level, the player at `playerAt` and a grenadier at `at` facing -z, in its attack.
    Game::GrenadeAttackState& Grenadier(const Vec3& at = {0, 0, 9}, const Vec3& playerAt = {}) {
        FlatLevel();
        player = MakePlayer(playerAt);
        beforeEnemy = [](engine::SceneObject& root) {
            auto& thrower = root.Add<Game::GrenadeThrower>();
            thrower._grenadeTemplate = GrenadeTemplate();
            thrower._releaseForce = Framework::FloatRange(8.0f, 16.0f);
            thrower._throwRange = Framework::FloatRange(4.0f, 16.0f);
        };
        grenadier = MakeArmed(at, 180.0f, false);
        auto* state = grenadier.enemy->ChangeState<Game::GrenadeAttackState>();
        EXPECT_NE(state, nullptr);
        return *state;
    }
    static size_t Grenades() { return engine::FindAll<Game::Grenade>().size(); }

    rig_test::PlayerParts player;
    Armed grenadier;
};

TEST_F(GrenadeAttackTest, ItThrowsSoonAfterAFirstSightThenRepositionsAndPassiveEnemiesThrowNothing) {
    for (const bool passive : {false, true}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        ResetWorld();
        Game::Cheats::PassiveEnemies = passive;
        Game::GrenadeAttackState& state = Grenadier();
        EXPECT_EQ(state.CurrentState(), Sub::Idle);
        // The first throw 0.25 to 0.75 s after the first sight.
        const float first = RunUntil([&] { return state.CurrentState() == Sub::Throw; }, 1.0f);
        EXPECT_GE(first, 0.25f);
        EXPECT_LE(first, 0.75f + 3 * kFrame);
        EXPECT_EQ(Grenades(), passive ? 0u : 1u);
        // No throw animation to wait for: on to repositioning, which lasts 3 to 4 s.
        Frames(2);
        EXPECT_EQ(state.CurrentState(), Sub::Reposition);
        const float next = RunUntil([&] { return state.CurrentState() == Sub::Throw; }, 4.5f);
        EXPECT_GE(next, 3.0f - kFrame);
        EXPECT_LE(next, 4.0f + kFrame);
        EXPECT_EQ(Grenades(), passive ? 0u : 2u);
    }
}

TEST_F(GrenadeAttackTest, AHiddenPlayerGetsGrenadesWhereHeWasLastSeenAndOnlyOnceSeenAgain) {
    Game::GrenadeAttackState& state = Grenadier();
    // Seen within a few frames; he ducks behind a wall and moves before the first throw.
    Frames(6);
    ASSERT_EQ(state.CurrentState(), Sub::Idle);
    // Wide enough that no point of the repositioning ring sees past its ends.
    engine::SceneObject& wall = Screen(4.0f, 60.0f);
    player.root->GetTransform().SetPosition({3, 0, 0});
    ASSERT_GE(RunUntil([&] { return state.CurrentState() == Sub::Throw; }, 1.0f), 0.0f);
    EXPECT_LT((state.ThrowTarget() - Vec3(0, 0.5f, 0)).Length(), 1e-3f) << "where he was seen";
    Seconds(5.0f);
    EXPECT_EQ(state.CurrentState(), Sub::Reposition) << "no throw without sight";
    EXPECT_EQ(Grenades(), 1u);
    engine::Destroy(engine::Ref<engine::Object>(&wall));
    ASSERT_GE(RunUntil([&] { return state.CurrentState() == Sub::Throw; }, 0.2f), 0.0f);
    EXPECT_LT((state.ThrowTarget() - (Game::Player::Position() + Vec3(0, 0.5f, 0))).Length(), 1e-3f);
    EXPECT_EQ(Grenades(), 2u);
}

TEST_F(GrenadeAttackTest, ACloseEnemyBacksAwayAndFartherOnesCircleOnTheRing) {
    Game::GrenadeAttackState& state = Grenadier({0, 0, 4});
    ASSERT_GE(RunUntil([&] { return state.CurrentState() == Sub::Reposition; }, 1.5f), 0.0f);
    const float start = Flat(PositionOf(*grenadier.movement), Game::Player::Position());
    Seconds(2.0f);
    const float later = Flat(PositionOf(*grenadier.movement), Game::Player::Position());
    EXPECT_GT(later, start + 0.5f);
    // The ring: 6 to 12 m from the player, at most 5 m aside.
    for (int i = 0; i < 20; ++i) {
        Frames(7);
        const Vec3 target = state.GetRepositionTarget();
        const float r = Flat(target, Game::Player::Position());
        EXPECT_GE(r, 6.0f - 1e-3f);
        EXPECT_LE(r, std::sqrt(12.0f * 12.0f + 5.0f * 5.0f) + 1e-3f);
    }
}

}  // namespace
}  // namespace enemy_test
