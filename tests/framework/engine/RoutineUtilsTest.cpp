// The routine runner's holder, its ready-made routines and the timed wait objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/engine/RoutineUtils.h"
#include "platform/core/Time.h"
#include "platform/scene/testing.h"

using engine::SceneObject;
using engine::Time;
using Framework::ForSeconds;
using Framework::ForSecondsNormalized;
using Framework::ForSecondsRealtime;
using Framework::ForSecondsRealtimeNormalized;
using Framework::RoutineUtils;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Every test steps time by hand: StartRoutine puts a routine on the holder, and Frame then moves
// the clocks on and gives the routine its next step. gtest builds a new fixture object for each
// test, so each one gets its own harness.
class RoutineUtilsTest : public ::testing::Test {
protected:
    // The 0.9 second frames further down must reach scaled time uncut, or the expected 0.9 and 1.8
    // would not come out. The limit therefore lies well above the longest frame used here.
    void SetUp() override { Time::SetMaxStep(10.0f); }
    // One frame of `seconds`, with no fixed steps.
    void Frame(double seconds) { h.Frame({.unscaled = seconds, .fixedSteps = 0}); }

    engine::testing::Harness h;
};

TEST_F(RoutineUtilsTest, HolderIsOneHiddenPersistentObjectRemadeAfterDestruction) {
    RoutineUtils::StartRoutine(RoutineUtils::OnNextFrame([] {}));
    RoutineUtils::StartRoutine(RoutineUtils::OnNextFrame([] {}));
    // Lookup is by name, so renaming the holder breaks these tests even when its behaviour stays
    // the same.
    SceneObject* holder = engine::FindActiveByName("Routine Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(holder->Flags()), 61u);
    EXPECT_TRUE(holder->IsPersistent());
    // Two starts share one holder, so the second call finds the first call's object and does not
    // create another.
    EXPECT_EQ(engine::FindAll<RoutineUtils::RoutineHolder>().size(), 1u);

    engine::Destroy(holder);
    // Destruction is carried out at the end of a frame, so the holder can only be missing from the
    // lookup once this frame has run.
    Frame(0.125);
    EXPECT_EQ(engine::FindActiveByName("Routine Holder"), nullptr);
    int calls = 0;
    RoutineUtils::StartRoutine(RoutineUtils::OnNextFrame([&] { ++calls; }));
    EXPECT_NE(engine::FindActiveByName("Routine Holder"), nullptr);
    // Finding a new holder is not enough. The counter proves that it also steps the routines
    // started on it.
    Frame(0.125);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineUtilsTest, HolderDestroyedEarlierInTheFrameIsReplacedAtOnce) {
    RoutineUtils::StartRoutine(RoutineUtils::OnNextFrame([] {}));
    // No frame runs between this call and the next start, so the old holder is marked for
    // destruction but not yet gone. A start that reused it would lose its routine at the end of
    // the frame.
    engine::Destroy(engine::FindActiveByName("Routine Holder"));
    const auto handle = RoutineUtils::StartRoutine(RoutineUtils::OnNextFrame([] {}));
    EXPECT_TRUE(handle.IsRunning());
    Frame(0.125);
    // The old holder has now been removed, and the one left is the replacement.
    EXPECT_EQ(engine::FindAll<RoutineUtils::RoutineHolder>().size(), 1u);
}

TEST_F(RoutineUtilsTest, StopRoutineEndsARoutineOnTheHolder) {
    int calls = 0;
    const auto handle = RoutineUtils::StartRoutine(RoutineUtils::OnNextFrame([&] { ++calls; }));
    // The stop comes before the frame in which the routine would have acted, so its function must
    // not run at all. The handle can still be asked afterwards and answers false.
    RoutineUtils::StopRoutine(handle);
    Frame(0.125);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineUtilsTest, ConditionWaitsEndInTheStepThatSeesTheCondition) {
    // Already satisfied: over within the first step.
    EXPECT_FALSE(RoutineUtils::StartRoutine(RoutineUtils::WaitUntilTrue([] { return true; })).IsRunning());
    // The two waits mirror each other: one ends on true, the other on false. StartRoutine runs the
    // first step itself, so neither needs a frame to finish.
    EXPECT_FALSE(RoutineUtils::StartRoutine(RoutineUtils::WaitWhileTrue([] { return false; })).IsRunning());

    // The lambdas below hold this variable by reference, and the loop writes it before each Frame
    // call. Their first step runs inside StartRoutine and therefore sees 0.
    int frame = 0;
    std::vector<int> asked, acted;
    const auto until = RoutineUtils::StartRoutine(RoutineUtils::WaitUntilTrue([&] { return frame >= 2; }));
    const auto whileTrue = RoutineUtils::StartRoutine(RoutineUtils::WaitWhileTrue([&] { return frame < 3; }));
    RoutineUtils::StartRoutine(RoutineUtils::WhenTrue(
        [&] {
            asked.push_back(frame);
            return frame >= 2;
        },
        [&] { acted.push_back(frame); }));
    for (frame = 1; frame <= 4; ++frame) {
        Frame(0.125);
        if (frame == 1) {
            EXPECT_TRUE(until.IsRunning());
        }
        if (frame == 2) {
            EXPECT_FALSE(until.IsRunning());
            EXPECT_TRUE(whileTrue.IsRunning());
        }
    }
    // This wait ended in frame 3, the first in which frame < 3 is false.
    EXPECT_FALSE(whileTrue.IsRunning());
    // The 0 comes from the step inside StartRoutine, and 1 and 2 from the next two frames. The
    // answer at 2 is true, so the condition is not asked again in frames 3 and 4, and the action
    // runs once in that same step.
    EXPECT_THAT(asked, ElementsAre(0, 1, 2));
    EXPECT_THAT(acted, ElementsAre(2));
}

TEST_F(RoutineUtilsTest, OnNextFrameActsOneFrameAfterTheFirstStep) {
    int calls = 0;
    RoutineUtils::StartRoutine(RoutineUtils::OnNextFrame([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    Frame(0.125);
    EXPECT_EQ(calls, 1);
    // A second frame shows that the action runs once and does not repeat.
    Frame(0.125);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineUtilsTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealWaitsDoNot) {
    Time::SetScale(0.0f);
    int scaled = 0, real = 0;
    RoutineUtils::StartRoutine(RoutineUtils::AfterSeconds(1.0f, [&] { ++scaled; }));
    RoutineUtils::StartRoutine(RoutineUtils::AfterRealSeconds(1.0f, [&] { ++real; }));
    // Seven frames make 0.875 real seconds, just short of the wait. The step 0.125 is exact in
    // binary, so the eighth frame lands on 1.0 without rounding error.
    for (int i = 0; i < 7; ++i) Frame(0.125);
    EXPECT_EQ(real, 0);
    Frame(0.125);  // one real second since the start
    EXPECT_EQ(real, 1);
    // Two real seconds have now passed in total, yet the scaled wait has gained nothing.
    for (int i = 0; i < 8; ++i) Frame(0.125);
    EXPECT_EQ(scaled, 0);

    Time::SetScale(1.0f);
    // The scaled wait begins counting from zero only now: 7 * 0.125 = 0.875 is too short, and the
    // next frame completes the second.
    for (int i = 0; i < 7; ++i) Frame(0.125);
    EXPECT_EQ(scaled, 0);
    Frame(0.125);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
}

// A zero or negative time still costs one frame, unlike WaitForRealSeconds in the next test, which
// is over in its first step.
TEST_F(RoutineUtilsTest, AfterSecondsNeverActsInTheFirstStep) {
    for (float seconds : {0.0f, -1.0f}) {
        int calls = 0;
        RoutineUtils::StartRoutine(RoutineUtils::AfterSeconds(seconds, [&] { ++calls; }));
        EXPECT_EQ(calls, 0) << seconds;
        Frame(0.125);
        EXPECT_EQ(calls, 1) << seconds;
    }
}

TEST_F(RoutineUtilsTest, RealSecondWaitsReadTheClockAfreshInEveryStep) {
    EXPECT_FALSE(RoutineUtils::StartRoutine(RoutineUtils::WaitForRealSeconds(0.0f)).IsRunning());
    EXPECT_FALSE(RoutineUtils::StartRoutine(RoutineUtils::WaitForRealSeconds(-1.0f)).IsRunning());

    const auto wait = RoutineUtils::StartRoutine(RoutineUtils::WaitForRealSeconds(0.5f));
    Frame(0.25);
    EXPECT_TRUE(wait.IsRunning());
    // Real time that passes between frames counts in the next step.
    h.AdvanceRealTime(0.125);
    // The real time adds up to 0.25 + 0.125 + 0.125 = 0.5, exactly the wait. The two frames alone
    // give 0.375 and would leave it running.
    Frame(0.125);
    EXPECT_FALSE(wait.IsRunning());
}

TEST_F(RoutineUtilsTest, AnimationWaitsEndWhenThePlayerStopsOrGoes) {
    const auto clip = std::make_shared<engine::AnimationClip>("Open", 1.0f, false);
    const auto player = [&](const char* name) -> engine::ClipPlayer& {
        auto& p = SceneObject::Create(name).Add<engine::ClipPlayer>();
        p.clip = clip;
        p.Play();
        return p;
    };
    engine::ClipPlayer& door = player("door");
    engine::ClipPlayer& other = player("other");
    int stopped = 0, gone = 0;
    const auto wait = RoutineUtils::StartRoutine(RoutineUtils::WaitForAnimation(engine::Ref<engine::ClipPlayer>(door)));
    RoutineUtils::StartRoutine(RoutineUtils::AfterAnimation(engine::Ref<engine::ClipPlayer>(door), [&] { ++stopped; }));
    RoutineUtils::StartRoutine(RoutineUtils::AfterAnimation(engine::Ref<engine::ClipPlayer>(other), [&] { ++gone; }));
    Frame(0.125);
    EXPECT_TRUE(wait.IsRunning());
    EXPECT_EQ(stopped, 0);

    door.Stop();
    // Stop is seen by the next step, but the destruction waits for the end of that frame. The
    // routine watching the other player therefore acts one frame later than the one watching the
    // door.
    engine::Destroy(&other.Owner());
    Frame(0.125);  // the destruction runs at the end of this frame
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(gone, 0);
    Frame(0.125);
    EXPECT_EQ(gone, 1);

    int absent = 0, idle = 0;
    // An empty reference counts as a player that is gone, so the action runs inside StartRoutine
    // without a frame.
    RoutineUtils::StartRoutine(RoutineUtils::AfterAnimation(engine::Ref<engine::ClipPlayer>(), [&] { ++absent; }));
    RoutineUtils::StartRoutine(RoutineUtils::AfterAnimation(engine::Ref<engine::ClipPlayer>(door), [&] { ++idle; }));
    EXPECT_EQ(absent, 1);
    EXPECT_EQ(idle, 1);  // a stopped player ends the wait in its first step
}

// --- wait objects -----------------------------------------------------------------------

struct Ask {
    double frameBefore;  // length of the frame run before the ask (0: no frame)
    bool keepWaiting;
    std::vector<float> calls;  // the values passed at this ask
};

// Asks the wait once per row, after a frame of the row's length, and checks its answer and
// the values its function heard.
class WaitObjectTest : public RoutineUtilsTest {
protected:
    // The vector must be the same one that the wait's function appends to. It is emptied before
    // each ask, so a row lists only the values of its own ask.
    void RunAsks(engine::IWaitCondition& wait, std::vector<float>& calls, const std::vector<Ask>& asks) {
        for (size_t i = 0; i < asks.size(); ++i) {
            if (asks[i].frameBefore > 0) Frame(asks[i].frameBefore);
            calls.clear();
            EXPECT_EQ(wait.StillWaiting(), asks[i].keepWaiting) << "ask " << i;
            // The loop below indexes both vectors by the same k, so a difference in length has to
            // stop here. ASSERT leaves only this helper, and the calling test goes on.
            ASSERT_EQ(calls.size(), asks[i].calls.size()) << "ask " << i;
            for (size_t k = 0; k < calls.size(); ++k) EXPECT_FLOAT_EQ(calls[k], asks[i].calls[k]) << "ask " << i;
        }
    }
};

TEST_F(WaitObjectTest, ForSecondsReportsElapsedSecondsThenTheDuration) {
    std::vector<float> calls;
    auto wait = std::make_shared<ForSeconds>(2.0f, [&](float t) { calls.push_back(t); });
    // The elapsed time after each frame is 0, 0.9, 1.8 and 2.3. The last value passes the
    // duration, so the function hears 2.0 and not 2.3.
    RunAsks(*wait, calls, {{0, true, {0.0f}}, {0.9, true, {0.9f}}, {0.9, true, {1.8f}}, {0.5, false, {2.0f}}});
}

TEST_F(WaitObjectTest, NormalizedWaitsReportProgressThenExactlyOne) {
    std::vector<float> calls;
    auto wait = std::make_shared<ForSecondsNormalized>(0.5f, [&](float t) { calls.push_back(t); });
    // Progress is elapsed time over duration: 0.25 / 0.5 = 0.5. At 0.6 seconds the ratio would be
    // 1.2, but the final call gives exactly 1.
    RunAsks(*wait, calls, {{0, true, {0.0f}}, {0.25, true, {0.5f}}, {0.35, false, {1.0f}}});

    for (float time : {0.0f, -1.0f}) {
        calls.clear();
        // A duration that cannot serve as a divisor ends the wait on the first ask, with the final
        // value as its only call.
        ForSecondsNormalized zero(time, [&](float t) { calls.push_back(t); });
        EXPECT_FALSE(zero.StillWaiting());
        EXPECT_THAT(calls, ElementsAre(1.0f));
    }
}

TEST_F(WaitObjectTest, FalseContinueConditionEndsTheWaitWithoutACall) {
    std::vector<float> calls;
    bool go = true;
    ForSecondsNormalized wait(1.0f, [&](float t) { calls.push_back(t); }, [&] { return go; });
    EXPECT_TRUE(wait.StillWaiting());
    // The condition is checked before the function is called, so this ask ends the wait and adds
    // no value, not even a final 1.
    go = false;
    EXPECT_FALSE(wait.StillWaiting());
    EXPECT_THAT(calls, ElementsAre(0.0f));

    ForSecondsRealtime stopped(1.0f, [&](float t) { calls.push_back(t); }, [] { return false; });
    EXPECT_FALSE(stopped.StillWaiting());
    EXPECT_THAT(calls, ElementsAre(0.0f));
}

TEST_F(WaitObjectTest, RealtimeWaitsRunOnAtTimeScaleZero) {
    Time::SetScale(0.0f);
    std::vector<float> scaled, real, realNormalized;
    ForSeconds scaledWait(1.0f, [&](float t) { scaled.push_back(t); });
    ForSecondsRealtime realWait(1.0f, [&](float t) { real.push_back(t); });
    ForSecondsRealtimeNormalized normalizedWait(1.0f, [&](float t) { realNormalized.push_back(t); });
    // The function is optional, and a wait without one keeps the same time.
    ForSecondsRealtime silent(1.0f);
    // The frame runs before the first ask, and the real waits then report 0.5. Their clock thus
    // starts at construction, not at the first ask.
    Frame(0.5);
    EXPECT_TRUE(scaledWait.StillWaiting());
    EXPECT_TRUE(realWait.StillWaiting());
    EXPECT_TRUE(normalizedWait.StillWaiting());
    EXPECT_TRUE(silent.StillWaiting());
    Frame(0.5);
    EXPECT_TRUE(scaledWait.StillWaiting());
    EXPECT_FALSE(realWait.StillWaiting());
    EXPECT_FALSE(normalizedWait.StillWaiting());
    EXPECT_FALSE(silent.StillWaiting());
    EXPECT_THAT(scaled, ElementsAre(0.0f, 0.0f));
    EXPECT_THAT(real, ElementsAre(0.5f, 1.0f));
    EXPECT_THAT(realNormalized, ElementsAre(0.5f, 1.0f));
}

TEST_F(WaitObjectTest, RoutineYieldingANormalizedWaitIsToldEveryFrameFromZero) {
    std::vector<std::string> events;
    // The vector comes in as a parameter because a coroutine copies its parameters into its own
    // frame, while captures would stay in the lambda object.
    auto routine = [](std::vector<std::string>* out) -> engine::Routine {
        out->push_back("start");
        const auto wait = std::make_shared<ForSecondsNormalized>(0.5f, [out](float t) {
            out->push_back(std::to_string(static_cast<int>(t * 100.0f)));
        });
        co_yield wait;
        out->push_back("done@" + std::to_string(Time::FrameCount()));
    };
    Frame(0.125);  // frame 1
    // The first step runs here, in frame 1, and logs both "start" and the 0 of the first ask.
    RoutineUtils::StartRoutine(routine(&events));
    // The wait takes 0.5 / 0.125 = 4 frames, so it ends in frame 1 + 4 = 5, and the routine
    // resumes in that same frame. The fifth pass shows that nothing more is logged.
    for (int i = 0; i < 5; ++i) Frame(0.125);
    EXPECT_THAT(events, ElementsAre("start", "0", "25", "50", "75", "100", "done@5"));
}

}  // namespace
