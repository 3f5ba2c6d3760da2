// A settled frame of a kick's hit phase, with more things in the sweep than its first buffer
// holds, allocates nothing.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include "game/player/PlayerMeleeAttack.h"
#include "tests/game/player/PlayerFixture.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace rig_test {
namespace {

class KickAllocationTest : public PlayerWorldFixture {};

TEST_F(KickAllocationTest, ASettledHitPhaseFrameAllocatesNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    Floor();
    player_test::AddValue("Game.PlayerMeleeAttack", "Normal Kick", R"("HitDuration":2.0)");
    PlayerParts p = MakePlayer();
    // 24 loose props in the sweep, all handled on the first hit frame.
    for (int i = 0; i < 24; ++i) {
        engine::BoxCollider& box = Box({-0.46f + 0.04f * static_cast<float>(i), 1.2f, 1.1f}, {0.03f, 0.2f, 0.2f},
                                       Game::Layer::Prop);
        engine::Rigidbody& body = box.Owner().Add<engine::Rigidbody>();
        body.SetKinematic(true);
    }
    Frames(2);
    p.legs->ReleaseAttack();
    Seconds(0.5f);
    ASSERT_TRUE(p.legs->HasHitThisAttack());

    g_allocations = 0;
    g_counting = true;
    Frames(32);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace rig_test
