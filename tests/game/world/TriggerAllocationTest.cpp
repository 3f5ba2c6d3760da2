// Triggers waiting on their conditions, and delays counting down, allocate nothing per frame.
#include <gtest/gtest.h>

#include "game/world/EveryFrameTrigger.h"
#include "game/world/MultiCondition.h"
#include "tests/game/world/TriggerFixture.h"
#include "tests/support/CountingAllocator.h"

using testsupport::g_allocations;
using testsupport::g_counting;

namespace trigger_test {
namespace {

TEST_F(TriggerTest, WaitingTriggersAndCountingDelaysAllocateNothing) {
    // A zero at the end means something only if the counter notices allocations, so the test stops
    // here when it does not.
    ASSERT_TRUE(testsupport::CounterSeesAllocations());
    // An every-frame trigger whose conditions, on two other objects, keep failing.
    engine::SceneObject& watcher = engine::SceneObject::Create("Watcher");
    Game::EveryFrameTrigger& waiting = watcher.Add<Game::EveryFrameTrigger>();
    engine::SceneObject& a = engine::SceneObject::Create("A");
    engine::SceneObject& b = engine::SceneObject::Create("B");
    AddCondition(a, true);
    FixedCondition& failing = AddCondition(b, false);
    Game::MultiCondition& multi = b.Add<Game::MultiCondition>();
    multi._conditions = {engine::Ref<Game::TriggerCondition>(&failing)};
    waiting._conditionTargetMode = Game::Trigger::TargetMode::MultipleSceneObjects;
    waiting._targetConditionObjects = {engine::Ref<engine::SceneObject>(&a), engine::Ref<engine::SceneObject>(&b)};
    // A trigger and an action counting their delays down.
    engine::SceneObject& delayed = engine::SceneObject::Create("Delayed");
    TestTrigger& counting = delayed.Add<TestTrigger>();
    // 100 s is far beyond the 40 frames of 1/64 s run here (0.625 s in all), so both delays are
    // still counting when the measured stretch ends.
    counting._delay = Framework::FloatTimeScalePair(100.0f);
    RecordingAction& later = AddAction(engine::SceneObject::Create("Later"), "later", 100.0f, true);
    Frames(4);
    counting.TryTrigger();
    later.StartExecution();
    Frames(4);

    // Four frames before the delays start and four after keep what is allocated on first use out
    // of the count.
    g_allocations = 0;
    g_counting = true;
    Frames(32);
    // Counting ends before the checks, which may allocate themselves.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // At one evaluation a frame, the 8 uncounted frames give at most 8. More than 32 therefore
    // means the condition was still asked while counting, and the zero does not come from an idle
    // trigger.
    EXPECT_GT(failing.evaluations, 32);
    EXPECT_FALSE(waiting.HasStartedTriggering());
    EXPECT_FALSE(counting.HasTriggered());
    EXPECT_FALSE(later.HasFinishedExecution());
}

}  // namespace
}  // namespace trigger_test
