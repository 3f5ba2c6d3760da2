// The countdown timer under the manual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/engine/Timer.h"
#include "platform/core/Time.h"
#include "platform/scene/testing.h"

using engine::Time;
using Framework::Timer;

namespace {

class TimerTest : public ::testing::Test {
protected:
    // Only the Update overload without an argument reads this step; tests that pass seconds use
    // frames just to advance the frame count.
    void Frame(double seconds = 0.125) { h.Frame({.unscaled = seconds, .fixedSteps = 0}); }
    engine::testing::Harness h;
};

TEST_F(TimerTest, RunsOutInOneFrameAndKeepsReportingFinished) {
    Timer timer(0.5f);
    // The remaining time goes 0.3, 0.1, -0.1, -0.3, so the third update is the one that runs out.
    const bool expected[] = {false, false, true, true};
    int finishFrame = -1;
    for (int i = 0; i < 4; ++i) {
        // Each update needs its own frame, because the finish is remembered by frame and would
        // otherwise still be reported at i == 3.
        Frame();
        EXPECT_EQ(timer.Update(0.2f), expected[i]) << i;
        if (i == 2) finishFrame = Time::FrameCount();
        EXPECT_EQ(timer.HasFinishedThisFrame(), i == 2) << i;
    }
    EXPECT_EQ(finishFrame, 3);
    // Time is not clamped at the end: about -0.3 remains and 0.8 of 0.5 seconds has elapsed.
    EXPECT_LT(timer.TimeRemaining(), 0.0f);
    EXPECT_GT(timer.TimeElapsed(), timer.Duration());
    EXPECT_TRUE(timer.HasFinished());
}

TEST_F(TimerTest, UpdateCountsTheScaledFrameStep) {
    Time::SetScale(0.5f);
    Timer timer = 0.25f;
    // 0.25 s at scale 0.5 counts as 0.125 s, half the duration.
    Frame(0.25);
    EXPECT_FALSE(timer.Update());
    EXPECT_FLOAT_EQ(timer, 0.125f);
    EXPECT_FLOAT_EQ(timer.ProportionElapsed(), 0.5f);
    EXPECT_FLOAT_EQ(timer.ProportionRemaining(), 0.5f);
    EXPECT_EQ(timer.ToString(), "0.125");
    // The second step lands exactly on 0, which already counts as finished.
    Frame(0.25);
    EXPECT_TRUE(timer.Update());
    EXPECT_TRUE(timer.HasFinishedThisFrame());
}

TEST_F(TimerTest, NegativeDurationIsAFinishedZeroTimer) {
    Timer timer(-3.0f);
    EXPECT_EQ(timer.Duration(), 0.0f);
    EXPECT_TRUE(timer.HasFinished());
    EXPECT_FALSE(timer.HasFinishedThisFrame());
    // Zero elapsed over zero duration is 0 / 0.
    EXPECT_TRUE(std::isnan(timer.ProportionElapsed()));
    EXPECT_TRUE(std::isnan(timer.ProportionRemaining()));
    // Already at 0: an update cannot make it run out again.
    Frame();
    EXPECT_TRUE(timer.Update(0.1f));
    EXPECT_FALSE(timer.HasFinishedThisFrame());
}

TEST_F(TimerTest, ResetRestoresTheTimeButNotTheFinishingFrame) {
    Timer timer(0.25f);
    Frame();
    EXPECT_TRUE(timer.Update(0.25f));
    timer.Reset();
    EXPECT_EQ(timer.TimeRemaining(), 0.25f);
    EXPECT_FALSE(timer.HasFinished());
    // Still the frame in which the timer ran out, and Reset doesn't clear that record.
    EXPECT_TRUE(timer.HasFinishedThisFrame());
    Frame();
    EXPECT_FALSE(timer.HasFinishedThisFrame());

    timer.Reset(-1.0f);
    EXPECT_EQ(timer.Duration(), 0.0f);
    EXPECT_TRUE(timer.HasFinished());
}

}  // namespace
