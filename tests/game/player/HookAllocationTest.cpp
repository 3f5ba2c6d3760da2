// Settled frames of a hook flying out with its slack cable, flying back, pulling an enemy on
// a taut cable, and of an armed trip mine allocate nothing.
#include <gtest/gtest.h>

#include "tests/support/CountingAllocator.h"

#include "game/player/TripMine.h"
#include "tests/game/player/HookFixture.h"

namespace rig_test {
namespace {

class HookAllocationTest : public HookFixture {
protected:
    // Counts allocations over the whole of the given frames, not just those made by the hook or
    // the mine.
    long Count(int frames) {
        return testsupport::CountAllocations([&] { Frames(frames); });
    }
};

TEST_F(HookAllocationTest, HookFramesAllocateNothing) {
    // Proves that the counter works; a dead one would report 0 and let each check below pass.
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    Floor();
    MakePlayer();
    Game::HookWeapon& weapon = PlayerPlunger();
    weapon.PullTrigger();
    Seconds(0.3f);
    // The reference turns empty when the hook is destroyed, which the wait further down relies on.
    engine::Ref<Game::Hook> hook(TheHook());
    ASSERT_TRUE(hook);
    // Below 1 the cable is slack, the state whose frames are to be counted.
    ASSERT_LT(hook->Tension(), 1.0f);
    EXPECT_EQ(Count(16), 0) << "flying out";
    ASSERT_GE(RunUntil([&] { return hook->IsRetracting(); }, 1.5f), 0.0f);
    // Lets the switch itself pass, so that only settled frames are counted.
    Frames(4);
    EXPECT_EQ(Count(16), 0) << "flying back";

    Game::Enemy& enemy = MakeEnemy({0.0f, 0.0f, 10.0f});
    // The first hook must be gone before the trigger is pulled again.
    ASSERT_GE(RunUntil([&] { return !hook; }, 2.0f), 0.0f);
    Frames(8);
    weapon.PullTrigger();
    // A velocity forced on the enemy's movement is the sign that the pull has begun.
    ASSERT_GE(RunUntil([&] { return enemy.Movement()->OverrideVelocity().SqrLength() > 0.0f; }, 1.5f), 0.0f);
    Frames(4);
    EXPECT_EQ(Count(32), 0) << "pulling";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(HookAllocationTest, AnArmedMineAllocatesNothing) {
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    MakePlayer();
    engine::Assets::AddFile("Templates/Mine.template",
                            R"({"objects":[{"id":1,"name":"Mine","components":[{"id":2,"type":"Game.TripMine",)"
                            R"("fields":{"_laserOrigin":{"$ref":3},"_armDuration":0.1,"_laserRange":10}},)"
                            R"({"id":4,"type":"HookTest.CableLine"}]},{"id":3,"name":"Laser","parent":1}]})");
    // The template names this type by its string, so the type is touched before loading.
    engine::TypeOf<CableLine>();
    engine::Ref<Game::TripMine> mine = engine::Assets::Load<engine::Template>("Templates/Mine")
                                           ->Instantiate<Game::TripMine>({0.0f, 1.0f, 5.0f}, engine::Quat::Identity());
    // Its face at z = 9.75 is 4.75 m from the mine, within the laser's range of 10.
    Box({0.0f, 1.0f, 10.0f}, {2.0f, 2.0f, 0.5f}, Game::Layer::Prop);
    // Outlasts the arming time of 0.1 s.
    Seconds(0.3f);
    ASSERT_TRUE(mine->IsArmed());
    EXPECT_EQ(Count(16), 0);
    // Still there, so the frames counted were those of a waiting mine.
    EXPECT_TRUE(mine);
}

}  // namespace
}  // namespace rig_test
